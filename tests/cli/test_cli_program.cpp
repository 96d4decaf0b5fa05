// fieldmark-cli run as a program against simulated sensors served from this process, each on
// a loopback address of its own; the sensors' request logs show what was sent.

#include "model/project_file.h"
#include "support/connection_rig.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Read all takes a few seconds even when several run side by side.
constexpr int ProgramTimeoutMs = 30000;

struct Run
{
    int exitCode = -1;
    QStringList out;
    QString err;
};

// Runs the program while this process's event loop keeps the simulated sensors answering.
Run runCli(const QStringList &arguments)
{
    QProcess process;
    process.setProgram(QStringLiteral(FIELDMARK_CLI_PROGRAM));
    process.setArguments(arguments);
    QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    process.start();
    Run run;
    if (!finished.wait(ProgramTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput())
                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// A sensor with the rig's recognisable state that logs every request it receives.
std::unique_ptr<fmsim::SensorSimulator> startLoggedSensor(const char *host, const QString &log,
                                                          const fmsim::FaultSwitches &faults = {})
{
    fmsim::SimulatorConfig config;
    config.host = QHostAddress(QString::fromLatin1(host));
    config.port = rig::SensorPort;
    config.requestLog = log;
    config.faults = faults;
    auto sim = std::make_unique<fmsim::SensorSimulator>(config);
    QString error;
    if (!sim->start(&error))
        qFatal("simulated sensor on %s: %s", host, qPrintable(error));
    fmsim::SensorState state = sim->device()->state();
    state.cases[63].openDelay = 7;
    state.cases[63].steerMin = -33;
    state.params[fmsim::PRS485IDAddress] = 42;
    sim->device()->setState(state);
    return sim;
}

QStringList requestTags(const QString &log)
{
    QFile file(log);
    QStringList tags;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return tags;
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.isEmpty())
            tags.append(line.section(QLatin1Char(' '), 2, 2));
    }
    return tags;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCliProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QProcess::ExitStatus>(); }
    void init() { rig::resetRecords(); }

    void readSavesTheFileTheWindowSavesAfterReadAll();
    void infoPrintsTheProductInformation();
    void rebootSendsTheRestartRequest();
    void aSilentSensorFailsWhileTheOthersSucceed();
    void badUsageExitsWithTwoAndSendsNothing_data();
    void badUsageExitsWithTwoAndSendsNothing();

private:
    QTemporaryDir m_dir;
};

void TestCliProgram::readSavesTheFileTheWindowSavesAfterReadAll()
{
    auto sensor = rig::startSensor("127.0.0.161");
    const QString windowFile = m_dir.filePath(QStringLiteral("window"));
    int deviceType = -1;
    {
        rig::Window w;
        QVERIFY(w.invoke("CreatEthernetPort", QStringLiteral("127.0.0.161")));
        QVERIFY(w.waitForReadAll());
        w.prompts.saveNames.enqueue(windowFile);
        w.action("Save")->trigger();
        QTRY_VERIFY(!QDir(m_dir.path()).entryList({QStringLiteral("window.*")}).isEmpty());
        w.action("DisConnection")->trigger();
    }
    const QString saved
        = m_dir.filePath(QDir(m_dir.path()).entryList({QStringLiteral("window.*")}).constFirst());
    const QByteArray expected = fileBytes(saved);
    deviceType = deviceTypeOfTag(QString::fromLatin1(expected.left(expected.indexOf('\n'))));
    QVERIFY(isDeviceType(deviceType));

    const QString metres = QString::number(deviceTypeInfo(deviceType).rangeMetres);
    const Run run = runCli({"read", "--host", "127.0.0.161", "--type", metres, "-o",
                            m_dir.filePath(QStringLiteral("cli"))});
    QCOMPARE(run.exitCode, 0);
    const QString cliFile
        = m_dir.filePath(QStringLiteral("cli") + deviceTypeInfo(deviceType).fileExtension);
    QCOMPARE(run.out.last(), QStringLiteral("127.0.0.161: ok"));
    QCOMPARE(fileBytes(cliFile), expected);
}

