#pragma once

#include "model/records.h"
#include "protocol/verification.h"

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QWidget;
class SERIAL_COMM;
class VerifyControl;

// "Compare and Write…" (menu "Connections" and the connection tool bar, beside "Write All
// Setting" right after "Verify", usable whenever write all is): reads the sensor with the
// verification's read, shows what a write all would change, each difference as the verification
// words it and the sensor named by its link and serial number, and writes only after the user
// confirmed. What the sensor held is first kept as a project file in the backup folder
// (SERIAL_yyyyMMdd-HHmmss.QZxx, the folder a stored setting), so that it can be put back.
// Nothing to change says so and writes nothing. "Write All Setting" itself is not touched.
// "Restore Last Backup…" (menu "Connections", after it) opens the newest backup as the project,
// as "Open" would, and writes it back through the same comparison and confirmation.
class CompareWrite : public QObject
{
    Q_OBJECT

public:
    struct Places
    {
        QMenu *connections;
        QToolBar *connectBar;
        QAction *writeAll; // the new actions are usable whenever it is
        QAction *verify; // and follow it
    };

    struct Hooks
    {
        // Asks what "Write All Setting" asks before it writes (settings no control can show,
        // ...); false: do not write.
        std::function<bool()> confirmWrite;
        // Opens the file as the project; false when it was not (kept changes, a bad file).
        std::function<bool(const QString &)> openProject;
    };

    // None of the pointers is owned; all outlive the controller.
    CompareWrite(QWidget *window, SERIAL_COMM *engine, VerifyControl *verifier,
                 const DEVICETYPE *type, Hooks hooks, const Places &places);
    ~CompareWrite() override;

    // The stored backup folder, or the program's data folder's "backups".
    static QString backupFolder();
    // The newest backup in the folder; empty when there is none.
    static QString lastBackup();

    void retranslate();

private:
    void compareAndWrite();
    void restoreLastBackup();
    void compared(const Verification &result);
    // What the sensor held, saved; the reason it could not be, or empty.
    QString saveBackup(const Verification &result);

    QWidget *m_window;
    SERIAL_COMM *m_engine;
    VerifyControl *m_verifier;
    const DEVICETYPE *m_type;
    Hooks m_hooks;
    QAction *m_compare;
    QAction *m_restore;
    bool m_comparing = false;
};
