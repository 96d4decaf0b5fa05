/*
 * Feeds hand-built items to ReplayDecoder and checks what they leave in its result flags and its
 * own store. Sector items gather in the store, and the distance and intensity flags come up with
 * the sector that ends at 315. Items of another kind, for another link or in damaged form must
 * leave both flags and store untouched. A static check, which needs no decoder, tells which items
 * end a revolution.
 */
#include "support/recorded_items.h"
#include "support/test_main.h"

#include "protocol/crc16.h"
#include "protocol/frames.h"
#include "recording/replay_decoder.h"

#include <cmath>

using recorded::cloud;
using recorded::sealed;

class TestReplayDecoder : public QObject
{
    Q_OBJECT

private slots:
    void liveItemsReachTheOwnRecord();
    void otherRepliesAreIgnored_data();
    void otherRepliesAreIgnored();
    void revolutionEnds_data();
    void revolutionEnds();
};

void TestReplayDecoder::liveItemsReachTheOwnRecord()
{
    ReplayDecoder decoder(LASER_05, Link::Ethernet);
    QVERIFY(!decoder.decode(cloud(45, 180, 135, 1000)).distances);
    const ReplayDecoder::Result end = decoder.decode(cloud(180, 315, 135, 9000));
    QVERIFY(end.distances && end.intensities);
    // Each sector brings 135 points, so the store holds 135 + 135 = 270 and the last index is 269.
    QCOMPARE(decoder.store().PointCount, 270);
    // 9000 mm is cut to the 5 m type's 6000.
    const QPoint last(decoder.store().DistanceX.at(269), decoder.store().DistanceY.at(269));
    // The coordinates are whole numbers, so their distance from the origin can miss 6000 by a
    // rounding error, hence the tolerance of 2.
    QVERIFY(qAbs(std::hypot(last.x(), last.y()) - 6000.0) < 2.0);

    const ReplayDecoder::Result io = decoder.decode(recorded::io(5, 6));
    QVERIFY(io.io);
    QCOMPARE(io.inputs, 5u);
    QCOMPARE(io.outputs, 6u);
}

void TestReplayDecoder::otherRepliesAreIgnored_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::newRow("area reply") << sealed(QByteArray("RArea") + QByteArray(1257, '\x01'));
    QTest::newRow("parameter reply") << sealed(QByteArray("RPara") + QByteArray(60, '\x02'));
    QTest::newRow("case reply") << sealed(QByteArray("RCase") + QByteArray(640, '\x03'));
    // The same bytes end a revolution on a serial link in revolutionEnds_data(), so here it is the
    // link type that rules them out.
    QTest::newRow("serial scan on an Ethernet recording")
        << QByteArray("RScan") + QByteArray(1080, '\x01');
    QTest::newRow("cloud shorter than its header says") << cloud(45, 315, 4, 1000).left(20);
    // The length 13 is passed because the text holds zero bytes, and without it the array would
    // stop at the first one.
    QTest::newRow("io reply with a bad check")
        << QByteArray("WSimu\x05\x00\x06\x00\x00\x00\x00\x00", 13);
}

void TestReplayDecoder::otherRepliesAreIgnored()
{
    QFETCH(QByteArray, item);
    ReplayDecoder decoder(LASER_05, Link::Ethernet);
    const ReplayDecoder::Result result = decoder.decode(item);
    QVERIFY(!result.distances && !result.intensities && !result.io);
    QCOMPARE(decoder.store().PointCount, 0);
}

void TestReplayDecoder::revolutionEnds_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<int>("connectType");
    QTest::addColumn<bool>("ends");
    QTest::newRow("last sector") << cloud(180, 315, 2, 1) << Link::Ethernet << true;
    QTest::newRow("first sector") << cloud(45, 180, 2, 1) << Link::Ethernet << false;
    QTest::newRow("serial scan") << QByteArray("RScan") + QByteArray(1080, '\x01') << Link::Serial
                                 << true;
    QTest::newRow("serial intensities")
        << QByteArray("RStre") + QByteArray(1080, '\x01') << Link::Serial << false;
}

void TestReplayDecoder::revolutionEnds()
{
    QFETCH(QByteArray, item);
    QFETCH(int, connectType);
    QFETCH(bool, ends);
    QCOMPARE(ReplayDecoder::endsRevolution(item, connectType), ends);
}

FIELDMARK_TEST_MAIN(TestReplayDecoder)
#include "test_replay_decoder.moc"
