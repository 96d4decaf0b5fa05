#include "protocol/scan_frames.h"

#include "geometry/geometry.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int FirstSector = 45; // degrees: the right edge of the field of view
constexpr int LastSectorEnd = 315;

// The cosine and sine of every sample angle of one sector layout. A sensor sends the same few
// layouts revolution after revolution, so the tables of the latest ones are kept (per thread,
// as engines may decode side by side) and the table sine is looked up once per layout rather
// than twice per sample.
struct SectorTable
{
    int start = -1;
    int end = -1;
    int count = -1;
    std::vector<PolarFactors> factors;
    std::vector<float> degrees; // the model angle, the scene angle turned round
};

const SectorTable &sectorTable(const CloudHeader &h, int span)
{
    thread_local std::array<SectorTable, 16> tables;
    thread_local size_t next = 0;
    for (const SectorTable &t : tables) {
        if (t.start == h.start && t.end == h.end && t.count == h.count)
            return t;
    }
    SectorTable &t = tables[next];
    next = (next + 1) % tables.size();
    t.start = h.start;
    t.end = h.end;
    t.count = h.count;
    t.factors.resize(static_cast<size_t>(h.count));
    t.degrees.resize(static_cast<size_t>(h.count));
    // Sample k lies k steps clockwise of the start angle, worked out in single precision.
    const float step = static_cast<float>(span) / static_cast<float>(h.count);
    const float base = 90.0f - static_cast<float>(h.start);
    for (int k = 0; k < h.count; ++k) {
        const float scene = base - static_cast<float>(k) * step;
        t.factors[static_cast<size_t>(k)] = polarFactors(scene * DegToRad);
        t.degrees[static_cast<size_t>(k)] = -scene;
    }
    return t;
}

} // namespace

int buildAuto(char *out, bool start)
{
    putTag(out, Tag::Auto);
    out[5] = start ? 1 : 0;
    return sealFrame(out, FrameLength::Auto);
}

void decodeScan(const QByteArray &frame, QVector<uint16_t> &samples, int maxDistance)
{
    const char *f = frame.constData();
    uint16_t *out = samples.data();
    for (int j = 0; j < ScanSamples; ++j) {
        const int v = wordAt(f, TagLength + 2 * j);
        out[ScanSamples - 1 - j] = static_cast<uint16_t>(std::min(v, maxDistance));
    }
}

CloudHeader cloudHeaderAt(const char *packet)
{
    CloudHeader h;
    h.start = wordAt(packet, 6);
    h.end = wordAt(packet, 8);
    h.count = wordAt(packet, 10);
    return h;
}

CloudTake takeCloudPacket(QByteArray &buffer, QByteArray &packet)
{
    const int at = findTag(buffer, Tag::Cloud);
    if (at < 0 || buffer.size() - at < FrameLength::CloudHeader)
        return CloudTake::None;
    const int length = cloudHeaderAt(buffer.constData() + at).length();
    if (length > ReceiveBufferLimit) {
        // Such a packet could never be completed before the buffer is cleared, and while it
        // sits first in line every later packet waits behind it.
        buffer.remove(at, FrameLength::CloudHeader);
        return CloudTake::Discarded;
    }
    if (buffer.size() - at < length)
        return CloudTake::None;
    packet = buffer.mid(at, length);
    buffer.remove(at, length);
    return CloudTake::Taken;
}

CloudResult decodeCloud(const char *packet, SCAN_STORE &store, int maxDistance)
{
    const CloudHeader h = cloudHeaderAt(packet);
    const int span = h.start < h.end ? h.end - h.start : h.end + 360 - h.start;
    if (h.start < FirstSector || span <= 0)
        return CloudResult::Dropped;
    // Wide enough for any header: a one-degree sector far past 360 would overflow an int.
    const int64_t first = (int64_t(h.start - FirstSector) * ((int64_t(h.count) * 24) / span)) / 24;
    if (first + h.count > CloudPointCapacity)
        return CloudResult::Dropped;

    const SectorTable &table = sectorTable(h, span);
    const PolarFactors *factor = table.factors.data();
    const auto *sample = reinterpret_cast<const uint8_t *>(packet + FrameLength::CloudHeader);
    int *dx = store.DistanceX.data() + first;
    int *dy = store.DistanceY.data() + first;
    int *ix = store.IntensityX.data() + first;
    int *iy = store.IntensityY.data() + first;
    uint16_t *distance = store.CloudDistance.data() + first;
    uint16_t *intensity = store.CloudIntensity.data() + first;
    // What PolarToCartesian does, without its saturation: a distance of at most 16 bits times a
    // factor of about one always fits an int. A plain loop the compiler can vectorise.
    const int cap = std::clamp(maxDistance, 0, 0xFFFF);
    for (int k = 0; k < h.count; ++k) {
        const uint8_t *s = sample + 4 * k;
        const int sampleDistance = std::min<int>(s[0] | (s[1] << 8), cap);
        const int sampleIntensity = std::min<int>(s[2] | (s[3] << 8), cap);
        distance[k] = static_cast<uint16_t>(sampleDistance);
        intensity[k] = static_cast<uint16_t>(sampleIntensity);
        const double d = static_cast<float>(sampleDistance);
        const double v = static_cast<float>(sampleIntensity);
        dx[k] = static_cast<int>(d * factor[k].cos);
        dy[k] = static_cast<int>(d * factor[k].sin);
        ix[k] = static_cast<int>(v * factor[k].cos);
        iy[k] = static_cast<int>(v * factor[k].sin);
    }
    std::copy(table.degrees.begin(), table.degrees.end(), store.CloudAngle.begin() + first);
    const int index = static_cast<int>(first) + h.count;
    store.PointIndex = index;
    if (h.end != LastSectorEnd)
        return CloudResult::Stored;
    store.PointCount = store.PointIndex;
    store.PointIndex = 0;
    return CloudResult::RevolutionComplete;
}
