/*
 * Answers one host's requests and streams point-cloud packets to it through one shared queue.
 * Received bytes are cut into frames, the device answers each, and the shaper turns the answer
 * into pieces that queue up with the packets from the stream timer. The queue drains until a piece
 * asks for a pause, and the pause timer then resumes it. Late pieces bypass the queue on timers of
 * their own.
 */
#include "peer_link.h"

#include "sensor_device.h"

#include <algorithm>

namespace fmsim {

namespace {
// A host that does not read fast enough loses point-cloud packets, never replies.
constexpr int MaxQueuedCloudPackets = 16;
} // namespace

PeerLink::PeerLink(SensorDevice *device, ReplyShaper *shaper, Writer write, Closer close,
                   QObject *parent)
    : QObject(parent)
    , m_device(device)
    , m_shaper(shaper)
    , m_write(std::move(write))
    , m_close(std::move(close))
{
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &PeerLink::pump);
    m_streamTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_streamTimer, &QTimer::timeout, this, &PeerLink::streamTick);
}

void PeerLink::receive(const QByteArray &bytes)
{
    m_parser.append(bytes);
    QByteArray frame;
    while (m_parser.next(frame)) {
        emit requestReceived(frame);
        const DeviceReply reply = m_device->handle(frame);
        // The stream starts or stops even if the shaper then drops the reply.
        if (reply.action == DeviceReply::StartStream)
            startStream();
        else if (reply.action == DeviceReply::StopStream)
            stopStream();
        if (!reply.bytes.isEmpty()) {
            const bool namesCase = frame.startsWith("RArea") || frame.startsWith("WArea");
            // The case byte follows the five-character tag; uchar keeps values above 127 from
            // turning negative and passing for "no case".
            const int requestCase = namesCase && frame.size() > 5 ? uchar(frame.at(5)) : -1;
            for (const OutgoingPiece &piece :
                 m_shaper->shape(reply.bytes, reply.hasCrc, requestCase)) {
                if (piece.lateMs > 0)
                    sendLate(piece);
                else
                    enqueue(QueueItem {piece, false, false, false});
            }
        }
        // Queued behind the reply's pieces, so the signal waits out their pauses; it is queued
        // even when the shaper returned no pieces.
        if (reply.action == DeviceReply::Reboot)
            enqueue(QueueItem {OutgoingPiece(), false, true, false});
    }
}

void PeerLink::sendLate(const OutgoingPiece &piece)
{
    // Lost with the link: a reset forgets it as it forgets the queue.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    m_lateReplies.append(timer);
    connect(timer, &QTimer::timeout, this, [this, timer, piece] {
        m_lateReplies.removeOne(timer);
        timer->deleteLater();
        m_write(piece.bytes);
        if (piece.closeAfter) {
            reset();
            m_close();
        }
    });
    timer->start(piece.lateMs);
}

void PeerLink::reset()
{
    for (QTimer *timer : qAsConst(m_lateReplies))
        timer->deleteLater();
    m_lateReplies.clear();
    m_queue.clear();
    m_pause.stop();
    m_parser.clear();
    stopStream();
}

void PeerLink::enqueue(const QueueItem &item)
{
    if (item.cloud) {
        // Packets pile up here while a pause holds the queue; the newest one is dropped, and its
        // revolution mark with it.
        const int waiting = static_cast<int>(std::count_if(
            m_queue.begin(), m_queue.end(), [](const QueueItem &q) { return q.cloud; }));
        if (waiting >= MaxQueuedCloudPackets)
            return;
    }
    m_queue.enqueue(item);
    if (!m_pause.isActive())
        pump();
}

void PeerLink::pump()
{
    while (!m_queue.isEmpty()) {
        QueueItem &head = m_queue.head();
        if (head.piece.pauseBeforeMs > 0) {
            m_pause.start(head.piece.pauseBeforeMs);
            // Cleared so that this piece goes out when the timer fires instead of pausing again.
            head.piece.pauseBeforeMs = 0;
            return;
        }
        const QueueItem item = m_queue.dequeue();
        if (item.rebootMark) {
            emit rebootReplySent();
            continue;
        }
        if (!item.piece.bytes.isEmpty())
            m_write(item.piece.bytes);
        if (item.closesRevolution)
            m_device->noteRevolutionSent();
        if (item.piece.closeAfter) {
            // Emptied before the closer runs, so no waiting piece follows the hang-up.
            reset();
            m_close();
            return;
        }
    }
}

void PeerLink::startStream()
{
    if (m_streamTimer.isActive())
        return;
    const StreamSettings &s = m_device->settings().stream;
    const int perSecond = s.revolutionsPerSecond * s.sectors;
    // The tick sets how often due sectors are looked up, the clock how many go out. 25 revolutions
    // of 4 sectors give 1000 / 100 = 10 ms.
    m_streamTimer.start(std::clamp(1000 / perSecond, 2, 100));
    m_streamClock.start();
    m_sectorsSent = 0;
    m_replayedUs = 0;
    streamTick();
}

void PeerLink::stopStream()
{
    m_streamTimer.stop();
}

void PeerLink::streamTick()
{
    if (const RecordedStream *recorded = m_device->replay(); recorded && recorded->hasPackets()) {
        // The extra microsecond makes the first window [0, 1), so a packet recorded at time 0 goes
        // out at once.
        const qint64 now = m_streamClock.elapsed() * 1000 + 1;
        // After a stall, skip ahead instead of flooding the host with old packets.
        m_replayedUs = std::max(m_replayedUs, now - 1000000);
        recorded->forEachPacket(m_replayedUs, now, [this](const QByteArray &packet, bool closes) {
            enqueue(QueueItem {OutgoingPiece {packet, 0, false}, true, false, closes});
        });
        m_replayedUs = now;
        return;
    }
    const StreamSettings &s = m_device->settings().stream;
    // Counts sectors since the start: at 95 ms, 25 revolutions of 4 sectors make 9 + 1 = 10 due.
    // With 2 sent, the count jumps to 6 and sectors 2, 3, 0, 1 follow, so a skip keeps the
    // rotation in step.
    const qint64 due = m_streamClock.elapsed() * s.revolutionsPerSecond * s.sectors / 1000 + 1;
    // After a stall, skip ahead instead of flooding the host with old sectors.
    m_sectorsSent = std::max(m_sectorsSent, due - s.sectors);
    while (m_sectorsSent < due) {
        const int sector = static_cast<int>(m_sectorsSent % s.sectors);
        enqueue(QueueItem {OutgoingPiece {m_device->cloudPacket(sector), 0, false}, true, false,
                           m_device->sectorClosesRevolution(sector)});
        ++m_sectorsSent;
    }
}

} // namespace fmsim
