#include "protocol/discovery.h"

namespace {
const DiscoveryTarget BroadcastTarget {QHostAddress(QHostAddress::Broadcast), 1900};
} // namespace

QByteArray ssdpSearchDatagram()
{
    return QByteArrayLiteral("M-SEARCH * HTTP/1.1\r\n"
                             "HOST: 239.255.255.250:1900\r\n"
                             "MAN: \"ssdp:discover\"\r\n"
                             "MX: 1\r\n"
                             "ST: urn:fieldmark-example-org:device:QZ-10:1.0\r\n");
}

DiscoveryTarget parseDiscoveryTarget(const QString &text)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return BroadcastTarget;
    QHostAddress address;
    if (!address.setAddress(text.left(colon))
        || address.protocol() != QAbstractSocket::IPv4Protocol)
        return BroadcastTarget;
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return BroadcastTarget;
    return {address, static_cast<quint16>(port)};
}

DiscoveryTarget discoveryTarget()
{
    const QByteArray value = qgetenv("FIELDMARK_DISCOVERY_TARGET");
    if (value.isEmpty())
        return BroadcastTarget;
    return parseDiscoveryTarget(QString::fromLatin1(value));
}

QString ssdpReplyMode(const QByteArray &datagram)
{
    const int start = datagram.indexOf("MODE:");
    if (start < 0)
        return {};
    QByteArray mode = datagram.mid(start, 9);
    const int zero = mode.indexOf('\0');
    if (zero >= 0)
        mode.truncate(zero);
    if (mode == "MODE: TCP" || mode == "MODE: UDP")
        return QString::fromLatin1(mode);
    return {};
}
