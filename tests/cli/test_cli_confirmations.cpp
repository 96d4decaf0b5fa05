// Questions answered by lines of an input that the event loop watches: a pipe stands in for
// the user's terminal or a script's answers.

#include "confirmations.h"

#include <QtTest>
#include <unistd.h>

namespace {

// Both ends of a pipe; the read end goes to the questions, the write end stays here.
struct Pipe
{
    // -1 stands for an end that is not open, which closeWriteEnd() relies on.
    int read = -1;
    int write = -1;
    Pipe()
    {
        int ends[2];
        if (::pipe(ends) != 0)
            qFatal("cannot make a pipe");
        // pipe() puts the read end first and the write end second; swapping them would leave
        // send() writing to the end meant for reading.
        read = ends[0];
        write = ends[1];
    }
    // Closing here as well as in the tests is harmless, since closeWriteEnd() does nothing the
    // second time.
    ~Pipe() { closeWriteEnd(); }
    void send(const QByteArray &bytes) const
    {
        // Inside this struct the plain name write is the descriptor, so the system call needs its
        // leading "::". A short write counts as a failure too, because the byte counts must match.
        QCOMPARE(::write(write, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }
    void closeWriteEnd()
    {
        if (write >= 0)
            ::close(write);
        // Forgetting the number keeps a later call from closing an unrelated file that has been
        // given the same descriptor.
        write = -1;
    }
};

} // namespace

// Each test makes its own pipe and its own Confirmations and collects the text shown in a byte
// array, so no state passes from one test to the next. The pipe is declared before the questions
// and therefore outlives them.
class TestCliConfirmations : public QObject
{
    Q_OBJECT

private slots:
    void yesIsSaidInFewWays_data();
    void yesIsSaidInFewWays();
    void questionsAreAskedOneAtATimeInTheirOrder();
    void stopEndsTheOpenQuestionUnanswered();
    void aWithdrawnQuestionIsNotAnswered();
};

void TestCliConfirmations::yesIsSaidInFewWays_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("yes");
    QTest::newRow("y") << QStringLiteral("y") << true;
    // Blanks and the carriage return of a CRLF line are ignored, and so is the case: "  Y \r"
    // counts as "y".
    QTest::newRow("Y with blanks") << QStringLiteral("  Y \r") << true;
    QTest::newRow("yes") << QStringLiteral("yes") << true;
    QTest::newRow("YES") << QStringLiteral("YES") << true;
    QTest::newRow("empty: the default is no") << QString() << false;
    QTest::newRow("n") << QStringLiteral("n") << false;
    // The whole line has to match. "yess" and "y please" both begin with a yes, and both mean no.
    QTest::newRow("yess") << QStringLiteral("yess") << false;
    QTest::newRow("y and more") << QStringLiteral("y please") << false;
}

void TestCliConfirmations::yesIsSaidInFewWays()
{
    QFETCH(QString, line);
    QFETCH(bool, yes);
    QCOMPARE(Confirmations::isYes(line), yes);
}

void TestCliConfirmations::questionsAreAskedOneAtATimeInTheirOrder()
{
    Pipe pipe;
    QByteArray shown;
    Confirmations questions(pipe.read, true, [&shown](const QByteArray &bytes) { shown += bytes; });
    QList<std::pair<QString, Answer>> answers;
    for (const char *name : {"first", "second", "third", "fourth"}) {
        questions.ask(this, QStringLiteral("%1? ").arg(QLatin1String(name)),
                      [&answers, name](Answer answer) {
                          answers.append({QLatin1String(name), answer});
                      });
    }
    // Only the first is asked until it has its answer.
    QCOMPARE(shown, QByteArray("first? "));
    // No line end yet, so this is only part of an answer. The wait runs the event loop, giving the
    // "y" time to arrive and be wrongly taken.
    pipe.send("y");
    QTest::qWait(20);
    QVERIFY(answers.isEmpty());
    // Two answers in one piece of input serve two questions; a line cut by the end of the
    // input still counts; after it, nothing answers.
    pipe.send("\nno\nyes");
    // The earlier "y" and the new line end answer the first question, "no" the second. "yes" has
    // no line end, so it is held back and the third question stays open.
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(shown, QByteArray("first? y\nsecond? no\nthird? "));
    // Closing the only write end is what the reader sees as the end of the input.
    pipe.closeWriteEnd();
    QTRY_COMPARE(answers.size(), 4);
    QCOMPARE(answers,
             (QList<std::pair<QString, Answer>>({{"first", Answer::Yes},
                                                 {"second", Answer::No},
                                                 {"third", Answer::Yes},
                                                 {"fourth", Answer::None}})));
    // The fourth question is still shown, but its line ends with no answer on it.
    QCOMPARE(shown, QByteArray("first? y\nsecond? no\nthird? yes\nfourth? \n"));
}

void TestCliConfirmations::stopEndsTheOpenQuestionUnanswered()
{
    Pipe pipe;
    QByteArray shown;
    Confirmations questions(pipe.read, true, [&shown](const QByteArray &bytes) { shown += bytes; });
    int opened = 0;
    int closed = 0;
    connect(&questions, &Confirmations::questionOpened, this, [&opened] { ++opened; });
    connect(&questions, &Confirmations::questionClosed, this, [&closed] { ++closed; });
    int answered = 0;
    questions.ask(this, QStringLiteral("one? "), [&answered](Answer) { ++answered; });
    questions.ask(this, QStringLiteral("two? "), [&answered](Answer) { ++answered; });
    // Only "one? " has been shown by now. Stopping ends its line and drops "two? " without showing
    // it, so one opening is matched by one closing.
    questions.stop();
    pipe.send("y\ny\n");
    QTest::qWait(20);
    // The callbacks are not called at all, not even with Answer::None as at the end of the input.
    QCOMPARE(answered, 0);
    QCOMPARE(shown, QByteArray("one? \n"));
    QCOMPARE(opened, 1);
    QCOMPARE(closed, 1);
}

void TestCliConfirmations::aWithdrawnQuestionIsNotAnswered()
{
    Pipe pipe;
    QByteArray shown;
    Confirmations questions(pipe.read, true, [&shown](const QByteArray &bytes) { shown += bytes; });
    // These objects serve only as askers: withdraw() finds a question by the object it was asked
    // for.
    QObject first;
    QObject second;
    QObject third;
    QStringList answered;
    for (const QObject *asker : {&first, &second, &third}) {
        const QString name = asker == &first ? QStringLiteral("first")
            : asker == &second               ? QStringLiteral("second")
                                             : QStringLiteral("third");
        questions.ask(asker, name + QStringLiteral("? "),
                      [&answered, name](Answer) { answered.append(name); });
    }
    // The second question is still waiting, so it goes without leaving a trace in the text shown.
    questions.withdraw(&second);
    // The open question ends on its own line and the next one still waiting is asked.
    questions.withdraw(&first);
    // Checked without waiting: withdraw() itself ends the open line and asks the next question
    // before it returns.
    QCOMPARE(shown, QByteArray("first? \nthird? "));
    pipe.send("y\n");
    QTRY_COMPARE(answered, QStringList({"third"}));
    QCOMPARE(shown, QByteArray("first? \nthird? y\n"));
}

QTEST_GUILESS_MAIN(TestCliConfirmations)
#include "test_cli_confirmations.moc"
