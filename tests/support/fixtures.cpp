/*
 * Gives tests their input files and a ready-made project text. Fixture names are resolved against
 * a folder fixed at build time, so the working directory does not matter.
 */
#include "support/fixtures.h"

#include "model/project_file.h"

#include <QDir>
#include <QFile>

QString fixturePath(const QString &relative)
{
    return QStringLiteral(FIELDMARK_FIXTURES_DIR "/") + relative;
}

QStringList fixtureInputs(const QString &folder)
{
    QStringList names = QDir(fixturePath(folder)).entryList(QDir::Files, QDir::Name);
    // remove_if keeps the order of the remaining names, so the list stays sorted by name.
    names.erase(std::remove_if(
                    names.begin(), names.end(),
                    [](const QString &name) { return name.endsWith(QLatin1String(".expected")); }),
                names.end());
    return names;
}

// An empty result can also mean an empty file; readFixture() ends the program instead when a file
// cannot be opened.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray readFixture(const QString &relative)
{
    QFile file(fixturePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(relative));
    return file.readAll();
}

QString fleetProjectText()
{
    // Settings not named below stay 0, and the cases other than 5 keep their defaults.
    QVector<int> settings(ProjectSettingCount, 0);
    settings[4] = 17; // RS485IDAddress
    settings[8] = 127; // CANIDAddress
    settings[11] = 1200; // ScanfMotorSpeed
    settings[15] = 1780; // SensorZeroValue
    settings[16] = 1; // SensorEtherMode
    settings[20] = 10;
    settings[21] = 0;
    settings[22] = 0;
    settings[23] = 5;
    QList<CaseArea> cases = QVector<CaseArea>(CaseCount).toList();
    cases[5].OpenDelay = 4;
    cases[5].Out1Shape = Polygon;
    cases[5].Out1Coord = {QPoint(1000, 0), QPoint(0, 1000), QPoint(-1000, 0)};
    return writeProjectFile(LASER_20, settings, cases);
}
