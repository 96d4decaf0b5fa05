/*
 * Plays a small recording built in memory and checks which revolution, distance and case the
 * player shows. The items are encoded to bytes and parsed again, so the player gets its contents
 * through the same reader that decodes a recording. The clock is a function passed in by the test:
 * time moves only when the test changes it, and playback catches up when advance is called.
 * Distances are read from the player's own store.
 */
#include "recording/recording_player.h"
#include "support/recorded_items.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <cmath>

using namespace Recording;

namespace {

constexpr int Revolutions = 5;
// Start-to-start spacing in microseconds. Revolution 2, for example, has its sectors at 80000 and
// 100000 and counts as shown from 100000 on.
constexpr qint64 RevolutionUs = 40000;

// Five revolutions of two sectors; revolution r ends at r x 40 ms + 20 ms with distances of
// 1000 + 100 r mm, and the inputs select case 7 at 50 ms.
Contents fiveRevolutions()
{
    Header header;
    header.deviceType = LASER_05;
    header.connectType = Link::Ethernet;
    header.cases = AREA_PROJECT().Cases;
    QByteArray bytes = encodeHeader(header);
    for (int r = 0; r < Revolutions; ++r) {
        const quint16 distance = quint16(1000 + 100 * r);
        bytes += encodeItem(ItemKind::WireBytes, quint64(r * RevolutionUs),
                            recorded::cloud(45, 180, 135, distance));
        bytes += encodeItem(ItemKind::WireBytes, quint64(r * RevolutionUs + 20000),
                            recorded::cloud(180, 315, 135, distance));
        if (r == 1)
            bytes += encodeItem(ItemKind::CaseChange, 50000, QByteArray(1, '\x07'));
    }
    return readRecording(bytes);
}

// Rounded to the revolution's hundred: the conversion truncates each coordinate.
int shownDistance(RecordingPlayer &player)
{
    const SCAN_STORE &store = *player.store();
    // Needs at least one point in the store, since an empty one would give index -1.
    const int last = store.PointCount - 1;
    // A point of 1100 mm may come back as 1099.2 after truncation; divided by 100 and rounded it
    // is 11, which gives 1100 again.
    return int(std::lround(std::hypot(store.DistanceX.at(last), store.DistanceY.at(last)) / 100))
        * 100;
}

} // namespace

class TestRecordingPlayer : public QObject
{
    Q_OBJECT

private slots:
    void stepShowsOneRevolutionAfterAnother();
    void playedRevolutionFollowsClockAndSpeed_data();
    void playedRevolutionFollowsClockAndSpeed();
    void seekShowsTheRevolutionOfThatTime();
    void recordedCaseChangesMoveOnlyThePlayersProject();
};

void TestRecordingPlayer::stepShowsOneRevolutionAfterAnother()
{
    qint64 now = 0;
    RecordingPlayer player(fiveRevolutions(), [&now] { return now; });
    QSignalSpy shown(&player, &RecordingPlayer::distancesShown);
    // -1 stands for no revolution shown yet.
    QCOMPARE(player.revolutionShown(), -1);
    player.stepRevolution();
    QCOMPARE(player.revolutionShown(), 0);
    QCOMPARE(shownDistance(player), 1000);
    player.stepRevolution();
    QCOMPARE(player.revolutionShown(), 1);
    QCOMPARE(shownDistance(player), 1100);
    QCOMPARE(shown.count(), 2);
    // A step leaves the position at the end of the revolution shown, here 60000.
    QCOMPARE(player.positionUs(), RevolutionUs + 20000);
    QVERIFY(!player.playing());
}

void TestRecordingPlayer::playedRevolutionFollowsClockAndSpeed_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("clockMs");
    QTest::addColumn<int>("revolution");
    QTest::addColumn<bool>("playing");

    // The recorded time reached is clock times speed: 65 ms lies between the ends at 60 and 100
    // ms, 100 ms at a quarter gives 25, and 20 ms at eight times gives 160, past revolution 3's
    // end at 140.
    QTest::newRow("normal speed") << 1.0 << 65 << 1 << true;
    QTest::newRow("quarter speed") << 0.25 << 100 << 0 << true;
    QTest::newRow("eight times") << 8.0 << 20 << 3 << true;
    QTest::newRow("past the end") << 2.0 << 1000 << Revolutions - 1 << false;
    // Taken literally, 0.01 would reach only 1 ms and show nothing. Revolution 0 is expected, so
    // the speed must be raised to a minimum.
    QTest::newRow("below the slowest") << 0.01 << 100 << 0 << true;
}

void TestRecordingPlayer::playedRevolutionFollowsClockAndSpeed()
{
    QFETCH(double, speed);
    QFETCH(int, clockMs);
    QFETCH(int, revolution);
    QFETCH(bool, playing);

    // A start other than zero shows that playback counts from the moment of play, not from the
    // clock's own zero.
    qint64 now = 1000000;
    RecordingPlayer player(fiveRevolutions(), [&now] { return now; });
    player.setSpeed(speed);
    player.play();
    now += qint64(clockMs) * 1000;
    player.advance();
    QCOMPARE(player.revolutionShown(), revolution);
    QCOMPARE(player.playing(), playing);
}

void TestRecordingPlayer::seekShowsTheRevolutionOfThatTime()
{
    RecordingPlayer player(fiveRevolutions(), [] { return qint64(0); });
    // Revolution 2 ended at 100000 and revolution 3 ends at 140000, so 2 is the latest complete
    // one.
    player.seek(110000);
    QCOMPARE(player.revolutionShown(), 2);
    QCOMPARE(shownDistance(player), 1200);
    // Both sectors of 135 points belong to the revolution shown.
    QCOMPARE(player.store()->PointCount, 270);
    player.seek(30000);
    QCOMPARE(player.revolutionShown(), 0);
    QCOMPARE(shownDistance(player), 1000);
    // The position stays at the time asked for and does not snap back to the revolution's end at
    // 20000.
    QCOMPARE(player.positionUs(), qint64(30000));
}

void TestRecordingPlayer::recordedCaseChangesMoveOnlyThePlayersProject()
{
    // The application's global project, which playback must leave alone.
    const int before = AreaProject.CurrentCase;
    RecordingPlayer player(fiveRevolutions(), [] { return qint64(0); });
    QSignalSpy cases(&player, &RecordingPlayer::caseShown);
    player.seek(60000);
    QCOMPARE(player.recordedProject()->CurrentCase, 7);
    QCOMPARE(cases.count(), 1);
    player.seek(10000);
    QCOMPARE(AreaProject.CurrentCase, before);
}

FIELDMARK_TEST_MAIN(TestRecordingPlayer)
#include "test_recording_player.moc"
