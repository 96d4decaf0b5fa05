#pragma once

#include "sim_transport.h"

#include <QHostAddress>
#include <QTcpServer>

namespace fmsim {

// The sensor as a TCP server; any number of hosts, each with its own requests and stream.
class TcpTransport : public SimTransport
{
    Q_OBJECT

public:
    TcpTransport(SensorDevice *device, ReplyShaper *shaper, const QHostAddress &address,
                 quint16 port, QObject *parent = nullptr);

    bool start(QString *error) override;
    QString description() const override;
    void setOffline(bool offline) override;
    quint16 port() const { return m_port; }

private:
    void accept();

    QHostAddress m_address;
    quint16 m_port;
    QTcpServer m_server;
};

} // namespace fmsim
