#pragma once

// "Manual": finds the manual of the window's language (model/manual_location.h) and asks the
// desktop to show it. When no file exists, or the desktop reports it could not open it (now
// or once its opener has ended), the user is told which paths were tried, through the
// program's prompts.

#include <QCoreApplication>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

class ManualOpener
{
    Q_DECLARE_TR_FUNCTIONS(ManualOpener)

public:
    // Hands a local file URL to the desktop and calls done once with whether it was opened,
    // at once or later from the event loop.
    using DesktopOpen = std::function<void(const QUrl &, const std::function<void(bool)> &done)>;

    // window: parent of the messages, not owned; a message due after it is gone is dropped.
    // The folders default to the current folder and the program's own folder; open defaults
    // to desktopOpen().
    explicit ManualOpener(QWidget *window, DesktopOpen open = {}, QString currentFolder = {},
                          QString programFolder = {});

    // language: the window's value (1 English, otherwise Chinese). False when there is no
    // manual or the desktop refused it at once; a later refusal is told when it comes.
    bool open(int language);

    // On Linux and the other desktops of freedesktop.org, xdg-open, whose exit status says
    // whether a viewer took the file (QDesktopServices::openUrl only says the opener
    // started); elsewhere QDesktopServices::openUrl.
    static void desktopOpen(const QUrl &url, const std::function<void(bool)> &done);

private:
    QWidget *m_window;
    DesktopOpen m_open;
    QString m_currentFolder;
    QString m_programFolder;
};