void TestCliProgram::infoPrintsTheProductInformation()
{
    auto sensor = startLoggedSensor("127.0.0.162", m_dir.filePath(QStringLiteral("162.log")));
    const Run run = runCli({"info", "--host", "127.0.0.162", "--udp", "--json"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.size(), 1);
    const QJsonObject object = QJsonDocument::fromJson(run.out.first().toUtf8()).object();
    QCOMPARE(object.value("sensor").toString(), QStringLiteral("127.0.0.162"));
    QCOMPARE(object.value("ok").toBool(), true);
    QCOMPARE(object.value("serial").toInt(), sensor->device()->state().product.serial);
    QCOMPARE(requestTags(m_dir.filePath(QStringLiteral("162.log"))), QStringList("RPrda"));
}

void TestCliProgram::rebootSendsTheRestartRequest()
{
    const QString log = m_dir.filePath(QStringLiteral("163.log"));
    auto sensor = startLoggedSensor("127.0.0.163", log);
    const Run run = runCli({"reboot", "--host", "127.0.0.163"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(requestTags(log), QStringList("RBoot"));
}

void TestCliProgram::aSilentSensorFailsWhileTheOthersSucceed()
{
    fmsim::FaultSwitches silent;
    silent.dropEvery = 1;
    auto first = startLoggedSensor("127.0.0.164", m_dir.filePath(QStringLiteral("164.log")));
    auto mute = startLoggedSensor("127.0.0.165", m_dir.filePath(QStringLiteral("165.log")), silent);
    auto third = startLoggedSensor("127.0.0.166", m_dir.filePath(QStringLiteral("166.log")));
    const QString folder = m_dir.filePath(QStringLiteral("fleet"));
    QVERIFY(QDir().mkpath(folder));

    const Run run = runCli({"read", "--host", "127.0.0.164", "--host", "127.0.0.165", "--host",
                            "127.0.0.166", "--type", "20", "-o", folder, "--reply-timeout", "200"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out.filter(QRegularExpression("^127\\.0\\.0\\.16[456]: ")),
             QStringList({"127.0.0.164: ok",
                          "127.0.0.165: failed: the sensor stopped answering (no reply within "
                          "200 ms after the resends)",
                          "127.0.0.166: ok"}));
    const int serial = first->device()->state().product.serial;
    QVERIFY(
        QFile::exists(QDir(folder).filePath(QStringLiteral("127.0.0.164_%1.QZ20").arg(serial))));
    QVERIFY(
        QFile::exists(QDir(folder).filePath(QStringLiteral("127.0.0.166_%1.QZ20").arg(serial))));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
}

void TestCliProgram::badUsageExitsWithTwoAndSendsNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString host = QStringLiteral("127.0.0.167");
    QTest::newRow("no command") << QStringList();
    QTest::newRow("unknown command") << QStringList({"erase", "--host", host});
    QTest::newRow("unknown option") << QStringList({"info", "--host", host, "--fast"});
    QTest::newRow("no target") << QStringList({"info"});
    QTest::newRow("not an address") << QStringList({"info", "--host", "sensor-1"});
    QTest::newRow("port out of range") << QStringList({"info", "--host", host, "--port", "0"});
    QTest::newRow("serial and host") << QStringList({"info", "--host", host, "--serial", "/dev/x"});
    QTest::newRow("read without type") << QStringList({"read", "--host", host, "-o", "f"});
    QTest::newRow("read with unknown type")
        << QStringList({"read", "--host", host, "--type", "15", "-o", "f"});
    QTest::newRow("read without output") << QStringList({"read", "--host", host, "--type", "20"});
    QTest::newRow("discover with a target") << QStringList({"discover", "--host", host});
    QTest::newRow("zero reply time-out")
        << QStringList({"info", "--host", host, "--reply-timeout", "0"});
}

void TestCliProgram::badUsageExitsWithTwoAndSendsNothing()
{
    QFETCH(QStringList, arguments);
    const QString log = m_dir.filePath(QStringLiteral("167.log"));
    auto sensor = startLoggedSensor("127.0.0.167", log);
    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.startsWith(QStringLiteral("fieldmark-cli: ")));
    QCOMPARE(requestTags(log), QStringList());
}

QTEST_MAIN(TestCliProgram)
#include "test_cli_program.moc"
