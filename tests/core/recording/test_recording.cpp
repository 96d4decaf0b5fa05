/*
 * Checks the recording file format from both sides: the bytes that encodeHeader() and encodeItem()
 * produce, and what readRecording() makes of whole, cut and altered files. One sample header and a
 * sample file with three items serve several tests, and the damage rows compute their offsets from
 * the sizes of those items. The reader is expected to keep the items before the damage and to
 * report the offset at which the damaged item starts. The last three tests cover the Writer, on a
 * good path, in a missing folder and on a full device.
 */
#include "support/test_main.h"

#include "protocol/crc16.h"
#include "recording/recording.h"

#include <QTemporaryDir>
#include <QtEndian>

using namespace Recording;

// Needed for the Status column of the damage table.
Q_DECLARE_METATYPE(Recording::Status)

namespace {

Header sampleHeader()
{
    Header header;
    header.deviceType = LASER_20;
    header.connectType = Link::Ethernet;
    header.ethernetMode = Link::Udp;
    // The low five bytes all differ, so a wrong byte order would show up in headerLayout().
    header.startTime = QDateTime::fromMSecsSinceEpoch(0x0102030405LL, Qt::UTC);
    header.programVersion = QStringLiteral("1.0");
    header.cases = AREA_PROJECT().Cases;
    header.cases[5].Out2Shape = Rectangle;
    // -100000 does not fit a signed 16-bit word, so the round trip fails if coordinates are stored
    // that narrowly.
    header.cases[5].Out2Coord = {QPoint(-100000, 7), QPoint(3, -4)};
    header.cases[63].OpenDelay = 25;
    return header;
}

QByteArray sampleFile()
{
    // An item takes 13 bytes before its payload and 2 after it, so these three add 21, 16 and 22
    // bytes to the header.
    return encodeHeader(sampleHeader()) + encodeItem(ItemKind::WireBytes, 10, "Cloud1")
        + encodeItem(ItemKind::CaseChange, 20, QByteArray(1, '\x07'))
        + encodeItem(ItemKind::WireBytes, 30, "WSimu22");
}

} // namespace

class TestRecording : public QObject
{
    Q_OBJECT

private slots:
    void itemLayout_data();
    void itemLayout();
    void headerLayout();
    void headerRoundTrip();
    void damagedFiles_data();
    void damagedFiles();
    void writerAppendsReadableItems();
    void unwritablePathIsRefused();
    void fullDiskStopsWithMessage();
};

void TestRecording::itemLayout_data()
{
    // The kind travels as an int and is cast back in the test, which spares a metatype declaration
    // for ItemKind.
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint64>("timeUs");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("bytes");

    // The size is passed because the literal contains zero bytes, at which a plain conversion
    // would stop. The literal is split before "AB" since those letters would otherwise be read as
    // part of the hex escape.
    QTest::newRow("wire bytes") << 1 << quint64(0x0102030405) << QByteArray("AB")
                                << QByteArray("\x02\x00\x00\x00"
                                              "\x01"
                                              "\x05\x04\x03\x02\x01\x00\x00\x00"
                                              "AB"
                                              "\x36\xF7",
                                              17);
    // 1000000 is 0x0F4240 and is stored lowest byte first, as 40 42 0F. The total is 4 + 1 + 8 + 1
    // + 2 = 16 bytes.
    QTest::newRow("case change") << 2 << quint64(1000000) << QByteArray(1, '\x07')
                                 << QByteArray("\x01\x00\x00\x00"
                                               "\x02"
                                               "\x40\x42\x0F\x00\x00\x00\x00\x00"
                                               "\x07"
                                               "\x00\xE2",
                                               16);
}

void TestRecording::itemLayout()
{
    QFETCH(int, kind);
    QFETCH(quint64, timeUs);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeItem(ItemKind(kind), timeUs, payload), bytes);
}

