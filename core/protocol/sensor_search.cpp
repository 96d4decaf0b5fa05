#include "protocol/sensor_search.h"

#include "protocol/discovery.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

QString sendSensorSearch(QUdpSocket *socket)
{
    // An interface that went away since the list was taken just fails its send; the others
    // still reach their sensors.
    const QByteArray search = ssdpSearchDatagram();
    const DiscoveryPlan plan = discoveryPlan();
    for (const DiscoveryTarget &target : plan.targets)
        socket->writeDatagram(search, target.address, target.port);
    return plan.error;
}

QList<SensorReply> readSensorSearchReplies(QUdpSocket *socket)
{
    QList<SensorReply> replies;
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        QHostAddress sender = datagram.senderAddress();
        // A dual-stack socket reports IPv4 senders as mapped addresses; list them plainly.
        bool isIpv4 = false;
        const quint32 ipv4 = sender.toIPv4Address(&isIpv4);
        if (isIpv4)
            sender = QHostAddress(ipv4);
        replies.append({sender.toString(), ssdpReplyMode(datagram.data())});
    }
    return replies;
}
