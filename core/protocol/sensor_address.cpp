/*
 * Judges typed sensor addresses and tests whether an address can be reached without a router.
 * sensorAddressProblem() parses the text strictly by itself instead of leaving it to QHostAddress,
 * then sorts out well-formed addresses that cannot belong to one sensor;
 * sensorAddressProblemText() turns its result into a sentence for the user. inLocalSubnet() is
 * independent of both and works on the interface list it is given.
 */
#include "protocol/sensor_address.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr int Ipv4Parts = 4;
constexpr int LargestPart = 255;
constexpr int LongestPart = 3;

// Only the ASCII digits: QChar::isDigit() would also let other scripts' digits through.
bool isAsciiDecimal(const QString &part)
{
    // An empty part would pass this loop, so the caller rules it out first.
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

SensorAddressProblem sensorAddressProblem(const QString &text)
{
    // Tested apart because splitting an empty text gives one empty part, which would be reported
    // as a malformed address instead of a missing one.
    if (text.isEmpty())
        return SensorAddressProblem::Empty;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != Ipv4Parts)
        return SensorAddressProblem::NotIpv4;
    quint32 address = 0;
    for (const QString &part : parts) {
        // With at most three digits the value cannot exceed 999, so toInt() below cannot overflow.
        // A single "0" is allowed, "01" is not.
        if (part.isEmpty() || part.size() > LongestPart || !isAsciiDecimal(part)
            || (part.size() > 1 && part.startsWith(QLatin1Char('0'))))
            return SensorAddressProblem::NotIpv4;
        const int value = part.toInt();
        if (value > LargestPart)
            return SensorAddressProblem::NotIpv4;
        address = (address << 8) | quint32(value);
    }
    const QHostAddress host(address);
    if (address == 0)
        return SensorAddressProblem::Unspecified;
    if (host.isBroadcast())
        return SensorAddressProblem::Broadcast;
    if (host.isMulticast())
        return SensorAddressProblem::Multicast;
    return SensorAddressProblem::None;
}

QString sensorAddressProblemText(SensorAddressProblem problem)
{
    switch (problem) {
    case SensorAddressProblem::None:
        return {};
    case SensorAddressProblem::Empty:
        return QCoreApplication::translate("SensorAddress", "Type the sensor's IPv4 address.");
    case SensorAddressProblem::NotIpv4:
        return QCoreApplication::translate(
            "SensorAddress",
            "Not an IPv4 address: four numbers from 0 to 255 separated by dots, such as "
            "192.168.1.10.");
    case SensorAddressProblem::Unspecified:
        return QCoreApplication::translate("SensorAddress",
                                           "0.0.0.0 is not the address of a sensor.");
    case SensorAddressProblem::Broadcast:
        return QCoreApplication::translate(
            "SensorAddress", "A broadcast address reaches every device, not one sensor.");
    case SensorAddressProblem::Multicast:
        return QCoreApplication::translate("SensorAddress",
                                           "A multicast address reaches a group, not one sensor.");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new problem lacks its text.
    return {};
}

bool inLocalSubnet(const QHostAddress &address, const QList<SearchInterface> &interfaces)
{
    // CanBroadcast is not demanded here, unlike in the broadcast search: loopback and
    // point-to-point links can reach an address without it.
    const QNetworkInterface::InterfaceFlags usable
        = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    for (const SearchInterface &interface : interfaces) {
        if ((interface.flags & usable) != usable)
            continue;
        for (const SearchInterface::Entry &entry : interface.entries) {
            bool ipv4 = false;
            const quint32 mask = entry.netmask.toIPv4Address(&ipv4);
            if (ipv4 && entry.ip.protocol() == QAbstractSocket::IPv4Protocol
                && address.isInSubnet(entry.ip, qPopulationCount(mask)))
                return true;
        }
    }
    return false;
}
