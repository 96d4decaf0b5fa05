// Any bytes the sensor, a bad cable or a stranger on the network may deliver, in any pieces,
// on either connection type: the engine's decoders must stay within bounds and leave the
// shared records in shape.
//
// Input layout:
//   byte 0      bit 0: connection type (0 serial, 1 Ethernet); bits 1..3: device type
//               (taken modulo 5); bit 4: message language (0 English, 1 Chinese);
//               bit 5: every reply in the stream gets its correct CRC first, so that mutated
//               payloads reach the decoders behind the CRC check
//   byte 1      the stream is sent this many extra times back to back (to pass the buffer
//               limit with a short input)
//   byte 2      k = number of chunk-size bytes (taken modulo 8)
//   k bytes     sizes of the first deliveries, used in turn; 0 delivers all that is left
//   the rest    the stream
#include "checked_replies.h"
#include "model/records.h"
#include "protocol/crc16.h"
#include "protocol/frames.h"
#include "protocol/serial_comm.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sanitizer/lsan_interface.h>

namespace {

// Every delivery scans the whole buffer once per decoder, so a stream past the buffer limit
// costs about a millisecond per delivery under the sanitizers. Eight pieces of up to 255 bytes
// already split any reply (the longest is 1264 bytes) in every way; then the rest comes at
// once.
constexpr int MaxStream = 60000;
constexpr int MaxDeliveries = 8;
constexpr int DrainDeliveries = 2;
constexpr int CurrentCase = 17;
constexpr int CurrentOutput = 2;

struct Rig
{
    Rig()
    {
        project.CurrentCase = CurrentCase;
        project.CurrentOutput = CurrentOutput;
        pristineCases = project.Cases;
        pristineSamples = store.Distance;
    }

    // Records as after start-up and an engine without history, so that every input replays
    // alike. A new engine costs less than clearing the point vectors.
    void reset(int connectType)
    {
        comm.reset();
        store.ConnectType = connectType;
        store.PointIndex = 0;
        store.PointCount = 0;
        store.Distance = pristineSamples;
        store.Intensity = pristineSamples;
        project.Cases = pristineCases;
        params = SensorParams();
        // Silent: the decoders' messages and progress go nowhere.
        comm = std::make_unique<SERIAL_COMM>(nullptr, &store, &project, &params, nullptr);
    }

    SCAN_STORE store;
    AREA_PROJECT project;
    SensorParams params;
    QList<CaseArea> pristineCases;
    QVector<uint16_t> pristineSamples;
    std::unique_ptr<SERIAL_COMM> comm;
};

Rig *rig = nullptr;

void sealReplies(QByteArray &stream)
{
    for (const CheckedReply &reply : CheckedReplies) {
        const QByteArray tag = QByteArray::fromRawData(reply.tag, TagLength);
        for (int at = stream.indexOf(tag); at >= 0 && stream.size() - at >= reply.length;
             at = stream.indexOf(tag, at + 1)) {
            const uint16_t crc = crc16Modbus(stream.constData() + at, reply.length - 2);
            stream[at + reply.length - 2] = static_cast<char>(crc & 0xFF);
            stream[at + reply.length - 1] = static_cast<char>(crc >> 8);
        }
    }
}

void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "receive path broke a record: %s\n", what);
    std::abort();
}

void checkRecords(const Rig &r, int maxDistance)
{
    const SCAN_STORE &s = r.store;
    require(s.DistanceX.size() == CloudPointCapacity && s.DistanceY.size() == CloudPointCapacity
                && s.IntensityX.size() == CloudPointCapacity
                && s.IntensityY.size() == CloudPointCapacity,
            "point vectors resized");
    require(s.Distance.size() == ScanSamples && s.Intensity.size() == ScanSamples,
            "sample vectors resized");
    require(s.PointIndex >= 0 && s.PointIndex <= CloudPointCapacity, "PointIndex out of range");
    require(s.PointCount >= 0 && s.PointCount <= CloudPointCapacity, "PointCount out of range");
    for (int i = 0; i < ScanSamples; ++i)
        require(s.Distance[i] <= maxDistance && s.Intensity[i] <= maxDistance,
                "sample above the distance cap");

    const AREA_PROJECT &p = r.project;
    require(p.Cases.size() == CaseCount, "case count changed");
    require(p.CurrentCase == CurrentCase && p.CurrentOutput == CurrentOutput,
            "current case or output changed");
    require(!p.Modified, "decoders marked the project modified");
    for (const CaseArea &c : p.Cases) {
        for (int k = 0; k < OutputCount; ++k) {
            const int shape = c.shape(k);
            const int n = c.coords(k).size();
            require(shape >= Polygon && shape <= Ratio, "shape kind out of range");
            if (shape == Arc)
                require(n == 2, "arc without its two points");
            else if (shape == Polygon || shape == Rectangle)
                require(n <= MaxPolygonPoints, "more corners than the sensor keeps");
            else
                require(n == 1, "dependent shape without its value");
        }
    }

    const int32_t *value = &r.params.ControlMode;
    for (size_t i = 0; i < sizeof(SensorParams) / sizeof(int32_t); ++i)
        require(value[i] >= 0 && value[i] <= 0xFFFF, "parameter outside a word");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // What Qt keeps until exit is no finding of ours.
    __lsan_disable();
    static int argc = 1;
    static char name[] = "fuzz_receive_path";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Rig instance;
    rig = &instance;
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int mode = data[0];
    const int repeats = data[1];
    const size_t k = data[2] % 8;
    if (size < 3 + k)
        return 0;
    const uint8_t *chunkSizes = data + 3;
    QByteArray once(reinterpret_cast<const char *>(data + 3 + k), static_cast<int>(size - 3 - k));
    if (mode & 0x20)
        sealReplies(once);
    QByteArray stream;
    stream.reserve(std::min<int>(MaxStream, once.size() * (repeats + 1)));
    stream.append(once);
    for (int i = 0; i < repeats && stream.size() + once.size() <= MaxStream; ++i)
        stream += once;

    Rig &r = *rig;
    r.reset(mode & 1);
    const int deviceType = (mode >> 1 & 7) % 5;
    r.comm->ApplyDeviceType(deviceType);
    if (mode & 0x10)
        r.comm->UseChinese();
    else
        r.comm->UseEnglish();

    int at = 0;
    for (int delivery = 0; at < stream.size(); ++delivery) {
        const int wanted = k == 0 || delivery >= MaxDeliveries ? 0 : chunkSizes[delivery % k];
        const int n = wanted == 0 ? stream.size() - at : std::min(wanted, stream.size() - at);
        r.comm->receiveBytes(QByteArray::fromRawData(stream.constData() + at, n));
        at += n;
    }
    // Deliveries without new bytes let the decoders take frames still waiting in the buffer.
    for (int i = 0; i < DrainDeliveries; ++i)
        r.comm->receiveBytes(QByteArray());
    checkRecords(r, deviceTypeInfo(deviceType).distanceLimit);
    return 0;
}
