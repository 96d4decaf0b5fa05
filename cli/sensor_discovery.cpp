#include "sensor_discovery.h"

#include "protocol/discovery.h"

#include <QNetworkDatagram>

bool SensorDiscovery::start(int timeoutMs, QString *error)
{
    if (!m_socket.bind(QHostAddress::AnyIPv4, 0)) {
        *error = m_socket.errorString();
        return false;
    }
    connect(&m_socket, &QUdpSocket::readyRead, this, &SensorDiscovery::readReplies);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        readReplies();
        emit finished();
    });
    const QByteArray search = ssdpSearchDatagram();
    const QList<DiscoveryTarget> targets = discoveryTargets();
    // A target that cannot be reached just fails its send; the others still reach theirs.
    for (const DiscoveryTarget &target : targets)
        m_socket.writeDatagram(search, target.address, target.port);
    m_timer.start(timeoutMs);
    return true;
}

void SensorDiscovery::readReplies()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const QString address = datagram.senderAddress().toString();
        const QString mode = ssdpReplyMode(datagram.data()).section(QLatin1Char(' '), 1).toLower();
        bool known = false;
        for (const FoundSensor &sensor : qAsConst(m_found))
            known = known || sensor.address == address;
        if (!known)
            m_found.append({address, mode});
    }
}