void TestRecording::headerLayout()
{
    const QByteArray header = encodeHeader(sampleHeader());
    const QByteArray fixed("FMRECORD"
                           "\x01\x00",
                           10);
    QCOMPARE(header.left(10), fixed);
    // The body length stands at offset 10, so the body starts at 14 and is followed by a checksum
    // of two bytes.
    const int bodyLength = qFromLittleEndian<quint32>(header.constData() + 10);
    QCOMPARE(header.size(), 14 + bodyLength + 2);
    const QByteArray body = header.mid(14, bodyLength);
    QCOMPARE(body.left(19),
             QByteArray("\x02\x01\x01\x00"
                        "\x05\x04\x03\x02\x01\x00\x00\x00"
                        "\x03\x00"
                        "1.0"
                        "\x00\x00",
                        19));
    QVERIFY(body.mid(23).startsWith("KVT_LASER_20"));
    // The checksum covers the body only, not the 14 bytes before it.
    QCOMPARE(qFromLittleEndian<quint16>(header.constData() + 14 + bodyLength), crc16Modbus(body));
}

void TestRecording::headerRoundTrip()
{
    const Contents contents = readRecording(sampleFile());
    QCOMPARE(contents.status, Status::Complete);
    const Header expected = sampleHeader();
    QCOMPARE(contents.header.deviceType, expected.deviceType);
    QCOMPARE(contents.header.connectType, expected.connectType);
    QCOMPARE(contents.header.ethernetMode, expected.ethernetMode);
    QCOMPARE(contents.header.startTime, expected.startTime);
    QCOMPARE(contents.header.programVersion, expected.programVersion);
    QVERIFY(contents.header.cases == expected.cases);
    QCOMPARE(contents.items.size(), 3);
    // The last payload only comes out right if the reader stepped over both earlier items by their
    // exact sizes.
    QCOMPARE(contents.payload(contents.items.at(2)), QByteArray("WSimu22"));
    QCOMPARE(contents.items.at(1).kind, ItemKind::CaseChange);
    QCOMPARE(contents.items.at(1).timeUs, quint64(20));
}

void TestRecording::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Status>("status");
    QTest::addColumn<int>("items");
    QTest::addColumn<qint64>("damageOffset");

    const QByteArray file = sampleFile();
    const int headerSize = encodeHeader(sampleHeader()).size();
    // 13 bytes of prefix, 6 of "Cloud1" and 2 of checksum: the second item starts 21 bytes after
    // the header. It has one payload byte, so the third starts 16 bytes later.
    const int firstEnd = headerSize + 13 + 6 + 2;
    const int secondEnd = firstEnd + 13 + 1 + 2;

    QTest::newRow("empty") << QByteArray() << Status::NotARecording << 0 << qint64(0);
    QTest::newRow("project file") << QByteArray("LASER_20\r\n") << Status::NotARecording << 0
                                  << qint64(0);
    QByteArray newer = file;
    // Offset 8 is the low byte of the version, right after the eight letters that mark the file.
    newer[8] = 2;
    QTest::newRow("newer version") << newer << Status::NewerVersion << 0 << qint64(0);
    QByteArray badHeader = file;
    // Offset 20 lies inside the body, which starts at 14. The mark and the version stay intact,
    // and the checksum has to reveal the change.
    badHeader[20] = char(badHeader[20] ^ 0x10);
    QTest::newRow("header bit flipped") << badHeader << Status::DamagedHeader << 0 << qint64(0);
    QTest::newRow("header cut") << file.left(headerSize - 1) << Status::DamagedHeader << 0
                                << qint64(0);
    // A recording without items is complete. For complete files the damage offset is the end of
    // the data.
    QTest::newRow("header only") << file.left(headerSize) << Status::Complete << 0
                                 << qint64(headerSize);
    // Five of the 13 prefix bytes are left, so the second item is given up and the offset points
    // to its start, not to the cut.
    QTest::newRow("cut in item prefix")
        << file.left(firstEnd + 5) << Status::TruncatedItem << 1 << qint64(firstEnd);
    // 15 bytes are the whole prefix and two of the seven payload bytes.
    QTest::newRow("cut in payload")
        << file.left(secondEnd + 15) << Status::TruncatedItem << 2 << qint64(secondEnd);
    // Just the final byte is missing: the third item has its payload and half of its checksum.
    QTest::newRow("cut before crc")
        << file.left(file.size() - 1) << Status::TruncatedItem << 2 << qint64(secondEnd);
    QByteArray payloadFlip = file;
    // The first payload byte of the third item, after its 13 prefix bytes. The length still fits,
    // so the item counts as corrupt and not as truncated.
    payloadFlip[secondEnd + 13] = 'X';
    QTest::newRow("payload byte changed")
        << payloadFlip << Status::CorruptItem << 2 << qint64(secondEnd);
    QByteArray huge = file;
    // The highest byte of the length, which turns 1 into 0x7F000001. That also reaches past the
    // end of the file, yet it has to be reported as corrupt, not as truncated.
    huge[firstEnd + 3] = '\x7F';
    QTest::newRow("length beyond any packet")
        << huge << Status::CorruptItem << 1 << qint64(firstEnd);
    // The unknown item comes first, so the reader has to step over it to find the three it knows.
    QByteArray unknownKind
        = file.left(headerSize) + encodeItem(ItemKind(9), 5, "future") + file.mid(headerSize);
    QTest::newRow("unknown kind skipped")
        << unknownKind << Status::Complete << 3 << qint64(unknownKind.size());
    // A case change carries one byte. This one has two and an intact checksum, so it is left out
    // without counting as damage.
    QByteArray badCase = file.left(firstEnd) + encodeItem(ItemKind::CaseChange, 5, "12");
    QTest::newRow("case change of wrong size skipped")
        << badCase << Status::Complete << 1 << qint64(badCase.size());
}

