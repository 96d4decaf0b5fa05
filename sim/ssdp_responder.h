#pragma once

// Answers discovery searches. Replies go out from the sensor's own address, because the
// host takes the sender of a reply as the sensor to connect to, and carry the sensor's
// Ethernet mode as "MODE: TCP" or "MODE: UDP".

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

namespace fmsim {

class SsdpResponder : public QObject
{
    Q_OBJECT

public:
    // listen: where searches arrive; sensor: the address (and port) replies name and come from.
    SsdpResponder(const QHostAddress &listen, quint16 listenPort, const QHostAddress &sensor,
                  quint16 sensorPort, int etherMode, QObject *parent = nullptr);

    bool start(QString *error);
    QString description() const;
    void setOffline(bool offline) { m_offline = offline; }
    quint16 port() const { return m_listenPort; }

    // The reply datagram, exactly as sent.
    QByteArray replyText() const;

private:
    void readSearches();

    QHostAddress m_listen;
    quint16 m_listenPort;
    QHostAddress m_sensor;
    quint16 m_sensorPort;
    int m_etherMode;
    QUdpSocket m_searchSocket;
    QUdpSocket m_replySocket;
    bool m_offline = false;
};

} // namespace fmsim
