#pragma once

// The window's sensor search without its dialog: the same search datagram to the same
// addresses, replies collected until the time is up.

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUdpSocket>

struct FoundSensor
{
    QString address;
    QString mode; // "tcp", "udp" or "" when the reply names neither
};

class SensorDiscovery : public QObject
{
    Q_OBJECT

public:
    // Sends the search at once; finished() follows after timeoutMs.
    bool start(int timeoutMs, QString *error);
    // Each sensor once, in the order the replies came.
    const QList<FoundSensor> &found() const { return m_found; }

signals:
    void finished();

private:
    void readReplies();

    QUdpSocket m_socket;
    QTimer m_timer;
    QList<FoundSensor> m_found;
};
