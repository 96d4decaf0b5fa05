/*
 * Checks the sensor protocol byte by byte in both directions. For sending, a builder fills a
 * buffer through built(), and the result is compared with literal bytes or with a frame put
 * together by frameWithTag(), word() and seal(). For receiving, a handmade reply goes into a
 * decoder and the model fields it fills are checked; some tests join both directions. Offsets are
 * written as plain numbers, so a changed layout in the protocol code fails here. Projects, cases
 * and stores are local to each test; the interface language is shared state, so the test that
 * changes it sets it back.
 */
#include "support/test_main.h"

#include "geometry/geometry.h"
#include "loopback_sensor.h"
#include "model/language.h"
#include "protocol/area_frames.h"
#include "protocol/comm_messages.h"
#include "protocol/crc16.h"
#include "protocol/frames.h"
#include "protocol/parameter_frames.h"
#include "protocol/scan_frames.h"

#include <algorithm>
#include <functional>

namespace {

// Runs a builder on a buffer full of a marker byte, so a builder that forgets to zero a
// field shows it, and returns the frame it wrote.
QByteArray built(const std::function<int(char *)> &build)
{
    // The builder writes straight into this buffer and returns its length, so a frame must fit in
    // SendBufferSize. Cutting to that length also brings a wrong return value into the comparison.
    QByteArray buffer(SendBufferSize, '\x55');
    buffer.truncate(build(buffer.data()));
    return buffer;
}

// Takes ints so that values above 127 and zeros in the middle can be listed as they are; a plain
// string literal would end at the first zero.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// Hand-written frames: the test writes its own big-endian words.
void word(QByteArray &frame, int at, int value)
{
    // Masking gives negative values their two's complement bytes: -90 becomes FF A6 and -300
    // becomes FE D4.
    frame[at] = static_cast<char>((value >> 8) & 0xFF);
    frame[at + 1] = static_cast<char>(value & 0xFF);
}

// The length counts the two CRC bytes at the end. Everything after the five tag bytes starts as
// zero, so a field that a test does not set is expected to be zero in a sent frame.
QByteArray frameWithTag(const char *tag, int length)
{
    QByteArray f(length, '\0');
    f.replace(0, 5, QByteArray(tag, 5));
    return f;
}

// Swaps the two placeholder bytes at the end for the CRC of all bytes before them, leaving the
// size unchanged. It has to come after the last field is written; a later change needs another
// seal() if the CRC is to match.
void seal(QByteArray &frame)
{
    frame.chop(2);
    appendCrc16(frame);
}

// Takes theta in radians and goes through the same PolarToCartesian as the geometry code, so the
// expected points share its rounding to whole millimetres.
QPoint polar(float r, float theta)
{
    int x = 0;
    int y = 0;
    PolarToCartesian(r, theta, x, y);
    return {x, y};
}

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills the table for
// the slot of the same name without the ending, which then runs once per row, so both must be
// renamed together.
class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void tagOnlyRequests_data();
    void tagOnlyRequests();
    void autoAndReadAreaRequests();
    void writeParametersCarriesTheAddressTwice();
    void writeAreaEncodesArcPolygonAndRatio();
    void arcAnglesAreTruncatedSinglePrecision_data();
    void arcAnglesAreTruncatedSinglePrecision();
    void arcWithoutTwoPointsAndOversizePolygonStayInTheirFields();
    void arcReadBackIsSentWithTheSameWords_data();
    void arcReadBackIsSentWithTheSameWords();
    void cornersInOneDirectionAreSentOnce();
    void arcBeyondTheIntRangeSendsTheLargestRadius();
    void writeCasesAndSimulation();
    void simulationModeByte_data();
    void simulationModeByte();
    void readParametersAddressFallback_data();
    void readParametersAddressFallback();
    void productInformationTexts_data();
    void productInformationTexts();
    void readAreaDecodesEveryShape();
    void readAreaIgnoresImpossibleCountsAndCases();
    void readCasesAndSimulationReplyAreSigned();
    void scanRepliesAreReversedAndCapped();
    void cloudPacketsArePlacedByStartAngle();
    void cloudSamplesAreTheirPolarReading();
    void cloudPacketsWithoutAPlaceAreDropped_data();
    void cloudPacketsWithoutAPlaceAreDropped();
    void impossibleCloudHeaderIsDiscarded();
    void takeFrameWaitsForTheWholeFrame();
};

// The last two bytes of each row are the CRC, written out as literals. They tie appendCrc16() to
// fixed values, which the frames closed by seal() cannot do because they use that same function.
void TestFrames::tagOnlyRequests_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("RPrda") << QByteArray("RPrda") << QByteArray("RPrda\xC7\xFF", 7);
    QTest::newRow("RBoot") << QByteArray("RBoot") << QByteArray("RBoot\x94\x7E", 7);
    QTest::newRow("RPara") << QByteArray("RPara") << QByteArray("RPara\x38\x5A", 7);
    QTest::newRow("RCase") << QByteArray("RCase") << QByteArray("RCase\x3C\x8D", 7);
    QTest::newRow("RScan") << QByteArray("RScan") << QByteArray("RScan\xD4\xEA", 7);
    QTest::newRow("RStre") << QByteArray("RStre") << QByteArray("RStre\x28\x19", 7);
}

void TestFrames::tagOnlyRequests()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, expected);
    QCOMPARE(built([&](char *out) { return buildTagOnlyRequest(out, tag.constData()); }), expected);
}

