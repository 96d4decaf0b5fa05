#pragma once

// Where the window keeps its state between runs (QSettings, the native format for this
// organisation and application), and the keys it uses. Stored settings of earlier versions
// rely on every spelling here.

#include <QSettings>
#include <QString>

namespace StoredSettings {

inline const QString Organisation = QStringLiteral("LaserSensor");
inline const QString Application = QStringLiteral("Parameters");

// int: 1 English, anything else Chinese.
inline const QString Language = QStringLiteral("Language");
inline const QString Geometry = QStringLiteral("geometry");
inline const QString WindowState = QStringLiteral("windowState");
inline const QString SplitterSizes = QStringLiteral("splitterSizes");
inline const QString SplitterSizes2 = QStringLiteral("splitterSizes2");
// int: the display mode 0..2. The misspelling is the key's own, kept for stored settings.
inline const QString DisplayMode = QStringLiteral("SaveDispMpde");
// bool, true when missing: verify what the sensor holds after every completed write all.
inline const QString VerifyAfterWriting = QStringLiteral("VerifyAfterWriting");
// bool, true when missing: a lost link is tried again.
inline const QString AutoReconnect = QStringLiteral("AutoReconnect");
// string: the folder "Compare and Write…" keeps what the sensor held in; missing: the
// program's data folder's "backups".
inline const QString BackupFolder = QStringLiteral("BackupFolder");
// string list, newest first: "<IPv4 address> TCP" or "<IPv4 address> UDP".
inline const QString RecentSensors = QStringLiteral("RecentSensors");

// The program's stored settings, opened for reading or writing.
inline QSettings open()
{
    return QSettings(Organisation, Application);
}

} // namespace StoredSettings
