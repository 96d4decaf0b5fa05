/*
 * Moves a project between disk and the window's shared state, the project record and the settings
 * dock. Saving turns the dock's values and the cases into bytes and hands them to a whole-file
 * writer. Both ways of opening end in one reading routine, which refuses an unsuitable file before
 * it changes the project or the dock. The name of the last file saved or read is remembered here
 * for other code to ask for.
 */
#include "project/project_files.h"

#include "dialogs/user_prompts.h"
#include "model/project_file.h"
#include "model/whole_file.h"
#include "panels/sensor_setting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    // The comparison is exact, so a name that ends in the extension in other letter case gets it
    // appended as well.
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
    // Reached only after a successful write, so a failed save changes neither the flag nor the
    // remembered name.
    m_project->Modified = false;
    m_fileName = name;
    return {Outcome::Done, deviceType, {}};
}

QString ProjectFiles::write(const QString &fileName, int deviceType, const QVector<int> &settings,
                            const QList<CaseArea> &cases)
{
    const QByteArray bytes = projectFileBytes(deviceType, settings, cases);
    // Empty bytes stand for an unknown device type; returning here keeps an existing file from
    // being replaced with nothing.
    if (bytes.isEmpty())
        return tr("The project has no known device type.");
    return writeWholeFile(fileName, bytes, QIODevice::Text);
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
    // -1 switches off the type comparison in read, though the first line must still name a known
    // type.
    return read(name, -1);
}

ProjectFiles::Result ProjectFiles::read(const QString &fileName, int expectedType)
{
    // A cancelled prompt arrives as an empty name, and the default result means Cancelled.
    if (fileName.isEmpty())
        return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {Outcome::CannotOpen, -1, {}};
    ProjectFileReader reader(file.readAll());
    const int type = deviceTypeOfTag(reader.readLine());
    if (type < 0)
        return {Outcome::NotAProject, type, {}};
    // The file's own type goes back with the refusal, so the caller can tell which device the file
    // belongs to.
    if (expectedType >= 0 && type != expectedType)
        return {Outcome::OtherDeviceType, type, {}};
    // Cases with more corners than the sensor keeps are read as they stand: the user decides
    // what to cut, and the engine refuses to send them until then.
    m_settings->applySettingsValues(reader.readSettings());
    reader.readCases(m_project->Cases);
    m_fileName = fileName;
    return {Outcome::Done, type, {}};
}