// One byte follows the tag: the flag, or the case number, 37 being 0x25. The explicit length of 8
// matters for the "off" frame, whose zero byte would otherwise end the string after the tag.
void TestFrames::autoAndReadAreaRequests()
{
    QCOMPARE(built([](char *out) { return buildAuto(out, true); }),
             QByteArray("RAuto\x01\x87\x80", 8));
    QCOMPARE(built([](char *out) { return buildAuto(out, false); }),
             QByteArray("RAuto\x00\x46\x40", 8));
    QCOMPARE(built([](char *out) { return buildReadArea(out, 37); }),
             QByteArray("RArea\x25\xD2\x8A", 8));
}

void TestFrames::writeParametersCarriesTheAddressTwice()
{
    SensorParams p;
    p.ControlMode = 2;
    p.RS485IDAddress = 127;
    p.CANIDAddress = 0x12345; // only the low 16 bits travel
    p.ScanfMotorSpeed = 1200;
    p.SensorZeroValue = 1780;
    p.SensorEtherMode = 1;
    p.SensorScanFerq = 1;
    p.SensorScanAngle = 1;
    p.ScanFilterLevel = 3;
    // The four octets are packed into two values: first and second in the high one, third and
    // fourth in the low one.
    p.SensorIPAddressHigh = 10 * 256 + 0; // 10.0.0.7
    p.SensorIPAddressLow = 0 * 256 + 7;

    // 67 bytes are 5 for the tag, 60 for the data and 2 for the CRC. Offsets not set below have to
    // arrive as zero, whatever the marker byte in the buffer was.
    QByteArray expected = frameWithTag("WPara", 67);
    word(expected, 5, 2);
    word(expected, 13, 127);
    word(expected, 21, 0x2345);
    word(expected, 27, 1200);
    word(expected, 35, 1780);
    word(expected, 37, 1);
    // The fourth octet is sent here as well as at 50, where the full address from 47 to 50 ends. A
    // reader that finds the full address unusable can still take the octet from this place.
    expected[40] = 7;
    word(expected, 41, 1);
    word(expected, 43, 1);
    word(expected, 45, 3);
    expected[47] = 10;
    expected[50] = 7;
    seal(expected);

    const QByteArray frame = built([&](char *out) { return buildWriteParameters(out, p); });
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

// The frame holds the case number at 5, four words from 6, three output blocks of 16 bytes at 14,
// 30 and 46, then three tables at 62, 462 and 862. A table has 100 points of 4 bytes, so the last
// one ends at 1262 and the CRC brings the frame to 1264.
void TestFrames::writeAreaEncodesArcPolygonAndRatio()
{
    CaseArea area;
    area.OpenDelay = 3;
    area.CloseDelay = 25;
    area.Hysteresis = 10;
    area.DetectionSize = 1;
    area.Out1Shape = Arc;
    // The first point lies at 53.13 degrees and the second at 0. The smaller angle is sent first
    // whatever the order of the points, while the radius is that of the point listed first.
    area.Out1Coord = {{3000, 4000}, {1000, 0}};
    // Listed clockwise; (1000, 1000) and (2000, 2000) lie on one ray.
    area.Out2Shape = Polygon;
    // The directions are 135, 90, 45 and 45 degrees, so ascending order turns the list round. Of
    // the two points at 45 degrees the farther is the one sent, which leaves three entries.
    area.Out2Coord = {{-1000, 1000}, {0, 3000}, {1000, 1000}, {2000, 2000}};
    area.Out3Shape = Ratio;
    area.Out3Coord = {{0, 35}};

    QByteArray expected = frameWithTag("WArea", 1264);
    expected[5] = 5;
    word(expected, 6, 3);
    word(expected, 8, 25);
    word(expected, 10, 10);
    word(expected, 12, 1);
    // Out 1 block at 14: arc from 0 to 53 degrees, radius 5000 from the first point.
    word(expected, 14, Arc);
    word(expected, 16, 2);
    word(expected, 18, 0);
    word(expected, 20, 53);
    word(expected, 22, 5000);
    // Out 2 block at 30 counts the entries of its table at 462, one per ray in angle order.
    word(expected, 30, Polygon);
    word(expected, 32, 3);
    word(expected, 462, 2000);
    word(expected, 464, 2000);
    word(expected, 466, 0);
    word(expected, 468, 3000);
    word(expected, 470, -1000);
    word(expected, 472, 1000);
    // Out 3 block at 46: the ratio value in all three dependent words.
    word(expected, 46, Ratio);
    word(expected, 48, 1);
    // These words are at 10, 12 and 14 within the block. The reading side takes its ratio from the
    // last of them, as readAreaDecodesEveryShape shows.
    word(expected, 56, 35);
    word(expected, 58, 35);
    word(expected, 60, 35);
    seal(expected);

    const QByteArray frame = built([&](char *out) { return buildWriteArea(out, 5, area); });
    QCOMPARE(frame.size(), 1264);
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

// Points at exactly 90 and 45 degrees go out as 89 and 44, while -90 and -45 come out whole.
// Rounding to the nearest degree instead of cutting would change the first two rows.
void TestFrames::arcAnglesAreTruncatedSinglePrecision_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("degrees");
    QTest::newRow("straight ahead") << QPoint(0, 2000) << 89;
    QTest::newRow("diagonal") << QPoint(1000, 1000) << 44;
    QTest::newRow("straight behind") << QPoint(0, -1000) << -90;
    QTest::newRow("right rear") << QPoint(1500, -1500) << -45;
}

void TestFrames::arcAnglesAreTruncatedSinglePrecision()
{
    QFETCH(QPoint, point);
    QFETCH(int, degrees);
    CaseArea area;
    area.Out1Shape = Arc;
    // The second point stays at 0 degrees, so the angle under test is the lower word when negative
    // and the upper one when positive.
    area.Out1Coord = {point, {1000, 0}};
    const QByteArray frame = built([&](char *out) { return buildWriteArea(out, 0, area); });
    const int low = std::min(degrees, 0);
    const int high = std::max(degrees, 0);
    // For -90 the two words are FFA6 and 0000; for 89 they are 0000 and 0059. The upper angle is
    // never negative here and stays below 256, so its high byte can be written as 0.
    QCOMPARE(frame.mid(18, 4).toHex(), bytes({(low >> 8) & 0xFF, low & 0xFF, 0, high}).toHex());
}

void TestFrames::arcBeyondTheIntRangeSendsTheLargestRadius()
{
    // As a project file may hold it: 3.04e9 mm from the sensor.
    CaseArea area;
    area.Out1Shape = Arc;
    area.Out1Coord = {{2147483647, 2147483647}, {1000, 0}};
    const QByteArray frame = built([&](char *out) { return buildWriteArea(out, 0, area); });
    // The words are 0, 0x2C and 0xFFFF. The diagonal is sent as 44 degrees, as for the nearer
    // point (1000, 1000), and the radius stops at 65535 instead of wrapping round.
    QCOMPARE(frame.mid(18, 6).toHex(), QByteArray("0000002cffff"));
}

// An arc needs exactly two points for its angles and radius, and a polygon table holds 100. Input
// outside these limits must neither leave marker bytes behind nor spill into the next output's
// table.
void TestFrames::arcWithoutTwoPointsAndOversizePolygonStayInTheirFields()
{
    CaseArea area;
    area.Out1Shape = Arc;
    area.Out1Coord = {{1000, 0}, {0, 1000}, {-1000, 0}};
    area.Out2Shape = Polygon;
    // The direction 10 * i over 1000 + i grows with i, so no two points share a ray. Merging
    // cannot shorten the list, and only the limit of the table can bring 150 down to 100.
    for (int i = 0; i < 150; ++i)
        area.Out2Coord.append(QPoint(1000 + i, 10 * i));
    const QByteArray frame = built([&](char *out) { return buildWriteArea(out, 1, area); });
    // Shape and count are still sent, here 1 and 3, but both angles and the radius are zero
    // because three points do not describe an arc.
    QCOMPARE(frame.mid(14, 10).toHex(), QByteArray("00010003000000000000"));
    QCOMPARE(frame.mid(62, 400), QByteArray(400, '\0'));
    QCOMPARE(int(wordAt(frame.constData(), 32)), 100);
    // 100 entries fill the table; Out 3's table right after it stays empty.
    QVERIFY(frame.mid(462 + 396, 4) != QByteArray(4, '\0'));
    QCOMPARE(frame.mid(862, 400), QByteArray(400, '\0'));
    QVERIFY(frameCrcValid(frame));
}

void TestFrames::writeCasesAndSimulation()
{
    QList<CaseArea> cases;
    for (int i = 0; i < CaseCount; ++i)
        cases.append(CaseArea());
    cases[0].SteerMinDgree = -90;
    cases[0].SteerMaxDgree = 180;
    cases[0].VehicleMinSpeed = -300;
    cases[0].VehicleMaxSpeed = 300;
    cases[0].VehicleOptionMode = 4;
    cases[63].VehicleOptionMode = 2;
    const QByteArray frame = built([&](char *out) { return buildWriteCases(out, cases); });
    // 647 bytes are the tag, 64 cases of five words each and the CRC. Case n starts at 5 + 10 * n,
    // so the mode word of case 63 lies at 5 + 630 + 8.
    QByteArray expected = frameWithTag("WCase", 647);
    expected.replace(5, 10, bytes({0xFF, 0xA6, 0x00, 0xB4, 0xFE, 0xD4, 0x01, 0x2C, 0x00, 0x04}));
    word(expected, 5 + 630 + 8, 2);
    seal(expected);
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));

    AREA_PROJECT project;
    project.SimInputEnable = true;
    project.SimInputBits = 0x125; // only the low byte travels
    project.SimDgree = -90;
    project.SimSpeed = 300;
    project.SimOptionMode = 4;
    project.SimOutputEnable = true;
    project.SimOutputBits = 5;
    project.SimFault = 1;
    QByteArray simulation
        = bytes({'W', 'S', 'i', 'm', 'u', 1, 0x25, 0xFF, 0xA6, 0x01, 0x2C, 0x00, 0x04, 1, 5, 1});
    appendCrc16(simulation);
    QCOMPARE(built([&](char *out) { return buildSimulation(out, project); }).toHex(' '),
             simulation.toHex(' '));
}

