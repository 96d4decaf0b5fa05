// The protocol engine in a program that links the core library and the simulated sensor only:
// no widgets library is linked, so any widget the engine used would not even link.

#include "model/records.h"
#include "protocol/engine_reporter.h"
#include "protocol/sensor_link.h"
#include "protocol/serial_comm.h"
#include "sensor_simulator.h"

#include <QLocale>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

constexpr char SensorAddress[] = "127.0.0.71";
constexpr quint16 SensorPort = 8080;
// Read all takes about 66 scheduler ticks; leave room for a slow machine.
constexpr int ReadAllTimeoutMs = 8000;

// The -1 defaults lie outside the expected range, so a range that was never set fails the
// comparison with 0 and CaseCount.
struct Report
{
    QStringList messages; // "title: text"
    int minimum = -1;
    int maximum = -1;
    QList<int> values;
};

// Writes into a Report owned by the test, because the engine takes the recorder itself by
// unique_ptr and the test keeps no handle to it. The Report must outlive the recorder.
class ReportRecorder : public EngineReporter
{
public:
    explicit ReportRecorder(Report &into)
        : report(into)
    {
    }

    void message(Kind, const QString &title, const QString &text) override
    {
        // Title and text share one entry, so a single list comparison checks the wording and that
        // nothing else was reported. The kind is not recorded.
        report.messages.append(title + QStringLiteral(": ") + text);
    }
    void setProgressRange(int minimum, int maximum) override
    {
        report.minimum = minimum;
        report.maximum = maximum;
    }
    void showProgress() override { }
    void closeProgress() override { }
    void setProgressTitle(const QString &) override { }
    void setProgressValue(int value) override { report.values.append(value); }

private:
    Report &report;
};

} // namespace

class TestEngineWithoutWidgets : public QObject
{
    Q_OBJECT

private slots:
    void readAllOverTcpFillsTheRecords();
};

void TestEngineWithoutWidgets::readAllOverTcpFillsTheRecords()
{
    fmsim::SimulatorConfig config;
    config.host = QHostAddress(QString::fromLatin1(SensorAddress));
    config.port = SensorPort;
    config.udp = false;
    fmsim::SensorSimulator sensor(config);
    QString error;
    QVERIFY2(sensor.start(&error), qPrintable(error));
    // This is a copy: the edits reach the simulated sensor only through setState, which has to
    // come before the read.
    fmsim::SensorState state = sensor.device()->state();
    state.cases[63].openDelay = 9;
    // A negative angle shows that the sign survives the trip through the protocol.
    state.cases[63].steerMin = -33;
    state.params[fmsim::PRS485IDAddress] = 42;
    sensor.device()->setState(state);

    SCAN_STORE store;
    store.ConnectType = Link::Ethernet;
    store.EthernetMode = Link::Tcp;
    AREA_PROJECT project;
    SensorParams params;
    TcpLink tcp;
    tcp.socket().connectToHost(config.host, SensorPort);
    // Blocks without running the event loop. The system completes the TCP handshake for a
    // listening socket, so the simulator in this thread need not have run yet.
    QVERIFY(tcp.socket().waitForConnected(ReadAllTimeoutMs));
    // Declared before comm, like the link and the records passed by pointer, so that all of them
    // are destroyed after it.
    Report report;
    SERIAL_COMM comm(&tcp, &store, &project, &params, std::make_unique<ReportRecorder>(report));
    comm.setTickInterval(2);
    // The spy has to exist before the request, as it records only signals emitted after its
    // construction. Its wait() runs the event loop in which engine and simulator exchange their
    // data.
    QSignalSpy parameters(&comm, &SERIAL_COMM::ReceiveParameters);

    comm.ReadSensorAllDataSlots();
    QVERIFY(parameters.wait(ReadAllTimeoutMs));

    QCOMPARE(project.Cases[63].OpenDelay, 9);
    QCOMPARE(project.Cases[63].SteerMinDgree, -33);
    QCOMPARE(params.RS485IDAddress, 42);
    QCOMPARE(report.messages, QStringList("Parameters: Parameters Read OK"));
    QCOMPARE(report.minimum, 0);
    QCOMPARE(report.maximum, CaseCount);
    // One progress value per case, the last equal to the maximum; the order of those between is
    // not checked.
    QCOMPARE(report.values.size(), CaseCount);
    QCOMPARE(report.values.last(), CaseCount);
}

int main(int argc, char *argv[])
{
    // The sockets, timers and the spy's wait need an application object for their event loop; the
    // core one supplies it without a GUI.
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    TestEngineWithoutWidgets test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_engine_without_widgets.moc"
