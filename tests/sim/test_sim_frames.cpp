// The simulated sensor's frames against bytes written out by hand, its request parser, and
// how it answers and validates requests.

#include "protocol/crc16.h"
#include "request_parser.h"
#include "sensor_device.h"
#include "sim_frames.h"
#include "support/test_main.h"

using namespace fmsim;

namespace {

// Checks the simulated sensor's wire format without any transport: encoders and decoders are
// called directly, and whole requests go through SensorDevice::handle(). Expected bytes are mostly
// typed in as spaced hex, which hex() turns into binary, so an encoder is not merely compared with
// itself. withCrc() completes a hand-made or shortened frame, and quietDevice() supplies a fresh
// device for each test or data row. The parser test feeds RequestParser in pieces and takes
// finished frames out with next().
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray withCrc(QByteArray frame)
{
    appendCrc16(frame);
    return frame;
}

// The parent owns the device, so the ones made by the tests live until the test object is
// destroyed. As each data row gets its own, a write accepted in one row cannot show up in another.
SensorDevice *quietDevice(QObject *parent)
{
    DeviceSettings settings;
    settings.scene.jitter = false;
    return new SensorDevice(settings, parent);
}

} // namespace

class TestSimFrames : public QObject
{
    Q_OBJECT

private slots:
    void repliesMatchHandWrittenFrames_data();
    void repliesMatchHandWrittenFrames();
    void areaReplyCarriesBlocksAndTable();
    void caseChannelsAreSignedWords();
    void pointCloudHeaderIsBigEndianSamplesLittleEndian();
    void scanReplyHasNoCrc();
    void writesAreDecodedFromHandWrittenFrames();
    void parserCopesWithPiecesNoiseAndBadCrc();
    void impossibleWritesAreRefusedWithResultOne_data();
    void impossibleWritesAreRefusedWithResultOne();
    void rejectSwitchAnswersEveryWriteWithItsResult();
};

void TestSimFrames::repliesMatchHandWrittenFrames_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("product information")
        << hex("5250726461 c7ff") << hex("5250726461 000a 007b 1267 07e8 0005 0011 d509");
    QTest::newRow("parameters of a fresh sensor")
        << hex("5250617261 385a")
        << hex("5250617261 0000 0000 0000 0000 007f 0000 0000 0000 007f 0000 0000 04b0 0000 "
               "0000 0000 06f4 0000 00 58 0000 0000 0000 c0a8 0158 "
               "0000000000000000000000000000 55ed");
    QTest::newRow("restart") << hex("52426f6f74 947e") << hex("52426f6f74 00 7faf");
}

void TestSimFrames::repliesMatchHandWrittenFrames()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, expected);
    SensorDevice *device = quietDevice(this);
    QCOMPARE(device->handle(request).bytes.toHex(), expected.toHex());
}

void TestSimFrames::areaReplyCarriesBlocksAndTable()
{
    SimCase c;
    c.openDelay = 3;
    c.closeDelay = 25;
    c.hysteresis = 10;
    c.detectionSize = 9;
    c.outputs[0]
        = SimOutput {2, 4, 0, 0, 0, 0, 0, 0, {{-1000, 0}, {1000, 0}, {1000, 2000}, {-1000, 2000}}};
    c.outputs[1] = SimOutput {1, 2, -45, 53, 5000, 0, 0, 0, {}};
    c.outputs[2] = SimOutput {5, 1, 0, 0, 0, 35, 35, 35, {}};
    const QByteArray f = encodeArea("RArea", 7, c);
    // The size adds up as 5 tag bytes, 1 case number, 4 words for the case, 3 blocks of 8 words
    // for the outputs, a 1200-byte corner table and 2 CRC bytes. The table has room for 3 times
    // 100 corners of 4 bytes each.
    QCOMPARE(f.size(), 1264);
    QCOMPARE(f.left(62).toHex(),
             hex("5241726561 07 0003 0019 000a 0009 "
                 "0002 0004 0000 0000 0000 0000 0000 0000 "
                 "0001 0002 ffd3 0035 1388 0000 0000 0000 "
                 "0005 0001 0000 0000 0000 0023 0023 0023")
                 .toHex());
    // Corners are pairs of signed big-endian words, x before y: -1000 becomes fc18 and 2000
    // becomes 07d0.
    QCOMPARE(f.mid(62, 16).toHex(), hex("fc18 0000 03e8 0000 03e8 07d0 fc18 07d0").toHex());
    // Only the first output lists corners, so the table must be zero from its fifth corner to its
    // end.
    QCOMPARE(f.mid(78, 1262 - 78), QByteArray(1262 - 78, '\0'));
    // The CRC is sent low byte first, unlike the big-endian words before it.
    QCOMPARE(
        crc16Modbus(f.left(1262)),
        static_cast<uint16_t>(static_cast<quint8>(f[1262]) | static_cast<quint8>(f[1263]) << 8));

    SimCase back;
    // decodeArea() returns the case number and fills in the case, so the round trip covers both.
    QCOMPARE(decodeArea(f, back), 7);
    QCOMPARE(back, c);
}

