#include "support/fixtures.h"

#include <QDir>
#include <QFile>

QString fixturePath(const QString &relative)
{
    return QStringLiteral(FIELDMARK_FIXTURES_DIR "/") + relative;
}

QStringList fixtureInputs(const QString &folder)
{
    QStringList names = QDir(fixturePath(folder)).entryList(QDir::Files, QDir::Name);
    names.erase(std::remove_if(
                    names.begin(), names.end(),
                    [](const QString &name) { return name.endsWith(QLatin1String(".expected")); }),
                names.end());
    return names;
}

QByteArray readFixture(const QString &relative)
{
    QFile file(fixturePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(relative));
    return file.readAll();
}
