#include "support/test_main.h"

#include "protocol/discovery.h"

class TestDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void searchDatagramIsExact();
    void replyMode_data();
    void replyMode();
    void target_data();
    void target();
};

void TestDiscovery::searchDatagramIsExact()
{
    const QByteArray d = ssdpSearchDatagram();
    const QList<QByteArray> lines = d.split('\n');
    QCOMPARE(lines.size(), 6); // five lines, each ended by CR LF, nothing after the last
    QCOMPARE(lines[0], QByteArray("M-SEARCH * HTTP/1.1\r"));
    QCOMPARE(lines[1], QByteArray("HOST: 239.255.255.250:1900\r"));
    QCOMPARE(lines[2], QByteArray("MAN: \"ssdp:discover\"\r"));
    QCOMPARE(lines[3], QByteArray("MX: 1\r"));
    QVERIFY(lines[4].startsWith("ST: urn:"));
    QVERIFY(lines[4].endsWith(":device:QZ-10:1.0\r"));
    QVERIFY(!lines[4].mid(8, lines[4].indexOf(":device") - 8).contains('.'));
    QCOMPARE(lines[5], QByteArray());
}

void TestDiscovery::replyMode_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("mode");
    QTest::newRow("tcp") << QByteArray("HTTP/1.1 200 OK\r\nMODE: TCP\r\n") << "MODE: TCP";
    QTest::newRow("udp at the very end") << QByteArray("xMODE: UDP") << "MODE: UDP";
    QTest::newRow("lower case") << QByteArray("mode: udp\r\n") << "";
    QTest::newRow("no mode") << QByteArray("HTTP/1.1 200 OK\r\n") << "";
    QTest::newRow("cut by the datagram's end") << QByteArray("MODE: TC") << "";
    QTest::newRow("cut by a zero byte") << QByteArray("MODE: T\0P", 9) << "";
    QTest::newRow("other mode") << QByteArray("MODE: SCTP") << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestDiscovery::replyMode()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, mode);
    // A detached copy: anything read past the end would show under a memory checker.
    const QByteArray exact(reply.constData(), reply.size());
    QCOMPARE(ssdpReplyMode(exact), mode);
}

void TestDiscovery::target_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::newRow("loopback") << "127.0.0.1:41900"
                              << "127.0.0.1" << 41900;
    QTest::newRow("no port") << "127.0.0.1"
                             << "255.255.255.255" << 1900;
    QTest::newRow("port zero") << "127.0.0.1:0"
                               << "255.255.255.255" << 1900;
    QTest::newRow("port too large") << "127.0.0.1:70000"
                                    << "255.255.255.255" << 1900;
    QTest::newRow("host name") << "localhost:1900"
                               << "255.255.255.255" << 1900;
}

void TestDiscovery::target()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(int, port);
    const DiscoveryTarget t = parseDiscoveryTarget(text);
    QCOMPARE(t.address.toString(), address);
    QCOMPARE(int(t.port), port);
}

FIELDMARK_TEST_MAIN(TestDiscovery)
#include "test_discovery.moc"
