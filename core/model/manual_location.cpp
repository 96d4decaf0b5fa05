/*
 * Builds an ordered list of places where a language's manual may lie and picks the first that
 * passes an existence test. The list is made from the folders alone; only findManualFile touches
 * the disk.
 */
#include "model/manual_location.h"

#include <QDir>
#include <QFileInfo>

QString manualFileName(UiLanguage language)
{
    return language == UiLanguage::English ? QStringLiteral("manual_en.pdf")
                                           : QStringLiteral("manual_cn.pdf");
}

QStringList manualCandidates(UiLanguage language, const QString &currentFolder,
                             const QString &programFolder)
{
    const QString name = manualFileName(language);
    const QStringList paths {
        QDir(currentFolder).absoluteFilePath(QStringLiteral("manual/") + name),
        QDir(programFolder).absoluteFilePath(QStringLiteral("../share/fieldmark/manual/") + name),
        QDir(programFolder).absoluteFilePath(QStringLiteral("manual/") + name),
    };
    QStringList candidates;
    for (const QString &path : paths) {
        // Cleaning resolves the ".." of the installation path and makes equal places compare
        // equal. With the same folder passed twice, the first and third paths coincide and two
        // candidates remain, the earlier position winning.
        const QString clean = QDir::cleanPath(path);
        if (!candidates.contains(clean))
            candidates.append(clean);
    }
    return candidates;
}

QString findManual(const QStringList &candidates,
                   const std::function<bool(const QString &path)> &exists)
{
    for (const QString &path : candidates) {
        if (exists(path))
            return path;
    }
    return {};
}

QString findManualFile(const QStringList &candidates)
{
    return findManual(candidates, [](const QString &path) { return QFileInfo(path).isFile(); });
}
