/*
 * Turns the stored list of text lines into sensors and back. Reading skips lines that do not parse
 * and stops at the limit; remembering builds on that filtered list and writes the whole list back,
 * so a malformed line disappears at the next write.
 */
#include "connection/recent_sensors.h"

#include "model/records.h"
#include "stored_settings.h"

#include <QStringList>

namespace {

// One entry per line of the list: "<address> TCP" or "<address> UDP".
const QString Tcp = QStringLiteral("TCP");
const QString Udp = QStringLiteral("UDP");

} // namespace

QList<RecentSensor> recentSensors()
{
    QList<RecentSensor> sensors;
    const QStringList stored
        = StoredSettings::open().value(StoredSettings::RecentSensors).toStringList();
    for (const QString &entry : stored) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        if (parts.size() != 2 || (parts[1] != Tcp && parts[1] != Udp))
            continue;
        sensors.append({parts[0], parts[1] == Udp ? Link::Udp : Link::Tcp});
        if (sensors.size() == RecentSensorLimit)
            break;
    }
    return sensors;
}

void rememberSensor(const QString &address, int mode)
{
    QStringList stored {address + QLatin1Char(' ') + (mode == Link::Udp ? Udp : Tcp)};
    const QList<RecentSensor> before = recentSensors();
    for (const RecentSensor &sensor : before) {
        // The address alone decides what is a duplicate: with "A TCP" stored, remembering A over
        // UDP leaves just "A UDP". The new entry already counts towards the limit.
        if (sensor.address != address && stored.size() < RecentSensorLimit)
            stored.append(sensor.address + QLatin1Char(' ')
                          + (sensor.mode == Link::Udp ? Udp : Tcp));
    }
    StoredSettings::open().setValue(StoredSettings::RecentSensors, stored);
}
