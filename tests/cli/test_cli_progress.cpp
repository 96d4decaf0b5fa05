// The progress lines of several sensors on a terminal: the bytes the board writes, with the
// terminal's control sequences spelt out.

#include "progress_board.h"

#include <QtTest>

namespace {

// Clears the whole row but leaves the cursor where it is, so text lands at the left edge only
// because the previous write ended in a carriage return.
const QByteArray Erase = QByteArrayLiteral("\x1b[2K");

} // namespace

class TestCliProgress : public QObject
{
    Q_OBJECT

private slots:
    void eachSensorKeepsOneLineRedrawnInPlace();
    void linesStandInTheOrderTheSensorsFirstReport();
    void aLineIsCutToTheTerminalsWidth_data();
    void aLineIsCutToTheTerminalsWidth();
    void theBoardStaysWithinTheTerminalsHeight();
    void aQuestionBelowTheBoardIsNotDrawnOver();

private:
    QByteArray m_written;
    // Empties m_written, then gives the board a writer that appends to it through this, so a test
    // sees only its own board's bytes. A width of 0 leaves text uncut.
    ProgressBoard board(int width, int height = 0)
    {
        m_written.clear();
        return ProgressBoard([this](const QByteArray &bytes) { m_written += bytes; }, width,
                             height);
    }
};

void TestCliProgress::eachSensorKeepsOneLineRedrawnInPlace()
{
    ProgressBoard progress = board(0);
    progress.show(0, QStringLiteral("127.0.0.2 1/64"));
    progress.show(1, QStringLiteral("127.0.0.3 1/64"));
    QCOMPARE(m_written, Erase + "127.0.0.2 1/64\r\n" + Erase + "127.0.0.3 1/64\r\n");
    m_written.clear();
    progress.show(0, QStringLiteral("127.0.0.2 2/64"));
    progress.show(1, QStringLiteral("127.0.0.3 2/64"));
    // The cursor rests at the left edge of the row under the board. With two rows, sensor 0 is two
    // up and sensor 1 one up; each redraw returns by the same count and adds no line feed, which
    // could scroll the screen.
    QCOMPARE(m_written,
             "\x1b[2A" + Erase + "127.0.0.2 2/64\r\x1b[2B" + "\x1b[1A" + Erase
                 + "127.0.0.3 2/64\r\x1b[1B");
    // A line that did not change is not drawn again.
    m_written.clear();
    progress.show(1, QStringLiteral("127.0.0.3 2/64"));
    QCOMPARE(m_written, QByteArray());
}

void TestCliProgress::linesStandInTheOrderTheSensorsFirstReport()
{
    ProgressBoard progress = board(0);
    progress.show(2, QStringLiteral("c"));
    progress.show(0, QStringLiteral("a"));
    m_written.clear();
    progress.show(2, QStringLiteral("c2"));
    // Sensor 2 reported first and owns the top row, so its update climbs two rows despite its
    // higher index.
    QCOMPARE(m_written, "\x1b[2A" + Erase + "c2\r\x1b[2B");
}

void TestCliProgress::aLineIsCutToTheTerminalsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fits") << 10 << QStringLiteral("012345678") << QStringLiteral("012345678");
    QTest::newRow("the last column stays free")
        << 10 << QStringLiteral("0123456789") << QStringLiteral("012345678");
    // With one of ten columns kept free, four characters fill eight; a fifth would need column
    // ten.
    QTest::newRow("wide characters take two columns")
        << 10 << QString::fromUtf8("上传数据上传数据") << QString::fromUtf8("上传数据");
    QTest::newRow("width unknown")
        << 0 << QStringLiteral("0123456789abcdef") << QStringLiteral("0123456789abcdef");
}

void TestCliProgress::aLineIsCutToTheTerminalsWidth()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    ProgressBoard progress = board(width);
    progress.show(0, text);
    QCOMPARE(m_written, Erase + shown.toLocal8Bit() + "\r\n");
}

void TestCliProgress::theBoardStaysWithinTheTerminalsHeight()
{
    ProgressBoard progress = board(0, 3);
    progress.show(0, QStringLiteral("a"));
    progress.show(1, QStringLiteral("b"));
    progress.show(2, QStringLiteral("c"));
    progress.show(2, QStringLiteral("c2"));
    // Of three rows, one stays free for the cursor, so the third sensor gets none and neither of
    // its texts is written.
    QCOMPARE(m_written, Erase + "a\r\n" + Erase + "b\r\n");
    m_written.clear();
    progress.show(0, QStringLiteral("a2"));
    // The climb is two rows, not three: a sensor without a row must not count.
    QCOMPARE(m_written, "\x1b[2A" + Erase + "a2\r\x1b[2B");
}

void TestCliProgress::aQuestionBelowTheBoardIsNotDrawnOver()
{
    ProgressBoard progress = board(0);
    progress.show(0, QStringLiteral("a"));
    progress.show(1, QStringLiteral("b"));
    m_written.clear();
    progress.hold();
    progress.show(1, QStringLiteral("b2"));
    progress.show(1, QStringLiteral("b3"));
    QCOMPARE(m_written, QByteArray());
    // The question and its answer took the lines below: the board goes on under them.
    progress.resume();
    QCOMPARE(m_written, Erase + "b3\r\n");
    m_written.clear();
    progress.show(0, QStringLiteral("a2"));
    progress.show(1, QStringLiteral("b4"));
    // After the hold, rows count afresh. Only b was redrawn, so a's next text opens a new row
    // below it, and b is then two up.
    QCOMPARE(m_written, Erase + "a2\r\n" + "\x1b[2A" + Erase + "b4\r\x1b[2B");
}

QTEST_GUILESS_MAIN(TestCliProgress)
#include "test_cli_progress.moc"
