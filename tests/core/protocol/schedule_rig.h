#pragma once

// An engine on its manual clock talking to the simulated sensor's device in the same process,
// with a fault schedule between them: every reply may come lost, damaged, late, twice or with
// a jitter that lets it overtake another, and stray replies turn up on their own. Requests
// always reach the device; only what comes back misbehaves. No event loop runs: time moves
// only with run().

#include "protocol/area_frames.h"
#include "protocol/crc16.h"
#include "protocol/engine_reporter.h"
#include "protocol/parameter_frames.h"
#include "protocol/serial_comm.h"
#include "sensor_device.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QVector>
#include <map>
#include <memory>

// What the engine would have shown, and the progress window's last state.
class RecordingReporter : public EngineReporter
{
public:
    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
    };
    explicit RecordingReporter(QVector<Shown> &shown)
        : m_shown(shown)
    {
    }
    void message(Kind kind, const QString &title, const QString &text) override
    {
        m_shown.append({kind, title, text});
    }
    void setProgressRange(int, int) override { }
    void showProgress() override { }
    void closeProgress() override { }
    void setProgressTitle(const QString &) override { }
    void setProgressValue(int) override { }

private:
    QVector<Shown> &m_shown;
};

// Chances per reply, in percent, and the time-out the engine runs with.
struct FaultSchedule
{
    quint32 seed = 1;
    int lost = 0;
    int damaged = 0;
    int late = 0; // comes after the time-out, so after the resend went out
    int twice = 0;
    int stray = 0; // a reply nobody asked for comes in at that moment
    int jitterMs = 0; // each delivery up to this much later: copies may overtake each other
    int replyTimeoutMs = 100;
};

struct ScheduleRig
{
    explicit ScheduleRig(const FaultSchedule &schedule, int connectType = Link::Serial)
        : faults(schedule)
        , random(schedule.seed)
        , device(fmsim::DeviceSettings())
    {
        store.ConnectType = connectType;
        store.EthernetMode = Link::Udp;
        comm = std::make_unique<SERIAL_COMM>(nullptr, &store, &project, &params,
                                             std::make_unique<RecordingReporter>(shown));
        comm->useManualClock();
        comm->setReplyTimeout(schedule.replyTimeoutMs);
        QObject::connect(comm.get(), &SERIAL_COMM::requestSent, comm.get(),
                         [this](const QByteArray &frame) { answer(frame); });
    }

    int chance() { return int(random.bounded(100)); }

    void deliver(qint64 at, const QByteArray &bytes) { inFlight.emplace(at, bytes); }

