#include "model/whole_file.h"

#include "model/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString writeWholeFile(const QString &fileName, const QByteArray &bytes,
                       QIODevice::OpenMode extraMode)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | extraMode)) {
        const QString reason = QFileInfo(fileName).absoluteDir().exists()
            ? QCoreApplication::translate("WholeFile",
                                          "The file cannot be created there (no permission, a "
                                          "read-only disk, or a folder of that name).")
            : QCoreApplication::translate("WholeFile", "The folder does not exist.");
        return QStringLiteral("%1\n(%2)").arg(reason, systemErrorText(file.errorString()));
    }
    // commit() does not see a flush that failed while closing and would rename a cut file over
    // the old one: every byte must be out before it is called.
    if (file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return {};
    const QString reason = file.error() == QFileDevice::RenameError
        ? QCoreApplication::translate("WholeFile",
                                      "The new file could not take the place of the old one.")
        : QCoreApplication::translate("WholeFile",
                                      "Writing the file failed (the disk may be full).");
    return QStringLiteral("%1\n(%2)").arg(reason, systemErrorText(file.errorString()));
}
