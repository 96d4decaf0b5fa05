/*
 * Checks the discovery functions on literal input, with no socket opened and no real network card
 * queried: the search datagram, the mode read from a reply, the parsing of an override target, the
 * choice of broadcast addresses and the plan built from these. Apart from the datagram check, each
 * test is a pair: the slot ending in _data fills a table, and Qt Test runs its partner once per
 * row, which fetches the columns by name. Interfaces are made by hand, so the results do not
 * depend on the machine that runs them.
 */
#include "support/test_main.h"

#include "protocol/discovery.h"

// Lets QList<SearchInterface> serve as a test column; Qt derives the list's metatype from that of
// its element.
Q_DECLARE_METATYPE(SearchInterface)

class TestDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void searchDatagramIsExact();
    void replyMode_data();
    void replyMode();
    void target_data();
    void target();
    void broadcastAddresses_data();
    void broadcastAddresses();
    void unreadableOverrideSendsNoSearch_data();
    void unreadableOverrideSendsNoSearch();
};

namespace {

using Flags = QNetworkInterface::InterfaceFlags;
// All three flags are needed for an interface to count; the rows below that lack one expect no
// address from it.
const Flags Usable
    = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast;

// Each pair is an address and its netmask. Entries keep their order, which the expected lists rely
// on.
SearchInterface interface(Flags flags, const QList<QPair<QString, QString>> &entries)
{
    SearchInterface result {flags, {}};
    for (const auto &entry : entries)
        result.entries.append({QHostAddress(entry.first), QHostAddress(entry.second)});
    return result;
}

} // namespace

void TestDiscovery::searchDatagramIsExact()
{
    const QByteArray d = ssdpSearchDatagram();
    // Splitting at LF alone leaves the CR on each piece, so the comparisons below check the line
    // ends as well.
    const QList<QByteArray> lines = d.split('\n');
    QCOMPARE(lines.size(), 6); // five lines, each ended by CR LF, nothing after the last
    QCOMPARE(lines[0], QByteArray("M-SEARCH * HTTP/1.1\r"));
    QCOMPARE(lines[1], QByteArray("HOST: 239.255.255.250:1900\r"));
    QCOMPARE(lines[2], QByteArray("MAN: \"ssdp:discover\"\r"));
    QCOMPARE(lines[3], QByteArray("MX: 1\r"));
    QVERIFY(lines[4].startsWith("ST: urn:"));
    QVERIFY(lines[4].endsWith(":device:QZ-10:1.0\r"));
    // "ST: urn:" is 8 characters long, so this cuts out what stands between it and ":device": for
    // "ST: urn:a-b:device" the index is 11 and 3 characters are taken. The check has to stop there
    // because the version at the end of the line does contain a dot.
    QVERIFY(!lines[4].mid(8, lines[4].indexOf(":device") - 8).contains('.'));
    QCOMPARE(lines[5], QByteArray());
}

void TestDiscovery::replyMode_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("mode");
    QTest::newRow("tcp") << QByteArray("HTTP/1.1 200 OK\r\nMODE: TCP\r\n") << "MODE: TCP";
    // The mode is found in the middle of a line and with no line end after it.
    QTest::newRow("udp at the very end") << QByteArray("xMODE: UDP") << "MODE: UDP";
    QTest::newRow("lower case") << QByteArray("mode: udp\r\n") << "";
    QTest::newRow("no mode") << QByteArray("HTTP/1.1 200 OK\r\n") << "";
    QTest::newRow("cut by the datagram's end") << QByteArray("MODE: TC") << "";
    // The explicit length of 9 keeps the zero byte and the P behind it; without it the array would
    // end at the zero and repeat the case of a cut datagram.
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

// An empty address marks text that must be refused; the port in such a row is not compared.
void TestDiscovery::target_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::newRow("loopback") << "127.0.0.1:41900"
                              << "127.0.0.1" << 41900;
    QTest::newRow("no port") << "127.0.0.1"
                             << "" << 0;
    QTest::newRow("port zero") << "127.0.0.1:0"
                               << "" << 0;
    // Cut to 16 bits, 70000 would become 4464 and look like a valid port, so the range has to be
    // checked before narrowing.
    QTest::newRow("port too large") << "127.0.0.1:70000"
                                    << "" << 0;
    QTest::newRow("host name") << "localhost:1900"
                               << "" << 0;
}

void TestDiscovery::target()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(int, port);
    const std::optional<DiscoveryTarget> t = parseDiscoveryTarget(text);
    QCOMPARE(t.has_value(), !address.isEmpty());
    if (t) {
        QCOMPARE(t->address.toString(), address);
        QCOMPARE(int(t->port), port);
    }
}

