#pragma once

// Every message box and file-name prompt of the program goes through one object, so that
// tests can record what the user would have seen and answer questions without a modal loop.
// The default implementation shows Qt's standard dialogs.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QWidget;

// A progress window for a sequence of steps. Reaching the maximum resets it and hides it.
class ProgressDisplay
{
public:
    virtual ~ProgressDisplay() = default;
    virtual void show() = 0;
    virtual void close() = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual void setValue(int value) = 0;
};

class UserPrompts
{
public:
    // About: an information box carrying the application's icon.
    enum class Icon { Information, Warning, Critical, Question, About };

    virtual ~UserPrompts() = default;

    // Shows a message with the given button texts (none: a single "OK" of the platform) and
    // returns the index of the button pressed, or -1 when the box was dismissed without one.
    virtual int message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                        const QStringList &buttons = {}, int defaultButton = 0)
        = 0;

    // Empty string: the user cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter)
        = 0;
    // Asks no question about an existing file: askSaveFileName() does, about the name that is
    // really written.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter)
        = 0;

    // A closed, application-modal progress window over minimum..maximum without a cancel
    // button. It takes over label (shown above the bar; may be null); the caller owns the
    // result. The default is a QProgressDialog.
    virtual std::unique_ptr<ProgressDisplay> createProgress(QLabel *label, int minimum,
                                                            int maximum);

    // The object in use; never null. install(nullptr) restores the standard dialogs.
    // The installed object is not owned.
    static UserPrompts &current();
    static void install(UserPrompts *prompts);
};

// Asks for a name to save under. complete turns the typed name into the one that will be
// written (an extension added where the format wants one); when that file exists the user is
// asked whether to replace it, and otherwise asked for another name. Empty: cancelled.
QString askSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                        const QString &filter,
                        const std::function<QString(const QString &)> &complete);
// A completion for askSaveFileName(): the typed name as it is when it ends in one of the
// extensions (any case), else with the first of them added.
std::function<QString(const QString &)> withExtension(const QStringList &extensions);

// Shorthands for the common one-button messages.
void showInformation(QWidget *parent, const QString &title, const QString &text);
void showWarning(QWidget *parent, const QString &title, const QString &text);
void showCritical(QWidget *parent, const QString &title, const QString &text);

// Tells the user, in the language installed, that a polygon already has as many corners as the
// sensor can store and that the new corner was not added. The coordinate tables and the field
// view's handles both refuse such a corner.
void warnCornerLimit(QWidget *parent);
