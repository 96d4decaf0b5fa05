// The engine as a user and a sensor drive it, on its manual clock: each input is a script of
// user actions, steps of time and replies (faithful ones, copies, damaged ones, strays of any
// tag, arbitrary bytes). The rules checked after every step: a write goes out only while a
// write all runs; the project and the parameters change only while a read all runs; the
// records stay in shape; and once the sensor falls silent every transfer ends within its
// bound.
//
// Input layout:
//   byte 0      bit 0: connection type (0 serial, 1 Ethernet); bit 1: message language
//   the rest    steps, each one byte (taken modulo 13) and what it reads after it:
//                0 read all, 1 write all, 2 verify, 3 product information, 4 restart,
//                5 the IO poll on, 6 the distance poll on, 7 every request dropped,
//                8 time passes: (next byte + 1) x 5 ms,
//                9 the faithful reply to the last request; for a write, its result is the
//                  next byte modulo 4,
//               10 the last reply once more,
//               11 a reply of the tag chosen by the next byte, its payload from the bytes
//                  after it, with a good CRC,
//               12 raw bytes: the next byte says how many follow
#include "checked_replies.h"
#include "model/records.h"
#include "protocol/area_frames.h"
#include "protocol/crc16.h"
#include "protocol/frames.h"
#include "protocol/parameter_frames.h"
#include "protocol/serial_comm.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <sanitizer/lsan_interface.h>

namespace {

constexpr int ReplyTimeoutMs = 50;
constexpr int TickMs = 20;

void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "engine broke a rule: %s\n", what);
    std::abort();
}

struct Script
{
    const uint8_t *data;
    size_t size;
    size_t at = 0;

    bool more() const { return at < size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
    QByteArray bytes(int n)
    {
        const int available = static_cast<int>(std::min<size_t>(size - at, size_t(n)));
        QByteArray out(reinterpret_cast<const char *>(data + at), available);
        at += static_cast<size_t>(available);
        return out;
    }
};

QByteArray sealed(const char *tag, const QByteArray &payload, int length)
{
    QByteArray frame(tag, TagLength);
    frame += payload.left(length - TagLength - 2);
    frame.append(length - 2 - frame.size(), '\0');
    appendCrc16(frame);
    return frame;
}

struct Rig
{
    explicit Rig(int connectType)
    {
        store.ConnectType = connectType;
        store.EthernetMode = Link::Tcp;
        // What the sensor holds: the areas of each case differ a little.
        sensorCases = project.Cases;
        for (int c = 0; c < CaseCount; ++c) {
            sensorCases[c].OpenDelay = c % 26;
            sensorCases[c].coords(0) = {QPoint(-1000, 2000 + c), QPoint(2000, 10 * c)};
        }
        sensorParams.RS485IDAddress = 42;
        comm = std::make_unique<SERIAL_COMM>(nullptr, &store, &project, &params, nullptr);
        comm->useManualClock();
        comm->setReplyTimeout(ReplyTimeoutMs);
        QObject::connect(comm.get(), &SERIAL_COMM::requestSent, comm.get(),
                         [this](const QByteArray &frame) { sent(frame); });
    }

    void sent(const QByteArray &frame)
    {
        const bool write = frame.startsWith(Tag::WriteArea) || frame.startsWith(Tag::WriteCases)
            || frame.startsWith(Tag::WriteParameters);
        require(!write || comm->transferKind() == TransferKind::WriteAll,
                "a write went out while no write all ran");
        if (!frame.startsWith(Tag::Auto))
            lastRequest = frame;
    }

