#pragma once

// Finding sensors: the SSDP search both dialogs send and the reading of the replies.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>

#include <optional>

// The search datagram: five CR LF terminated lines, no empty line after them.
QByteArray ssdpSearchDatagram();

struct DiscoveryTarget
{
    QHostAddress address;
    quint16 port = 0;
};

// What the choice of search addresses needs to know of one network interface.
struct SearchInterface
{
    struct Entry
    {
        QHostAddress ip;
        QHostAddress netmask;
    };
    QNetworkInterface::InterfaceFlags flags;
    QList<Entry> entries;
};

// Where a search goes without the override: the limited broadcast first, then the directed
// broadcast of every IPv4 subnet on an interface that is up, running and able to broadcast,
// each address once. Subnets of /31 and /32 have no broadcast address and are left out.
QList<QHostAddress> searchBroadcastAddresses(const QList<SearchInterface> &interfaces);

// The machine's interfaces as they are now.
QList<SearchInterface> localSearchInterfaces();

// Where searches go: every address of searchBroadcastAddresses() for the local interfaces,
// port 1900, unless FIELDMARK_DISCOVERY_TARGET holds "host:port" (an IPv4 address and a port
// 1..65535); then only there. A value that cannot be read counts as not set.
QList<DiscoveryTarget> discoveryTargets();
std::optional<DiscoveryTarget> parseDiscoveryTarget(const QString &text);

// "MODE: TCP" or "MODE: UDP" when the reply carries exactly one of them after its first
// "MODE:", else an empty string. Reads no byte past the end of the datagram.
QString ssdpReplyMode(const QByteArray &datagram);
