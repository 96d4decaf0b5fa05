/*
 * Answers the program's prompts without a user and keeps what was asked. Messages and file prompts
 * are recorded first and then answered from queues, one entry for each call. A progress window
 * writes into a record shared with RecordingPrompts, so a test can still read it after the window
 * is gone.
 */
#include "support/recording_prompts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

namespace {

class RecordingProgress : public ProgressDisplay
{
public:
    RecordingProgress(std::shared_ptr<RecordingPrompts::Progress> progress, QLabel *shown,
                      const RecordingPrompts *prompts)
        : record(std::move(progress))
        , label(shown)
        , owner(prompts)
    {
    }

    void show() override
    {
        record->visible = true;
        ++record->shown;
    }
    void close() override { record->visible = false; }
    void setTitle(const QString &title) override
    {
        record->title = title;
        record->titles.append(title);
    }
    void setValue(int value) override
    {
        record->value = value;
        record->values.append(value);
        // Reaching the maximum resets and hides the window: with a maximum of 100, setValue(100)
        // leaves value at -1, while values still ends in 100.
        if (value == record->maximum) {
            record->value = -1;
            record->visible = false;
        }
        if (owner->openForMs > 0)
            QCoreApplication::processEvents();
    }

private:
    std::shared_ptr<RecordingPrompts::Progress> record;
    // Owned here, so the label is deleted together with the progress display.
    std::unique_ptr<QLabel> label;
    // Not owned: the prompts object must outlive the display, as setValue() reads openForMs
    // through it.
    const RecordingPrompts *owner;
};

} // namespace

RecordingPrompts::RecordingPrompts()
{
    UserPrompts::install(this);
}

// Leaves no prompts installed rather than bringing back earlier ones, so two of these objects
// should not overlap.
RecordingPrompts::~RecordingPrompts()
{
    UserPrompts::install(nullptr);
}

int RecordingPrompts::message(QWidget *, Icon icon, const QString &title, const QString &text,
                              const QStringList &buttons, int defaultButton)
{
    // Recorded before the nested loop runs, so a test can see the message while it is still open.
    messages.append({icon, title, text, buttons});
    if (openForMs > 0) {
        QEventLoop open;
        QTimer::singleShot(openForMs, &open, &QEventLoop::quit);
        open.exec();
    }
    // Read after the loop, so an answer queued meanwhile counts. A message without buttons uses up
    // a queued answer too.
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

std::unique_ptr<ProgressDisplay> RecordingPrompts::createProgress(QLabel *label, int minimum,
                                                                  int maximum)
{
    // A fresh record for each window; an earlier display keeps writing to its own.
    progress = std::make_shared<Progress>();
    progress->minimum = minimum;
    progress->maximum = maximum;
    progress->hasLabel = label != nullptr;
    return std::make_unique<RecordingProgress>(progress, label, this);
}
