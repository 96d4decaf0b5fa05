#pragma once

// "Manual": finds the manual of the window's language (model/manual_location.h) and asks the
// desktop to show it. When no file exists, or the desktop says it cannot open it, the user is
// told which paths were tried, through the program's prompts.

#include <QCoreApplication>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

class ManualOpener
{
    Q_DECLARE_TR_FUNCTIONS(ManualOpener)

public:
    // Hands a local file URL to the desktop; false when the desktop reports it cannot.
    using DesktopOpen = std::function<bool(const QUrl &)>;

    // window: parent of the messages, not owned. The folders default to the current folder
    // and the program's own folder; open defaults to QDesktopServices::openUrl.
    explicit ManualOpener(QWidget *window, DesktopOpen open = {}, QString currentFolder = {},
                          QString programFolder = {});

    // language: the window's value (1 English, otherwise Chinese). True when the desktop
    // took the file.
    bool open(int language);

private:
    QWidget *m_window;
    DesktopOpen m_open;
    QString m_currentFolder;
    QString m_programFolder;
};
