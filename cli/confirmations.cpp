/*
 * Puts questions to the user one after another and hands each answer to a callback without
 * blocking the event loop. ask() queues a question, askNext() shows the first one, and takeLine()
 * answers it from m_input or switches the notifier on so that readable() fetches more. answer()
 * then removes the question, runs its callback and moves on to the next. While m_open is true, the
 * open question is the first entry of m_waiting.
 */
#include "confirmations.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

Confirmations::Confirmations(int fd, bool owned, std::function<void(const QByteArray &)> write)
    : m_fd(fd)
    , m_owned(owned)
    , m_echo(isatty(fd) != 1)
    , m_write(std::move(write))
{
    // A closed descriptor answers nothing, as an input that has ended.
    if (fcntl(fd, F_GETFD) == -1) {
        // No notifier exists in this case; takeLine() sees the ended input before it would use
        // one.
        m_inputEnded = true;
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    // Switched on only while a question lacks a line, so nothing is read before it is needed.
    m_notifier->setEnabled(false);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &Confirmations::readable);
}

Confirmations::~Confirmations()
{
    // Goes before the descriptor is closed, so that it never watches a closed one.
    m_notifier.reset();
    if (m_owned)
        ::close(m_fd);
}

std::unique_ptr<Confirmations> Confirmations::forProgram(bool projectOnStandardInput,
                                                         QString *error)
{
    const auto toStandardError = [](const QByteArray &bytes) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    };
    if (!projectOnStandardInput)
        return std::make_unique<Confirmations>(STDIN_FILENO, false, toStandardError);
    const int terminal = ::open("/dev/tty", O_RDONLY | O_CLOEXEC);
    if (terminal < 0) {
        *error = tr("--confirm asks on the terminal when the project comes from standard "
                    "input, and there is no terminal");
        return nullptr;
    }
    return std::make_unique<Confirmations>(terminal, true, toStandardError);
}

bool Confirmations::isYes(const QString &line)
{
    const QString word = line.trimmed().toLower();
    return word == QLatin1String("y") || word == QLatin1String("yes")
        || word == tr("yes", "the word that confirms a write").toLower();
}

void Confirmations::ask(const QObject *asker, const QString &question,
                        std::function<void(Answer)> answered)
{
    if (m_stopped)
        return;
    m_waiting.append({asker, question, std::move(answered)});
    if (!m_open)
        askNext();
}

void Confirmations::withdraw(const QObject *asker)
{
    const bool open = m_open && m_waiting.first().asker == asker;
    // Entry 0 is spared while it is open, as it has to be closed first. Going backwards keeps the
    // remaining indexes valid.
    for (int index = m_waiting.size() - 1; index >= (open ? 1 : 0); --index) {
        if (m_waiting[index].asker == asker)
            m_waiting.removeAt(index);
    }
    if (!open)
        return;
    closeUnanswered();
    m_waiting.removeFirst();
    askNext();
}

void Confirmations::stop()
{
    m_stopped = true;
    if (m_open)
        closeUnanswered();
    // The callbacks are dropped uncalled.
    m_waiting.clear();
}

void Confirmations::closeUnanswered()
{
    if (m_notifier)
        m_notifier->setEnabled(false);
    m_open = false;
    m_write("\n");
    emit questionClosed();
}

void Confirmations::askNext()
{
    if (m_stopped || m_waiting.isEmpty())
        return;
    m_open = true;
    emit questionOpened();
    m_write(m_waiting.first().text.toLocal8Bit());
    takeLine();
}

void Confirmations::takeLine()
{
    const int end = m_input.indexOf('\n');
    // Piped input "y\nn" answers two questions: "y" is cut off at the line break, and "n" counts
    // as a line once the input has ended.
    if (end >= 0 || (m_inputEnded && !m_input.isEmpty())) {
        const QByteArray line = end >= 0 ? m_input.left(end) : m_input;
        m_input.remove(0, end >= 0 ? end + 1 : m_input.size());
        if (m_echo)
            m_write(line + '\n');
        answer(isYes(QString::fromLocal8Bit(line)) ? Answer::Yes : Answer::No);
        return;
    }
    if (m_inputEnded) {
        m_write("\n");
        answer(Answer::None);
        return;
    }
    m_notifier->setEnabled(true);
}

void Confirmations::readable()
{
    char buffer[512];
    const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
    // The notifier stays on, so the read is tried again.
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    m_notifier->setEnabled(false);
    if (count > 0)
        m_input.append(buffer, int(count));
    else
        m_inputEnded = true;
    if (m_open)
        takeLine();
}

void Confirmations::answer(Answer answer)
{
    m_open = false;
    emit questionClosed();
    // Removed before the callback runs, because the callback can end the asker's job and so lead
    // back into withdraw().
    Question question = m_waiting.takeFirst();
    question.answered(answer);
    askNext();
}
