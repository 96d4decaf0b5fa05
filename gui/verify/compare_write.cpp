/*
 * Compares the project with what the sensor holds before writing it, and can bring the newest
 * backup back the same way. compareAndWrite() only starts a quiet verification; the rest happens
 * in compared() once the verifier reports. That stops if the check is incomplete or finds no
 * difference; otherwise the user confirms, the sensor's contents are saved as a project file, and
 * only then does the write start. Restoring merely opens a backup as the project first, so it is
 * compared, confirmed and backed up too.
 */
#include "verify/compare_write.h"

#include "dialogs/user_prompts.h"
#include "model/project_file.h"
#include "model/whole_file.h"
#include "protocol/serial_comm.h"
#include "stored_settings.h"
#include "verify/verify_control.h"
#include "window/action_places.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QToolBar>

namespace {

// A longer list is cut: the box has to fit the screen. The verification window lists all.
constexpr int ShownDifferences = 25;

} // namespace

// Both actions are children of the window, but this object has no parent, so its creator has to
// delete it.
CompareWrite::CompareWrite(QWidget *window, SERIAL_COMM *engine, VerifyControl *verifier,
                           const DEVICETYPE *type, Hooks hooks, const Places &places)
    : QObject(nullptr)
    , m_window(window)
    , m_engine(engine)
    , m_verifier(verifier)
    , m_type(type)
    , m_hooks(std::move(hooks))
    , m_compare(new QAction(window))
    , m_restore(new QAction(window))
{
    m_compare->setObjectName(QStringLiteral("CompareAndWrite"));
    m_compare->setIcon(QIcon(QStringLiteral(":images/compareWrite")));
    insertActionAfter(places.connections, places.verify, m_compare);
    insertActionAfter(places.connectBar, places.verify, m_compare);
    // It talks to the sensor exactly when write all may.
    followEnabled(places.writeAll, m_compare);
    connect(m_compare, &QAction::triggered, this, &CompareWrite::compareAndWrite);

    m_restore->setObjectName(QStringLiteral("RestoreLastBackup"));
    m_restore->setIcon(QIcon(QStringLiteral(":images/restoreBackup")));
    insertActionAfter(places.connections, m_compare, m_restore);
    followEnabled(places.writeAll, m_restore);
    connect(m_restore, &QAction::triggered, this, &CompareWrite::restoreLastBackup);
    // Connected for good rather than per request; m_comparing tells compared() which results it
    // asked for.
    connect(m_verifier, &VerifyControl::quietlyVerified, this, &CompareWrite::compared);
    retranslate();
}

CompareWrite::~CompareWrite() = default;

// Read from the settings at each call, so a changed folder counts from the next backup or restore.
// An empty entry is treated like a missing one.
QString CompareWrite::backupFolder()
{
    const QString stored = StoredSettings::open().value(StoredSettings::BackupFolder).toString();
    if (!stored.isEmpty())
        return stored;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("backups"));
}

