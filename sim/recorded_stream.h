#pragma once

// A recording served as the sensor's live data, looping: the point-cloud packets go out at
// their recorded times, and polls for a scan or the IO states get the recorded reply of the
// moment. Only the recording's live items are served; it never changes the sensor's state.

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

namespace fmsim {

class RecordedStream
{
public:
    // False with a reason when the file cannot be read or holds no live data; a damaged file
    // is served up to its last good item.
    bool load(const QString &path, QString *error);

    // Calls send for every packet due in [fromUs, toUs) of the endless loop, in order;
    // closes is true for the packet that ends a revolution.
    void
    forEachPacket(qint64 fromUs, qint64 toUs,
                  const std::function<void(const QByteArray &packet, bool closes)> &send) const;
    bool hasPackets() const { return !m_packets.isEmpty(); }

    // The recorded reply with this tag ("RScan", "RStre", "WSimu") that was current at the
    // given time of the loop; empty when the recording has none.
    QByteArray replyAt(const char *tag, qint64 timeUs) const;

    qint64 loopUs() const { return m_loopUs; }

private:
    struct Timed
    {
        qint64 timeUs;
        QByteArray bytes;
        bool closes;
    };
    const QVector<Timed> *repliesOf(const char *tag) const;

    QVector<Timed> m_packets;
    QVector<Timed> m_scans;
    QVector<Timed> m_intensities;
    QVector<Timed> m_io;
    qint64 m_loopUs = 1;
};

} // namespace fmsim
