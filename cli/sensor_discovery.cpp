/*
 * Sends one search over UDP and collects the replies, one entry per address, until a single-shot
 * timer ends the wait.
 */
#include "sensor_discovery.h"

#include "protocol/sensor_search.h"

bool SensorDiscovery::start(int timeoutMs, QString *error)
{
    // Port 0 lets the system pick a free port.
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
    sendSensorSearch(&m_socket);
    m_timer.start(timeoutMs);
    return true;
}

void SensorDiscovery::readReplies()
{
    const QList<SensorReply> replies = readSensorSearchReplies(&m_socket);
    for (const SensorReply &reply : replies) {
        bool known = false;
        for (const FoundSensor &sensor : qAsConst(m_found))
            known = known || sensor.address == reply.address;
        // The first word of the mode is dropped: "MODE DHCP" becomes "dhcp", and a single word
        // becomes empty.
        if (!known)
            m_found.append({reply.address, reply.mode.section(QLatin1Char(' '), 1).toLower()});
    }
}
