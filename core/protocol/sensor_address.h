#pragma once

// Addresses a technician types for a sensor: whether the text names one sensor at all, and
// whether it lies in a subnet this machine can reach directly.

#include "protocol/discovery.h"

#include <QHostAddress>
#include <QList>
#include <QString>

enum class SensorAddressProblem {
    None,
    Empty,
    NotIpv4, // letters, blanks, missing or extra parts, parts above 255
    Unspecified, // 0.0.0.0
    Broadcast,
    Multicast,
};

// Only four dotted decimal parts 0..255 count: the short and hexadecimal forms the resolver
// accepts would connect somewhere other than what the technician believes was typed, and a
// leading zero reads as octal to some tools.
SensorAddressProblem sensorAddressProblem(const QString &text);

// Why the text cannot be used, in the current language; empty for a usable address.
QString sensorAddressProblemText(SensorAddressProblem problem);

// True when the address lies in the IPv4 subnet of an interface that is up and running.
// Loopback counts.
bool inLocalSubnet(const QHostAddress &address, const QList<SearchInterface> &interfaces);
