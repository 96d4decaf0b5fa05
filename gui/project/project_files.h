#pragma once

#include "model/records.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVector>

class SENSOR_SETTING;
class QWidget;

// Project files on disk for the window: asks for the file name through UserPrompts, reads a
// file into the project and the sensor settings dock, writes them out. What went wrong comes
// back as a value; the caller tells the user.
class ProjectFiles
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFiles)

public:
    enum class Outcome { Cancelled, Done, Failed, CannotOpen, NotAProject, OtherDeviceType };
    struct Result
    {
        Outcome outcome = Outcome::Cancelled;
        int deviceType = -1; // the file's, once its first line was read
        QString error; // Failed: the whole message, in the current language
    };

    // None of these is owned. window: parent of the file-name prompts.
    ProjectFiles(QWidget *window, AREA_PROJECT *project, SENSOR_SETTING *settings);

    // Asks for a name (the type's extension is added when missing) and writes the project
    // there. Done clears the project's Modified flag; Failed keeps it.
    Result save(int deviceType);
    // Asks for a file with the type's extension; reads it only when its tag names that type.
    Result open(int deviceType);
    // Asks for any file and reads it whatever type its tag names.
    Result openAny();

    // Empty when written; otherwise why not, in the current language. An earlier file of that
    // name stays as it was until the new one is complete.
    static QString write(const QString &fileName, int deviceType, const QVector<int> &settings,
                         const QList<CaseArea> &cases);

    // The file last saved or read completely; empty before that.
    const QString &fileName() const { return m_fileName; }

private:
    // expectedType < 0: any type.
    Result read(const QString &fileName, int expectedType);

    QWidget *m_window;
    AREA_PROJECT *m_project;
    SENSOR_SETTING *m_settings;
    QString m_fileName;
};
