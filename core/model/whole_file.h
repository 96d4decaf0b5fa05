#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Writes the bytes beside the target and renames them over it only when all of them are out,
// so a failure never leaves a half-written file where the old one was. Returns an empty text
// when written; otherwise why not, in the current language, with the system's own words.
QString writeWholeFile(const QString &fileName, const QByteArray &bytes,
                       QIODevice::OpenMode extraMode = QIODevice::NotOpen);
