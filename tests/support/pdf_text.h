#pragma once

#include <QProcess>
#include <QString>

// The text of a PDF as poppler's pdftotext reads it, as anyone checking a report would; empty
// when the file cannot be read.
inline QString pdfText(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
