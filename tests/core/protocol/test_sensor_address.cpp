/*
 * Checks two judgements about a sensor address: whether typed text is a usable IPv4 address, and
 * whether an address lies in the subnet of a network interface that is up. The first gives one
 * problem value per text, and the values other than None must have a text to show. The second
 * works on a made-up list of interfaces, so the result does not depend on the machine's own
 * network cards.
 */
#include "support/test_main.h"

#include "protocol/sensor_address.h"

class TestSensorAddress : public QObject
{
    Q_OBJECT

private slots:
    void typedText_data();
    void typedText();
    void everyProblemIsExplained();
    void localSubnet_data();
    void localSubnet();
};

// Lets QTest keep the enum in a data column and QFETCH read it back; it has to stand at global
// scope.
Q_DECLARE_METATYPE(SensorAddressProblem)

void TestSensorAddress::typedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SensorAddressProblem>("problem");
    using P = SensorAddressProblem;
    QTest::newRow("plain") << "192.168.1.10" << P::None;
    QTest::newRow("loopback") << "127.0.0.5" << P::None;
    QTest::newRow("highest unicast part") << "10.255.255.254" << P::None;
    QTest::newRow("empty") << "" << P::Empty;
    QTest::newRow("unspecified") << "0.0.0.0" << P::Unspecified;
    QTest::newRow("limited broadcast") << "255.255.255.255" << P::Broadcast;
    QTest::newRow("multicast low") << "224.0.0.1" << P::Multicast;
    QTest::newRow("multicast high") << "239.255.255.250" << P::Multicast;
    QTest::newRow("letters") << "sensor.local" << P::NotIpv4;
    QTest::newRow("hexadecimal") << "0x7f.0.0.1" << P::NotIpv4;
    QTest::newRow("blank inside") << "192.168. 1.10" << P::NotIpv4;
    QTest::newRow("blank after") << "192.168.1.10 " << P::NotIpv4;
    QTest::newRow("three parts") << "192.168.1" << P::NotIpv4;
    QTest::newRow("five parts") << "192.168.1.10.1" << P::NotIpv4;
    QTest::newRow("empty part") << "192.168..10" << P::NotIpv4;
    QTest::newRow("trailing dot") << "192.168.1.10." << P::NotIpv4;
    QTest::newRow("part above 255") << "192.168.1.256" << P::NotIpv4;
    QTest::newRow("leading zero") << "192.168.01.10" << P::NotIpv4;
    QTest::newRow("sign") << "192.168.+1.10" << P::NotIpv4;
    QTest::newRow("one number") << "3232235786" << P::NotIpv4;
    QTest::newRow("with port") << "192.168.1.10:8080" << P::NotIpv4;
    QTest::newRow("IPv6") << "::1" << P::NotIpv4;
    // These are digits in Unicode, so a check by QChar::isDigit() would let them through; only
    // ASCII 0 to 9 count.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٩٢.168.1.10") << P::NotIpv4;
}

void TestSensorAddress::typedText()
{
    QFETCH(QString, text);
    QFETCH(SensorAddressProblem, problem);
    QCOMPARE(sensorAddressProblem(text), problem);
}

void TestSensorAddress::everyProblemIsExplained()
{
    QVERIFY(sensorAddressProblemText(SensorAddressProblem::None).isEmpty());
    // The list is written out by hand, so a new enumerator is covered only once it is added here.
    for (const SensorAddressProblem problem :
         {SensorAddressProblem::Empty, SensorAddressProblem::NotIpv4,
          SensorAddressProblem::Unspecified, SensorAddressProblem::Broadcast,
          SensorAddressProblem::Multicast})
        QVERIFY(!sensorAddressProblemText(problem).isEmpty());
}

void TestSensorAddress::localSubnet_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("local");
    QTest::newRow("same /24") << "192.168.1.77" << true;
    QTest::newRow("next /24") << "192.168.2.77" << false;
    QTest::newRow("inside the /16") << "10.4.200.1" << true;
    QTest::newRow("loopback") << "127.0.0.9" << true;
    QTest::newRow("subnet of a card that is down") << "172.20.0.5" << false;
}

void TestSensorAddress::localSubnet()
{
    QFETCH(QString, address);
    QFETCH(bool, local);
    const QNetworkInterface::InterfaceFlags up
        = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    const QList<SearchInterface> interfaces {
        {up | QNetworkInterface::IsLoopBack,
         {{QHostAddress("127.0.0.1"), QHostAddress("255.0.0.0")}}},
        {up | QNetworkInterface::CanBroadcast,
         {{QHostAddress("192.168.1.20"), QHostAddress("255.255.255.0")},
          {QHostAddress("fe80::1"), QHostAddress("ffff:ffff:ffff:ffff::")}}},
        {up, {{QHostAddress("10.4.7.9"), QHostAddress("255.255.0.0")}}},
        {QNetworkInterface::IsRunning, {{QHostAddress("172.20.0.1"), QHostAddress("255.255.0.0")}}},
    };
    QCOMPARE(inLocalSubnet(QHostAddress(address), interfaces), local);
}

FIELDMARK_TEST_MAIN(TestSensorAddress)
#include "test_sensor_address.moc"