// One byte carries two switches: 1 for simulated inputs, 2 for simulated cases and 0 for neither.
// Both switches on must give 1, not a sum of 3.
void TestFrames::simulationModeByte_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<bool>("cases");
    QTest::addColumn<int>("mode");
    QTest::newRow("input wins over cases") << true << true << 1;
    QTest::newRow("input only") << true << false << 1;
    QTest::newRow("cases only") << false << true << 2;
    QTest::newRow("neither") << false << false << 0;
}

void TestFrames::simulationModeByte()
{
    QFETCH(bool, input);
    QFETCH(bool, cases);
    QFETCH(int, mode);
    AREA_PROJECT project;
    project.SimInputEnable = input;
    project.SimCaseEnable = cases;
    const QByteArray frame = built([&](char *out) { return buildSimulation(out, project); });
    QCOMPARE(frame.size(), 18);
    QCOMPARE(int(frame.at(5)), mode);
}

// The full address counts only if its first octet is from 192 to 223. Otherwise the result is
// 192.168.1.x with x from byte 40, and byte 39 is ored into the third octet: 2 | 1 gives 3.
void TestFrames::readParametersAddressFallback_data()
{
    QTest::addColumn<QByteArray>("address"); // bytes 39, 40, then 47..50
    QTest::addColumn<QString>("expected");
    QTest::newRow("fourth octet only") << bytes({0, 5, 10, 0, 0, 0}) << "192.168.1.5";
    QTest::newRow("full address") << bytes({0, 5, 192, 168, 0, 20}) << "192.168.0.20";
    QTest::newRow("191 is outside") << bytes({0, 9, 191, 1, 2, 3}) << "192.168.1.9";
    QTest::newRow("192 is inside") << bytes({0, 9, 192, 1, 2, 3}) << "192.1.2.3";
    QTest::newRow("223 is inside") << bytes({0, 9, 223, 1, 2, 3}) << "223.1.2.3";
    QTest::newRow("224 is outside") << bytes({0, 9, 224, 1, 2, 3}) << "192.168.1.9";
    QTest::newRow("third octet ored") << bytes({2, 9, 0, 0, 0, 0}) << "192.168.3.9";
}

