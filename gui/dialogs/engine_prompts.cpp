/*
 * Passes the protocol engine's messages and progress on to the current UserPrompts object.
 * Messages go straight through without a parent window, while progress is one window kept between
 * calls. setProgressRange() creates that window and has to run first, because the other progress
 * methods dereference the pointer it fills.
 */
#include "dialogs/engine_prompts.h"

#include <QLabel>
#include <QPixmap>

namespace {

UserPrompts::Icon iconOf(EngineReporter::Kind kind)
{
    switch (kind) {
    case EngineReporter::Kind::Information:
        return UserPrompts::Icon::Information;
    case EngineReporter::Kind::About:
        return UserPrompts::Icon::About;
    case EngineReporter::Kind::Warning:
        return UserPrompts::Icon::Warning;
    case EngineReporter::Kind::Critical:
        return UserPrompts::Icon::Critical;
    }
    return UserPrompts::Icon::Information;
}

} // namespace

void EnginePrompts::message(Kind kind, const QString &title, const QString &text)
{
    UserPrompts::current().message(nullptr, iconOf(kind), title, text);
}

void EnginePrompts::setProgressRange(int minimum, int maximum)
{
    auto *label = new QLabel;
    label->setPixmap(QPixmap(QStringLiteral(":images/ConnectSensor")));
    // Assigning here destroys a window left from an earlier range.
    progress = UserPrompts::current().createProgress(label, minimum, maximum);
}

void EnginePrompts::showProgress()
{
    progress->show();
}

void EnginePrompts::closeProgress()
{
    progress->close();
}

void EnginePrompts::setProgressTitle(const QString &title)
{
    progress->setTitle(title);
}

void EnginePrompts::setProgressValue(int value)
{
    progress->setValue(value);
}
