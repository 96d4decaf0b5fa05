// The simulated sensor in-process over each of its ways in: TCP, UDP, the pseudo-terminal
// and discovery; its state across a restart of the program and across a restart request;
// and the point-cloud stream.

#include "protocol/crc16.h"
#include "sensor_simulator.h"
#include "sim_frames.h"
#include "sim_test_client.h"
#include "support/test_main.h"

#include <QSerialPort>
#include <QTemporaryDir>

using namespace fmsim;

namespace {

// Runs whole simulators inside the test process and talks to them over TCP, UDP, a serial port on
// the pseudo-terminal, and discovery datagrams. configFor() gives the common settings, a test
// changes what it needs, and start() must succeed before ports or paths are asked for. Requests
// are built with makeRequest() or an encoder, and replies are checked byte by byte or against the
// device's state. Tests about restarts run one simulator after another on the same state file or
// link path, so the first has to be destroyed before the next starts.
const QHostAddress sensorAddress(QStringLiteral("127.0.0.20"));

// Recomputes the CRC over all but the last two bytes and compares it with those two, low byte
// first: a frame ending in 55 ed carries 0xed55. Frames of two bytes or fewer count as not
// matching, which also keeps the indexes in range.
bool crcMatches(const QByteArray &frame)
{
    const int n = frame.size();
    return n > 2
        && crc16Modbus(frame.constData(), n - 2)
        == (static_cast<quint8>(frame[n - 2]) | static_cast<quint8>(frame[n - 1]) << 8);
}

SimulatorConfig configFor(const QHostAddress &host)
{
    SimulatorConfig config;
    config.host = host;
    config.port = 0;
    // Long enough for a test to see the sensor while it is away, short enough to wait for its
    // return.
    config.rebootMs = 300;
    // Without jitter the measured distances are exact, which the checks on single samples depend
    // on.
    config.device.scene.jitter = false;
    return config;
}

} // namespace

class TestSimTransports : public QObject
{
    Q_OBJECT

private slots:
    void parametersRoundTripOverTcpAndUdp_data();
    void parametersRoundTripOverTcpAndUdp();
    void parametersRoundTripOverThePseudoTerminal();
    void discoveryRepliesNameTheModeAndComeFromTheSensor();
    void settingsSurviveARestartOfTheSimulator();
    void restartRequestAnswersThenDropsTheConnectionBriefly();
    void pointCloudStreamsUntilStopped();
    void scansHave540Samples();
    void requestLogHasOneLinePerRequest();
    void ptyLinkFollowsARestartedSensor();
};

void TestSimTransports::parametersRoundTripOverTcpAndUdp_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::newRow("tcp") << true;
    QTest::newRow("udp") << false;
}

void TestSimTransports::parametersRoundTripOverTcpAndUdp()
{
    QFETCH(bool, tcp);
    SensorSimulator sim(configFor(sensorAddress));
    QString error;
    QVERIFY2(sim.start(&error), qPrintable(error));

    SimTestClient client;
    if (tcp)
        QVERIFY(client.connectTcp(sensorAddress, sim.port()));
    else
        QVERIFY(
            client.bindUdp(QHostAddress(QStringLiteral("127.0.0.1")), sensorAddress, sim.port()));
    std::array<int, SimParamCount> params = sim.device()->state().params;
    params[PScanfMotorSpeed] = 2000;
    // The low word holds the last two parts of the address: 1 * 256 + 77 is 014d, for
    // 192.168.1.77.
    params[PSensorIPAddressLow] = 1 * 256 + 77;
    QByteArray write = encodeParameters("WPara", params);
    // The two CRC bytes are taken off and computed again over the 65 bytes that remain.
    write.chop(2);
    appendCrc16(write);
    QCOMPARE(client.exchange(write, 8).toHex(), QByteArray::fromHex("5750617261 00 5b87").toHex());

    const QByteArray reply = client.exchange(QByteArray::fromHex("5250617261385a"), 67);
    QCOMPARE(reply.size(), 67);
    QCOMPARE(reply.left(5), QByteArray("RPara"));
    QVERIFY(crcMatches(reply));
    // The motor speed is the twelfth word after the tag, at 5 + 11 * 2 = 27, and 2000 is 07d0.
    QCOMPARE(reply.mid(27, 2).toHex(), QByteArray("07d0"));
    // This byte was not set separately; it follows the last part of the address written above.
    QCOMPARE(static_cast<int>(reply[40]), 77);
    QCOMPARE(reply.mid(47, 4).toHex(), QByteArray("c0a8014d"));
}

