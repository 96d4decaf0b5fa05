#pragma once

// What the program is asked for on its command line: a window (optionally opening a file at
// once), or only a text (help, version, where the manuals are) that needs no display.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class MainWindow;

struct StartOptions
{
    Q_DECLARE_TR_FUNCTIONS(StartOptions)

public:
    enum class Action { OpenWindow, PrintText, PrintManualPaths, Refuse };
    Action action = Action::OpenWindow;
    // PrintText: the help or the version; Refuse: why, in the current language.
    QString text;
    // OpenWindow: the project or recording to open instead of showing the start-up dialog.
    QString file;
};

// True when the arguments ask for nothing but a text, so the program can answer before any
// window system is reached. Looks at the raw arguments, the toolkit's own options included.
bool asksForTextOnly(const QStringList &arguments);

// arguments: the application's arguments, its own name first. Needs an application object
// (the help names the program as it was started).
StartOptions parseStartOptions(const QStringList &arguments);

// Opens the file named on the command line: a recording (".fmrec") as "Open Recording" opens
// it, anything else as the start-up dialog's "Open" does, with the same refusals and messages.
// The start-up dialog stays closed.
void openNamedFile(MainWindow &window, const QString &file);
