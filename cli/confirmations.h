#pragma once

// Questions to the user, one at a time, each answered by a line that is read while the event
// loop goes on: other sensors keep their links served while one question waits.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

enum class Answer {
    Yes,
    No,
    // The input ended before a line came.
    None,
};

class Confirmations : public QObject
{
    Q_OBJECT

public:
    // Reads the answers from fd, which it closes when owned; write takes the text shown.
    // A line read from something other than a terminal is written after its question, so that
    // a log reads like the dialogue.
    Confirmations(int fd, bool owned, std::function<void(const QByteArray &)> write);
    ~Confirmations() override;

    // Answers from standard input, or from the terminal when standard input carries the
    // project; nothing, with the reason, when there is no terminal to ask on.
    static std::unique_ptr<Confirmations> forProgram(bool projectOnStandardInput, QString *error);

    // Asks question (its last line waits for the answer) after those asked before it.
    void ask(const QObject *asker, const QString &question, std::function<void(Answer)> answered);
    // The asker no longer needs an answer (its sensor has ended): its question is dropped, or
    // ended unanswered when it is the one open.
    void withdraw(const QObject *asker);
    // Ctrl+C: the open question ends without an answer and no other is asked.
    void stop();

    // "y" and "yes" in any case, and yes in the current language.
    static bool isYes(const QString &line);

signals:
    void questionOpened();
    void questionClosed();

private:
    struct Question
    {
        const QObject *asker;
        QString text;
        std::function<void(Answer)> answered;
    };

    void askNext();
    void takeLine();
    void readable();
    void answer(Answer answer);
    // Ends the open question without an answer.
    void closeUnanswered();

    int m_fd;
    bool m_owned;
    bool m_echo;
    std::function<void(const QByteArray &)> m_write;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<Question> m_waiting;
    QByteArray m_input;
    bool m_inputEnded = false;
    bool m_open = false;
    bool m_stopped = false;
};
