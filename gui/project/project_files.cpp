/*
 * Moves a project between memory and disk. Writing runs from save or saveAs through writeTo, which
 * clears Modified and remembers the name only after the write succeeded. Reading first asks about
 * unsaved changes, then parses the file into separate content and hands that to adopt, which fills
 * the settings, the cases and the file name before it updates the range and the views. The current
 * device type comes in with the calls and is not stored here, so callers must pass the one now in
 * use: it decides the extension and whether the range has to change.
 */
#include "project/project_files.h"

#include "dialogs/user_prompts.h"
#include "model/project_file.h"
#include "model/whole_file.h"
#include "panels/area_table.h"
#include "panels/sensor_setting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

QString extensionOf(int deviceType)
{
    return QLatin1String(deviceTypeInfo(deviceType).fileExtension);
}

int rangeOf(int deviceType)
{
    return deviceTypeInfo(deviceType).rangeMetres;
}

} // namespace

ProjectFiles::ProjectFiles(QWidget *window, AREA_PROJECT *project, SENSOR_SETTING *settings,
                           AREA_TABLE *cases, Hooks hooks)
    : m_window(window)
    , m_project(project)
    , m_settings(settings)
    , m_cases(cases)
    , m_hooks(std::move(hooks))
{
}

bool ProjectFiles::save(int deviceType)
{
    // After another range was applied the file on disk belongs to the old one.
    if (m_fileName.isEmpty() || !m_fileName.endsWith(extensionOf(deviceType), Qt::CaseSensitive))
        return saveAs(deviceType);
    return writeTo(m_fileName, deviceType);
}

bool ProjectFiles::saveAs(int deviceType)
{
    const QString extension = extensionOf(deviceType);
    // The typed name is completed with the range's extension. save compares that ending
    // case-sensitively later, so a name without it would bring up the file dialog again on the
    // next save.
    const QString name = askSaveFileName(
        m_window, tr("Save Config file"), m_fileName, QStringLiteral("(*%1)").arg(extension),
        [&extension](const QString &typed) {
            return typed.endsWith(extension, Qt::CaseSensitive) ? typed : typed + extension;
        });
    return !name.isEmpty() && writeTo(name, deviceType);
}

bool ProjectFiles::writeTo(const QString &fileName, int deviceType)
{
    const QString failure
        = write(fileName, deviceType, m_settings->settingsValues(), m_project->Cases);
    if (!failure.isEmpty()) {
        // The changes exist only in the window now: keep the flag, so closing still asks.
        showCritical(m_window, tr("Error"),
                     tr("The project could not be saved as\n%1\n\n%2\n\nYour changes are "
                        "kept; an earlier file of that name is unchanged.")
                         .arg(QDir::toNativeSeparators(fileName), failure));
        return false;
    }
    m_project->Modified = false;
    m_fileName = fileName;
    return true;
}

QString ProjectFiles::write(const QString &fileName, int deviceType, const QVector<int> &settings,
                            const QList<CaseArea> &cases)
{
    const QByteArray bytes = projectFileBytes(deviceType, settings, cases);
    // No bytes means there is nothing to write, so this returns before the disk is touched and an
    // existing file keeps its content.
    if (bytes.isEmpty())
        return tr("The project has no known device type.");
    return writeWholeFile(fileName, bytes, QIODevice::Text);
}

bool ProjectFiles::mayReplaceProject(int deviceType)
{
    if (!m_project->Modified)
        return true;
    const int answer = UserPrompts::current().message(
        m_window, UserPrompts::Icon::Warning, tr("Warning"),
        tr("The project has changes that are not saved.\nOpening another project replaces "
           "them."),
        {tr("Save"), tr("Discard"), tr("Cancel")}, 0);
    // A failed save, or a name prompt left without a name, gives false here too, so the opening
    // stops and the unsaved changes stay in the window.
    if (answer == 0)
        return save(deviceType);
    return answer == 1;
}

bool ProjectFiles::confirmReadAll()
{
    if (!m_project->Modified)
        return true;
    const int answer = UserPrompts::current().message(
        m_window, UserPrompts::Icon::Warning, tr("Warning"),
        tr("The project has changes that are not saved.\nReading all settings from the sensor "
           "replaces them."),
        {tr("Read and Replace"), tr("Cancel")}, 1);
    // Unlike mayReplaceProject this offers no saving: the first button accepts the loss, and any
    // other answer stops the read.
    return answer == 0;
}

void ProjectFiles::open(int deviceType)
{
    // Asked before the file dialog. "Save" has therefore written the old project even if no file
    // is chosen afterwards, while "Discard" alone changes nothing, because the project is replaced
    // in read.
    if (!mayReplaceProject(deviceType))
        return;
    const QString name
        = UserPrompts::current().openFileName(m_window, tr("Open Config file"), QString(),
                                              QStringLiteral("(*%1)").arg(extensionOf(deviceType)));
    // The range is passed twice: as the one now in use, and as the one the file is expected to
    // have. openAny and openNamed pass -1 for the second, which skips the question about another
    // range.
    read(name, deviceType, deviceType);
}