void TestSimTransports::parametersRoundTripOverThePseudoTerminal()
{
    SimulatorConfig config = configFor(sensorAddress);
    // With both network ways off, the terminal must be the only line served.
    config.tcp = config.udp = false;
    config.pty = true;
    SensorSimulator sim(config);
    QString error;
    QVERIFY2(sim.start(&error), qPrintable(error));
    QCOMPARE(sim.servedLines(), QStringList {QStringLiteral("pty ") + sim.ptyPath()});

    // The program's way in: a serial port opened on the printed path.
    QSerialPort port(sim.ptyPath());
    port.setBaudRate(QSerialPort::Baud115200);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    port.write(makeRequest("RPara"));
    QByteArray reply;
    // Connecting after the write loses nothing, since the signal comes from the event loop, which
    // first runs in the wait below.
    connect(&port, &QSerialPort::readyRead, this, [&] { reply.append(port.readAll()); });
    QVERIFY(QTest::qWaitFor([&] { return reply.size() >= 67; }, 3000));
    port.close();
    QCOMPARE(reply, encodeParameters("RPara", sim.device()->state().params));
}

void TestSimTransports::discoveryRepliesNameTheModeAndComeFromTheSensor()
{
    SimulatorConfig config = configFor(QHostAddress(QStringLiteral("127.0.0.21")));
    config.ssdp = true;
    config.ssdpHost = QHostAddress(QStringLiteral("127.0.0.21"));
    config.ssdpPort = 0;
    // The value 1 must appear in the discovery reply as MODE: UDP.
    config.device.etherMode = 1;
    SensorSimulator sim(config);
    QString error;
    QVERIFY2(sim.start(&error), qPrintable(error));
    QCOMPARE(sim.servedLines().last(), QStringLiteral("ssdp 127.0.0.21:%1").arg(sim.ssdpPort()));

    QUdpSocket searcher;
    QVERIFY(searcher.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    // A notice is not a search and must stay unanswered. It is sent first, so that a reply to it
    // would be the first to arrive and fail the checks below.
    searcher.writeDatagram("NOTIFY * HTTP/1.1\r\n", config.ssdpHost, sim.ssdpPort());
    searcher.writeDatagram("M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\n", config.ssdpHost,
                           sim.ssdpPort());
    QVERIFY(QTest::qWaitFor([&] { return searcher.hasPendingDatagrams(); }, 3000));
    const QNetworkDatagram reply = searcher.receiveDatagram();
    // The reply's sender address has to be the sensor's own, not just any loopback address.
    QCOMPARE(reply.senderAddress(), config.host);
    QVERIFY(reply.data().startsWith("HTTP/1.1 200 OK\r\n"));
    QVERIFY(reply.data().contains("\r\nMODE: UDP\r\n"));
    QVERIFY(reply.data().contains(
        QStringLiteral("LOCATION: http://127.0.0.21:%1/").arg(sim.port()).toLatin1()));
    // The simulator takes datagrams in order: once a later search is answered, an answer to
    // the notice would already be waiting.
    QUdpSocket witness;
    QVERIFY(witness.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    witness.writeDatagram("M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\n", config.ssdpHost,
                          sim.ssdpPort());
    QVERIFY(QTest::qWaitFor([&] { return witness.hasPendingDatagrams(); }, 3000));
    QVERIFY2(!searcher.hasPendingDatagrams(), "only the search is answered");
}

void TestSimTransports::settingsSurviveARestartOfTheSimulator()
{
    QTemporaryDir dir;
    SimulatorConfig config = configFor(QHostAddress(QStringLiteral("127.0.0.22")));
    // The file outlives each simulator, so it is the only thing that carries settings from the
    // first to the second.
    config.device.stateFile = dir.filePath(QStringLiteral("flash.json"));

    SimCase written;
    written.openDelay = 5;
    written.detectionSize = 3;
    written.outputs[0] = SimOutput {0, 3, 0, 0, 0, 0, 0, 0, {{1000, 0}, {0, 2000}, {-500, 10}}};
    written.outputs[1] = SimOutput {3, 1, 0, 0, 0, 900, 900, 900, {}};
    QByteArray area = encodeArea("WArea", 7, written);
    // Writes end in a CRC computed here over the frame without the encoder's last two bytes.
    area.chop(2);
    appendCrc16(area);
    std::array<SimCase, SimCaseCount> channels;
    channels[7].steerMin = -45;
    channels[7].optionMode = 3;
    QByteArray cases = encodeCaseChannels("WCase", channels);
    cases.chop(2);
    appendCrc16(cases);

    {
        // The inner block destroys the first simulator and its client before the second one reads
        // the file.
        SensorSimulator first(config);
        QString error;
        QVERIFY2(first.start(&error), qPrintable(error));
        SimTestClient client;
        QVERIFY(client.connectTcp(config.host, first.port()));
        QCOMPARE(static_cast<int>(client.exchange(area, 8).at(5)), 0);
        // This write covers all 64 cases and comes after the area write. Reading case 7 back later
        // therefore also shows that the channels did not wipe out its area.
        QCOMPARE(static_cast<int>(client.exchange(cases, 8).at(5)), 0);
    }
    SensorSimulator second(config);
    QString error;
    QVERIFY2(second.start(&error), qPrintable(error));
    SimTestClient client;
    QVERIFY(client.connectTcp(config.host, second.port()));
    const QByteArray back = client.exchange(makeRequest("RArea", QByteArray(1, 7)), 1264);
    // Only the 1257 bytes from the case number to the end of the table are compared. The tags
    // differ, WArea against RArea, and the CRC differs with them.
    QCOMPARE(back.mid(5, 1257).toHex(), area.mid(5, 1257).toHex());
    QCOMPARE(second.device()->state().cases[7].steerMin, -45);
    QCOMPARE(second.device()->state().cases[7].optionMode, 3);

    // A damaged file is refused rather than silently replaced.
    QFile file(config.device.stateFile);
    // Opening for writing only empties the file, so the broken text is all it holds.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    SensorSimulator third(config);
    // Port 0 keeps this simulator from clashing with the second, which is still running, so the
    // failure comes from the file; the message must name it.
    QVERIFY(!third.start(&error));
    QVERIFY(error.contains(config.device.stateFile));
}

void TestSimTransports::restartRequestAnswersThenDropsTheConnectionBriefly()
{
    SensorSimulator sim(configFor(QHostAddress(QStringLiteral("127.0.0.23"))));
    QString error;
    QVERIFY2(sim.start(&error), qPrintable(error));
    SimTestClient client;
    QVERIFY(client.connectTcp(QHostAddress(QStringLiteral("127.0.0.23")), sim.port()));
    // The spy is set up before the request so that the signal cannot slip by.
    QSignalSpy back(&sim, &SensorSimulator::rebooted);
    QCOMPARE(client.exchange(makeRequest("RBoot"), 8), encodeBootReply());
    QVERIFY(QTest::qWaitFor([&] { return !client.tcpConnected(); }, 3000));
    // Checked before waiting, because wait() needs a signal that is still to come; one that had
    // already been emitted would make it time out.
    QVERIFY(sim.rebooting());
    QVERIFY(back.wait(3000));
    SimTestClient again;
    // The first client's connection is gone for good, so a new one is opened, with the port asked
    // for again.
    QVERIFY(again.connectTcp(QHostAddress(QStringLiteral("127.0.0.23")), sim.port()));
    QCOMPARE(again.exchange(makeRequest("RPara"), 67).size(), 67);
}

void TestSimTransports::pointCloudStreamsUntilStopped()
{
    SimulatorConfig config = configFor(sensorAddress);
    SensorSimulator sim(config);
    QString error;
    QVERIFY2(sim.start(&error), qPrintable(error));
    SimTestClient client;
    QVERIFY(client.connectTcp(sensorAddress, sim.port()));
    client.send(makeRequest("RAuto", QByteArray(1, 1)));
    // Four packets of 90 degrees at 4 samples per degree, the third ending at 315.
    const QByteArray stream = client.await(4 * 1452);
    QVERIFY(stream.size() >= 4 * 1452);
    const int starts[] = {45, 135, 225, 315};
    for (int k = 0; k < 4; ++k) {
        // A packet is 1452 bytes: a 12-byte header and 360 samples of 4 bytes, with 90 degrees at
        // 4 samples each giving the 360.
        const QByteArray header = stream.mid(k * 1452, 12);
        QCOMPARE(header.left(5), QByteArray("Cloud"));
        const int s = static_cast<quint8>(header[6]) << 8 | static_cast<quint8>(header[7]);
        const int e = static_cast<quint8>(header[8]) << 8 | static_cast<quint8>(header[9]);
        const int n = static_cast<quint8>(header[10]) << 8 | static_cast<quint8>(header[11]);
        QCOMPARE(s, starts[k]);
        // The end angle wraps at a full turn: 315 + 90 = 405 is sent as 45.
        QCOMPARE(e, (starts[k] + 90) % 360);
        QCOMPARE(n, 360);
    }
    // Sample 180 of the first packet looks along the x axis, at the right wall 4500 mm away.
    const QByteArray first = stream.left(1452);
    // Samples are little-endian, unlike the header. Sample 180 lies at 45 + 180 / 4 = 90 degrees,
    // and the distance is the first of its two words.
    const int d
        = static_cast<quint8>(first[12 + 4 * 180]) | static_cast<quint8>(first[13 + 4 * 180]) << 8;
    QCOMPARE(d, 4500);

    // Packets already on their way arrive before the reply to a request sent after the stop.
    client.send(makeRequest("RAuto", QByteArray(1, 0)));
    client.send(makeRequest("RPara"));
    // Looks for the tag anywhere in the data, as an unknown number of cloud packets may come
    // before it.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const int at = client.received.indexOf("RPara");
            return at >= 0 && client.received.size() - at >= 67;
        },
        3000));
    // Exactly 67 bytes from the tag on means that no packet came after the reply.
    QCOMPARE(client.received.size() - client.received.indexOf("RPara"), 67);
    client.received.clear();
    // A packet sent after the stop would come before this reply.
    QCOMPARE(client.exchange(makeRequest("RPara"), 67).left(5), QByteArray("RPara"));
}

