#pragma once

// A way into the sensor (TCP, UDP, pseudo-terminal). The simulator starts each one, prints
// its description, and takes them all down for a moment when the sensor restarts.

#include <QObject>
#include <QString>

namespace fmsim {

class ReplyShaper;
class SensorDevice;

class SimTransport : public QObject
{
    Q_OBJECT

public:
    SimTransport(SensorDevice *device, ReplyShaper *shaper, QObject *parent)
        : QObject(parent)
        , m_device(device)
        , m_shaper(shaper)
    {
    }

    virtual bool start(QString *error) = 0;
    // One line naming the transport and where it is served, e.g. "tcp 127.0.0.1:8080".
    virtual QString description() const = 0;
    // Offline: no requests are taken, connections are dropped, streams stop.
    virtual void setOffline(bool offline) = 0;

signals:
    void rebootRequested();
    void requestReceived(const QByteArray &frame);

protected:
    SensorDevice *m_device; // shared by every transport, not owned
    ReplyShaper *m_shaper;
};

} // namespace fmsim
