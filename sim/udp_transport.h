#pragma once

#include "sim_transport.h"

#include <QHash>
#include <QHostAddress>
#include <QUdpSocket>

namespace fmsim {

class PeerLink;
// The sensor on a UDP port: every sender is a host of its own and gets its replies (and its
// stream) sent back to the address and port it sent from.
class UdpTransport : public SimTransport
{
    Q_OBJECT

public:
    UdpTransport(SensorDevice *device, ReplyShaper *shaper, const QHostAddress &address,
                 quint16 port, QObject *parent = nullptr);

    bool start(QString *error) override;
    QString description() const override;
    void setOffline(bool offline) override;
    quint16 port() const { return m_port; }

private:
    void readDatagrams();
    PeerLink *linkFor(const QHostAddress &sender, quint16 port);
    void forget(const QString &key);

    QHostAddress m_address;
    quint16 m_port;
    QUdpSocket m_socket;
    QHash<QString, PeerLink *> m_links;
    QStringList m_order; // oldest sender first
    bool m_offline = false;
};

} // namespace fmsim
