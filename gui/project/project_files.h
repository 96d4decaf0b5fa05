#pragma once

#include "model/records.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>

class AREA_TABLE;
class SENSOR_SETTING;
class QWidget;
struct ProjectFileContent;

// Project files on disk for the window: asks for file names and questions through
// UserPrompts, reads a file into the project and the sensor settings dock, writes them out,
// and tells the user what went wrong. A file replaces the open project only when it is whole;
// unsaved changes are never replaced without asking.
class ProjectFiles
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFiles)

public:
    // What the window does for the files.
    struct Hooks
    {
        // Applies a range (device type) without touching the cases.
        std::function<void(DEVICETYPE *)> applyDeviceType;
        // The cases were replaced or got another range: every view shows the current case.
        std::function<void()> showProject;
    };

    // None of these is owned. window: parent of the prompts; cases records a project read.
    ProjectFiles(QWidget *window, AREA_PROJECT *project, SENSOR_SETTING *settings,
                 AREA_TABLE *cases, Hooks hooks);

    // "Save": writes to the file the project came from or was last saved to, asking for a
    // name only when there is none or it has another range's extension. True when written
    // (Modified is cleared then); a failure has been shown.
    bool save(int deviceType);
    // "Save As": always asks for the name first.
    bool saveAs(int deviceType);
    // "Open": a file with the range's extension. A whole file of another range is offered to
    // be opened with its own range.
    void open(int deviceType);
    // The start-up dialog's "Open": any file; its tag sets the range.
    void openAny(int deviceType);
    // Opens this file as "Open" would (asking first about unsaved changes; its tag sets the
    // range). True when the project now is that file's.
    bool openNamed(const QString &fileName, int deviceType);
    // "Change Range…": asks for another range and applies it to the cases as they are; the
    // project then counts as changed.
    void changeRange(int deviceType);
    // Before a read all replaces the cases: true unless there are unsaved changes and the user
    // keeps them.
    bool confirmReadAll();

    // Empty when written; otherwise why not, in the current language. An earlier file of that
    // name stays as it was until the new one is complete.
    static QString write(const QString &fileName, int deviceType, const QVector<int> &settings,
                         const QList<CaseArea> &cases);

    // The file last saved or read completely; empty before that and after a new project.
    const QString &fileName() const { return m_fileName; }
    // A new project belongs to no file: the next "Save" asks for a name instead of replacing
    // the file of the project before it.
    void forgetFile() { m_fileName.clear(); }

private:
    bool writeTo(const QString &fileName, int deviceType);
    // True when the open project may be replaced: no unsaved changes, saved, or discarded.
    bool mayReplaceProject(int deviceType);
    // expectedType < 0: any range. True when the project now is the file's.
    bool read(const QString &fileName, int deviceType, int expectedType);
    void adopt(ProjectFileContent &content, const QString &fileName, int deviceType);
    void applyDeviceType(int deviceType);

    QWidget *m_window;
    AREA_PROJECT *m_project;
    SENSOR_SETTING *m_settings;
    AREA_TABLE *m_cases;
    Hooks m_hooks;
    QString m_fileName;
};
