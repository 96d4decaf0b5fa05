/*
 * Compares the replies read from a sensor with the project. compareWithSensor encodes the project
 * with the frame builders of a write, then decodes those frames and the replies with the same
 * readers, so that both sides have passed through the wire format. Each difference is kept twice,
 * as a sentence in the current language and as a record with fixed English keys, and the two lists
 * grow together. A reply that did not come leaves its part marked as not compared. The functions
 * further down only read the finished Verification: they judge single cases, group them and write
 * the report.
 */
#include "protocol/verification.h"

#include "model/parameter_choices.h"
#include "model/project_file.h"
#include "protocol/area_frames.h"
#include "protocol/frames.h"
#include "protocol/parameter_frames.h"
#include "protocol/send_marks.h"
#include "protocol/setting_range.h"
#include "protocol/wire_range.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <algorithm>

namespace {

// Also handed to caseValue as its formatter, for values that have no list of named items.
QString number(int value)
{
    return QString::number(value);
}

QString corner(const QPoint &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// The English names a script reads; they never change with the language.
QString shapeKey(int shape)
{
    switch (shape) {
    case Polygon:
        return QStringLiteral("polygon");
    case Arc:
        return QStringLiteral("arc");
    case Rectangle:
        return QStringLiteral("rectangle");
    case Straight:
        return QStringLiteral("straight");
    case Fan:
        return QStringLiteral("fan");
    case Ratio:
        return QStringLiteral("ratio");
    default:
        // A shape number outside the six, as a sensor might send, is recorded as the bare number
        // instead of being lost.
        return QString::number(shape);
    }
}

QString fieldKey(WireField field)
{
    switch (field) {
    case WireField::OpenDelay:
        return QStringLiteral("open_delay");
    case WireField::CloseDelay:
        return QStringLiteral("close_delay");
    case WireField::Hysteresis:
        return QStringLiteral("hysteresis");
    case WireField::DetectionSize:
        return QStringLiteral("detection_size");
    case WireField::CornerX:
        return QStringLiteral("x");
    case WireField::CornerY:
        return QStringLiteral("y");
    case WireField::ArcRadius:
        return QStringLiteral("arc_radius");
    case WireField::StraightValue:
        return QStringLiteral("straight");
    case WireField::FanValue:
        return QStringLiteral("fan");
    case WireField::RatioValue:
        return QStringLiteral("ratio");
    case WireField::SteerMinDgree:
        return QStringLiteral("steer_min");
    case WireField::SteerMaxDgree:
        return QStringLiteral("steer_max");
    case WireField::VehicleMinSpeed:
        return QStringLiteral("speed_min");
    case WireField::VehicleMaxSpeed:
        return QStringLiteral("speed_max");
    case WireField::VehicleOptionMode:
        return QStringLiteral("option_mode");
    }
    // Reached only by a value the switch does not list. As the switch has no default, a compiler
    // can warn when a new WireField is added without a key.
    return QString();
}

// The 24 settings in project file order.
QString settingKey(int index)
{
    // The order must stay that of settingName, as both are called with the same index. The four
    // octet keys serve values that cannot be sent; a differing address is recorded as one value
    // under ip_address.
    static const char *const keys[SettingCount] = {
        "control_mode",       "rs232_baud_rate",    "rs232_verify",
        "rs232_stop_bit",     "rs485_id",           "rs485_baud_rate",
        "rs485_verify",       "rs485_stop_bit",     "can_id",
        "can_baud_rate",      "output_logic",       "motor_speed_ratio",
        "motor_sync_mode",    "motor_sync_angle",   "install_direction",
        "zero_value",         "ethernet_mode",      "scan_frequency",
        "scan_degree",        "scan_filter_level",  "ip_address_octet_1",
        "ip_address_octet_2", "ip_address_octet_3", "ip_address_octet_4",
    };
    return index >= 0 && index < SettingCount ? QString::fromLatin1(keys[index]) : QString();
}

// A record holds a corner as a list of two numbers, x then y, so that a reader need not take the
// displayed text apart.
QVariant cornerValue(const QPoint &p)
{
    return QVariantList {p.x(), p.y()};
}

// The parameters a frame carries, the address words as they came: decodeParameters turns an
// address outside 192..223 into the same 192.168.1.x whatever it is.
SensorParams carriedParameters(const QByteArray &frame)
{
    SensorParams params;
    decodeParameters(frame, params);
    const SensorAddressWords words = receivedAddressWords(frame);
    // This has to follow decodeParameters, which fills the same two members with its own form of
    // the address; the other way round the words as they came would be overwritten.
    params.SensorIPAddressHigh = words.high;
    params.SensorIPAddressLow = words.low;
    return params;
}

// Keeps the record of the line just appended, with that line as its message.
void recordLine(const QStringList &lines, QVector<VerificationDifference> &records,
                VerificationDifference record)
{
    // Call it straight after appending the line: it takes the last line whatever that is, and the
    // list must not be empty. Keeping to one record per line is what lets caseDifferences rebuild
    // the text from the records alone.
    record.message = lines.last();
    records.append(record);
}

// Collects differences into two lists owned by the caller, which must outlive it as only
// references are kept. Values that agree leave no trace, so whether a part was looked at has to be
// noted elsewhere; compareWithSensor does that with its compared flags.
class Differences
{
public:
    Differences(QStringList &lines, QVector<VerificationDifference> &records)
        : m_lines(lines)
        , m_records(records)
    {
    }

    // A value of the case itself (area parameters, case channels).
    void caseValue(int c, const QString &code, WireField field, int project, int sensor)
    {
        caseValue(c, code, wireFieldName(field), field, project, sensor, number);
    }

    // A value picked from a list, named by its item as the form shows it.
    void caseChoice(int c, const char *name, WireField field, Choice choice, int project,
                    int sensor)
    {
        // The name arrives as the English source text that area() marked for translation and is
        // translated here, at the time of the comparison. The formatter holds its own copy of
        // choice and turns an item's index into the item's text.
        caseValue(c, QStringLiteral("area_parameter"),
                  QCoreApplication::translate("Verification", name), field, project, sensor,
                  [choice](int index) { return choiceText(choice, index); });
    }

    // record carries the code, the field and the values; the case and output are filled in.
    void outputValue(int c, int k, const QString &name, const QString &project,
                     const QString &sensor, VerificationDifference record)
    {
        // What is compared is the text as shown. For plain numbers and degrees that is the same as
        // comparing the values, since different integers never print alike.
        if (project != sensor) {
            m_lines.append(
                QCoreApplication::translate(
                    "Verification", "Case %1, Out %2: %3 is %4 in the project, %5 on the sensor")
                    .arg(number(c), number(k + 1), name, project, sensor));
            // Callers leave these at -1. The output is stored counting from 0 but shown counting
            // from 1, so Out 1 in the sentence is output 0 in the record.
            record.caseIndex = c;
            record.output = k;
            recordLine(m_lines, m_records, record);
        }
    }

    // The values compared are those of project and sensor, both decoded from frames. The edited
    // case is needed only for its points, from which table() works out the row number to name for
    // a corner.
    void area(int c, const CaseArea &edited, const WireArea &project, const WireArea &sensor)
    {
        caseChoice(c, QT_TRANSLATE_NOOP("Verification", "On Delay"), WireField::OpenDelay,
                   Choice::Delay, project.openDelay, sensor.openDelay);
        caseChoice(c, QT_TRANSLATE_NOOP("Verification", "Off Delay"), WireField::CloseDelay,
                   Choice::Delay, project.closeDelay, sensor.closeDelay);
        caseChoice(c, QT_TRANSLATE_NOOP("Verification", "Hysteresis"), WireField::Hysteresis,
                   Choice::Hysteresis, project.hysteresis, sensor.hysteresis);
        caseChoice(c, QT_TRANSLATE_NOOP("Verification", "Detection Size"), WireField::DetectionSize,
                   Choice::DetectionSize, project.detectionSize, sensor.detectionSize);
        for (int k = 0; k < OutputCount; ++k)
            output(c, k, edited.coords(k), project.outputs[k], sensor.outputs[k]);
    }

    void parameters(const SensorParams &project, const SensorParams &sensor)
    {
        // The last two members are left out here; the address is compared below as a whole, so
        // that a change in either word gives one line with two full addresses.
        for (int i = 0; i < SensorParamCount - 2; ++i) {
            const int p = project.*SensorParamMembers[i];
            const int s = sensor.*SensorParamMembers[i];
            const auto choice = settingChoice(i);
            // A setting picked from a list is shown by its item's text, the others as numbers. The
            // record keeps the numbers p and s in both cases, so it does not depend on the
            // language.
            const auto text = [&choice](int value) {
                return choice ? choiceText(*choice, value) : number(value);
            };
            if (p != s) {
                m_lines.append(
                    QCoreApplication::translate("Verification", "%1: project %2, sensor %3")
                        .arg(settingName(i), text(p), text(s)));
                recordLine(m_lines, m_records,
                           {QStringLiteral("parameter"), -1, -1, -1, settingKey(i), p, s, {}});
            }
        }
        const QString p = address(project);
        const QString s = address(sensor);
        if (p != s) {
            m_lines.append(
                QCoreApplication::translate("Verification", "%1: project %2, sensor %3")
                    .arg(QCoreApplication::translate("Verification", "IP Address"), p, s));
            recordLine(
                m_lines, m_records,
                {QStringLiteral("parameter"), -1, -1, -1, QStringLiteral("ip_address"), p, s, {}});
        }
    }

private:
    template<typename Text>
    void caseValue(int c, const QString &code, const QString &name, WireField field, int project,
                   int sensor, Text text)
    {
        if (project != sensor) {
            m_lines.append(QCoreApplication::translate(
                               "Verification", "Case %1: %2 is %3 in the project, %4 on the sensor")
                               .arg(number(c), name, text(project), text(sensor)));
            // A value of the case belongs to no output and no corner, hence the two -1 after the
            // case index. The record takes the raw values; only the sentence goes through text.
            recordLine(m_lines, m_records, {code, c, -1, -1, fieldKey(field), project, sensor, {}});
        }
    }

    static QString address(const SensorParams &params)
    {
        // Each word is cut to 16 bits before the two are joined: high 0xC0A8 and low 0x0164 give
        // 192.168.1.100. Without the cut a negative low word would carry its sign bits into the
        // upper half and spoil the first two octets.
        const quint32 high = quint32(params.SensorIPAddressHigh) & 0xFFFF;
        const quint32 low = quint32(params.SensorIPAddressLow) & 0xFFFF;
        return QHostAddress(high << 16 | low).toString();
    }

    void output(int c, int k, const QList<QPoint> &points, const WireOutput &project,
                const WireOutput &sensor)
    {
        if (project.shape != sensor.shape) {
            outputValue(c, k, QCoreApplication::translate("Verification", "the shape"),
                        choiceText(Choice::Shape, project.shape),
                        choiceText(Choice::Shape, sensor.shape),
                        {QStringLiteral("shape"),
                         -1,
                         -1,
                         -1,
                         QStringLiteral("shape"),
                         shapeKey(project.shape),
                         shapeKey(sensor.shape),
                         {}});
            // With different shapes the remaining values describe different things, so the shape
            // is the only difference reported for this output.
            return;
        }
        // From here both sides have the same shape, and only the values that belong to it are
        // compared.
        switch (project.shape) {
        case Polygon:
        case Rectangle:
            table(c, k, points, project, sensor);
            break;
        case Arc:
            outputValue(
                c, k, QCoreApplication::translate("Verification", "the arc's smaller angle"),
                degrees(project.arcMin), degrees(sensor.arcMin),
                valueRecord(QStringLiteral("arc_min_angle"), project.arcMin, sensor.arcMin));
            outputValue(
                c, k, QCoreApplication::translate("Verification", "the arc's larger angle"),
                degrees(project.arcMax), degrees(sensor.arcMax),
                valueRecord(QStringLiteral("arc_max_angle"), project.arcMax, sensor.arcMax));
            wireValue(c, k, WireField::ArcRadius, project.arcRadius, sensor.arcRadius);
            break;
        case Straight:
            wireValue(c, k, WireField::StraightValue, project.straight, sensor.straight);
            break;
        case Fan:
            wireValue(c, k, WireField::FanValue, project.fan, sensor.fan);
            break;
        case Ratio:
            wireValue(c, k, WireField::RatioValue, project.ratio, sensor.ratio);
            break;
        default:
            break;
        }
    }

    static VerificationDifference valueRecord(const QString &field, int project, int sensor)
    {
        // The case and the output are filled in by outputValue and the message by recordLine; the
        // row stays -1 because these values belong to the output as a whole.
        return {QStringLiteral("output_value"), -1, -1, -1, field, project, sensor, {}};
    }

    void wireValue(int c, int k, WireField field, int project, int sensor)
    {
        outputValue(c, k, wireFieldName(field), number(project), number(sensor),
                    valueRecord(fieldKey(field), project, sensor));
    }

    static QString degrees(int value)
    {
        return QCoreApplication::translate("Verification", "%1°").arg(value);
    }

    // Entries travel sorted by angle; name each by the coordinate table's row of the corner
    // it carries, as the technician sees it.
    void table(int c, int k, const QList<QPoint> &points, const WireOutput &project,
               const WireOutput &sensor)
    {
        // A differing count is reported by itself, and the entries both sides have are still
        // compared: with 5 corners in the project and 4 on the sensor, the first 4 are looked at
        // and the fifth shows only in the count.
        outputValue(c, k, QCoreApplication::translate("Verification", "the number of corners"),
                    number(project.count), number(sensor.count),
                    {QStringLiteral("corner_count"),
                     -1,
                     -1,
                     -1,
                     QStringLiteral("corner_count"),
                     project.count,
                     sensor.count,
                     {}});
        const QVector<int> rows = tableRows(points);
        // The count on the sensor's side comes out of a reply, so the limit also keeps the index
        // within MaxPolygonPoints when that number is larger.
        const int entries = qMin(qMin(project.count, sensor.count), MaxPolygonPoints);
        for (int i = 0; i < entries; ++i) {
            if (project.table[i] == sensor.table[i])
                continue;
            // rows maps an entry's place on the wire to its row in the table: if rows[0] is 2, a
            // difference in entry 0 is reported as corner 3. An entry beyond the mapping is named
            // by its own place.
            const int row = i < rows.size() ? rows[i] : i;
            m_lines.append(QCoreApplication::translate(
                               "Verification",
                               "Case %1, Out %2: corner %3 is %4 in the project, %5 on the sensor")
                               .arg(number(c), number(k + 1), number(row + 1),
                                    corner(project.table[i]), corner(sensor.table[i])));
            recordLine(m_lines, m_records,
                       {QStringLiteral("corner"),
                        c,
                        k,
                        row,
                        QStringLiteral("corner"),
                        cornerValue(project.table[i]),
                        cornerValue(sensor.table[i]),
                        {}});
        }
    }

    // Both refer to lists inside the Verification being built; every append to one is followed by
    // recordLine, which appends to the other.
    QStringList &m_lines;
    QVector<VerificationDifference> &m_records;
};

// Values write all would refuse to send, and outputs it would send changed, can never be
// shown equal.
void listUnsendable(const QList<CaseArea> &cases, QStringList &lines,
                    QVector<VerificationDifference> &records)
{
    const QString cannotSend = QStringLiteral("cannot_send");
    const QString pointCount = QStringLiteral("point_count");
    // This pass needs only the project, so its findings appear even when no reply came. Each one
    // is a difference of its case and keeps caseMatches from being true for it. The sensor's side
    // of the record is left empty, as nothing was read to compare with.
    for (int c = 0; c < cases.size(); ++c) {
        for (int k = 0; k < OutputCount; ++k) {
            const int n = cases.at(c).coords(k).size();
            if (n > MaxPolygonPoints) {
                lines.append(
                    QCoreApplication::translate(
                        "Verification",
                        "Case %1, Out %2 has %3 points; the sensor holds at most %4.")
                        .arg(number(c), number(k + 1), number(n), number(MaxPolygonPoints)));
                recordLine(lines, records, {cannotSend, c, k, -1, pointCount, n, {}, {}});
            }
        }
    }
    for (const SendAsDrawnProblem &problem : findSendAsDrawnProblems(cases)) {
        lines.append(problem.text);
        const QList<QPoint> &points = cases.at(problem.caseIndex).coords(problem.output);
        // A negative point means that the problem concerns the output as a whole; the record then
        // holds its number of points, otherwise the corner in question.
        const QVariant value
            = problem.point < 0 ? QVariant(points.size()) : cornerValue(points.at(problem.point));
        recordLine(lines, records,
                   {cannotSend,
                    problem.caseIndex,
                    problem.output,
                    problem.point,
                    problem.point < 0 ? pointCount : QStringLiteral("corner"),
                    value,
                    {},
                    {}});
    }
    for (const WireRangeProblem &problem : findWireRangeProblems(cases)) {
        const QString what = wireRangeProblemText(problem);
        // A negative output marks a value of the case itself, which has no output or point to
        // name. Output and point count from 0 in the record and from 1 in the sentence.
        if (problem.output < 0)
            lines.append(QCoreApplication::translate("Verification", "Case %1: %2")
                             .arg(number(problem.caseIndex), what));
        else
            lines.append(
                QCoreApplication::translate("Verification", "Case %1, Out %2, point %3: %4")
                    .arg(number(problem.caseIndex), number(problem.output + 1),
                         number(problem.point + 1), what));
        recordLine(lines, records,
                   {QStringLiteral("beyond_wire"),
                    problem.caseIndex,
                    problem.output,
                    problem.point,
                    fieldKey(problem.field),
                    problem.value,
                    {},
                    {}});
    }
}

// Settings cut to their low 16 bits would be equal on the wire and different in the project.
void listUnsendableSettings(const SensorParams &params, QStringList &lines,
                            QVector<VerificationDifference> &records)
{
    // A project value of 65537 keeps only its low word, 1, in the frame and would equal a sensor
    // that holds 1, so the comparison of frames alone would miss it. Values that merely have no
    // control to show them travel unchanged and are therefore not listed.
    for (const SettingProblem &problem : findSettingProblems(projectSettingsOf(params))) {
        if (problem.beyondWire) {
            lines.append(settingProblemText(problem));
            recordLine(lines, records,
                       {QStringLiteral("beyond_wire"),
                        -1,
                        -1,
                        -1,
                        settingKey(problem.index),
                        problem.value,
                        {},
                        {}});
        }
    }
}

QString yes()
{
    return QCoreApplication::translate("Verification", "yes");
}

QString no()
{
    return QCoreApplication::translate("Verification", "no");
}

} // namespace

// An empty frame stands for a reply that has not come. One missing area is enough to make the
// readback incomplete, as is the lack of the case channels or the parameters.
bool SensorReadback::complete() const
{
    for (const QByteArray &frame : areas) {
        if (frame.isEmpty())
            return false;
    }
    return !cases.isEmpty() && !parameters.isEmpty();
}

std::optional<SensorContents> decodeReadback(const SensorReadback &readback)
{
    // A partial readback gives nothing at all, as default values in the gaps could not be told
    // from values the sensor really holds.
    if (!readback.complete())
        return std::nullopt;
    SensorContents contents;
    // The records have to exist before the decoders run: these are handed the whole list and fill
    // in the cases. The channels then go into the same records as the areas.
    for (int c = 0; c < CaseCount; ++c)
        contents.cases.append(CaseArea());
    for (const QByteArray &frame : readback.areas)
        decodeArea(frame, contents.cases);
    decodeCases(readback.cases, contents.cases);
    contents.params = carriedParameters(readback.parameters);
    return contents;
}

// Runs in the order areas, case channels, parameters, and each part is compared only if its reply
// is there, so it can also be used on a readback that broke off. Neither the project nor the
// parameters are changed.
Verification compareWithSensor(const QList<CaseArea> &cases, const SensorParams &params,
                               const SensorReadback &readback, const QDateTime &time)
{
    Verification result;
    result.time = time;
    result.complete = readback.complete();
    // Keeps the cases as they were at this moment; caseStillMatches later holds an edited case
    // against this copy.
    result.comparedCases = cases;
    listUnsendable(cases, result.differences, result.differenceRecords);
    Differences differences(result.differences, result.differenceRecords);
    // One buffer serves all three builders in turn. Whatever is needed from a frame has to be read
    // out before the next one is built over it.
    char frame[SendBufferSize];

    for (int c = 0; c < CaseCount && c < cases.size(); ++c) {
        const QByteArray &reply = readback.areas.value(c);
        // value() gives an empty frame for an index that is not there, so a missing reply and one
        // of another length both end here. The case keeps its compared flag unset and is reported
        // as not compared instead of as equal.
        if (reply.size() != FrameLength::Area)
            continue;
        const int length = buildWriteArea(frame, c, cases.at(c));
        // The project's own write frame goes through the same reader as the reply. Whatever
        // encoding does to a value, such as sorting the corners by angle, is thus done to the
        // project too and does not show up as a difference.
        differences.area(c, cases.at(c), readAreaFrame(QByteArray(frame, length)),
                         readAreaFrame(reply));
        result.areasCompared[c] = true;
        ++result.casesCompared;
    }

    // The channels of all cases travel in one frame, so they are compared together or not at all;
    // a project with fewer than CaseCount cases cannot fill that frame.
    if (readback.cases.size() == FrameLength::Cases && cases.size() >= CaseCount) {
        // Five signed words per case, in this order.
        const WireField fields[]
            = {WireField::SteerMinDgree, WireField::SteerMaxDgree, WireField::VehicleMinSpeed,
               WireField::VehicleMaxSpeed, WireField::VehicleOptionMode};
        buildWriteCases(frame, cases);
        const char *sensor = readback.cases.constData();
        for (int c = 0; c < CaseCount; ++c) {
            for (int i = 0; i < 5; ++i) {
                // The same offset is used in the frame built and in the reply. For case 2 and
                // field 3 it is CaseRecordAt plus two whole records plus 6 bytes, the fourth word
                // of the third record.
                const int at = CaseRecordAt + CaseRecordSize * c + 2 * i;
                differences.caseValue(c, QStringLiteral("channel"), fields[i],
                                      signedWordAt(frame, at), signedWordAt(sensor, at));
            }
        }
        result.channelsCompared = true;
    }

    if (readback.parameters.size() == FrameLength::Parameters) {
        const int length = buildWriteParameters(frame, params);
        // Settings that cannot be sent are listed only together with a parameter reply, unlike the
        // cases' findings, which are listed in any event.
        listUnsendableSettings(params, result.differences, result.differenceRecords);
        differences.parameters(carriedParameters(QByteArray(frame, length)),
                               carriedParameters(readback.parameters));
        result.parametersCompared = true;
    }
    return result;
}

// True only when both the area and the channels of the case were compared and no record names it.
// Parameter differences carry the case index -1 and so do not count against any case. An index out
// of range gives false.
bool caseMatches(const Verification &verification, int caseIndex)
{
    return verification.areasCompared.value(caseIndex) && verification.channelsCompared
        && std::none_of(
               verification.differenceRecords.cbegin(), verification.differenceRecords.cend(),
               [caseIndex](const VerificationDifference &d) { return d.caseIndex == caseIndex; });
}

// A match holds only for the content that was compared: once the case has been edited this turns
// false, and it turns true again if the edit is taken back. The size test guards the access when
// fewer cases were compared.
bool caseStillMatches(const Verification &verification, int caseIndex, const CaseArea &now)
{
    return caseMatches(verification, caseIndex) && caseIndex < verification.comparedCases.size()
        && verification.comparedCases.at(caseIndex) == now;
}

// With -1 it returns the lines about the parameters, as their records name no case;
// verificationByCase relies on this.
QStringList caseDifferences(const Verification &verification, int caseIndex)
{
    QStringList lines;
    for (const VerificationDifference &difference : verification.differenceRecords) {
        if (difference.caseIndex == caseIndex)
            lines << difference.message;
    }
    return lines;
}

QList<VerificationLine> verificationByCase(const Verification &verification)
{
    enum class Verdict { Match, Differs, NotCompared };
    const auto verdictOf = [&verification](int c) {
        // Differences come before the compared flags: a case with a value that cannot be sent
        // counts as differing even if its reply never came.
        if (!caseDifferences(verification, c).isEmpty())
            return Verdict::Differs;
        return caseMatches(verification, c) ? Verdict::Match : Verdict::NotCompared;
    };
    const auto verdictText = [](Verdict verdict) {
        return verdict == Verdict::Match
            ? QCoreApplication::translate("Verification", "match")
            : QCoreApplication::translate("Verification", "not compared");
    };
    QList<VerificationLine> lines;
    // The loop has no step of its own, so each branch must move first on. Neighbouring cases with
    // the same verdict share a line: if only case 5 of 64 differs, the result is Cases 0 to 4,
    // Case 5 with its differences, then Cases 6 to 63.
    for (int first = 0; first < CaseCount;) {
        const Verdict verdict = verdictOf(first);
        if (verdict == Verdict::Differs) {
            const QStringList own = caseDifferences(verification, first);
            lines.append({QCoreApplication::translate("Verification", "Case %1: %2 difference(s)")
                              .arg(number(first), number(own.size())),
                          false});
            // The flag is true for a single difference and false for the heading it stands under.
            for (const QString &line : own)
                lines.append({line, true});
            ++first;
            continue;
        }
        int last = first;
        // A differing case never joins a run, since the verdict here is a match or not compared
        // and the run ends where the verdict changes.
        while (last + 1 < CaseCount && verdictOf(last + 1) == verdict)
            ++last;
        lines.append({first == last
                          ? QCoreApplication::translate("Verification", "Case %1: %2")
                                .arg(number(first), verdictText(verdict))
                          : QCoreApplication::translate("Verification", "Cases %1 to %2: %3")
                                .arg(number(first), number(last), verdictText(verdict)),
                      false});
        first = last + 1;
    }
    // The parameters get the closing line, with a verdict found in the same order: differences
    // first, then whether they were compared at all.
    const QStringList own = caseDifferences(verification, -1);
    const QString parameters = !own.isEmpty()
        ? QCoreApplication::translate("Verification", "%1 difference(s)").arg(number(own.size()))
        : verdictText(verification.parametersCompared ? Verdict::Match : Verdict::NotCompared);
    lines.append(
        {QCoreApplication::translate("Verification", "Parameters: %1").arg(parameters), false});
    for (const QString &line : own)
        lines.append({line, true});
    return lines;
}

// Claims a full match only for a complete verification without differences. An incomplete one says
// how much was compared, and mentions differences only if there are some, so that their absence is
// not read as agreement.
QString verificationSummary(const Verification &verification)
{
    const int n = verification.differences.size();
    if (verification.complete) {
        if (n == 0)
            return QCoreApplication::translate(
                "Verification", "All 64 cases, the case channels and the parameters match.");
        // The count is passed as the last argument so that the translator can choose the plural
        // form; it also replaces %n in the text.
        return QCoreApplication::translate("Verification",
                                           "%n difference(s) between the project and the "
                                           "sensor.",
                                           nullptr, n);
    }
    QString text
        = QCoreApplication::translate(
              "Verification",
              "Verification incomplete: the sensor did not answer every request. "
              "Compared: %1 of 64 cases, the case channels %2, the parameters %3.")
              .arg(number(verification.casesCompared), verification.channelsCompared ? yes() : no(),
                   verification.parametersCompared ? yes() : no());
    if (n > 0)
        text += QLatin1Char(' ')
            + QCoreApplication::translate("Verification", "%n difference(s) found so far.", nullptr,
                                          n);
    return text;
}

QString verificationSensorText(const Verification &verification)
{
    // compareWithSensor sets neither the address nor the serial number, so whoever knows the
    // sensor has to add them. Without an address the result is empty and verificationText leaves
    // the line out.
    if (verification.sensorAddress.isEmpty())
        return {};
    if (!verification.sensorSerial)
        return QCoreApplication::translate("Verification", "Sensor: %1, serial number not read")
            .arg(verification.sensorAddress);
    return QCoreApplication::translate("Verification", "Sensor: %1, serial number %2")
        .arg(verification.sensorAddress)
        .arg(*verification.sensorSerial);
}

// Puts the report together as summary, sensor if known, time in ISO form, then one line for each
// difference in the order found. The text ends with a line break.
QString verificationText(const Verification &verification)
{
    QStringList lines {verificationSummary(verification)};
    const QString sensor = verificationSensorText(verification);
    if (!sensor.isEmpty())
        lines << sensor;
    lines << QCoreApplication::translate("Verification", "Verified: %1")
                 .arg(verification.time.toString(Qt::ISODate));
    lines += verification.differences;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
