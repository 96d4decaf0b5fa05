/*
 * Works out where to send the device search and what to make of a reply; sending and receiving are
 * left to the caller. A target given in the environment replaces the broadcast search entirely;
 * otherwise the local interfaces are reduced to a list of distinct broadcast addresses. Listing
 * the interfaces is separate from choosing among them, so the choice can be run on made-up
 * interfaces and overrides.
 */
#include "protocol/discovery.h"

#include <QCoreApplication>
#include <QtAlgorithms>

namespace {
constexpr quint16 SearchPort = 1900;
// Longer prefixes leave no room for a broadcast address.
constexpr int LongestBroadcastPrefix = 30;
} // namespace

QByteArray ssdpSearchDatagram()
{
    return QByteArrayLiteral("M-SEARCH * HTTP/1.1\r\n"
                             "HOST: 239.255.255.250:1900\r\n"
                             "MAN: \"ssdp:discover\"\r\n"
                             "MX: 1\r\n"
                             "ST: urn:fieldmark-example-org:device:QZ-10:1.0\r\n");
}

std::optional<DiscoveryTarget> parseDiscoveryTarget(const QString &text)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    // Refuses both a missing colon (-1) and an empty address part (0).
    if (colon <= 0)
        return std::nullopt;
    QHostAddress address;
    // Splitting at the last colon can leave a valid IPv6 address on the left, so the protocol is
    // checked as well as the parse.
    if (!address.setAddress(text.left(colon))
        || address.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    // The range is checked before the cast to quint16, where 65536 would wrap to 0.
    if (!ok || port == 0 || port > 65535)
        return std::nullopt;
    return DiscoveryTarget {address, static_cast<quint16>(port)};
}

QList<QHostAddress> searchBroadcastAddresses(const QList<SearchInterface> &interfaces)
{
    const QNetworkInterface::InterfaceFlags usable
        = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast;
    // The general broadcast address is present from the start, so the list is never empty, even
    // with no usable interface.
    QList<QHostAddress> addresses {QHostAddress(QHostAddress::Broadcast)};
    for (const SearchInterface &interface : interfaces) {
        if ((interface.flags & usable) != usable)
            continue;
        for (const SearchInterface::Entry &entry : interface.entries) {
            bool ipv4 = false;
            const quint32 ip = entry.ip.toIPv4Address(&ipv4);
            bool maskIpv4 = false;
            const quint32 mask = entry.netmask.toIPv4Address(&maskIpv4);
            // For a /24 mask hostBits is 0xFF, and 0xFF & 0x100 is 0, so it passes. Mask
            // 0xFF00FF00 gives 0x00FF00FF & 0x00FF0100, which is not 0, and is refused. A zero
            // mask passes too, but its result is the general broadcast address already in the
            // list.
            const quint32 hostBits = ~mask;
            // A mask must be ones followed by zeros; anything else names no subnet.
            const bool contiguous = (hostBits & (hostBits + 1)) == 0;
            if (!ipv4 || !maskIpv4 || ip == 0 || !contiguous
                || qPopulationCount(mask) > LongestBroadcastPrefix)
                continue;
            // Setting the host bits turns host 20 of a /24 subnet into 255. Two entries in one
            // subnet give the same address, hence the duplicate test.
            const QHostAddress broadcast(ip | hostBits);
            if (!addresses.contains(broadcast))
                addresses.append(broadcast);
        }
    }
    return addresses;
}

QList<SearchInterface> localSearchInterfaces()
{
    QList<SearchInterface> interfaces;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &network : all) {
        SearchInterface interface {
            network.flags(), { }
        };
        const QList<QNetworkAddressEntry> entries = network.addressEntries();
        for (const QNetworkAddressEntry &entry : entries)
            interface.entries.append({entry.ip(), entry.netmask()});
        interfaces.append(interface);
    }
    return interfaces;
}

DiscoveryPlan planDiscovery(const std::optional<QString> &override,
                            const QList<SearchInterface> &interfaces)
{
    DiscoveryPlan plan;
    // An empty override counts as unset. An unreadable one yields an error and no targets, without
    // falling back to broadcasting.
    if (override && !override->isEmpty()) {
        if (const auto target = parseDiscoveryTarget(*override))
            plan.targets.append(*target);
        else
            plan.error = QCoreApplication::translate(
                             "Discovery",
                             "FIELDMARK_DISCOVERY_TARGET is \"%1\", which is not an IPv4 "
                             "address and a port such as 127.0.0.1:1900. No search was sent.")
                             .arg(*override);
        return plan;
    }
    const QList<QHostAddress> addresses = searchBroadcastAddresses(interfaces);
    for (const QHostAddress &address : addresses)
        plan.targets.append({address, SearchPort});
    return plan;
}

DiscoveryPlan discoveryPlan()
{
    std::optional<QString> override;
    if (qEnvironmentVariableIsSet("FIELDMARK_DISCOVERY_TARGET"))
        override = qEnvironmentVariable("FIELDMARK_DISCOVERY_TARGET");
    return planDiscovery(override, localSearchInterfaces());
}

QList<DiscoveryTarget> discoveryTargets()
{
    // Drops the plan's error, so an unusable override appears here just as an empty list.
    return discoveryPlan().targets;
}

QString ssdpReplyMode(const QByteArray &datagram)
{
    const int start = datagram.indexOf("MODE:");
    if (start < 0)
        return {};
    // Nine bytes is the length of "MODE: TCP", so whatever follows is ignored. The first "MODE:"
    // decides, and the returned text keeps that prefix.
    QByteArray mode = datagram.mid(start, 9);
    const int zero = mode.indexOf('\0');
    if (zero >= 0)
        mode.truncate(zero);
    if (mode == "MODE: TCP" || mode == "MODE: UDP")
        return QString::fromLatin1(mode);
    return {};
}