void TestFrames::readParametersAddressFallback()
{
    QFETCH(QByteArray, address);
    QFETCH(QString, expected);
    QByteArray frame = frameWithTag("RPara", 67);
    // Each word gets its own value, 100 at offset 5 up to 116 at 37, so a field read from a
    // neighbouring offset gives a wrong number instead of passing by chance.
    for (int i = 0; i < 17; ++i)
        word(frame, 5 + 2 * i, 100 + i);
    word(frame, 27, 0xFFFF); // never read as negative
    word(frame, 41, 1);
    word(frame, 43, 0);
    word(frame, 45, 2);
    // The row's first two bytes go to 39 and 40 and its last four to 47 to 50. Both replacements
    // keep the length, so the other offsets do not move.
    frame.replace(39, 2, address.left(2));
    frame.replace(47, 4, address.mid(2));
    seal(frame);

    SensorParams p;
    decodeParameters(frame, p);
    QCOMPARE(p.ControlMode, 100);
    QCOMPARE(p.SensorZeroValue, 115);
    QCOMPARE(p.SensorEtherMode, 116);
    QCOMPARE(p.ScanfMotorSpeed, 65535);
    QCOMPARE(p.SensorScanFerq, 1);
    QCOMPARE(p.ScanFilterLevel, 2);
    const QString shown = QStringLiteral("%1.%2.%3.%4")
                              .arg(p.SensorIPAddressHigh >> 8)
                              .arg(p.SensorIPAddressHigh & 0xFF)
                              .arg(p.SensorIPAddressLow >> 8)
                              .arg(p.SensorIPAddressLow & 0xFF);
    QCOMPARE(shown, expected);
}

// The version word 205 is shown as 2.05 and the date words as year, month and day. A model number
// without a name leaves the name empty but still gives the full message.
void TestFrames::productInformationTexts_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("english") << 10 << 0 << "Product Message"
                             << "Product Name:  TV-XXXX\nFirmware:  2.05\nSerialNumber:  1234\n"
                                "Production:  2019 - 8 - 21";
    QTest::newRow("chinese") << 10 << 1 << "产品信息"
                             << "产品型号:  TV-XXXX\n固件版本:  2.05\n串行编号:  1234\n"
                                "生产日期:  2019年8月21日";
    QTest::newRow("unknown model") << 11 << 0 << "Product Message"
                                   << "Product Name:  \nFirmware:  2.05\nSerialNumber:  1234\n"
                                      "Production:  2019 - 8 - 21";
}

void TestFrames::productInformationTexts()
{
    QFETCH(int, model);
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QByteArray frame = frameWithTag("RPrda", 19);
    word(frame, 5, model);
    word(frame, 7, 205);
    word(frame, 9, 1234);
    word(frame, 11, 2019);
    word(frame, 13, 8);
    word(frame, 15, 21);
    seal(frame);
    // The language is global to the program, while productInfoMessage() also gets it as a number;
    // here the two agree.
    useLanguage(language == 1 ? UiLanguage::Chinese : UiLanguage::English);
    const auto message = productInfoMessage(decodeProductInfo(frame), language);
    // Set back before the checks, since a failing QVERIFY or QCOMPARE leaves the function at once
    // and the other tests would then run in Chinese.
    useLanguage(UiLanguage::English);
    QVERIFY(message);
    QCOMPARE(message->title, title);
    QCOMPARE(message->text, text);
    // A language number other than the two known ones gives no message at all.
    QVERIFY(!productInfoMessage(decodeProductInfo(frame), 2));
}

