/*
 * Holds the rules for a valid sensor state and moves that state to and from a JSON file. The check
 * functions return an empty string when all is well, otherwise a short name for the first problem;
 * host writes and file loading both use them, so the same limits apply either way. stateToJson and
 * stateFromJson share a layout that goes by position and must change together. A load either
 * replaces the caller's whole state or leaves it untouched.
 */
#include "sensor_state.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace fmsim {

bool SimOutput::operator==(const SimOutput &o) const
{
    return shape == o.shape && pointCount == o.pointCount && arcMin == o.arcMin
        && arcMax == o.arcMax && arcRadius == o.arcRadius && straight == o.straight && fan == o.fan
        && ratio == o.ratio && table == o.table;
}

bool SimCase::operator==(const SimCase &o) const
{
    return openDelay == o.openDelay && closeDelay == o.closeDelay && hysteresis == o.hysteresis
        && detectionSize == o.detectionSize && outputs == o.outputs && steerMin == o.steerMin
        && steerMax == o.steerMax && speedMin == o.speedMin && speedMax == o.speedMax
        && optionMode == o.optionMode;
}

SensorState freshSensorState(int etherMode)
{
    SensorState s;
    s.params[PRS485IDAddress] = 127;
    s.params[PCANIDAddress] = 127;
    s.params[PScanfMotorSpeed] = 1200;
    s.params[PSensorZeroValue] = 1780;
    s.params[PSensorEtherMode] = etherMode;
    // Two octets per parameter, the first one times 256: 192 * 256 + 168 = 49320 and 1 * 256 + 88
    // = 344. checkParameters takes them apart again.
    s.params[PSensorIPAddressHigh] = 192 * 256 + 168;
    s.params[PSensorIPAddressLow] = 1 * 256 + 88;

    // Warning field ahead, a smaller copy of it, and a close protective field.
    SimCase &demo = s.cases[0];
    SimOutput &out1 = demo.outputs[0];
    out1.shape = 1;
    out1.pointCount = 2;
    out1.arcMin = 0;
    out1.arcMax = 180;
    out1.arcRadius = 4000;
    SimOutput &out2 = demo.outputs[1];
    out2.shape = 5;
    out2.pointCount = 1;
    out2.straight = out2.fan = out2.ratio = 2500;
    SimOutput &out3 = demo.outputs[2];
    out3.shape = 4;
    out3.pointCount = 1;
    out3.straight = out3.fan = out3.ratio = 1500;
    return s;
}

static bool inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

QString checkAreaRecord(int caseIndex, const SimCase &c)
{
    // Comes first so that an empty result also vouches for the index; SensorDevice::handle relies
    // on this before it stores into its case array.
    if (!inRange(caseIndex, 0, SimCaseCount - 1))
        return QStringLiteral("case index");
    if (!inRange(c.openDelay, 0, 25) || !inRange(c.closeDelay, 0, 25))
        return QStringLiteral("delay");
    if (!inRange(c.hysteresis, 0, 10))
        return QStringLiteral("hysteresis");
    if (!inRange(c.detectionSize, 0, 9))
        return QStringLiteral("detection size");
    for (int k = 0; k < SimOutputCount; ++k) {
        const SimOutput &o = c.outputs[k];
        // The first output accepts shapes 0 to 2 only, the others up to 5. What else is checked
        // depends on the shape: the point count for 0 and 2, the arc angles for 1, and nothing
        // more for 3 to 5.
        if (!inRange(o.shape, 0, k == 0 ? 2 : 5))
            return QStringLiteral("shape of output %1").arg(k + 1);
        if ((o.shape == 0 || o.shape == 2) && !inRange(o.pointCount, 0, SimMaxTablePoints))
            return QStringLiteral("point count of output %1").arg(k + 1);
        // Equal angles pass; the widest arc, -90 to 270, is a full turn.
        if (o.shape == 1
            && (!inRange(o.arcMin, -90, 270) || !inRange(o.arcMax, -90, 270)
                || o.arcMin > o.arcMax))
            return QStringLiteral("arc angles of output %1").arg(k + 1);
    }
    return QString();
}

QString checkCaseChannels(const SimCase &c)
{
    if (!inRange(c.steerMin, -180, 180) || !inRange(c.steerMax, -180, 180))
        return QStringLiteral("steering range");
    if (!inRange(c.speedMin, -300, 300) || !inRange(c.speedMax, -300, 300))
        return QStringLiteral("speed range");
    if (!inRange(c.optionMode, 0, 4))
        return QStringLiteral("operation mode");
    return QString();
}

QString checkParameters(const std::array<int, SimParamCount> &p)
{
    struct Limit
    {
        int lo;
        int hi;
    };
    // Entry i limits p[i], so the order must follow the parameter indexes. An entry missing at the
    // end would be zero-initialised and permit only 0.
    static const Limit limits[SimParamCount] = {
        {0, 4},   {0, 4}, {0, 2}, {0, 2},       {1, 127},   {0, 4},     {0, 2}, {0, 2},
        {1, 127}, {0, 3}, {0, 1}, {1200, 2400}, {0, 2},     {0, 3},     {0, 1}, {1000, 3000},
        {0, 1},   {0, 1}, {0, 1}, {0, 3},       {0, 65535}, {0, 65535},
    };
    for (int i = 0; i < SimParamCount; ++i) {
        if (!inRange(p[i], limits[i].lo, limits[i].hi))
            return QStringLiteral("parameter %1").arg(i + 1);
    }
    // A unicast host address: no network 0, no loopback, nothing from 224 up, and neither the
    // network nor the broadcast host number.
    const int first = p[PSensorIPAddressHigh] >> 8;
    // For the fresh sensor's 49320 and 344 this gives 49320 >> 8 = 192 and 344 & 0xFF = 88, which
    // pass. A low parameter of 256 would be refused, as its fourth octet is 0.
    const int fourth = p[PSensorIPAddressLow] & 0xFF;
    if (first == 0 || first == 127 || first >= 224 || fourth == 0 || fourth == 255)
        return QStringLiteral("IP address");
    return QString();
}

