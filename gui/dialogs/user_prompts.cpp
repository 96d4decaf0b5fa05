/*
 * Puts messages, file-name questions and progress windows before the user through one replaceable
 * object. The free functions ask UserPrompts::current() at each call, which gives the installed
 * object or else a shared default built on Qt's modal dialogs. Answers come back as a button index
 * or a file name, and askSaveFileName() combines both in a loop until a name is settled or the
 * user gives up. install() merely stores a pointer, so the object must stay alive until another
 * one, or null, is installed.
 */
#include "dialogs/user_prompts.h"

#include "model/records.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// These dialogs block the caller in a nested event loop, so timers and other events of the program
// are still handled while one is open.
class DialogPrompts : public UserPrompts
{
public:
    int message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                const QStringList &buttons, int defaultButton) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::About:
            box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
            break;
        }
        // Holds the buttons in the caller's order, because the result is an index into this list;
        // the platform may lay them out differently on screen.
        QList<QAbstractButton *> added;
        for (const QString &b : buttons)
            added.append(box.addButton(b, QMessageBox::ActionRole));
        // Without texts the box gets the standard OK button and the result is 0 however it closes.
        // A default index out of range is ignored and Qt picks the default button itself.
        if (added.isEmpty())
            box.addButton(QMessageBox::Ok);
        else if (defaultButton >= 0 && defaultButton < added.size())
            box.setDefaultButton(static_cast<QPushButton *>(added[defaultButton]));
        box.exec();
        if (added.isEmpty())
            return 0;
        // clickedButton() is null when no button was pressed; null is not in the list, so
        // indexOf() gives -1.
        return added.indexOf(box.clickedButton());
    }

    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }

    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        // Qt would ask about the name as typed: for "area" that later becomes "area.txt" it would
        // check the wrong file.
        return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }
};

class DialogProgress : public ProgressDisplay
{
public:
    DialogProgress(QLabel *label, int minimum, int maximum)
    {
        // A null text, not setCancelButton(nullptr): a language switch gives the dialog its
        // default "Cancel" button back unless it was told to have no text at all.
        dialog.setCancelButtonText(QString());
        dialog.setRange(minimum, maximum);
        // The dialog takes ownership of the label and deletes it with itself; without one it keeps
        // its own.
        if (label)
            dialog.setLabel(label);
        dialog.setWindowModality(Qt::ApplicationModal);
        // Also stops the timer that would otherwise pop the dialog up after a few seconds.
        dialog.reset();
        dialog.close();
    }

    void show() override { dialog.show(); }
    void close() override { dialog.close(); }
    void setTitle(const QString &title) override { dialog.setWindowTitle(title); }
    // A modal QProgressDialog processes pending events in setValue(), so other slots can run in
    // the middle of the caller's sequence of steps.
    void setValue(int value) override { dialog.setValue(value); }

private:
    QProgressDialog dialog;
};

// Built on the first call that finds nothing installed, and kept until the program ends.
DialogPrompts &dialogPrompts()
{
    static DialogPrompts prompts;
    return prompts;
}

UserPrompts *installed = nullptr;

} // namespace

// Not pure virtual, so an installed object that does not override it still opens a real progress
// window.
std::unique_ptr<ProgressDisplay> UserPrompts::createProgress(QLabel *label, int minimum,
                                                             int maximum)
{
    return std::make_unique<DialogProgress>(label, minimum, maximum);
}

UserPrompts &UserPrompts::current()
{
    return installed ? *installed : dialogPrompts();
}

void UserPrompts::install(UserPrompts *prompts)
{
    installed = prompts;
}

// Loops until a name is free, accepted for replacement or given up. If "area" is completed to an
// existing "area.txt", answer 0 returns "area.txt", 1 asks for a name again and -1 returns an
// empty string.
QString askSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                        const QString &filter,
                        const std::function<QString(const QString &)> &complete)
{
    QString start = dir;
    while (true) {
        const QString typed = UserPrompts::current().saveFileName(parent, caption, start, filter);
        if (typed.isEmpty())
            return {};
        const QString name = complete(typed);
        // The completed name is checked, since that is the one returned. A folder of that name
        // counts as existing too.
        if (!QFileInfo::exists(name))
            return name;
        // Button 1 is the default, so pressing Return at once replaces nothing.
        const int answer = UserPrompts::current().message(
            parent, UserPrompts::Icon::Warning, caption,
            QCoreApplication::translate("UserPrompts",
                                        "%1 already exists.\nDo you want to replace it?")
                .arg(QDir::toNativeSeparators(name)),
            {QCoreApplication::translate("UserPrompts", "Replace"),
             QCoreApplication::translate("UserPrompts", "Choose Another Name")},
            1);
        if (answer == 0)
            return name;
        // Dismissing the question ends the whole save, just like cancelling the file dialog.
        if (answer != 1)
            return {};
        // The next prompt starts from the refused name, so it can be edited instead of typed
        // again.
        start = name;
    }
}

// The list must not be empty, as first() is used, and its entries carry no leading dot. It is
// captured by value and so may outlive the caller's list. With {"jpg", "png"}, "a.PNG" stays as it
// is, "a" becomes "a.jpg" and "a.gif" becomes "a.gif.jpg".
std::function<QString(const QString &)> withExtension(const QStringList &extensions)
{
    return [extensions](const QString &typed) {
        for (const QString &extension : extensions)
            if (typed.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
                return typed;
        return typed + QLatin1Char('.') + extensions.first();
    };
}

// Passes no button texts, so there is a single OK and the result carries no information.
void showInformation(QWidget *parent, const QString &title, const QString &text)
{
    UserPrompts::current().message(parent, UserPrompts::Icon::Information, title, text);
}

void showWarning(QWidget *parent, const QString &title, const QString &text)
{
    UserPrompts::current().message(parent, UserPrompts::Icon::Warning, title, text);
}

// The text is translated at each call, so it follows the current language, and the limit shown is
// taken from MaxPolygonPoints.
void warnCornerLimit(QWidget *parent)
{
    showWarning(parent, QCoreApplication::translate("UserPrompts", "Warning"),
                QCoreApplication::translate("UserPrompts",
                                            "A polygon can have at most %1 corners: the sensor "
                                            "cannot store more. The corner was not added.")
                    .arg(MaxPolygonPoints));
}

void showCritical(QWidget *parent, const QString &title, const QString &text)
{
    UserPrompts::current().message(parent, UserPrompts::Icon::Critical, title, text);
}
