/*
 * Returns an unnamed QSettings, built directly in the caller because the type cannot be copied.
 */
#include "support/stored_settings.h"

QSettings storedSettings()
{
    return QSettings(QStringLiteral("LaserSensor"), QStringLiteral("Parameters"));
}
