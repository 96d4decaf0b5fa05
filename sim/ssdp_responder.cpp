/*
 * Listens for discovery datagrams on one UDP socket and answers from a second one bound to the
 * sensor's address. start must succeed before anything is answered; from then on readyRead drives
 * readSearches, which sends replyText back to the address and port each search came from. While
 * offline, searches are still read but get no reply.
 */
#include "ssdp_responder.h"

#include <QNetworkDatagram>

namespace fmsim {

SsdpResponder::SsdpResponder(const QHostAddress &listen, quint16 listenPort,
                             const QHostAddress &sensor, quint16 sensorPort, int etherMode,
                             QObject *parent)
    : QObject(parent)
    , m_listen(listen)
    , m_listenPort(listenPort)
    , m_sensor(sensor)
    , m_sensorPort(sensorPort)
    , m_etherMode(etherMode)
{
    connect(&m_searchSocket, &QUdpSocket::readyRead, this, &SsdpResponder::readSearches);
}

bool SsdpResponder::start(QString *error)
{
    if (!m_searchSocket.bind(m_listen, m_listenPort)) {
        if (error)
            *error = QStringLiteral("cannot bind SSDP %1:%2: %3")
                         .arg(m_listen.toString())
                         .arg(m_listenPort)
                         .arg(m_searchSocket.errorString());
        return false;
    }
    // With port 0 the system picks a free port; storing the real one lets port() and description()
    // report it.
    m_listenPort = m_searchSocket.localPort();
    // Port 0 takes a free port, as only the source address of a reply matters to the host.
    if (!m_replySocket.bind(m_sensor, 0)) {
        if (error)
            *error = QStringLiteral("cannot bind the SSDP reply socket on %1: %2")
                         .arg(m_sensor.toString(), m_replySocket.errorString());
        return false;
    }
    return true;
}

QString SsdpResponder::description() const
{
    return QStringLiteral("ssdp %1:%2").arg(m_listen.toString()).arg(m_listenPort);
}

QByteArray SsdpResponder::replyText() const
{
    const QByteArray host = m_sensor.toString().toLatin1();
    const QByteArray port = QByteArray::number(m_sensorPort);
    // Only mode 1 is announced as UDP; other values give TCP. The last empty line ends the header
    // block.
    return "HTTP/1.1 200 OK\r\n"
           "CACHE-CONTROL: max-age=120\r\n"
           "EXT:\r\n"
           "LOCATION: http://"
        + host + ":" + port
        + "/\r\n"
          "SERVER: Linux UPnP/1.0 fieldmark-sensor-sim/1.0\r\n"
          "ST: urn:fieldmark-local:device:QZ-10:1.0\r\n"
          "USN: uuid:fieldmark-sensor-sim-"
        + host + "::urn:fieldmark-local:device:QZ-10:1.0\r\n"
        + (m_etherMode == 1 ? "MODE: UDP\r\n" : "MODE: TCP\r\n") + "\r\n";
}

void SsdpResponder::readSearches()
{
    while (m_searchSocket.hasPendingDatagrams()) {
        const QNetworkDatagram search = m_searchSocket.receiveDatagram();
        // Unwanted datagrams are dropped after reading, not left queued, because QUdpSocket does
        // not signal readyRead again while one is still waiting.
        if (m_offline || !search.isValid() || !search.data().contains("M-SEARCH"))
            continue;
        m_replySocket.writeDatagram(replyText(), search.senderAddress(),
                                    static_cast<quint16>(search.senderPort()));
    }
}

} // namespace fmsim
