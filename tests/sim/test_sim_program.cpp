// The fieldmark-sensor-sim program itself: what it prints, that it answers, that it ends
// cleanly on SIGTERM, and that it refuses addresses off loopback.

#include "sim_frames.h"
#include "sim_test_client.h"
#include "support/test_main.h"

#include <QProcess>
#include <QRegularExpression>

using namespace fmsim;

// Starts the built simulator program as a child process and judges it from outside, by its output,
// its exit code and one request over TCP. The first test reads a line for each way in, takes the
// chosen port from the first of them, connects there and then ends the program. The data-driven
// test passes command lines that must be refused and expects a quick exit with a message on
// standard error only.
class TestSimProgram : public QObject
{
    Q_OBJECT

private slots:
    void printsOneLinePerTransportAndAnswers();
    void refusesAddressesOffLoopback_data();
    void refusesAddressesOffLoopback();
};

void TestSimProgram::printsOneLinePerTransportAndAnswers()
{
    QProcess sim;
    sim.start(QStringLiteral(FIELDMARK_SIM_PROGRAM),
              {"--host", "127.0.0.24", "--port", "0", "--ssdp", "127.0.0.24:0", "--mode", "udp",
               "--pty", "--scan-rate", "10", "--points-per-degree", "2"});
    QVERIFY(sim.waitForStarted(5000));
    QStringList lines;
    // Also stops waiting when the program ends early. The result is dropped because the line count
    // checked next fails in that case.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            while (sim.canReadLine())
                lines << QString::fromLatin1(sim.readLine()).trimmed();
            return lines.size() >= 4 || sim.state() == QProcess::NotRunning;
        },
        5000));
    QCOMPARE(lines.size(), 4);
    const QRegularExpression tcp(QStringLiteral("^tcp 127\\.0\\.0\\.24:(\\d+)$"));
    const QRegularExpressionMatch m = tcp.match(lines[0]);
    QVERIFY2(m.hasMatch(), qPrintable(lines[0]));
    const quint16 port = static_cast<quint16>(m.captured(1).toUInt());
    // UDP has to share the port number that was picked for TCP.
    QCOMPARE(lines[1], QStringLiteral("udp 127.0.0.24:%1").arg(port));
    QVERIFY2(QRegularExpression(QStringLiteral("^pty /dev/pts/\\d+$")).match(lines[2]).hasMatch(),
             qPrintable(lines[2]));
    QVERIFY2(QRegularExpression(QStringLiteral("^ssdp 127\\.0\\.0\\.24:\\d+$"))
                 .match(lines[3])
                 .hasMatch(),
             qPrintable(lines[3]));

    SimTestClient client;
    QVERIFY(client.connectTcp(QHostAddress(QStringLiteral("127.0.0.24")), port));
    const QByteArray reply = client.exchange(makeRequest("RPara"), 67);
    QCOMPARE(reply.size(), 67);
    QCOMPARE(static_cast<int>(reply[38]), 1); // the Ethernet mode chosen with --mode udp

    // On Unix this sends SIGTERM, so a normal exit with code 0 means the program handles the
    // signal.
    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
    // mid(4) cuts off "pty " and leaves the device path, which must vanish with the program.
    QVERIFY(!QFile::exists(lines[2].mid(4)));
}

void TestSimProgram::refusesAddressesOffLoopback_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("host") << QStringList {"--host", "10.0.0.5", "--port", "0"};
    QTest::newRow("discovery") << QStringList {"--host", "127.0.0.24", "--port",
                                               "0",      "--ssdp",     "192.168.1.20:1900"};
    QTest::newRow("bad number") << QStringList {"--port", "0", "--scan-rate", "fast"};
    // Six sectors of 60 degrees counted from 45 end at 105, 165, 225, 285, 345 and 45, so 315 is
    // skipped. Four sectors would end at 135, 225, 315 and 45.
    QTest::newRow("sectors that never end at 315") << QStringList {"--port", "0", "--sectors", "6"};
}

void TestSimProgram::refusesAddressesOffLoopback()
{
    QFETCH(QStringList, arguments);
    QProcess sim;
    sim.start(QStringLiteral(FIELDMARK_SIM_PROGRAM), arguments);
    // A program that accepted the arguments would keep running and fail here after five seconds.
    QVERIFY(sim.waitForFinished(5000));
    QVERIFY(sim.exitCode() != 0);
    // Lines on standard output announce what is being served, so a refused start must print none.
    QVERIFY(sim.readAllStandardOutput().isEmpty());
    QVERIFY(sim.readAllStandardError().startsWith("fieldmark-sensor-sim: "));
}

FIELDMARK_TEST_MAIN(TestSimProgram)
#include "test_sim_program.moc"
