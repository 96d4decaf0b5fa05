/*
 * Serves the simulated sensor over TCP, giving every accepted connection its own PeerLink.
 * Received bytes go from the socket to the link, which writes and closes through the two callbacks
 * it was given. Going offline closes the listener and the connections; going online listens again
 * on the port that start settled.
 */
#include "tcp_transport.h"

#include "peer_link.h"

#include <QTcpSocket>

namespace fmsim {

TcpTransport::TcpTransport(SensorDevice *device, ReplyShaper *shaper, const QHostAddress &address,
                           quint16 port, QObject *parent)
    : SimTransport(device, shaper, parent)
    , m_address(address)
    , m_port(port)
{
    connect(&m_server, &QTcpServer::newConnection, this, &TcpTransport::accept);
}

bool TcpTransport::start(QString *error)
{
    if (!m_server.listen(m_address, m_port)) {
        if (error)
            *error = QStringLiteral("cannot listen on TCP %1:%2: %3")
                         .arg(m_address.toString())
                         .arg(m_port)
                         .arg(m_server.errorString());
        return false;
    }
    // Replaces a requested port 0 by the one the system chose, so that setOffline(false) reopens
    // the same port.
    m_port = m_server.serverPort();
    return true;
}

QString TcpTransport::description() const
{
    return QStringLiteral("tcp %1:%2").arg(m_address.toString()).arg(m_port);
}

void TcpTransport::setOffline(bool offline)
{
    if (offline) {
        m_server.close();
        // Finds the sockets because accept made them children of this object. Their deletion is
        // deferred in the disconnected handler, so the list stays valid during the loop.
        for (QTcpSocket *socket : findChildren<QTcpSocket *>())
            socket->disconnectFromHost();
    } else if (!m_server.isListening()) {
        m_server.listen(m_address, m_port);
    }
}

void TcpTransport::accept()
{
    // One newConnection signal may stand for several waiting connections, so the queue is emptied
    // until it returns null.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        // A streaming sensor sends each packet as it is made. With Nagle's algorithm the
        // small cloud packets waited for the host's delayed acknowledgement and arrived in
        // bursts every 40 ms, several revolutions at once.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto *link = new PeerLink(
            m_device, m_shaper, [socket](const QByteArray &bytes) { socket->write(bytes); },
            [socket] { socket->disconnectFromHost(); }, socket);
        connect(socket, &QTcpSocket::readyRead, link,
                [socket, link] { link->receive(socket->readAll()); });
        // The link is reset while the socket still exists. deleteLater is needed because this runs
        // inside a signal of that same socket.
        connect(socket, &QTcpSocket::disconnected, socket, [socket, link] {
            link->reset();
            socket->deleteLater();
        });
        connect(link, &PeerLink::rebootReplySent, this, &SimTransport::rebootRequested);
        connect(link, &PeerLink::requestReceived, this, &SimTransport::requestReceived);
    }
}

} // namespace fmsim