void TestSimFrames::caseChannelsAreSignedWords()
{
    std::array<SimCase, SimCaseCount> cases;
    cases[3].steerMin = -90;
    cases[3].steerMax = 180;
    cases[3].speedMin = -300;
    cases[3].speedMax = 12;
    cases[3].optionMode = 4;
    const QByteArray f = encodeCaseChannels("RCase", cases);
    // 5 tag bytes, 64 cases of 5 words and 2 CRC bytes make 647. Case 3 therefore begins at 5 + 3
    // * 10 = 35.
    QCOMPARE(f.size(), 647);
    QCOMPARE(f.mid(35, 10).toHex(), hex("ffa6 00b4 fed4 000c 0004").toHex());
    std::array<SimCase, SimCaseCount> back;
    decodeCaseChannels(f, back);
    QCOMPARE(back[3], cases[3]);
}

void TestSimFrames::pointCloudHeaderIsBigEndianSamplesLittleEndian()
{
    // In the header 45 is 002d, but in the samples 1000 (03e8) is sent as e803. The frame ends
    // with the last sample; no CRC follows.
    const QByteArray f = encodeCloud(45, 135, {{1000, 300}, {2, 65535}});
    QCOMPARE(f.toHex(), hex("436c6f7564 00 002d 0087 0002 e803 2c01 0200 ffff").toHex());
}

void TestSimFrames::scanReplyHasNoCrc()
{
    QVector<quint16> samples(540, 0);
    samples[0] = 6000;
    samples[539] = 100;
    const QByteArray f = encodeScan("RScan", samples);
    // 5 tag bytes and 540 two-byte samples already make 1085, which leaves no room for a CRC. The
    // last two bytes are therefore the last sample, 100 or 0064.
    QCOMPARE(f.size(), 1085);
    QCOMPARE(f.left(7).toHex(), hex("525363616e 1770").toHex());
    QCOMPARE(f.right(2).toHex(), hex("0064").toHex());
}

void TestSimFrames::writesAreDecodedFromHandWrittenFrames()
{
    // The lone bytes 00 07 after the seventeenth word have no entry in the decoded array: the next
    // word, 0001, becomes element 17. The 14 zero bytes appended below bring the frame to 65 bytes
    // before its CRC.
    QByteArray para = hex("5750617261 0001 0002 0001 0002 0005 0003 0002 0001 0010 0003 0001 "
                          "0960 0002 0003 0001 0bb8 0001 00 07 0001 0001 0003 0a00 0007");
    para.append(QByteArray(14, '\0'));
    const std::array<int, SimParamCount> p = decodeParameters(withCrc(para));
    const std::array<int, SimParamCount> expected
        = {1, 2, 1, 2, 5, 3, 2, 1, 16, 3, 1, 2400, 2, 3, 1, 3000, 1, 1, 1, 3, 2560, 7};
    QCOMPARE(p, expected);

    // Field widths are mixed: steer, speed and option mode are words, the others single bytes.
    // ffa6 has to come out as -90, so steer is read as signed.
    const SimulationRequest sim
        = decodeSimulationRequest(withCrc(hex("5753696d75 02 25 ffa6 012c 0004 01 05 01")));
    QCOMPARE(sim.mode, 2);
    QCOMPARE(sim.inputs, 0x25);
    QCOMPARE(sim.steer, -90);
    QCOMPARE(sim.speed, 300);
    QCOMPARE(sim.optionMode, 4);
    QVERIFY(sim.outputEnable);
    QCOMPARE(sim.outputBits, 5);
    QCOMPARE(sim.fault, 1);
}

void TestSimFrames::parserCopesWithPiecesNoiseAndBadCrc()
{
    const QByteArray para = makeRequest("RPara");
    const QByteArray area = makeRequest("RArea", QByteArray(1, 9));
    QByteArray damaged = makeRequest("RPrda");
    // Byte 6 is the last CRC byte of this 7-byte request. Flipping one bit there leaves the tag
    // and length intact, so only the checksum gives the damage away.
    damaged[6] = static_cast<char>(damaged[6] ^ 1);

    RequestParser parser;
    QByteArray frame;
    // The length is given because the literal is raw bytes, not text. Two noise bytes precede the
    // first three of the tag, and mid(3) below supplies the rest.
    parser.append(QByteArray("\x01\xffRPa", 5));
    QVERIFY(!parser.next(frame));
    parser.append(para.mid(3));
    QVERIFY(parser.next(frame));
    QCOMPARE(frame, para);
    QVERIFY(!parser.next(frame));

    // A damaged frame is skipped; two good ones in one delivery both come out.
    parser.append(damaged + area + "zz" + para);
    QVERIFY(parser.next(frame));
    QCOMPARE(frame, area);
    QVERIFY(parser.next(frame));
    QCOMPARE(frame, para);
    QVERIFY(!parser.next(frame));

    // A tag in noise announcing a long frame does not hold back a complete one behind it.
    parser.append(QByteArray("WArea") + para);
    QVERIFY(parser.next(frame));
    QCOMPARE(frame, para);
}

