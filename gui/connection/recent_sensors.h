#pragma once

// The Ethernet sensors that connected last, newest first, kept in the stored settings so the
// address dialogs can offer them before any search has answered.

#include <QList>
#include <QString>

struct RecentSensor
{
    QString address;
    int mode = 0; // Link::Tcp or Link::Udp
};

constexpr int RecentSensorLimit = 10;

QList<RecentSensor> recentSensors();
// Moves the address to the front (with this mode) and forgets what falls past the limit.
void rememberSensor(const QString &address, int mode);
