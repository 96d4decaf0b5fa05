#include "protocol/scan_frames.h"

#include "geometry/geometry.h"

#include <algorithm>

namespace {

constexpr int FirstSector = 45; // degrees: the right edge of the field of view
constexpr int LastSectorEnd = 315;

uint16_t littleWordAt(const char *frame, int offset)
{
    return static_cast<uint16_t>(byteAt(frame, offset) | (byteAt(frame, offset + 1) << 8));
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

    const float step = static_cast<float>(span) / static_cast<float>(h.count);
    const float base = 90.0f - static_cast<float>(h.start);
    int *dx = store.DistanceX.data();
    int *dy = store.DistanceY.data();
    int *ix = store.IntensityX.data();
    int *iy = store.IntensityY.data();
    const char *sample = packet + FrameLength::CloudHeader;
    int index = static_cast<int>(first);
    for (int k = 0; k < h.count; ++k, ++index, sample += 4) {
        const float d = static_cast<float>(std::min<int>(littleWordAt(sample, 0), maxDistance));
        const float v = static_cast<float>(std::min<int>(littleWordAt(sample, 2), maxDistance));
        const float theta = (base - static_cast<float>(k) * step) * DegToRad;
        PolarToCartesian(d, theta, dx[index], dy[index]);
        PolarToCartesian(v, theta, ix[index], iy[index]);
    }
    store.PointIndex = index;
    if (h.end != LastSectorEnd)
        return CloudResult::Stored;
    store.PointCount = store.PointIndex;
    store.PointIndex = 0;
    return CloudResult::RevolutionComplete;
}
