/*
 * Sorts the live items of a recording into four lists by tag and plays them back on an endless
 * time line. load() fills the lists and sets the loop length, and must succeed before the queries
 * are of use. forEachPacket() and replyAt() then map a running time onto the loop and find their
 * place by binary search, which requires each list to be in time order. load() keeps the order of
 * the file and does not sort.
 */
#include "recorded_stream.h"

#include "recording/recording.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace fmsim {

namespace {

constexpr int TagLength = 5;
constexpr int LastSectorEnd = 315;
// A recording's last item is followed by this pause before the loop starts again, so that
// the first and last revolutions do not arrive in the same instant.
constexpr qint64 MinLoopGapUs = 40000;

bool tagged(const QByteArray &bytes, const char *tag)
{
    return bytes.size() >= TagLength && std::memcmp(bytes.constData(), tag, TagLength) == 0;
}

} // namespace

bool RecordedStream::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the recording %1: %2").arg(path, file.errorString());
        return false;
    }
    const Recording::Contents contents = Recording::readRecording(file.readAll());
    if (!contents.usable()) {
        *error = QStringLiteral("%1: %2").arg(path, Recording::statusMessage(contents));
        return false;
    }
    for (const Recording::Item &item : contents.items) {
        if (item.kind != Recording::ItemKind::WireBytes)
            continue;
        const QByteArray bytes = contents.payload(item);
        const qint64 time = qint64(item.timeUs);
        // Copies: the recording's own bytes go away with contents.
        const QByteArray owned(bytes.constData(), bytes.size());
        // The length test keeps the two-byte read at offset 8 inside the packet. A shorter "Cloud"
        // item matches none of the other tags and is left out.
        if (tagged(bytes, "Cloud") && bytes.size() >= 12) {
            const bool closes = qFromBigEndian<quint16>(bytes.constData() + 8) == LastSectorEnd;
            m_packets.append({time, owned, closes});
        } else if (tagged(bytes, "RScan")) {
            m_scans.append({time, owned, false});
        } else if (tagged(bytes, "RStre")) {
            m_intensities.append({time, owned, false});
        } else if (tagged(bytes, "WSimu")) {
            m_io.append({time, owned, false});
        }
    }
    // Starts at -1 because 0 is a valid item time: a recording whose only live item is at 0 still
    // counts as live data.
    qint64 last = -1;
    for (const QVector<Timed> *list : {&m_packets, &m_scans, &m_intensities, &m_io}) {
        if (!list->isEmpty())
            last = std::max(last, list->last().timeUs);
    }
    if (last < 0) {
        *error = QStringLiteral("%1 holds no live data").arg(path);
        return false;
    }
    // The latest item of all four lists sets the length, so they loop together. With the last item
    // at 10,000,000 us the loop is 10,040,000 us. It is always above zero, which the divisions
    // below need.
    m_loopUs = last + MinLoopGapUs;
    return true;
}

// The start is included and the end is not, so a caller that passes the last toUs as the next
// fromUs gets no packet twice and misses none.
void RecordedStream::forEachPacket(qint64 fromUs, qint64 toUs,
                                   const std::function<void(const QByteArray &, bool)> &send) const
{
    if (m_packets.isEmpty() || toUs <= fromUs)
        return;
    const auto byTime = [](const Timed &item, qint64 t) {
        return item.timeUs < t;
    };
    // Each pass covers the part of the window that falls in one round. With a loop of 1,000,000
    // us, the window 950,000 to 1,050,000 gives 950,000 onwards in round 0 and 0 to 50,000 in
    // round 1.
    for (qint64 loop = fromUs / m_loopUs; loop * m_loopUs < toUs; ++loop) {
        const qint64 begin = std::max<qint64>(fromUs - loop * m_loopUs, 0);
        const qint64 end = toUs - loop * m_loopUs;
        auto it = std::lower_bound(m_packets.begin(), m_packets.end(), begin, byTime);
        for (; it != m_packets.end() && it->timeUs < end; ++it)
            send(it->bytes, it->closes);
    }
}

// Returns null for an unknown tag, which replyAt() answers with empty bytes just as it does for an
// empty list.
const QVector<RecordedStream::Timed> *RecordedStream::repliesOf(const char *tag) const
{
    if (std::strncmp(tag, "RScan", TagLength) == 0)
        return &m_scans;
    if (std::strncmp(tag, "RStre", TagLength) == 0)
        return &m_intensities;
    if (std::strncmp(tag, "WSimu", TagLength) == 0)
        return &m_io;
    return nullptr;
}

QByteArray RecordedStream::replyAt(const char *tag, qint64 timeUs) const
{
    const QVector<Timed> *list = repliesOf(tag);
    if (!list || list->isEmpty())
        return {};
    const qint64 t = timeUs % m_loopUs;
    // Finds the first reply later than t, so the one before it is current. With replies at 10 and
    // 50, t = 49 gives the first and t = 50 the second.
    const auto it = std::upper_bound(list->begin(), list->end(), t,
                                     [](qint64 v, const Timed &item) { return v < item.timeUs; });
    // Before the first reply of the loop, the last one of the previous loop is current.
    return it == list->begin() ? list->last().bytes : std::prev(it)->bytes;
}

} // namespace fmsim
