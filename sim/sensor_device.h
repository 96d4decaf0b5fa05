#pragma once

// The sensor's brain: answers each request frame from its state, keeps that state (and its
// state file) up to date on accepted writes, and works out its inputs and outputs from the
// synthetic scene. Transports hand it whole frames with a good CRC and send what it returns.

#include "area_evaluation.h"
#include "fault_switches.h"
#include "recorded_stream.h"
#include "sensor_state.h"
#include "sim_frames.h"
#include "synthetic_scene.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <optional>

namespace fmsim {

struct StreamSettings
{
    int revolutionsPerSecond = 25;
    int pointsPerDegree = 4;
    int sectors = 4; // per revolution; 360/sectors must divide 90 so one sector ends at 315
};

struct DeviceSettings
{
    QString stateFile; // empty: nothing survives a restart
    int etherMode = 0; // 0 TCP, 1 UDP: the configuration of a fresh sensor
    StreamSettings stream;
    SceneLayout scene;
    QString replayFile; // empty: the synthetic scene; otherwise a recording served in a loop
};

// Empty when fine, otherwise why the stream settings cannot work.
QString checkStreamSettings(const StreamSettings &stream);

struct DeviceReply
{
    enum Action { None, StartStream, StopStream, Reboot };
    QByteArray bytes; // empty: no reply
    bool hasCrc = true;
    Action action = None;
};

class SensorDevice : public QObject
{
    Q_OBJECT

public:
    explicit SensorDevice(const DeviceSettings &settings, QObject *parent = nullptr);

    // Reads the state file if there is one; false with a reason when it is damaged.
    bool loadState(QString *error);
    // Reads the recording to serve, if one is set; false with a reason when it cannot be.
    bool loadReplay(QString *error);
    // Null while the synthetic scene is served.
    const RecordedStream *replay() const { return m_replay ? &*m_replay : nullptr; }

    DeviceReply handle(const QByteArray &frame);

    const DeviceSettings &settings() const { return m_settings; }
    const SensorState &state() const { return m_state; }
    void setState(const SensorState &state) { m_state = state; }
    // 1 or 2: every write is answered with this result and stores nothing; 0: normal.
    void setRejectWrites(int result) { m_rejectWrites = result; }
    // The next accepted write that carries this value stores it changed, once; the reply
    // still says accepted.
    void setAlterWrite(AlteredValue value)
    {
        m_alterWrite = value;
        m_altered = false;
    }

    // Point-cloud packet for sector 0..sectorCount()-1 of the revolution running now.
    QByteArray cloudPacket(int sector) const;
    int sectorCount() const { return m_settings.stream.sectors; }
    // The sector whose packet ends at 315 degrees closes a revolution for the host.
    bool sectorClosesRevolution(int sector) const;
    // Revolutions whose closing packet went out to any host (the soak run compares this with
    // what the program drew).
    void noteRevolutionSent() { ++m_revolutionsSent; }
    qint64 revolutionsSent() const { return m_revolutionsSent; }

    // The states the simulation reply reports, as of the last evaluation.
    int inputs() const { return m_inputs; }
    int outputs() const { return m_outputs; }
    int activeCase() const { return m_activeCase; }
    bool faultActive() const { return m_fault; }

    qint64 elapsedMs() const { return m_clock.elapsed(); }
    // Runs by itself once per revolution; tests may call it with their own clock.
    void evaluate(qint64 nowMs);

signals:
    // An accepted write changed the stored state.
    void stateWritten();

private:
    int acceptWrite(const QString &problem);
    // Whether this accepted write is the one to change (see setAlterWrite).
    bool alterNow(AlteredValue kind);
    int persist();
    QByteArray scanReply(const char *tag);

    DeviceSettings m_settings;
    SensorState m_state;
    SyntheticScene m_scene;
    std::optional<RecordedStream> m_replay;
    QElapsedTimer m_clock;
    QTimer m_revolutionTimer;

    SimulationRequest m_simulation;
    qint64 m_simulationAtMs = -1;
    std::array<OutputDelay, SimOutputCount> m_delays;
    int m_inputs = 0;
    int m_outputs = 0;
    int m_activeCase = 0;
    bool m_fault = false;
    int m_rejectWrites = 0;
    AlteredValue m_alterWrite = AlteredValue::None;
    bool m_altered = false;
    qint64 m_revolutionsSent = 0;
};

} // namespace fmsim