void TestSimTransports::scansHave540Samples()
{
    SensorSimulator sim(configFor(sensorAddress));
    QString error;
    QVERIFY2(sim.start(&error), qPrintable(error));
    SimTestClient client;
    QVERIFY(client.connectTcp(sensorAddress, sim.port()));
    const QByteArray scan = client.exchange(makeRequest("RScan"), 1085);
    QCOMPARE(scan.size(), 1085);
    QCOMPARE(scan.left(5), QByteArray("RScan"));
    // The first sample looks along -44.5 degrees and meets the wall 1500 mm behind.
    const int first = static_cast<quint8>(scan[5]) << 8 | static_cast<quint8>(scan[6]);
    // The wall is 1500 mm away at right angles, so the slanted beam measures 1500 / sin(44.5) =
    // 2140.08, cut to 2140.
    QCOMPARE(first, static_cast<int>(1500 / std::sin(qDegreesToRadians(44.5))));
    // Intensities come in a frame of the same shape: 5 tag bytes, 540 words and no CRC.
    const QByteArray intensities = client.exchange(makeRequest("RStre"), 1085);
    QCOMPARE(intensities.size(), 1085);
    QCOMPARE(intensities.left(5), QByteArray("RStre"));
}

void TestSimTransports::requestLogHasOneLinePerRequest()
{
    QTemporaryDir dir;
    SimulatorConfig config = configFor(sensorAddress);
    config.requestLog = dir.filePath(QStringLiteral("requests.log"));
    SensorSimulator sim(config);
    QString error;
    QVERIFY2(sim.start(&error), qPrintable(error));
    SimTestClient tcp;
    QVERIFY(tcp.connectTcp(sensorAddress, sim.port()));
    QCOMPARE(tcp.exchange(makeRequest("RPara"), 67).size(), 67);
    SimTestClient udp;
    QVERIFY(udp.bindUdp(QHostAddress(QStringLiteral("127.0.0.1")), sensorAddress, sim.port()));
    QCOMPARE(udp.exchange(makeRequest("RPrda"), 19).size(), 19);

    // The simulator is still running here, so each line must reach the file by the time its
    // request has been answered.
    QFile log(config.requestLog);
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    // Without trimmed() the final line break would give an extra empty entry and a count of 3.
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    const QList<QByteArray> first = lines[0].split(' ');
    QCOMPARE(first.size(), 4);
    QVERIFY(QDateTime::fromString(QString::fromLatin1(first[0]), Qt::ISODateWithMs).isValid());
    // After the time come the transport, the tag and the request's length, 7 for 5 tag bytes and 2
    // CRC bytes.
    QCOMPARE(first.mid(1), (QList<QByteArray> {"tcp", "RPara", "7"}));
    QCOMPARE(lines[1].split(' ').mid(1), (QList<QByteArray> {"udp", "RPrda", "7"}));
}