    QByteArray faithfulReply(int result) const
    {
        char out[SendBufferSize];
        const QByteArray tag = lastRequest.left(TagLength);
        if (tag == Tag::ReadArea) {
            const int c = uchar(lastRequest.at(5)) % CaseCount;
            const int length = buildWriteArea(out, c, sensorCases.at(c));
            putTag(out, Tag::ReadArea);
            sealFrame(out, length);
            return QByteArray(out, length);
        }
        if (tag == Tag::ReadCases) {
            const int length = buildWriteCases(out, sensorCases);
            putTag(out, Tag::ReadCases);
            sealFrame(out, length);
            return QByteArray(out, length);
        }
        if (tag == Tag::ReadParameters) {
            const int length = buildWriteParameters(out, sensorParams);
            putTag(out, Tag::ReadParameters);
            sealFrame(out, length);
            return QByteArray(out, length);
        }
        if (tag == Tag::WriteArea || tag == Tag::WriteCases || tag == Tag::WriteParameters
            || tag == Tag::Reboot)
            return sealed(tag.constData(), QByteArray(1, char(result)), FrameLength::Result);
        if (tag == Tag::ProductInfo)
            return sealed(Tag::ProductInfo, QByteArray(), FrameLength::ProductInfo);
        if (tag == Tag::Simulation)
            return sealed(Tag::Simulation, QByteArray(), FrameLength::SimulationReply);
        if (tag == Tag::Scan || tag == Tag::Intensity)
            return tag + QByteArray(FrameLength::Scan - TagLength, '\0');
        return {};
    }

    void deliver(const QByteArray &bytes)
    {
        lastReply = bytes;
        comm->receiveBytes(bytes);
    }

    SCAN_STORE store;
    AREA_PROJECT project;
    SensorParams params;
    QList<CaseArea> sensorCases;
    SensorParams sensorParams;
    std::unique_ptr<SERIAL_COMM> comm;
    QByteArray lastRequest;
    QByteArray lastReply;
};

QByteArray parameterBytes(const SensorParams &params)
{
    char out[SendBufferSize];
    return QByteArray(out, buildWriteParameters(out, params));
}

void step(Rig &r, Script &script)
{
    SERIAL_COMM &comm = *r.comm;
    switch (script.next() % 13) {
    case 0:
        comm.ReadSensorAllDataSlots();
        break;
    case 1:
        comm.WriteSensorAllDataSlots();
        break;
    case 2:
        comm.VerifySensorSlots();
        break;
    case 3:
        comm.SensorInformationSlots();
        break;
    case 4:
        comm.SensorRebootSlots();
        break;
    case 5:
        comm.OpenSendReadSimulation();
        break;
    case 6:
        comm.OpenSendReadScanf();
        break;
    case 7:
        comm.ClearRequests();
        break;
    case 8:
        comm.advance((script.next() + 1) * 5);
        break;
    case 9:
        r.deliver(r.faithfulReply(script.next() % 4));
        break;
    case 10:
        r.deliver(r.lastReply);
        break;
    case 11: {
        const auto &reply = CheckedReplies[script.next() % std::size(CheckedReplies)];
        r.deliver(sealed(reply.tag, script.bytes(reply.length - TagLength - 2), reply.length));
        break;
    }
    default:
        r.deliver(script.bytes(script.next()));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // What Qt keeps until exit is no finding of ours.
    __lsan_disable();
    static int argc = 1;
    static char name[] = "fuzz_engine_sequences";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Script script {data, size, 1};
    Rig r(data[0] & 1);
    if (data[0] & 2)
        r.comm->UseChinese();
    else
        r.comm->UseEnglish();

    while (script.more()) {
        const TransferKind before = r.comm->transferKind();
        const QList<CaseArea> cases = r.project.Cases;
        const QByteArray params = parameterBytes(r.params);
        step(r, script);
        const TransferKind after = r.comm->transferKind();
        const bool reading = before == TransferKind::ReadAll || after == TransferKind::ReadAll;
        require(reading || r.project.Cases == cases, "the project changed while no read all ran");
        require(reading || before == TransferKind::ReadParameters
                    || parameterBytes(r.params) == params,
                "the parameters changed while no read all ran");
        require(!r.project.Modified, "the engine marked the project modified");
        require(r.project.Cases.size() == CaseCount, "case count changed");
    }

    // The sensor falls silent: whatever runs ends within its bound.
    const TransferKind kind = r.comm->transferKind();
    if (kind != TransferKind::None) {
        const qint64 bound = r.comm->transferBoundMs(kind);
        for (qint64 waited = 0; r.comm->transferRunning() && waited <= bound; waited += TickMs)
            r.comm->advance(TickMs);
        require(!r.comm->transferRunning(), "a transfer outlived its bound");
    }
    return 0;
}