void TestFrames::arcReadBackIsSentWithTheSameWords_data()
{
    QTest::addColumn<int>("radius");
    for (int radius : {100, 1415, 5000, 23999, 65535})
        QTest::addRow("%d mm", radius) << radius;
}

// Goes from frame to points and back to a frame. Angles are cut, not rounded, when sent, so
// decodeArea() has to choose whole-millimetre points whose angle and radius fall on the received
// words again; the plain polar point can land one degree lower.
void TestFrames::arcReadBackIsSentWithTheSameWords()
{
    // Every pair of whole degrees across the field of view, smaller angle first.
    QFETCH(int, radius);
    QList<CaseArea> cases {CaseArea()};
    QByteArray frame = frameWithTag("RArea", 1264);
    word(frame, 14, Arc);
    word(frame, 16, 2);
    word(frame, 22, radius);
    char sent[SendBufferSize];
    for (int low = -45; low <= 225; ++low) {
        word(frame, 18, low);
        // With 271 values for each angle this makes 36856 pairs per radius. The raw comparison
        // below therefore builds its hex text only when a pair differs.
        for (int high = low; high <= 225; ++high) {
            word(frame, 20, high);
            // The frame has no valid CRC here, so this works only as long as decodeArea() leaves
            // that check to its caller.
            decodeArea(frame, cases);
            buildWriteArea(sent, 0, cases[0]);
            // The ten bytes are shape, count, both angles and radius, so this also notices an arc
            // that no longer decodes to two points.
            if (QByteArray(sent + 14, 10) != frame.mid(14, 10))
                QFAIL(qPrintable(QStringLiteral("%1 to %2 degrees comes back as %3")
                                     .arg(low)
                                     .arg(high)
                                     .arg(QString::fromLatin1(QByteArray(sent + 14, 10).toHex()))));
        }
    }
}

void TestFrames::cornersInOneDirectionAreSentOnce()
{
    // A new rectangle's corner dragged out: (20, 0) and (900, 0) lie in one direction.
    CaseArea area;
    area.Out1Shape = Rectangle;
    area.Out1Coord = {{20, 600}, {20, 0}, {900, 0}, {900, 600}};
    const QByteArray frame = built([&](char *out) { return buildWriteArea(out, 0, area); });
    // The block's first 12 bytes and its table are joined for the comparison, which puts the first
    // table entry at 12.
    QByteArray expected(12 + 400, '\0');
    word(expected, 0, Rectangle);
    word(expected, 2, 3);
    word(expected, 12, 900);
    word(expected, 14, 0);
    word(expected, 16, 900);
    word(expected, 18, 600);
    word(expected, 20, 20);
    word(expected, 22, 600);
    QCOMPARE((frame.mid(14, 12) + frame.mid(62, 400)).toHex(' '), expected.toHex(' '));

    QList<CaseArea> cases {CaseArea()};
    decodeArea(frame, cases);
    // Reading takes the entries in table order, so the rectangle comes back with three points: the
    // merged corner (20, 0) is not restored.
    QCOMPARE(cases[0].Out1Coord, QList<QPoint>({{900, 0}, {900, 600}, {20, 600}}));
}

void TestFrames::readAreaDecodesEveryShape()
{
    QList<CaseArea> cases;
    for (int i = 0; i < CaseCount; ++i)
        cases.append(CaseArea());
    QByteArray frame = frameWithTag("RArea", 1264);
    frame[5] = 9;
    word(frame, 6, 25);
    word(frame, 8, 1);
    word(frame, 10, 10);
    word(frame, 12, 9);
    // The arc's count word at 16 and the ratio's at 32 stay zero. Both shapes decode from their
    // own words, so the count matters only for shapes with a table.
    word(frame, 14, Arc);
    word(frame, 18, 0);
    word(frame, 20, 53);
    word(frame, 22, 5000);
    word(frame, 30, Ratio);
    // The three ratio words differ on purpose: only the last, 35, may end up in the point.
    word(frame, 40, 1);
    word(frame, 42, 2);
    word(frame, 44, 35);
    word(frame, 46, Polygon);
    word(frame, 48, 3);
    word(frame, 862, -1000);
    word(frame, 864, 1000);
    word(frame, 866, 0);
    word(frame, 868, 3000);
    // This point lies below 0 degrees yet comes last. Reading must keep the order of the table;
    // sorting by angle happens when sending.
    word(frame, 870, 1000);
    word(frame, 872, -20);
    seal(frame);

    QCOMPARE(decodeArea(frame, cases), 9);
    const CaseArea &c = cases[9];
    QCOMPARE(c.OpenDelay, 25);
    QCOMPARE(c.CloseDelay, 1);
    QCOMPARE(c.Hysteresis, 10);
    QCOMPARE(c.DetectionSize, 9);
    QCOMPARE(c.Out1Shape, int(Arc));
    // polar(5000, 53 degrees) is (3009, 3993), which would be sent back as 52 degrees; (3009,
    // 3994) is the nearest point sent as 53 degrees and 5000 mm.
    QCOMPARE(c.Out1Coord, QList<QPoint>({{5000, 0}, {3009, 3994}}));
    QCOMPARE(c.Out2Shape, int(Ratio));
    QCOMPARE(c.Out2Coord, QList<QPoint>({{0, 35}}));
    QCOMPARE(c.Out3Shape, int(Polygon));
    QCOMPARE(c.Out3Coord, QList<QPoint>({{-1000, 1000}, {0, 3000}, {1000, -20}}));
    QCOMPARE(cases[8], CaseArea());
}