void ProjectFiles::openAny(int deviceType)
{
    if (!mayReplaceProject(deviceType))
        return;
    const QString name = UserPrompts::current().openFileName(m_window, tr("Open Config file"),
                                                             QString(), QString());
    read(name, deviceType, -1);
}

bool ProjectFiles::openNamed(const QString &fileName, int deviceType)
{
    if (!mayReplaceProject(deviceType))
        return false;
    return read(fileName, deviceType, -1);
}

bool ProjectFiles::read(const QString &fileName, int deviceType, int expectedType)
{
    if (fileName.isEmpty())
        return false;
    QFile file(fileName);
    // Text mode, as write asks for too, so "\r\n" line ends reach the reader as "\n". If the file
    // cannot be opened, a message appears only when a range was expected; with -1 the return value
    // alone tells it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (expectedType >= 0)
            UserPrompts::current().message(
                m_window, UserPrompts::Icon::Information, QStringLiteral("Document"),
                QStringLiteral("No document"), {QStringLiteral("OK"), QStringLiteral("Cancel")});
        return false;
    }
    // Read into a project of its own: a file cut off or damaged anywhere leaves the open one
    // exactly as it was, rather than a mix of both.
    ProjectFileReader reader(file.readAll());
    ProjectFileContent content;
    ProjectFileError fault;
    if (!reader.readWhole(content, fault)) {
        showInformation(
            m_window, tr("Error"),
            tr("%1\n%2\n%3\n\nNothing was read; the open project is unchanged.")
                .arg(tr("FileError"), QDir::toNativeSeparators(fileName), fault.text()));
        return false;
    }
    if (expectedType >= 0 && content.deviceType != expectedType) {
        const int range = rangeOf(content.deviceType);
        const int answer = UserPrompts::current().message(
            m_window, UserPrompts::Icon::Question, tr("Open Config file"),
            tr("%1\nis a project for the %2 m range; the open project is for the %3 m range.\n"
               "Open it with its own range?")
                .arg(QDir::toNativeSeparators(fileName))
                .arg(range)
                .arg(rangeOf(expectedType)),
            {tr("Open with the %1 m range").arg(range), tr("Cancel")}, 1);
        // Up to here only local content was filled, so turning the offer down leaves the open
        // project untouched.
        if (answer != 0)
            return false;
    }
    adopt(content, fileName, deviceType);
    return true;
}

// Has no way to fail or go back, so it must be called only with content that readWhole accepted
// and the user agreed to.
void ProjectFiles::adopt(ProjectFileContent &content, const QString &fileName, int deviceType)
{
    // Runs before the assignment below, so the project takes the cases as this call leaves them.
    keepKnownShapes(content.cases);
    m_settings->applySettingsValues(content.settings);
    m_project->Cases = content.cases;
    // The next save goes to this file if its extension fits the range then in use; a file opened
    // by its tag under another extension leads to saveAs instead.
    m_fileName = fileName;
    // The range first: the views mark what lies outside the field of the range shown.
    if (content.deviceType != deviceType)
        applyDeviceType(content.deviceType);
    // Needs the new cases in place, so that the table records the project just read and not the
    // one before it.
    m_cases->SaveAllUndoAreaTableData();
    m_hooks.showProject();
}

void ProjectFiles::applyDeviceType(int deviceType)
{
    // The hook takes a pointer, so the value is put in a local that ends with this call; the hook
    // must not keep the address.
    DEVICETYPE type = DEVICETYPE(deviceType);
    m_hooks.applyDeviceType(&type);
}

void ProjectFiles::changeRange(int deviceType)
{
    QList<int> types;
    QStringList buttons;
    // The current range is left out, so types and buttons are filled in step and a button's index
    // is also the index of its type. With three other ranges, answers 0 to 2 pick a range and 3,
    // types.size(), is "Cancel".
    for (int type = LASER_05; type <= LASER_50; ++type) {
        if (type == deviceType)
            continue;
        types.append(type);
        buttons.append(tr("%1 m").arg(rangeOf(type)));
    }
    buttons.append(tr("Cancel"));
    const int answer = UserPrompts::current().message(
        m_window, UserPrompts::Icon::Question, tr("Change Range"),
        tr("The project is for the %1 m range. Which range should it have?\nThe cases stay as "
           "they are; corners outside the new range's field are marked in the coordinate "
           "tables.")
            .arg(rangeOf(deviceType)),
        buttons, types.size());
    if (answer < 0 || answer >= types.size())
        return;
    // m_fileName stays as it is: its extension no longer fits if the new range has another one,
    // and save then asks for a name rather than replacing the old range's file.
    applyDeviceType(types[answer]);
    m_project->Modified = true;
    m_hooks.showProject();
}