static QJsonArray intArray(const int *values, int count)
{
    QJsonArray a;
    for (int i = 0; i < count; ++i)
        a.append(values[i]);
    return a;
}

QJsonObject stateToJson(const SensorState &state)
{
    QJsonArray cases;
    for (const SimCase &c : state.cases) {
        QJsonArray outputs;
        for (const SimOutput &o : c.outputs) {
            QJsonArray points;
            for (const QPoint &p : o.table)
                points.append(QJsonArray {p.x(), p.y()});
            // The order is part of the file format: stateFromJson reads these back as b[0] to
            // b[7], and the case values below as v[0] to v[8]. After a reordering, older files
            // would put numbers into the wrong fields.
            const int block[] = {o.shape,     o.pointCount, o.arcMin, o.arcMax,
                                 o.arcRadius, o.straight,   o.fan,    o.ratio};
            outputs.append(QJsonObject {{"block", intArray(block, 8)}, {"points", points}});
        }
        const int values[] = {c.openDelay, c.closeDelay, c.hysteresis, c.detectionSize, c.steerMin,
                              c.steerMax,  c.speedMin,   c.speedMax,   c.optionMode};
        cases.append(QJsonObject {{"values", intArray(values, 9)}, {"outputs", outputs}});
    }
    return QJsonObject {
        {"format", 1}, {"params", intArray(state.params.data(), SimParamCount)}, {"cases", cases}};
}

static bool readInts(const QJsonValue &v, int count, int *out)
{
    // A missing key or a value of another type becomes an empty array here, so the size test
    // catches both. On failure out may be partly filled; callers pass scratch arrays or a copy
    // they then discard.
    const QJsonArray a = v.toArray();
    if (a.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!a[i].isDouble())
            return false;
        out[i] = a[i].toInt();
    }
    return true;
}

bool stateFromJson(const QJsonObject &json, SensorState &state, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Everything is read into a copy, so damage found in the last case still leaves state as it
    // was.
    SensorState s = state;
    if (json.value("format").toInt() != 1)
        return fail(QStringLiteral("unknown format"));
    if (!readInts(json.value("params"), SimParamCount, s.params.data()))
        return fail(QStringLiteral("parameters damaged"));
    const QJsonArray cases = json.value("cases").toArray();
    if (cases.size() != SimCaseCount)
        return fail(QStringLiteral("expected %1 cases").arg(SimCaseCount));
    for (int i = 0; i < SimCaseCount; ++i) {
        const QJsonObject co = cases[i].toObject();
        int v[9];
        if (!readInts(co.value("values"), 9, v))
            return fail(QStringLiteral("case %1 damaged").arg(i));
        SimCase &c = s.cases[i];
        c.openDelay = v[0];
        c.closeDelay = v[1];
        c.hysteresis = v[2];
        c.detectionSize = v[3];
        c.steerMin = v[4];
        c.steerMax = v[5];
        c.speedMin = v[6];
        c.speedMax = v[7];
        c.optionMode = v[8];
        const QJsonArray outputs = co.value("outputs").toArray();
        if (outputs.size() != SimOutputCount)
            return fail(QStringLiteral("case %1 damaged").arg(i));
        for (int k = 0; k < SimOutputCount; ++k) {
            const QJsonObject oo = outputs[k].toObject();
            int b[8];
            if (!readInts(oo.value("block"), 8, b))
                return fail(QStringLiteral("case %1 damaged").arg(i));
            SimOutput &o = c.outputs[k];
            // The braces fill members in declaration order, so SimOutput must keep the order of
            // block. The trailing {} empties the table copied from state; otherwise loaded points
            // would be appended to the old ones.
            o = SimOutput {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], {}};
            const QJsonArray points = oo.value("points").toArray();
            if (points.size() > SimMaxTablePoints)
                return fail(QStringLiteral("case %1 damaged").arg(i));
            for (const QJsonValue &p : points) {
                int xy[2];
                if (!readInts(p, 2, xy))
                    return fail(QStringLiteral("case %1 damaged").arg(i));
                o.table.append(QPoint(xy[0], xy[1]));
            }
        }
        // A file edited by hand meets the same limits as a host write. An open delay of 26 in case
        // 3 is reported as "case 3: delay".
        QString why = checkAreaRecord(i, c);
        if (why.isEmpty())
            why = checkCaseChannels(c);
        if (!why.isEmpty())
            return fail(QStringLiteral("case %1: %2").arg(i).arg(why));
    }
    const QString why = checkParameters(s.params);
    if (!why.isEmpty())
        return fail(why);
    state = s;
    return true;
}

bool saveStateFile(const QString &path, const SensorState &state, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the previous state file intact. It remembers write errors and makes commit fail,
    // so the commit result covers the write as well.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write(QJsonDocument(stateToJson(state)).toJson());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool loadStateFile(const QString &path, SensorState &state, QString *error)
{
    QFile file(path);
    // No file yet is not an error: state keeps what the caller put in, such as the fresh sensor
    // state.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Text that does not parse, an empty file included, gives a null document, which is not an
    // object.
    if (!doc.isObject()) {
        if (error)
            *error = parseError.errorString();
        return false;
    }
    return stateFromJson(doc.object(), state, error);
}

} // namespace fmsim
