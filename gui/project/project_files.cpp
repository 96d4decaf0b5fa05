#include "project/project_files.h"

#include "dialogs/user_prompts.h"
#include "model/project_file.h"
#include "panels/sensor_setting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString extensionOf(int deviceType)
{
    return QLatin1String(deviceTypeInfo(deviceType).fileExtension);
}

} // namespace

ProjectFiles::ProjectFiles(QWidget *window, AREA_PROJECT *project, SENSOR_SETTING *settings)
    : m_window(window)
    , m_project(project)
    , m_settings(settings)
{
}

ProjectFiles::Result ProjectFiles::save(int deviceType)
{
    const QString extension = extensionOf(deviceType);
    QString name = UserPrompts::current().saveFileName(m_window, tr("Save Config file"), QString(),
                                                       QStringLiteral("(*%1)").arg(extension));
    if (name.isEmpty())
        return {};
    if (!name.endsWith(extension, Qt::CaseSensitive))
        name += extension;
    const QString failure = write(name, deviceType, m_settings->settingsValues(), m_project->Cases);
    if (!failure.isEmpty()) {
        // The changes exist only in the window now: keep the flag, so closing still asks.
        return {Outcome::Failed, deviceType,
                tr("The project could not be saved as\n%1\n\n%2\n\nYour changes are "
                   "kept; an earlier file of that name is unchanged.")
                    .arg(QDir::toNativeSeparators(name), failure)};
    }
    m_project->Modified = false;
    m_fileName = name;
    return {Outcome::Done, deviceType, {}};
}

QString ProjectFiles::write(const QString &fileName, int deviceType, const QVector<int> &settings,
                            const QList<CaseArea> &cases)
{
    const QString text = writeProjectFile(deviceType, settings, cases);
    if (text.isEmpty())
        return tr("The project has no known device type.");
    // Written beside the target and renamed over it only when complete, so a failure never
    // leaves a half-written project where the old one was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        const QString reason = QFileInfo(fileName).absoluteDir().exists()
            ? tr("The file cannot be created there (no permission, a read-only disk, or a "
                 "folder of that name).")
            : tr("The folder does not exist.");
        return QStringLiteral("%1\n(%2)").arg(reason, file.errorString());
    }
    // commit() does not see a flush that failed while closing and would rename a cut file over
    // the old one: every byte must be out before it is called.
    const QByteArray bytes = text.toLocal8Bit();
    if (file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return {};
    const QString reason = file.error() == QFileDevice::RenameError
        ? tr("The new file could not take the place of the old one.")
        : tr("Writing the file failed (the disk may be full).");
    return QStringLiteral("%1\n(%2)").arg(reason, file.errorString());
}

ProjectFiles::Result ProjectFiles::open(int deviceType)
{
    const QString name
        = UserPrompts::current().openFileName(m_window, tr("Open Config file"), QString(),
                                              QStringLiteral("(*%1)").arg(extensionOf(deviceType)));
    return read(name, deviceType);
}

ProjectFiles::Result ProjectFiles::openAny()
{
    const QString name = UserPrompts::current().openFileName(m_window, tr("Open Config file"),
                                                             QString(), QString());
    return read(name, -1);
}

ProjectFiles::Result ProjectFiles::read(const QString &fileName, int expectedType)
{
    if (fileName.isEmpty())
        return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {Outcome::CannotOpen, -1, {}};
    ProjectFileReader reader(QString::fromLocal8Bit(file.readAll()));
    const int type = deviceTypeOfTag(reader.readLine());
    if (type < 0)
        return {Outcome::NotAProject, type, {}};
    if (expectedType >= 0 && type != expectedType)
        return {Outcome::OtherDeviceType, type, {}};
    // Cases with more corners than the sensor keeps are read as they stand: the user decides
    // what to cut, and the engine refuses to send them until then.
    m_settings->applySettingsValues(reader.readSettings());
    reader.readCases(m_project->Cases);
    m_fileName = fileName;
    return {Outcome::Done, type, {}};
}
