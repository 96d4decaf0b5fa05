/*
 * Checks what a recording's summary reports: pauses, duration, revolutions and points per
 * revolution. The tests list timed packets, recordingOf() encodes them into a recording and reads
 * it back, and summarize() works on that result. Times are in microseconds from the start of the
 * recording.
 */
#include "support/recorded_items.h"
#include "support/test_main.h"

#include "recording/recording_summary.h"

namespace {

using TimedItem = QPair<quint64, QByteArray>;

// Goes through the real encoder and reader, so the summary sees contents as they come from a file.
// The case change in front is there in every test, even when items is empty.
Recording::Contents recordingOf(int connectType, const QVector<TimedItem> &items)
{
    Recording::Header header;
    header.deviceType = LASER_20;
    header.connectType = connectType;
    header.ethernetMode = Link::Tcp;
    header.startTime = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    header.cases = QVector<CaseArea>(CaseCount).toList();
    QByteArray bytes = Recording::encodeHeader(header);
    // A case change is no live data: it neither ends a pause nor counts as a revolution.
    bytes += Recording::encodeItem(Recording::ItemKind::CaseChange, 0, QByteArray(1, '\x03'));
    for (const TimedItem &item : items)
        bytes += Recording::encodeItem(Recording::ItemKind::WireBytes, item.first, item.second);
    return Recording::readRecording(bytes);
}

// One whole revolution per packet, every periodUs, with a pause of pauseUs after the index'th.
QVector<TimedItem> revolutions(int count, quint64 periodUs, int pauseAfter, quint64 pauseUs)
{
    QVector<TimedItem> items;
    quint64 time = 0;
    for (int k = 0; k < count; ++k) {
        items.append({time, recorded::cloud(45, 315, 540, 1000)});
        // The pause is added after packet pauseAfter, and -1 matches no packet. With 40000, 20 and
        // 500000, packet 20 is at 800000 and packet 21 at 1340000.
        time += periodUs + (k == pauseAfter ? pauseUs : 0);
    }
    return items;
}

} // namespace

class TestRecordingSummary : public QObject
{
    Q_OBJECT

private slots:
    void pausesLongerThanThreeRevolutionsAreGaps_data();
    void pausesLongerThanThreeRevolutionsAreGaps();
    void countsRevolutionsAndTheirPoints();
};

void TestRecordingSummary::pausesLongerThanThreeRevolutionsAreGaps_data()
{
    QTest::addColumn<QVector<TimedItem>>("items");
    QTest::addColumn<int>("connectType");
    QTest::addColumn<QVector<quint64>>("gapStarts");
    QTest::newRow("steady") << revolutions(50, 40000, -1, 0) << int(Link::Ethernet)
                            << QVector<quint64>();
    // The gap starts at the last packet before the pause, 20 * 40000 = 800000.
    QTest::newRow("a pause of half a second")
        << revolutions(50, 40000, 20, 500000) << int(Link::Ethernet)
        << QVector<quint64>({20 * 40000});
    // 40 ms more than usual is below three revolutions and below the least gap.
    QTest::newRow("a late revolution")
        << revolutions(50, 40000, 20, 40000) << int(Link::Ethernet) << QVector<quint64>();
    QVector<TimedItem> serial;
    // Packet 9 is at 450000 and packet 10 at 650000. These 200000 are more than three periods of
    // 50000, yet no gap is expected, because the least gap applies as well.
    for (int k = 0; k < 20; ++k)
        serial.append({quint64(k) * 50000 + (k >= 10 ? 150000 : 0), recorded::scan("RScan", k)});
    QTest::newRow("a serial pause below the least gap")
        << serial << int(Link::Serial) << QVector<quint64>();
}

void TestRecordingSummary::pausesLongerThanThreeRevolutionsAreGaps()
{
    QFETCH(QVector<TimedItem>, items);
    QFETCH(int, connectType);
    QFETCH(QVector<quint64>, gapStarts);
    const Recording::Summary summary = Recording::summarize(recordingOf(connectType, items));
    QVector<quint64> starts;
    for (const Recording::Gap &gap : summary.gaps)
        starts.append(gap.startUs);
    QCOMPARE(starts, gapStarts);
    // The first packet is at 0, so the duration equals the time of the last one.
    QCOMPARE(summary.durationUs, items.last().first);
}

void TestRecordingSummary::countsRevolutionsAndTheirPoints()
{
    QVector<TimedItem> items = revolutions(3, 40000, -1, 0);
    // A packet that does not end at 315 degrees is part of a revolution, not one of its own.
    items.insert(1, {10000, recorded::cloud(45, 180, 270, 1000)});
    const Recording::Summary ethernet = Recording::summarize(recordingOf(Link::Ethernet, items));
    QCOMPARE(ethernet.revolutions, 3);
    // The extra packet's 270 points must not change the figure.
    QCOMPARE(ethernet.pointsPerRevolution, 540);

    // On a serial link one scan is a whole revolution, and the second packet adds none.
    const Recording::Summary serial = Recording::summarize(
        recordingOf(Link::Serial, {{0, recorded::scan("RScan", 0)}, {1, recorded::io(1, 2)}}));
    QCOMPARE(serial.revolutions, 1);
    QCOMPARE(serial.pointsPerRevolution, 540);

    // Without live data the summary gives zeros; the case change alone does not count.
    const Recording::Summary empty = Recording::summarize(recordingOf(Link::Ethernet, {}));
    QCOMPARE(empty.revolutions, 0);
    QCOMPARE(empty.pointsPerRevolution, 0);
    QCOMPARE(empty.durationUs, quint64(0));
}

FIELDMARK_TEST_MAIN(TestRecordingSummary)
#include "test_recording_summary.moc"
