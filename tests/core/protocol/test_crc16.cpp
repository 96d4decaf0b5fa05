/*
 * Pins the Modbus CRC-16 to known values and checks the byte order in which it is appended to a
 * frame.
 */
#include "support/test_main.h"

#include "protocol/crc16.h"

class TestCrc16 : public QObject
{
    Q_OBJECT

private slots:
    void checkValue_data();
    void checkValue();
    void appendsLowByteFirst();
};

void TestCrc16::checkValue_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");

    QTest::newRow("catalogue check") << QByteArray("123456789") << 0x4B37;
    // With no data the CRC keeps its start value, 0xFFFF.
    QTest::newRow("empty") << QByteArray() << 0xFFFF;
    QTest::newRow("one zero byte") << QByteArray(1, '\0') << 0x40BF;
}

void TestCrc16::checkValue()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    QCOMPARE(int(crc16Modbus(data)), crc);
}

void TestCrc16::appendsLowByteFirst()
{
    QByteArray frame("123456789");
    appendCrc16(frame);
    // 0x4B37 goes out as 37 4B, the order the frame tests rely on.
    QCOMPARE(frame.right(2), QByteArray("\x37\x4B", 2));
}

FIELDMARK_TEST_MAIN(TestCrc16)
#include "test_crc16.moc"