// Every case starts with points already set, so an output that is emptied can be told from one
// left alone. A count of 0 or above 100 empties the output, and a case number past 63 changes
// nothing.
void TestFrames::readAreaIgnoresImpossibleCountsAndCases()
{
    QList<CaseArea> cases;
    CaseArea before;
    before.Out1Shape = Fan;
    before.Out1Coord = {{0, 700}};
    before.Out2Shape = Rectangle;
    before.Out2Coord = {{1, 1}};
    before.Out3Coord = {{2, 2}};
    for (int i = 0; i < CaseCount; ++i)
        cases.append(before);

    QByteArray frame = frameWithTag("RArea", 1264);
    frame[5] = 4;
    word(frame, 14, 9); // unknown kind: Out 1 stays a fan, read from its own word
    word(frame, 26, 800);
    word(frame, 30, Rectangle);
    word(frame, 32, 101);
    word(frame, 46, Polygon);
    word(frame, 48, 0);
    seal(frame);
    decodeArea(frame, cases);
    QCOMPARE(cases[4].Out1Shape, int(Fan));
    QCOMPARE(cases[4].Out1Coord, QList<QPoint>({{0, 800}}));
    QVERIFY(cases[4].Out2Coord.isEmpty());
    QVERIFY(cases[4].Out3Coord.isEmpty());

    // The CRC is renewed so that the case number is the one thing wrong. It is still returned, so
    // a caller must check the range itself before using it as an index.
    frame[5] = 64;
    seal(frame);
    const QList<CaseArea> untouched = cases;
    QCOMPARE(decodeArea(frame, cases), 64);
    QCOMPARE(cases, untouched);
}

void TestFrames::readCasesAndSimulationReplyAreSigned()
{
    QList<CaseArea> cases;
    for (int i = 0; i < CaseCount; ++i)
        cases.append(CaseArea());
    QByteArray frame = frameWithTag("RCase", 647);
    // Case 2 starts at 5 + 10 * 2. The words are -90, 180, -300, 300 and 3, so reading them as
    // unsigned would turn -90 into 65446.
    frame.replace(5 + 10 * 2, 10, bytes({0xFF, 0xA6, 0x00, 0xB4, 0xFE, 0xD4, 0x01, 0x2C, 0, 3}));
    seal(frame);
    decodeCases(frame, cases);
    QCOMPARE(cases[2].SteerMinDgree, -90);
    QCOMPARE(cases[2].SteerMaxDgree, 180);
    QCOMPARE(cases[2].VehicleMinSpeed, -300);
    QCOMPARE(cases[2].VehicleMaxSpeed, 300);
    QCOMPARE(cases[2].VehicleOptionMode, 3);
    QCOMPARE(cases[1], CaseArea());

    // Inputs are read from byte 5 and outputs from byte 7. The 0x77 between them must show up in
    // neither.
    QByteArray reply = bytes({'W', 'S', 'i', 'm', 'u', 0x25, 0x77, 0x05, 1, 2, 3});
    appendCrc16(reply);
    IoStates states = decodeSimulationReply(reply);
    QCOMPARE(states.inputs, 0x25u); // inputs 1, 3 and 6
    QCOMPARE(states.outputs, 5u);
    // The byte is widened with its sign, so a set top bit also fills the upper 24 bits. The CRC is
    // not renewed, and the decoder must not mind.
    reply[5] = char(0x80);
    states = decodeSimulationReply(reply);
    QCOMPARE(states.inputs, 0xFFFFFF80u);
}

void TestFrames::scanRepliesAreReversedAndCapped()
{
    // 540 samples of two bytes after the tag fill all 1085 bytes. There is no room for a CRC, and
    // seal() would overwrite the last sample.
    QByteArray frame = frameWithTag("RScan", 1085);
    word(frame, 5, 0x1770);
    word(frame, 7, 0x2000);
    word(frame, 9, 0x0200);
    word(frame, 1083, 0x0064);
    // Filled with 7 so that samples[1] shows a zero really written by the decoder.
    QVector<uint16_t> samples(ScanSamples, 7);
    decodeScan(frame, samples, 6000);
    // The first word on the wire belongs to the last sample: offset 5 goes to 539 and offset 1083
    // to 0. The word 0x2000 is 8192 and is cut to the limit of 6000.
    QCOMPARE(int(samples[539]), 6000);
    QCOMPARE(int(samples[538]), 6000);
    QCOMPARE(int(samples[537]), 512);
    QCOMPARE(int(samples[1]), 0);
    QCOMPARE(int(samples[0]), 100);
}