void TestSimFrames::impossibleWritesAreRefusedWithResultOne_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("result");

    // Each refused row starts from accepted values and spoils one thing, so a result of 1 can be
    // traced to that change. left() cuts off the encoder's two CRC bytes and withCrc() adds them
    // anew for the shortened frame.
    SimCase good = freshSensorState(0).cases[0];
    QTest::newRow("area accepted") << withCrc(encodeArea("WArea", 5, good).left(1262)) << 0;
    SimCase c = good;
    c.detectionSize = 10;
    QTest::newRow("detection size 10") << withCrc(encodeArea("WArea", 5, c).left(1262)) << 1;
    c = good;
    c.outputs[0].shape = 3;
    // Row names count outputs from 1 while the array counts from 0, so this is outputs[0].
    QTest::newRow("dependent shape on output 1")
        << withCrc(encodeArea("WArea", 5, c).left(1262)) << 1;
    c = good;
    c.outputs[1] = SimOutput {0, 101, 0, 0, 0, 0, 0, 0, {}};
    QTest::newRow("101 corners") << withCrc(encodeArea("WArea", 5, c).left(1262)) << 1;
    // Case numbers run from 0 to 63, so 64 is the first one outside.
    QTest::newRow("case 64") << withCrc(encodeArea("WArea", 64, good).left(1262)) << 1;

    std::array<SimCase, SimCaseCount> cases;
    QTest::newRow("cases accepted") << withCrc(encodeCaseChannels("WCase", cases).left(645)) << 0;
    cases[63].steerMax = 181;
    QTest::newRow("steering 181") << withCrc(encodeCaseChannels("WCase", cases).left(645)) << 1;

    std::array<int, SimParamCount> params = freshSensorState(0).params;
    QTest::newRow("parameters accepted")
        << withCrc(encodeParameters("WPara", params).left(65)) << 0;
    // One below the 1200 that a fresh sensor holds and that the row above has accepted.
    params[PScanfMotorSpeed] = 1199;
    QTest::newRow("motor speed 1199") << withCrc(encodeParameters("WPara", params).left(65)) << 1;
    params = freshSensorState(0).params;
    params[PRS485IDAddress] = 0;
    QTest::newRow("address 0") << withCrc(encodeParameters("WPara", params).left(65)) << 1;
}

void TestSimFrames::impossibleWritesAreRefusedWithResultOne()
{
    QFETCH(QByteArray, request);
    QFETCH(int, result);
    SensorDevice *device = quietDevice(this);
    // A copy taken before the request, to compare with afterwards.
    const SensorState before = device->state();
    const DeviceReply reply = device->handle(request);
    QCOMPARE(reply.bytes.size(), 8);
    QCOMPARE(reply.bytes.left(5), request.left(5));
    QCOMPARE(static_cast<int>(reply.bytes[5]), result);
    QCOMPARE(crc16Modbus(reply.bytes.left(6)),
             static_cast<uint16_t>(static_cast<quint8>(reply.bytes[6])
                                   | static_cast<quint8>(reply.bytes[7]) << 8));
    // Accepted rows may change the device, so only refused ones are held to the old state.
    if (result != 0) {
        QCOMPARE(device->state().cases, before.cases);
        QCOMPARE(device->state().params, before.params);
    }
}

void TestSimFrames::rejectSwitchAnswersEveryWriteWithItsResult()
{
    SensorDevice *device = quietDevice(this);
    // 2 differs from the 1 that failed validation gives, so the reply shows where the refusal came
    // from.
    device->setRejectWrites(2);
    SimCase c;
    c.openDelay = 4;
    const DeviceReply reply = device->handle(withCrc(encodeArea("WArea", 9, c).left(1262)));
    QCOMPARE(reply.bytes.toHex(), withCrc(hex("5741726561 02")).toHex());
    // 0 is the delay before the write; had the frame been stored, it would be 4.
    QCOMPARE(device->state().cases[9].openDelay, 0);
}

FIELDMARK_TEST_MAIN(TestSimFrames)
#include "test_sim_frames.moc"
