/*
 * Sorts each recorded item by connection, length and tag, and passes it to the matching decoder,
 * which writes into the scan record kept here. An item that fits no branch changes nothing and
 * gives an all-false Result.
 */
#include "recording/replay_decoder.h"

#include "protocol/area_frames.h"
#include "protocol/frames.h"
#include "protocol/scan_frames.h"

namespace {

bool hasTag(const QByteArray &item, const char *tag)
{
    return item.size() >= TagLength && memcmp(item.constData(), tag, TagLength) == 0;
}

bool wholeCloud(const QByteArray &item)
{
    // The size test comes before cloudHeaderAt, which needs a full header to read; && keeps that
    // order.
    return hasTag(item, Tag::Cloud) && item.size() >= FrameLength::CloudHeader
        && cloudHeaderAt(item.constData()).length() == item.size();
}

} // namespace

ReplayDecoder::ReplayDecoder(int deviceType, int connectType)
    : m_maxDistance(deviceTypeInfo(deviceType).distanceLimit)
{
    m_store.ConnectType = connectType;
}

ReplayDecoder::Result ReplayDecoder::decode(const QByteArray &item)
{
    Result result;
    if (m_store.ConnectType == Link::Ethernet && wholeCloud(item)) {
        if (decodeCloud(item.constData(), m_store, m_maxDistance)
            == CloudResult::RevolutionComplete) {
            // Earlier packets of a revolution only fill the record, so a caller sees the flags
            // once the points are complete.
            result.distances = true;
            result.intensities = true;
        }
    } else if (m_store.ConnectType == Link::Serial && item.size() == FrameLength::Scan
               && hasTag(item, Tag::Scan)) {
        decodeScan(item, m_store.Distance, m_maxDistance);
        result.distances = true;
    } else if (m_store.ConnectType == Link::Serial && item.size() == FrameLength::Scan
               && hasTag(item, Tag::Intensity)) {
        decodeScan(item, m_store.Intensity, m_maxDistance);
        result.intensities = true;
    } else if (item.size() == FrameLength::SimulationReply && hasTag(item, Tag::Simulation)
               && frameCrcValid(item)) {
        const IoStates states = decodeSimulationReply(item);
        result.io = true;
        result.inputs = states.inputs;
        result.outputs = states.outputs;
    }
    return result;
}

bool ReplayDecoder::endsRevolution(const QByteArray &item, int connectType)
{
    // Needs only the item, not the decoder's state. On serial the distance reply alone counts, so
    // a following intensity reply does not count the same revolution twice.
    if (connectType == Link::Ethernet)
        return wholeCloud(item) && cloudHeaderAt(item.constData()).end == 315;
    return item.size() == FrameLength::Scan && hasTag(item, Tag::Scan);
}
