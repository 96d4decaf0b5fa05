/*
 * Drives the TCP, UDP and serial links, the first two over real loopback sockets with a server or
 * socket in the test playing the sensor. Signal spies count what a link reports, and the waits run
 * the event loop so that both ends make progress in one thread. The TCP tests cover bytes both
 * ways, loss, refusal, closing and reopening; the UDP test covers the order of datagrams, and the
 * serial one a device that does not exist.
 */
#include "support/test_main.h"

#include "protocol/sensor_link.h"

#include <QSignalSpy>
#include <QTcpServer>

namespace {

// Linux accepts the whole 127 block without setup; elsewhere this address may have to be added to
// the loopback interface first.
const QHostAddress Sensor(QStringLiteral("127.0.0.42"));

// A TCP link to a listening sensor, with the link's reports counted.
struct TcpRig
{
    QTcpServer server;
    TcpLink link;
    // The spies take the address of link, so they must be declared after it: members are built in
    // this order and destroyed in reverse.
    QSignalSpy connected {&link, &SensorLink::connected};
    QSignalSpy lost {&link, &SensorLink::lost};

    // The link is connected and the sensor holds the other end.
    QTcpSocket *connect()
    {
        // No port is given, so the system picks a free one, and only after listen() can
        // serverPort() be passed to the link.
        if (!server.listen(Sensor))
            return nullptr;
        link.open(Sensor, server.serverPort());
        if (!connected.wait()
            || !QTest::qWaitFor([this] { return server.hasPendingConnections(); }))
            return nullptr;
        return server.nextPendingConnection();
    }
};

} // namespace

class TestSensorLink : public QObject
{
    Q_OBJECT

private slots:
    void tcpConnectsCarriesBytesAndReportsTheSensorLeaving();
    void tcpReportsARefusedConnectionAsLost();
    void closingReportsNoLoss();
    void tcpReopensToTheSensorItWasOpenedTo();
    void udpHandsOverDatagramsInOrder();
    void serialReportsAMissingDevice();
};

void TestSensorLink::tcpConnectsCarriesBytesAndReportsTheSensorLeaving()
{
    TcpRig rig;
    TcpLink &link = rig.link;
    QCOMPARE(link.transport(), SensorLink::Transport::Tcp);
    QSignalSpy ready(&link, &SensorLink::readyRead);
    QTcpSocket *peer = rig.connect();
    QVERIFY(peer);
    QVERIFY(link.isOpen());

    link.write("RInfo", 5);
    QTRY_COMPARE(peer->bytesAvailable(), qint64(5));
    QCOMPARE(peer->readAll(), QByteArray("RInfo"));
    peer->write("ab");
    peer->flush();
    QVERIFY(ready.wait());
    // readyRead may announce the first byte alone; waiting for both keeps takeReceived() from
    // returning just "a".
    QTRY_COMPARE(link.device().bytesAvailable(), qint64(2));
    QCOMPARE(link.takeReceived(), QByteArray("ab"));

    peer->close();
    QVERIFY(rig.lost.wait());
}

void TestSensorLink::tcpReportsARefusedConnectionAsLost()
{
    QTcpServer server;
    QVERIFY(server.listen(Sensor));
    const quint16 port = server.serverPort();
    // The port was open a moment ago and now has no listener, so the connection attempt meets a
    // refusal.
    server.close();
    TcpLink link;
    QSignalSpy connected(&link, &SensorLink::connected);
    QSignalSpy lost(&link, &SensorLink::lost);
    link.open(Sensor, port);
    QVERIFY(lost.wait());
    QCOMPARE(connected.count(), 0);
}

void TestSensorLink::closingReportsNoLoss()
{
    TcpRig rig;
    QVERIFY(rig.connect());
    rig.link.close();
    QVERIFY(!rig.link.isOpen());
    // Gives a loss report queued by close() its chance to arrive before the count is read.
    QCoreApplication::processEvents();
    QCOMPARE(rig.lost.count(), 0);
}

void TestSensorLink::tcpReopensToTheSensorItWasOpenedTo()
{
    TcpRig rig;
    QTcpSocket *peer = rig.connect();
    QVERIFY(peer);
    peer->close();
    QVERIFY(rig.lost.wait());

    QVERIFY(rig.link.reopen());
    QTRY_COMPARE(rig.connected.count(), 2);
    QTRY_VERIFY(rig.server.hasPendingConnections());
    QCOMPARE(rig.link.socket().peerPort(), rig.server.serverPort());
}

void TestSensorLink::udpHandsOverDatagramsInOrder()
{
    QUdpSocket sensor;
    QVERIFY(sensor.bind(Sensor, 0));
    UdpLink link;
    QCOMPARE(link.transport(), SensorLink::Transport::Udp);
    QSignalSpy connected(&link, &SensorLink::connected);
    QVERIFY(link.socket().bind(Sensor, 0));
    link.open(sensor.localAddress(), sensor.localPort());
    QVERIFY(link.isOpen());
    QCOMPARE(connected.count(), 1);

    link.write("RScan", 5);
    QTRY_VERIFY(sensor.hasPendingDatagrams());
    QByteArray request(int(sensor.pendingDatagramSize()), '\0');
    QHostAddress from;
    quint16 fromPort = 0;
    sensor.readDatagram(request.data(), request.size(), &from, &fromPort);
    QCOMPARE(request, QByteArray("RScan"));

    sensor.writeDatagram("first", from, fromPort);
    sensor.writeDatagram("second", from, fromPort);
    QByteArray received;
    // QTRY_VERIFY evaluates its expression repeatedly, so each pass appends only what arrived
    // since the last one; the joined text shows the order.
    QTRY_VERIFY((received += link.takeReceived()) == "firstsecond");
    link.close();
    QVERIFY(!link.isOpen());
}

void TestSensorLink::serialReportsAMissingDevice()
{
    SerialLink link;
    QCOMPARE(link.transport(), SensorLink::Transport::Serial);
    QSignalSpy connected(&link, &SensorLink::connected);
    link.port().setPortName(QStringLiteral("/dev/fieldmark-no-such-line"));
    QVERIFY(!link.open());
    QVERIFY(!link.isOpen());
    QCOMPARE(connected.count(), 0);
    QCOMPARE(link.port().error(), QSerialPort::DeviceNotFoundError);
}

FIELDMARK_TEST_MAIN(TestSensorLink)
#include "test_sensor_link.moc"
