#pragma once

// Every message box and file-name prompt of the program goes through one object, so that
// tests can record what the user would have seen and answer questions without a modal loop.
// The default implementation shows Qt's standard dialogs.

#include <QString>
#include <QStringList>

class QWidget;

class UserPrompts
{
public:
    enum class Icon { Information, Warning, Critical, Question };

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
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter)
        = 0;

    // The object in use; never null. install(nullptr) restores the standard dialogs.
    // The installed object is not owned.
    static UserPrompts &current();
    static void install(UserPrompts *prompts);
};

// Shorthands for the common one-button messages.
void showInformation(QWidget *parent, const QString &title, const QString &text);
void showWarning(QWidget *parent, const QString &title, const QString &text);
void showCritical(QWidget *parent, const QString &title, const QString &text);