void TestFrames::cloudPacketsArePlacedByStartAngle()
{
    SCAN_STORE store;
    QByteArray first = cloudPacket(45, 135, flatSamples(900, 2000, 300));
    // Samples start at 12 and take four bytes each, distance then intensity, so sample 1 has its
    // intensity at 18. They are low byte first, unlike the words of the other frames.
    first[12] = char(0xE8); // 1000 mm, low byte first
    first[13] = char(0x03);
    first[14] = char(0x70); // intensity 0x1770 = 6000 ...
    first[15] = char(0x17);
    first[18] = char(0x71); // ... and 6001, cut to the 5 m limit
    first[19] = char(0x17);
    QCOMPARE(decodeCloud(first.constData(), store, 6000), CloudResult::Stored);
    QCOMPARE(store.PointIndex, 900);
    const float theta0 = 45.0f * 0.017453292f;
    QCOMPARE(QPoint(store.DistanceX[0], store.DistanceY[0]), polar(1000, theta0));
    QCOMPARE(QPoint(store.IntensityX[0], store.IntensityY[0]), polar(6000, theta0));
    const float step = 90.0f / 900.0f;
    const float theta1 = (45.0f - 1.0f * step) * 0.017453292f;
    QCOMPARE(QPoint(store.IntensityX[1], store.IntensityY[1]), polar(6000, theta1));
    // The samples as received beside their points, cut as the points are; the direction as
    // the polar tables show it, from the right edge of the field (-45 degrees) on.
    QCOMPARE(int(store.CloudDistance[0]), 1000);
    QCOMPARE(int(store.CloudIntensity[0]), 6000);
    QCOMPARE(int(store.CloudIntensity[1]), 6000);
    QCOMPARE(int(store.CloudDistance[899]), 2000);
    QCOMPARE(int(store.CloudIntensity[899]), 300);
    QCOMPARE(store.CloudAngle[0], -45.0f);
    QCOMPARE(store.CloudAngle[1], -(45.0f - step));
    QCOMPARE(store.CloudAngle[450], -(45.0f - 450.0f * step));

    const QByteArray second = cloudPacket(135, 225, flatSamples(900, 2000, 300));
    // A packet's place comes from its start angle: (135 - 45) * (900 * 24 / 90) / 24 = 900, right
    // after the first sector.
    QCOMPARE(decodeCloud(second.constData(), store, 6000), CloudResult::Stored);
    QCOMPARE(store.PointIndex, 1800);
    QCOMPARE(QPoint(store.DistanceX[900], store.DistanceY[900]),
             polar(2000, (90.0f - 135.0f) * 0.017453292f));
    QCOMPARE(store.CloudAngle[900], 45.0f);
    QCOMPARE(int(store.CloudDistance[900]), 2000);

    // Wraps through 360: span 90, placed at ((300 - 45) * (2160 / 90)) / 24 = 255.
    const QByteArray wrapped = cloudPacket(300, 30, flatSamples(90, 1500, 0));
    QCOMPARE(decodeCloud(wrapped.constData(), store, 6000), CloudResult::Stored);
    // PointIndex is set to the packet's place plus its count, 255 + 90, and is not added up over
    // packets; here it falls from 1800 to 345.
    QCOMPARE(store.PointIndex, 345);

    const QByteArray last = cloudPacket(225, 315, flatSamples(900, 2000, 300));
    // An end angle of 315 closes the revolution: the last sector starts at 1800, so the count
    // becomes 2700 and the index goes back to 0 for the next one.
    QCOMPARE(decodeCloud(last.constData(), store, 6000), CloudResult::RevolutionComplete);
    QCOMPARE(store.PointCount, 2700);
    QCOMPARE(store.PointIndex, 0);

    const QByteArray empty = cloudPacket(300, 315, {});
    // Without samples the end angle still closes the revolution, which then counts no points.
    QCOMPARE(decodeCloud(empty.constData(), store, 6000), CloudResult::RevolutionComplete);
    QCOMPARE(store.PointCount, 0);
}

void TestFrames::cloudSamplesAreTheirPolarReading()
{
    // Sample k of a sector from start to end with count samples lies at
    // 90 - start - k * (span / count) degrees, all in single precision, its distance cut to the
    // limit; every coordinate is the one PolarToCartesian gives for that reading. More layouts
    // than a decoder keeps, and each one decoded twice, with other samples the second time.
    struct Layout
    {
        int start;
        int end;
        int count;
    };
    QList<Layout> layouts;
    for (int i = 0; i < 20; ++i)
        layouts.append({45 + 13 * i, 45 + 13 * i + 7 + i, 1 + 37 * i});
    layouts.append({300, 30, 901});
    layouts.append({225, 315, 7});
    const int limit = 40000;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Layout &layout : qAsConst(layouts)) {
            QList<QPair<int, int>> samples;
            // The remainders keep both values within 16 bits. Many lie above the limit of 40000
            // and many below, so cut and uncut samples are both covered.
            for (int k = 0; k < layout.count; ++k)
                samples.append({(k * 7919 + 13 + pass * 101) % 65536, (k * 104729 + pass) % 65536});
            SCAN_STORE store;
            const QByteArray packet = cloudPacket(layout.start, layout.end, samples);
            QVERIFY(decodeCloud(packet.constData(), store, limit) != CloudResult::Dropped);
            const int span = (layout.end - layout.start + 360) % 360;
            // The integer divisions must stay in this order. For 225 to 315 with 7 samples, 7 * 24
            // / 90 is cut to 1 and 180 * 1 / 24 gives 7, where exact arithmetic would give 14.
            const int first = (layout.start - 45) * (layout.count * 24 / span) / 24;
            const float step = float(span) / float(layout.count);
            for (int k = 0; k < layout.count; ++k) {
                // Coordinates are compared exactly, so this stays in float; a double could move a
                // point by one millimetre where rounding is close.
                const float theta = (90.0f - float(layout.start) - float(k) * step) * DegToRad;
                const int at = first + k;
                QCOMPARE(QPoint(store.DistanceX[at], store.DistanceY[at]),
                         polar(float(std::min(samples[k].first, limit)), theta));
                QCOMPARE(QPoint(store.IntensityX[at], store.IntensityY[at]),
                         polar(float(std::min(samples[k].second, limit)), theta));
            }
        }
    }

    // Straight ahead (a sector starting at 90 degrees) and 45 degrees to the right.
    SCAN_STORE store;
    // One sample over one degree gives 24 * 1 / 1, so the place is simply the start angle minus
    // 45. The intensity 70000 % 65536 is 4464.
    QCOMPARE(decodeCloud(cloudPacket(90, 91, {{1234, 70000 % 65536}}).constData(), store, limit),
             CloudResult::Stored);
    QCOMPARE(QPoint(store.DistanceX[45], store.DistanceY[45]), QPoint(1234, 0));
    QCOMPARE(QPoint(store.IntensityX[45], store.IntensityY[45]), QPoint(4464, 0));
    QCOMPARE(decodeCloud(cloudPacket(135, 136, {{1000, 65535}}).constData(), store, limit),
             CloudResult::Stored);
    QCOMPARE(QPoint(store.DistanceX[90], store.DistanceY[90]), QPoint(707, -707));
    // The intensity 65535 is cut to 40000 before the conversion, and 40000 * 0.7071 is 28284.
    QCOMPARE(QPoint(store.IntensityX[90], store.IntensityY[90]), QPoint(28284, -28284));
}