QString CompareWrite::lastBackup()
{
    // QDir::Time puts the latest modified file first, so the file's own time decides, not the one
    // in its name. A folder that does not exist yet gives an empty list.
    const QFileInfoList files
        = QDir(backupFolder()).entryInfoList({QStringLiteral("*.QZ*")}, QDir::Files, QDir::Time);
    return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

void CompareWrite::retranslate()
{
    m_compare->setText(tr("Compare and Write…"));
    m_compare->setToolTip(tr("Read the sensor, show what writing the project would change, and "
                             "write only after you confirm"));
    m_restore->setText(tr("Restore Last Backup…"));
    m_restore->setToolTip(tr("Open what the sensor held before the last \"Compare and "
                             "Write…\" and write it back after the same comparison"));
}

// Undoes itself when repeated: if the sensor holds B and the backup is A, writing A first saves B,
// which is then the newest backup and the next one restored.
void CompareWrite::restoreLastBackup()
{
    const QString backup = lastBackup();
    if (backup.isEmpty()) {
        showInformation(m_window, tr("Restore Last Backup"),
                        tr("There is no backup in %1 yet: \"Compare and Write…\" keeps one "
                           "before it writes.")
                            .arg(QDir::toNativeSeparators(backupFolder())));
        return;
    }
    if (m_hooks.openProject(backup))
        compareAndWrite();
}

void CompareWrite::compareAndWrite()
{
    // Set only when the check really started, so a refused start cannot claim a later result.
    // compared() therefore relies on the result arriving after this call returns.
    if (m_verifier->verifyQuietly())
        m_comparing = true;
}

void CompareWrite::compared(const Verification &result)
{
    // Cleared before any box opens, because boxes run the event loop and another result could come
    // in meanwhile. One request answers one result.
    if (!std::exchange(m_comparing, false))
        return;
    const QString title = tr("Compare and Write");
    const QString sensor = verificationSensorText(result);
    const QString named = sensor.isEmpty() ? QString() : sensor + QStringLiteral("\n\n");
    // Tested before matched(): a check that broke off says nothing about the values it did not
    // reach.
    if (!result.complete) {
        showWarning(m_window, title,
                    named + verificationSummary(result) + QStringLiteral("\n\n")
                        + tr("Nothing was written."));
        return;
    }
    if (result.matched()) {
        showInformation(m_window, title,
                        named + tr("The sensor already holds the project: nothing to write."));
        return;
    }
    // With 30 differences, 25 are listed and the extra line says 5 more; the question still counts
    // all 30.
    QStringList shown = result.differences.mid(0, ShownDifferences);
    if (result.differences.size() > ShownDifferences)
        shown << tr("… and %1 more (the verification window lists them all)")
                     .arg(result.differences.size() - ShownDifferences);
    const QString question = named
        + tr("Writing the project changes %n value(s) on the sensor:", nullptr,
             result.differences.size())
        + QStringLiteral("\n\n") + shown.join(QLatin1Char('\n')) + QStringLiteral("\n\n")
        + tr("What the sensor holds now is kept as a backup first.");
    const int answer = UserPrompts::current().message(m_window, UserPrompts::Icon::Question, title,
                                                      question, {tr("Write"), tr("Cancel")}, 1);
    // 0 is the place of "Write" in the button list; with another answer confirmWrite() is not even
    // asked.
    if (answer != 0 || !m_hooks.confirmWrite())
        return;
    // The questions ran the event loop: the link may have ended meanwhile, and what was read
    // is no longer known to be the sensor's.
    if (!m_compare->isEnabled()) {
        showWarning(m_window, title,
                    tr("The connection to the sensor ended while the question was open.")
                        + QStringLiteral("\n\n") + tr("Nothing was written."));
        return;
    }
    // The backup must be on disk before the write begins, since writing replaces the only other
    // copy of these values.
    const QString failure = saveBackup(result);
    if (!failure.isEmpty()) {
        showCritical(m_window, title,
                     failure + QStringLiteral("\n\n") + tr("Nothing was written."));
        return;
    }
    m_engine->WriteSensorAllDataSlots();
}

// Returns an empty string on success, otherwise a message ready to show to the user.
QString CompareWrite::saveBackup(const Verification &result)
{
    // Decodes the engine's last readback, so this has to run before anything else is read from the
    // sensor.
    const std::optional<SensorContents> held = decodeReadback(m_engine->lastReadback());
    if (!held)
        return tr("What the sensor holds could not be read completely.");
    const QString folder = backupFolder();
    // mkpath() also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        return tr("The backup folder %1 could not be made.").arg(QDir::toNativeSeparators(folder));
    const QString serial
        = result.sensorSerial ? QString::number(*result.sensorSerial) : QStringLiteral("0");
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const int type = m_type ? *m_type : LASER_05;
    const QString extension = QLatin1String(deviceTypeInfo(type).fileExtension);
    QString path = QDir(folder).filePath(QStringLiteral("%1_%2%3").arg(serial, time, extension));
    // A second write within the same second keeps both backups.
    for (int n = 2; QFile::exists(path); ++n)
        path = QDir(folder).filePath(
            QStringLiteral("%1_%2-%3%4").arg(serial, time).arg(n).arg(extension));
    // Settings and cases both come from the readback, not from the open project, and are written
    // in the project format so that restoreLastBackup() can open the file.
    const QString failure
        = writeWholeFile(path, projectFileBytes(type, projectSettingsOf(held->params), held->cases),
                         QIODevice::Text);
    if (!failure.isEmpty())
        return tr("The backup %1 could not be saved:\n%2")
            .arg(QDir::toNativeSeparators(path), failure);
    return QString();
}
