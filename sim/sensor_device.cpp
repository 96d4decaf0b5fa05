/*
 * Turns request frames into replies and keeps the simulated inputs, outputs and fault state
 * current. handle branches on the five-byte tag; the storing writes decode, check, optionally
 * alter, store and save, and put the old state back when saving fails. evaluate works out the
 * outputs from the scene, the stored case and the latest simulation request, both on a timer and
 * during such a request. Scan replies and cloud packets sample the same scene by the same elapsed
 * clock.
 */
#include "sensor_device.h"

#include <cmath>
#include <cstring>

namespace fmsim {

namespace {
// Without a fresh simulation request the sensor falls back to its real inputs, as the host
// sends one every 200 ms while it simulates.
constexpr qint64 SimulationHoldMs = 2000;
} // namespace

QString checkStreamSettings(const StreamSettings &s)
{
    if (s.revolutionsPerSecond < 1 || s.revolutionsPerSecond > 100)
        return QStringLiteral("scan rate must be 1..100 revolutions per second");
    if (s.pointsPerDegree < 1 || s.pointsPerDegree > 80)
        return QStringLiteral("points per degree must be 1..80");
    // The tests run left to right, so a count below 4 or one that does not divide 360 is refused
    // before 360 / sectors serves as a divisor. 12 gives 30-degree sectors and 90 % 30 = 0, which
    // passes; 10 gives 36 and 90 % 36 = 18, which fails.
    if (s.sectors < 4 || 360 % s.sectors != 0 || 90 % (360 / s.sectors) != 0)
        return QStringLiteral("sectors must split 360 degrees into parts that divide 90 "
                              "degrees (4, 8, 12, 20, 24, 36, ...)");
    return QString();
}

SensorDevice::SensorDevice(const DeviceSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_state(freshSensorState(settings.etherMode))
    , m_scene(settings.scene)
{
    m_clock.start();
    m_revolutionTimer.setInterval(1000 / qMax(1, settings.stream.revolutionsPerSecond));
    connect(&m_revolutionTimer, &QTimer::timeout, this, [this] { evaluate(elapsedMs()); });
    m_revolutionTimer.start();
}

bool SensorDevice::loadState(QString *error)
{
    if (m_settings.stateFile.isEmpty())
        return true;
    return loadStateFile(m_settings.stateFile, m_state, error);
}

// Returns the code for the write reply: 0 saved, 2 not saved. The caller has already changed
// m_state, so on 2 it must restore its copy. Without a state file the write counts as saved.
int SensorDevice::persist()
{
    if (!m_settings.stateFile.isEmpty() && !saveStateFile(m_settings.stateFile, m_state, nullptr))
        return 2;
    emit stateWritten();
    return 0;
}

int SensorDevice::acceptWrite(const QString &problem)
{
    if (m_rejectWrites != 0)
        return m_rejectWrites;
    return problem.isEmpty() ? 0 : 1;
}

bool SensorDevice::loadReplay(QString *error)
{
    m_replay.reset();
    if (m_settings.replayFile.isEmpty())
        return true;
    RecordedStream stream;
    if (!stream.load(m_settings.replayFile, error))
        return false;
    m_replay = std::move(stream);
    return true;
}

bool SensorDevice::alterNow(AlteredValue kind)
{
    if (m_alterWrite != kind || m_altered)
        return false;
    m_altered = true;
    return true;
}

QByteArray SensorDevice::scanReply(const char *tag)
{
    if (const RecordedStream *recorded = replay()) {
        const QByteArray bytes = recorded->replyAt(tag, elapsedMs() * 1000);
        if (!bytes.isEmpty())
            return bytes;
    }
    const double seconds = elapsedMs() / 1000.0;
    const int revolution = static_cast<int>(seconds * m_settings.stream.revolutionsPerSecond);
    const QVector<CloudSample> scan = m_scene.scan(seconds, revolution);
    QVector<quint16> samples(scan.size());
    const bool distances = std::strncmp(tag, "RScan", TagLength) == 0;
    for (int j = 0; j < scan.size(); ++j)
        samples[j] = distances ? scan[j].distance : scan[j].intensity;
    return encodeScan(tag, samples);
}

// An unknown tag matches no branch and leaves bytes empty, which means no reply. Branches that
// read frame[5] need at least one byte after the tag, so callers must pass whole frames.
DeviceReply SensorDevice::handle(const QByteArray &frame)
{
    DeviceReply reply;
    const QByteArray tag = frame.left(TagLength);
    if (tag == "RPrda") {
        reply.bytes = encodeProductInfo(m_state.product);
    } else if (tag == "RBoot") {
        reply.bytes = encodeBootReply();
        reply.action = DeviceReply::Reboot;
    } else if (tag == "RPara") {
        reply.bytes = encodeParameters("RPara", m_state.params);
    } else if (tag == "WPara") {
        std::array<int, SimParamCount> params = decodeParameters(frame);
        int result = acceptWrite(checkParameters(params));
        if (result == 0) {
            // The change comes after the check, so it has to stay valid by itself: a value out of
            // range would be saved and then refused at the next load.
            if (alterNow(AlteredValue::Parameter))
                params[PSensorScanFerq] = params[PSensorScanFerq] == 0 ? 1 : 0;
            const std::array<int, SimParamCount> before = m_state.params;
            m_state.params = params;
            result = persist();
            if (result != 0)
                m_state.params = before;
        }
        reply.bytes = encodeWriteResult("WPara", result);
    } else if (tag == "RArea") {
        const int index = static_cast<quint8>(frame[5]);
        reply.bytes
            = encodeArea("RArea", index, index < SimCaseCount ? m_state.cases[index] : SimCase());
    } else if (tag == "WArea") {
        const int index = static_cast<quint8>(frame[5]);
        // An index past the last case decodes into a default one, only to be refused by
        // checkAreaRecord; that refusal keeps the access to m_state.cases[index] below in bounds.
        SimCase incoming = index < SimCaseCount ? m_state.cases[index] : SimCase();
        decodeArea(frame, incoming);
        int result = acceptWrite(checkAreaRecord(index, incoming));
        if (result == 0) {
            for (SimOutput &o : incoming.outputs) {
                // The table test comes first so that an output without points does not use up the
                // single alteration.
                if (!o.table.isEmpty() && alterNow(AlteredValue::Corner))
                    o.table[0].ry() += 100;
            }
            const SimCase before = m_state.cases[index];
            m_state.cases[index] = incoming;
            result = persist();
            if (result != 0)
                m_state.cases[index] = before;
        }
        reply.bytes = encodeWriteResult("WArea", result);
    } else if (tag == "RCase") {
        reply.bytes = encodeCaseChannels("RCase", m_state.cases);
    } else if (tag == "WCase") {
        std::array<SimCase, SimCaseCount> incoming = m_state.cases;
        decodeCaseChannels(frame, incoming);
        QString problem;
        for (const SimCase &c : incoming) {
            if (problem.isEmpty())
                problem = checkCaseChannels(c);
        }
        int result = acceptWrite(problem);
        if (result == 0) {
            if (alterNow(AlteredValue::Channel)) {
                int &steerMax = incoming[0].steerMax;
                // Moves by one but stays within the limit of 180: 90 becomes 91, 180 becomes 179.
                steerMax += steerMax < 180 ? 1 : -1;
            }
            const std::array<SimCase, SimCaseCount> before = m_state.cases;
            m_state.cases = incoming;
            result = persist();
            if (result != 0)
                m_state.cases = before;
        }
        reply.bytes = encodeWriteResult("WCase", result);
    } else if (tag == "WSimu") {
        m_simulation = decodeSimulationRequest(frame);
        m_simulationAtMs = elapsedMs();
        // Evaluated now rather than at the next timer tick, so the reply already shows the effect
        // of this request.
        evaluate(m_simulationAtMs);
        reply.bytes = encodeSimulationReply(m_inputs, m_activeCase, m_outputs, m_fault ? 1 : 0);
        if (const RecordedStream *recorded = replay()) {
            const QByteArray bytes = recorded->replyAt("WSimu", m_simulationAtMs * 1000);
            if (!bytes.isEmpty())
                reply.bytes = bytes;
        }
    } else if (tag == "RScan" || tag == "RStre") {
        reply.bytes = scanReply(tag.constData());
        reply.hasCrc = false;
    } else if (tag == "RAuto") {
        if (frame[5] == 1)
            reply.action = DeviceReply::StartStream;
        else if (frame[5] == 0)
            reply.action = DeviceReply::StopStream;
    }
    return reply;
}

void SensorDevice::evaluate(qint64 nowMs)
{
    SimulationRequest sim;
    // A request exactly 2000 ms old still counts; at 2001 ms the default request takes over. -1
    // means none has come yet.
    if (m_simulationAtMs >= 0 && nowMs - m_simulationAtMs <= SimulationHoldMs)
        sim = m_simulation;

    m_activeCase = selectCase(m_state.cases, sim, 0);
    // In mode 1 the reported inputs are the low six bits the host sent; otherwise they are the
    // number of the selected case.
    m_inputs = sim.mode == 1 ? (sim.inputs & 0x3F) : m_activeCase;

    const double seconds = nowMs / 1000.0;
    const int revolution = static_cast<int>(seconds * m_settings.stream.revolutionsPerSecond);
    const QVector<QPointF> points = scanPoints(m_scene.scan(seconds, revolution));
    const SimCase &c = m_state.cases[m_activeCase];
    int outputs = 0;
    for (int k = 0; k < SimOutputCount; ++k) {
        OutputDelay &delay = m_delays[k];
        // The output's previous state feeds into the area test. Delays are scaled by 20, so the
        // largest permitted value, 25, gives 500. This runs even while the host dictates the
        // outputs, so the delay states keep following the scene.
        const bool detected = areaIntruded(c, k, points, 0.5, delay.active);
        delay.update(detected, nowMs, 20 * c.openDelay, 20 * c.closeDelay);
        if (delay.active)
            outputs |= 1 << k;
    }
    m_fault = sim.fault != 0;
    // A faulty sensor switches every output, whatever the host simulates.
    if (m_fault)
        outputs = 0x07;
    else if (sim.outputEnable)
        outputs = sim.outputBits & 0x07;
    m_outputs = outputs;
}

namespace {
constexpr int FirstSectorStart = 45;
constexpr int LastSectorEnd = 315;
} // namespace

bool SensorDevice::sectorClosesRevolution(int sector) const
{
    const int span = 360 / m_settings.stream.sectors;
    // With 8 sectors the span is 45, and sector 5 ends at 45 + 6 * 45 = 315; it closes the
    // revolution although sectors 6 and 7 are still to come by number.
    return (FirstSectorStart + (sector + 1) * span) % 360 == LastSectorEnd;
}

QByteArray SensorDevice::cloudPacket(int sector) const
{
    const StreamSettings &s = m_settings.stream;
    const int span = 360 / s.sectors;
    const int start = (FirstSectorStart + sector * span) % 360;
    const int end = (start + span) % 360;
    const int count = span * s.pointsPerDegree;
    const double seconds = elapsedMs() / 1000.0;
    const int revolution = static_cast<int>(seconds * s.revolutionsPerSecond);
    QVector<CloudSample> samples(count);
    for (int i = 0; i < count; ++i) {
        // The end angle is not sampled, as the next sector starts there. With 4 sectors at 4
        // points per degree, sector 3 has 360 samples from 315 to 404.75, not wrapped at 360; the
        // shift by 90 hands the scene 225 to 314.75.
        const double sensorAngle = start + static_cast<double>(i) / s.pointsPerDegree;
        samples[i] = m_scene.sample(sensorAngle - 90.0, seconds, revolution);
    }
    return encodeCloud(start, end, samples);
}

} // namespace fmsim
