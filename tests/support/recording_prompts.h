#pragma once

// Stands in for the program's dialogs in tests: records every message and answers questions
// and file prompts from queues the test fills. Installs itself for its lifetime.

#include "dialogs/user_prompts.h"

#include <QList>
#include <QQueue>
#include <memory>

class RecordingPrompts : public UserPrompts
{
public:
    struct Message
    {
        Icon icon;
        QString title;
        QString text;
        QStringList buttons;
    };

    // What the progress windows created through this object went through.
    struct Progress
    {
        int minimum = 0;
        int maximum = 0;
        bool hasLabel = false;
        bool visible = false;
        int value = -1; // -1 after a reset, as the real dialog
        int shown = 0; // show() calls
        QString title;
        QStringList titles; // every title set, in order
        QList<int> values; // every value set, in order
    };

    RecordingPrompts();
    ~RecordingPrompts() override;

    int message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                const QStringList &buttons, int defaultButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    std::unique_ptr<ProgressDisplay> createProgress(QLabel *label, int minimum,
                                                    int maximum) override;

    QList<Message> messages;
    // Above 0: every message runs a real nested event loop this long before it is answered,
    // as a box the user leaves open does, and the progress window processes events when its
    // value is set, as the application-modal dialog does.
    int openForMs = 0;
    // Button index to answer with; when empty, questions get the default button.
    QQueue<int> answers;
    // File names to answer prompts with; when empty, the prompt is cancelled ("").
    QQueue<QString> openNames;
    QQueue<QString> saveNames;
    QStringList fileCaptions;
    QStringList fileFilters;
    // The most recently created progress window; shared so it outlives its owner's display.
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
};
