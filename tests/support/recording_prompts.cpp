#include "support/recording_prompts.h"

RecordingPrompts::RecordingPrompts()
{
    UserPrompts::install(this);
}

RecordingPrompts::~RecordingPrompts()
{
    UserPrompts::install(nullptr);
}

int RecordingPrompts::message(QWidget *, Icon icon, const QString &title, const QString &text,
                              const QStringList &buttons, int defaultButton)
{
    messages.append({icon, title, text, buttons});
    if (!answers.isEmpty())
        return answers.dequeue();
    return buttons.isEmpty() ? 0 : defaultButton;
}

QString RecordingPrompts::openFileName(QWidget *, const QString &caption, const QString &,
                                       const QString &filter)
{
    fileCaptions.append(caption);
    fileFilters.append(filter);
    return openNames.isEmpty() ? QString() : openNames.dequeue();
}

QString RecordingPrompts::saveFileName(QWidget *, const QString &caption, const QString &,
                                       const QString &filter)
{
    fileCaptions.append(caption);
    fileFilters.append(filter);
    return saveNames.isEmpty() ? QString() : saveNames.dequeue();
}