    void answer(const QByteArray &frame)
    {
        requests.append(frame.left(5)
                        + (frame.startsWith("RArea") || frame.startsWith("WArea")
                               ? QByteArray::number(uchar(frame.at(5)))
                               : QByteArray()));
        const fmsim::DeviceReply reply = device.handle(frame);
        if (reply.bytes.isEmpty())
            return;
        const qint64 now = comm->clockMs();
        const int latency = 1 + int(random.bounded(faults.jitterMs + 1));
        if (chance() < faults.lost)
            return;
        QByteArray bytes = reply.bytes;
        if (chance() < faults.damaged)
            bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x21);
        const bool late = chance() < faults.late;
        deliver(now + latency + (late ? faults.replyTimeoutMs + 5 : 0), bytes);
        if (chance() < faults.twice)
            deliver(now + latency + 1 + int(random.bounded(faults.jitterMs + 1)), bytes);
    }

    // A reply no request of this moment asked for: an area of any case, or a read reply of
    // another kind. (A write reply taken for the write awaited cannot be told from its answer
    // by anyone; a sensor sends those only to writes it received.)
    void maybeStray()
    {
        if (faults.stray == 0 || int(random.bounded(1000)) >= faults.stray)
            return;
        static const char *const reads[] = {"RPara", "RCase", "RPrda", "WSimu"};
        QByteArray request;
        const quint32 kind = random.bounded(5);
        if (kind == 4) {
            request = QByteArray("RArea") + char(random.bounded(64));
        } else {
            request = QByteArray(reads[kind]);
            if (kind == 3)
                request += QByteArray(11, '\0');
        }
        appendCrc16(request);
        const fmsim::DeviceReply reply = device.handle(request);
        if (!reply.bytes.isEmpty())
            deliver(comm->clockMs() + 1, reply.bytes);
    }

    // Moves time on by ms, delivering what is due.
    void run(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            comm->advance(1);
            maybeStray();
            const qint64 now = comm->clockMs();
            while (!inFlight.empty() && inFlight.begin()->first <= now) {
                const QByteArray bytes = inFlight.begin()->second;
                inFlight.erase(inFlight.begin());
                comm->receiveBytes(bytes);
            }
        }
    }

    // Runs until done() holds or limitMs have passed; the time it took, or -1.
    template<typename Done> qint64 runUntil(Done done, qint64 limitMs)
    {
        const qint64 start = comm->clockMs();
        while (comm->clockMs() - start < limitMs) {
            run(1);
            if (done())
                return comm->clockMs() - start;
        }
        return -1;
    }

    // The sensor's flash as a verification would read it, asked directly.
    SensorReadback flash()
    {
        SensorReadback readback;
        for (int c = 0; c < CaseCount; ++c) {
            QByteArray request = QByteArray("RArea") + char(c);
            appendCrc16(request);
            readback.areas[c] = device.handle(request).bytes;
        }
        QByteArray cases("RCase");
        appendCrc16(cases);
        readback.cases = device.handle(cases).bytes;
        QByteArray parameters("RPara");
        appendCrc16(parameters);
        readback.parameters = device.handle(parameters).bytes;
        return readback;
    }

    bool saw(const QString &text) const
    {
        for (const RecordingReporter::Shown &s : shown) {
            if (s.text.startsWith(text))
                return true;
        }
        return false;
    }

    FaultSchedule faults;
    QRandomGenerator random;
    fmsim::SensorDevice device;
    SCAN_STORE store;
    AREA_PROJECT project;
    SensorParams params;
    QVector<RecordingReporter::Shown> shown;
    std::unique_ptr<SERIAL_COMM> comm;
    std::multimap<qint64, QByteArray> inFlight;
    QList<QByteArray> requests; // "RArea12", "WPara", ...
};

// Listens for the end of whatever transfer runs.
struct Ends
{
    explicit Ends(SERIAL_COMM *comm)
        : read(comm, &SERIAL_COMM::ReceiveParameters)
        , written(comm, &SERIAL_COMM::WriteAllCompleted)
        , verified(comm, &SERIAL_COMM::VerificationFinished)
        , failed(comm, &SERIAL_COMM::TransferFailed)
    {
    }
    int count() const { return read.count() + written.count() + verified.count() + failed.count(); }
    TransferFailure failure() const { return failed.last().first().value<TransferFailure>(); }
    QSignalSpy read;
    QSignalSpy written;
    QSignalSpy verified;
    QSignalSpy failed;
};

// Corners the sensor takes, different for every case and seed.
inline void drawProject(QList<CaseArea> &cases, quint32 seed)
{
    QRandomGenerator random(seed);
    for (int c = 0; c < CaseCount; ++c) {
        CaseArea &area = cases[c];
        area.OpenDelay = int(random.bounded(26));
        area.Hysteresis = int(random.bounded(11));
        area.shape(0) = Polygon;
        area.coords(0) = {QPoint(-1000 - c, 2000), QPoint(1200, 3400 + int(random.bounded(500))),
                          QPoint(2000, 10 * c)};
        area.SteerMaxDgree = int(random.bounded(90));
    }
}

// The rig with the project and the parameters as the sensor holds them, as after a clean
// read all.
inline void loadFromSensor(ScheduleRig &rig)
{
    const SensorReadback flash = rig.flash();
    for (const QByteArray &frame : flash.areas)
        decodeArea(frame, rig.project.Cases);
    decodeCases(flash.cases, rig.project.Cases);
    decodeParameters(flash.parameters, rig.params);
}

inline QByteArray parameterBytes(const SensorParams &params)
{
    char frame[SendBufferSize];
    return QByteArray(frame, buildWriteParameters(frame, params));
}

inline bool flashIsProject(ScheduleRig &rig)
{
    return compareWithSensor(rig.project.Cases, rig.params, rig.flash(), QDateTime()).matched();
}

const QString WriteComplete = QStringLiteral("Parameters Write Complete");
