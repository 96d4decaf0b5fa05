/*
 * Serves the simulated sensor over one UDP socket and keeps a PeerLink per sender address and
 * port, as UDP itself has no connections. readDatagrams hands each datagram to the link that
 * linkFor finds or creates. m_links and m_order hold the same keys and must change together;
 * m_order gives the order in which links were created.
 */
#include "udp_transport.h"

#include "peer_link.h"

#include <QNetworkDatagram>

namespace fmsim {

namespace {
// Senders are never announced as gone; the oldest are forgotten beyond this many.
constexpr int MaxSenders = 16;
} // namespace

UdpTransport::UdpTransport(SensorDevice *device, ReplyShaper *shaper, const QHostAddress &address,
                           quint16 port, QObject *parent)
    : SimTransport(device, shaper, parent)
    , m_address(address)
    , m_port(port)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &UdpTransport::readDatagrams);
}

bool UdpTransport::start(QString *error)
{
    if (!m_socket.bind(m_address, m_port)) {
        if (error)
            *error = QStringLiteral("cannot bind UDP %1:%2: %3")
                         .arg(m_address.toString())
                         .arg(m_port)
                         .arg(m_socket.errorString());
        return false;
    }
    m_port = m_socket.localPort();
    return true;
}

QString UdpTransport::description() const
{
    return QStringLiteral("udp %1:%2").arg(m_address.toString()).arg(m_port);
}

void UdpTransport::setOffline(bool offline)
{
    m_offline = offline;
    if (offline) {
        // forget removes entries from m_order, so the loop needs its own copy of the list.
        const QStringList senders = m_order;
        for (const QString &key : senders)
            forget(key);
    }
}

void UdpTransport::readDatagrams()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        // The socket stays bound while offline, so datagrams are read and thrown away; left
        // queued, they would hold up further readyRead signals.
        if (m_offline || !datagram.isValid())
            continue;
        linkFor(datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()))
            ->receive(datagram.data());
    }
}

PeerLink *UdpTransport::linkFor(const QHostAddress &sender, quint16 port)
{
    const QString key = QStringLiteral("%1:%2").arg(sender.toString()).arg(port);
    if (PeerLink *link = m_links.value(key))
        return link;
    // The age is that of the link, not of its last use: a 17th sender pushes out the first one
    // even if that is still active.
    if (m_order.size() >= MaxSenders)
        forget(m_order.first());
    auto *link = new PeerLink(
        m_device, m_shaper,
        [this, sender, port](const QByteArray &bytes) {
            m_socket.writeDatagram(bytes, sender, port);
        },
        [this, key] { forget(key); }, this);
    connect(link, &PeerLink::rebootReplySent, this, &SimTransport::rebootRequested);
    connect(link, &PeerLink::requestReceived, this, &SimTransport::requestReceived);
    m_links.insert(key, link);
    m_order.append(key);
    return link;
}

void UdpTransport::forget(const QString &key)
{
    // key may refer to an element of m_order, as in the call from linkFor, so it must not be used
    // after removeAll.
    PeerLink *link = m_links.take(key);
    m_order.removeAll(key);
    if (link) {
        link->reset();
        // forget can be called from the link's own close callback, so the link must outlive this
        // call.
        link->deleteLater();
    }
}

} // namespace fmsim
