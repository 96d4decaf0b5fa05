#pragma once

// Stands in for the program's dialogs in tests: records every message and answers questions
// and file prompts from queues the test fills. Installs itself for its lifetime.

#include "app/user_prompts.h"

#include <QList>
#include <QQueue>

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

    RecordingPrompts();
    ~RecordingPrompts() override;

    int message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                const QStringList &buttons, int defaultButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;

    QList<Message> messages;
    // Button index to answer with; when empty, questions get the default button.
    QQueue<int> answers;
    // File names to answer prompts with; when empty, the prompt is cancelled ("").
    QQueue<QString> openNames;
    QQueue<QString> saveNames;
    QStringList fileCaptions;
    QStringList fileFilters;
};