void TestSimTransports::ptyLinkFollowsARestartedSensor()
{
    QTemporaryDir dir;
    SimulatorConfig config = configFor(sensorAddress);
    config.tcp = config.udp = false;
    config.pty = true;
    config.ptyLink = dir.filePath(QStringLiteral("sensor-line"));
    // Kept outside the block because the path is needed again after the first simulator is gone.
    QString firstPath;
    {
        SensorSimulator first(config);
        QString error;
        QVERIFY2(first.start(&error), qPrintable(error));
        firstPath = first.ptyPath();
        QCOMPARE(QFileInfo(config.ptyLink).symLinkTarget(), firstPath);
    }
    // An orderly end removes the link, so the stale one has to be made by hand below.
    QVERIFY(!QFileInfo::exists(config.ptyLink));

    // Another run finds a stale link of a run that was killed, and takes the path over.
    QVERIFY(QFile::link(firstPath, config.ptyLink));
    SensorSimulator second(config);
    QString error;
    QVERIFY2(second.start(&error), qPrintable(error));
    // Compared with the second simulator's own path, since a link that merely exists could still
    // be the stale one.
    QCOMPARE(QFileInfo(config.ptyLink).symLinkTarget(), second.ptyPath());
    // Opened through the link, as a host that knows only the fixed path would do; the reply shows
    // that a live sensor is behind it.
    QSerialPort port(config.ptyLink);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    port.write(makeRequest("RPara"));
    QByteArray reply;
    connect(&port, &QSerialPort::readyRead, this, [&] { reply.append(port.readAll()); });
    QVERIFY(QTest::qWaitFor([&] { return reply.size() >= 67; }, 3000));
}

FIELDMARK_TEST_MAIN(TestSimTransports)
#include "test_sim_transports.moc"
