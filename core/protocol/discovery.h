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

// Where a search goes, or why it goes nowhere.
struct DiscoveryPlan
{
    QList<DiscoveryTarget> targets;
    QString error; // in the current language; set exactly when targets is empty
};

// Every address of searchBroadcastAddresses() for the interfaces, port 1900, while the
// override is unset or empty; otherwise the override must be "host:port" (an IPv4 address and
// a port 1..65535) and is the only target. An override that cannot be read sends nothing: a
// test or a site that meant one address must never search every network instead.
DiscoveryPlan planDiscovery(const std::optional<QString> &override,
                            const QList<SearchInterface> &interfaces);
// The plan for FIELDMARK_DISCOVERY_TARGET and the machine's interfaces as they are now.
DiscoveryPlan discoveryPlan();
// discoveryPlan().targets.
QList<DiscoveryTarget> discoveryTargets();
std::optional<DiscoveryTarget> parseDiscoveryTarget(const QString &text);

// "MODE: TCP" or "MODE: UDP" when the reply carries exactly one of them after its first
// "MODE:", else an empty string. Reads no byte past the end of the datagram.
QString ssdpReplyMode(const QByteArray &datagram);
