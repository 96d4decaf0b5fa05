/*
 * Replays a loaded recording through a decoder of its own and condenses it into length, revolution
 * count, point density and pauses. A single pass over the items collects arrival times. The gaps
 * come after it, since their threshold depends on the median of all revolution periods.
 */
#include "recording/recording_summary.h"

#include "recording/replay_decoder.h"

#include <algorithm>

namespace Recording {

Summary summarize(const Contents &contents)
{
    Summary summary;
    ReplayDecoder decoder(contents.header.deviceType, contents.header.connectType);
    QVector<quint64> liveTimes;
    QVector<quint64> revolutionEnds;
    for (const Item &item : contents.items) {
        summary.durationUs = qMax(summary.durationUs, item.timeUs);
        if (item.kind != ItemKind::WireBytes)
            continue;
        const QByteArray payload = contents.payload(item);
        liveTimes.append(item.timeUs);
        const ReplayDecoder::Result decoded = decoder.decode(payload);
        if (!ReplayDecoder::endsRevolution(payload, contents.header.connectType))
            continue;
        revolutionEnds.append(item.timeUs);
        if (decoded.distances) {
            summary.pointsPerRevolution = contents.header.connectType == Link::Ethernet
                ? decoder.store().PointCount
                : decoder.store().Distance.size();
        }
    }
    summary.revolutions = revolutionEnds.size();

    QVector<quint64> periods;
    for (int index = 1; index < revolutionEnds.size(); ++index)
        periods.append(revolutionEnds[index] - revolutionEnds[index - 1]);
    quint64 threshold = MinGapUs;
    if (!periods.isEmpty()) {
        // nth_element puts just the middle period in its place, which is all the median needs; for
        // an even count it is the upper of the two middle ones. A median of 100000 us gives a
        // threshold of 300000, while 50000 gives 150000 and MinGapUs wins.
        std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
        threshold = qMax(threshold, 3 * periods[periods.size() / 2]);
    }
    for (int index = 1; index < liveTimes.size(); ++index) {
        const quint64 pause = liveTimes[index] - liveTimes[index - 1];
        if (pause > threshold)
            summary.gaps.append({liveTimes[index - 1], pause});
    }
    return summary;
}

} // namespace Recording