void TestDiscovery::broadcastAddresses_data()
{
    QTest::addColumn<QList<SearchInterface>>("interfaces");
    QTest::addColumn<QStringList>("addresses");
    const QString limited = QStringLiteral("255.255.255.255");
    QTest::newRow("no interfaces") << QList<SearchInterface>() << QStringList {limited};
    QTest::newRow("two cards")
        << QList<SearchInterface> {interface(Usable, {{"192.168.1.20", "255.255.255.0"}}),
                                   interface(Usable, {{"10.4.7.9", "255.255.0.0"}})}
        << QStringList {limited, "192.168.1.255", "10.4.255.255"};
    // The host bits are set to ones: under mask octet 252 the 5 becomes 5 | 3 = 7, and under 128
    // the 7 becomes 7 | 127 = 127.
    QTest::newRow("two subnets on one card, IPv6 skipped")
        << QList<SearchInterface> {interface(Usable,
                                             {{"172.16.5.1", "255.255.252.0"},
                                              {"fe80::1", "ffff:ffff:ffff:ffff::"},
                                              {"192.168.0.7", "255.255.255.128"}})}
        << QStringList {limited, "172.16.7.255", "192.168.0.127"};
    // The first two each lack one needed flag; the point-to-point and loopback ones lack
    // CanBroadcast.
    QTest::newRow("down, not running, no broadcast, loopback") << QList<SearchInterface> {
        interface(QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast,
                  {{"192.168.2.1", "255.255.255.0"}}),
        interface(QNetworkInterface::IsUp | QNetworkInterface::CanBroadcast,
                  {{"192.168.3.1", "255.255.255.0"}}),
        interface(QNetworkInterface::IsUp | QNetworkInterface::IsRunning
                      | QNetworkInterface::IsPointToPoint,
                  {{"10.8.0.2", "255.255.255.0"}}),
        interface(QNetworkInterface::IsUp | QNetworkInterface::IsRunning
                      | QNetworkInterface::IsLoopBack,
                  {{"127.0.0.1", "255.0.0.0"}})} << QStringList {limited};
    // A /31 leaves one host bit and a /32 none, and the third mask has ones after zeros, so it
    // describes no subnet.
    QTest::newRow("no broadcast in /31 and /32, mask with holes")
        << QList<SearchInterface> {interface(Usable,
                                             {{"10.0.0.0", "255.255.255.254"},
                                              {"10.0.1.1", "255.255.255.255"},
                                              {"10.0.2.1", "255.0.255.0"}})}
        << QStringList {limited};
    // Both cards give the same address, listed once. A zero mask turns every bit to one, which is
    // the limited broadcast already at the head of the list.
    QTest::newRow("same subnet twice, whole-internet mask")
        << QList<SearchInterface> {interface(Usable, {{"192.168.1.20", "255.255.255.0"}}),
                                   interface(Usable,
                                             {{"192.168.1.21", "255.255.255.0"},
                                              {"10.1.1.1", "0.0.0.0"}})}
        << QStringList {limited, "192.168.1.255"};
    QTest::newRow("unspecified address")
        << QList<SearchInterface> {interface(Usable, {{"0.0.0.0", "255.255.255.0"}})}
        << QStringList {limited};
}

void TestDiscovery::broadcastAddresses()
{
    QFETCH(QList<SearchInterface>, interfaces);
    QFETCH(QStringList, addresses);
    QStringList chosen;
    for (const QHostAddress &address : searchBroadcastAddresses(interfaces))
        chosen.append(address.toString());
    // Compared as a list, so order and duplicates count: the limited broadcast first, then the
    // subnets in interface order.
    QCOMPARE(chosen, addresses);
}

// The "set" column tells an absent override from an empty one; both search every network.
void TestDiscovery::unreadableOverrideSendsNoSearch_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("targets");
    const QStringList everyNetwork {"255.255.255.255:1900", "192.168.1.255:1900"};
    QTest::newRow("not set") << false << QString() << everyNetwork;
    QTest::newRow("empty") << true << QString() << everyNetwork;
    QTest::newRow("loopback") << true << "127.0.0.1:41900" << QStringList {"127.0.0.1:41900"};
    QTest::newRow("host name") << true << "localhost:1900" << QStringList();
    QTest::newRow("no port") << true << "127.0.0.1" << QStringList();
    QTest::newRow("port zero") << true << "127.0.0.1:0" << QStringList();
    QTest::newRow("IPv6") << true << "[::1]:1900" << QStringList();
}

void TestDiscovery::unreadableOverrideSendsNoSearch()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QStringList, targets);
    const QList<SearchInterface> interfaces {
        interface(Usable, {{"192.168.1.20", "255.255.255.0"}})};

    // A usable interface is passed in every row, so an empty target list can only come from the
    // override, not from a lack of networks.
    const DiscoveryPlan plan
        = planDiscovery(set ? std::optional<QString>(value) : std::nullopt, interfaces);

    QStringList chosen;
    for (const DiscoveryTarget &target : plan.targets)
        chosen.append(QStringLiteral("%1:%2").arg(target.address.toString()).arg(target.port));
    QCOMPARE(chosen, targets);
    // A plan has either targets or an error, never both and never neither.
    QCOMPARE(plan.error.isEmpty(), !targets.isEmpty());
    if (targets.isEmpty())
        QVERIFY2(plan.error.contains(QStringLiteral("\"%1\"").arg(value)), qPrintable(plan.error));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here for the test to link.
FIELDMARK_TEST_MAIN(TestDiscovery)
#include "test_discovery.moc"
