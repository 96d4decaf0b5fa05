#pragma once

// Finding sensors: the SSDP search both dialogs send and the reading of the replies.

#include <QByteArray>
#include <QHostAddress>
#include <QString>

// The search datagram: five CR LF terminated lines, no empty line after them.
QByteArray ssdpSearchDatagram();

struct DiscoveryTarget
{
    QHostAddress address;
    quint16 port = 0;
};

// Where searches go: the IPv4 broadcast address, port 1900, unless FIELDMARK_DISCOVERY_TARGET
// holds "host:port" (an IPv4 address and a port 1..65535). A value that cannot be read falls
// back to the broadcast.
DiscoveryTarget discoveryTarget();
DiscoveryTarget parseDiscoveryTarget(const QString &text);

// "MODE: TCP" or "MODE: UDP" when the reply carries exactly one of them after its first
// "MODE:", else an empty string. Reads no byte past the end of the datagram.
QString ssdpReplyMode(const QByteArray &datagram);
