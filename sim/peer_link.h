#pragma once

// One host talking to the sensor over one transport: cuts its bytes into requests, lets the
// device answer, sends the answers in order (under the fault switches) and runs the
// point-cloud stream that host asked for. The transport supplies how bytes go out and how
// the connection is dropped; both may be called from any of this object's slots.

#include "reply_shaper.h"
#include "request_parser.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QTimer>
#include <functional>

namespace fmsim {

class SensorDevice;

class PeerLink : public QObject
{
    Q_OBJECT

public:
    using Writer = std::function<void(const QByteArray &)>;
    using Closer = std::function<void()>;

    PeerLink(SensorDevice *device, ReplyShaper *shaper, Writer write, Closer close,
             QObject *parent = nullptr);

    void receive(const QByteArray &bytes);
    void stopStream();
    bool streaming() const { return m_streamTimer.isActive(); }
    // Forgets unsent replies and half-received requests.
    void reset();

signals:
    // The reply to a restart request is out (or was dropped): the sensor goes down now.
    void rebootReplySent();
    // A whole request arrived, before the device answers it.
    void requestReceived(const QByteArray &frame);

private:
    struct QueueItem
    {
        OutgoingPiece piece;
        bool cloud = false;
        bool rebootMark = false;
        bool closesRevolution = false;
    };

    void enqueue(const QueueItem &item);
    void sendLate(const OutgoingPiece &piece);
    void pump();
    void startStream();
    void streamTick();

    SensorDevice *m_device;
    ReplyShaper *m_shaper;
    Writer m_write;
    Closer m_close;
    RequestParser m_parser;
    QQueue<QueueItem> m_queue;
    QTimer m_pause;
    QList<QTimer *> m_lateReplies; // children, each sends one held-back reply
    QTimer m_streamTimer;
    QElapsedTimer m_streamClock;
    qint64 m_replayedUs = 0; // recorded stream time sent so far
    qint64 m_sectorsSent = 0;
};

} // namespace fmsim