// The rows cover a start before the field, a place past the end of the store, and a sector from
// 360 to 0, whose span comes out as 0 and could not be divided by.
void TestFrames::cloudPacketsWithoutAPlaceAreDropped_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("count");
    QTest::newRow("starts below 45") << 30 << 40 << 10;
    QTest::newRow("starts at 0 and ends the revolution") << 0 << 315 << 100;
    QTest::newRow("runs past the last point") << 314 << 315 << 2000;
    QTest::newRow("one point too many") << 45 << 315 << CloudPointCapacity + 1;
    QTest::newRow("empty sector") << 360 << 0 << 10;
}

void TestFrames::cloudPacketsWithoutAPlaceAreDropped()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, count);
    SCAN_STORE store;
    // Values a decoder would hardly produce by itself, so the checks below show that a dropped
    // packet leaves index, count and points as they were.
    store.PointIndex = 17;
    store.PointCount = 99;
    const QByteArray packet = cloudPacket(start, end, flatSamples(count, 1000, 1000));
    QCOMPARE(decodeCloud(packet.constData(), store, 60000), CloudResult::Dropped);
    QCOMPARE(store.PointIndex, 17);
    QCOMPARE(store.PointCount, 99);
    QCOMPARE(store.DistanceX, QVector<int>(CloudPointCapacity, 0));
    QCOMPARE(store.IntensityY, QVector<int>(CloudPointCapacity, 0));

    // The largest sector that fits ends exactly at the last point.
    const QByteArray fits = cloudPacket(45, 315, flatSamples(CloudPointCapacity, 1000, 1000));
    QCOMPARE(decodeCloud(fits.constData(), store, 60000), CloudResult::RevolutionComplete);
    QCOMPARE(store.PointCount, CloudPointCapacity);
}

void TestFrames::impossibleCloudHeaderIsDiscarded()
{
    // 20000 samples would need 80012 bytes, more than the receive buffer ever keeps.
    QByteArray buffer = "xx" + cloudPacket(45, 315, {}) + "tail";
    // The sample count sits in bytes 10 and 11 of the packet, high byte first; the two leading
    // characters shift it to 12 and 13 here.
    buffer[12] = char(20000 >> 8);
    buffer[13] = char(20000 & 0xFF);
    QByteArray packet;
    QCOMPARE(takeCloudPacket(buffer, packet), CloudTake::Discarded);
    // Only the 12 header bytes are removed. What stood before and after them stays, so the search
    // can go on in the bytes that follow.
    QCOMPARE(buffer, QByteArray("xxtail"));

    buffer = cloudPacket(45, 315, flatSamples(2, 1, 1));
    const QByteArray whole = buffer;
    buffer.chop(1);
    // An incomplete packet must leave the buffer as it is, or the byte appended next could not
    // complete it.
    QCOMPARE(takeCloudPacket(buffer, packet), CloudTake::None);
    buffer.append(whole.right(1));
    QCOMPARE(takeCloudPacket(buffer, packet), CloudTake::Taken);
    QCOMPARE(packet, whole);
    QVERIFY(buffer.isEmpty());
}

void TestFrames::takeFrameWaitsForTheWholeFrame()
{
    QByteArray reply = QByteArray("WCase") + char(0);
    appendCrc16(reply);
    QByteArray buffer = "noise" + reply.left(5);
    QByteArray frame;
    QVERIFY(!takeFrame(buffer, "WCase", 8, frame));
    // The tag alone is there, five bytes after the noise, and nothing may be removed until all 8
    // bytes of the reply have come.
    QCOMPARE(buffer.size(), 10);
    buffer += reply.mid(5) + reply;
    QVERIFY(takeFrame(buffer, "WCase", 8, frame));
    QCOMPARE(frame, reply);
    // Only the frame itself is cut out, and just the first of two. The noise in front of it stays,
    // so the caller can take the second reply with another call.
    QCOMPARE(buffer, "noise" + reply);
    QVERIFY(frameCrcValid(frame));
    frame[5] = 1;
    QVERIFY(!frameCrcValid(frame));
}

FIELDMARK_TEST_MAIN(TestFrames)
#include "test_frames.moc"