void TestRecording::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Status, status);
    QFETCH(int, items);
    QFETCH(qint64, damageOffset);

    const Contents contents = readRecording(bytes);
    QCOMPARE(contents.status, status);
    QCOMPARE(contents.items.size(), items);
    QCOMPARE(contents.damageOffset, damageOffset);
    QCOMPARE(statusMessage(contents).isEmpty(), status == Status::Complete);
    // Only damage within the items has a position worth naming in the message.
    if (status == Status::TruncatedItem || status == Status::CorruptItem)
        QVERIFY(statusMessage(contents).contains(QString::number(damageOffset)));
}

void TestRecording::writerAppendsReadableItems()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.fmrec");
    Writer writer;
    QVERIFY(writer.open(path, sampleHeader()));
    QVERIFY(writer.append(ItemKind::WireBytes, 10, "Cloud1"));
    // Every item is in the file before the next arrives: a crash now keeps it.
    QFile file(path);
    // Read through a second handle while the writer is still open, so data held back in a buffer
    // would be missing here.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Contents contents = readRecording(file.readAll());
    QCOMPARE(contents.status, Status::Complete);
    QCOMPARE(contents.items.size(), 1);
    // The writer's own count has to include the header as well as the item.
    QCOMPARE(writer.size(), file.size());
}

void TestRecording::unwritablePathIsRefused()
{
    QTemporaryDir dir;
    Writer writer;
    // The folder "missing" does not exist, and open() is expected to fail instead of creating it.
    QVERIFY(!writer.open(dir.filePath("missing/a.fmrec"), sampleHeader()));
    QVERIFY(!writer.isOpen());
    QVERIFY(!writer.errorText().isEmpty());
}

void TestRecording::fullDiskStopsWithMessage()
{
    // Every Linux system has it: a device on which every write fails as on a full disk.
    QVERIFY(QFile::exists("/dev/full"));
    Writer writer;
    // The device can be opened and only writing fails, so open() has to notice that the header did
    // not get through.
    QVERIFY(!writer.open("/dev/full", sampleHeader()));
    QVERIFY(!writer.isOpen());
    QVERIFY(writer.errorText().contains("/dev/full"));
    // Appending after a failed open must report failure.
    QVERIFY(!writer.append(ItemKind::WireBytes, 1, "x"));
}

FIELDMARK_TEST_MAIN(TestRecording)
#include "test_recording.moc"
