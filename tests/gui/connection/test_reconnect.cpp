// A link lost without the user closing it comes back by itself: over TCP cut by the sensor,
// over UDP and over the serial line after the sensor restarted. Coming back reads nothing of
// the project and writes nothing, and another sensor at the same place is not polled.

#include "connection/connection_manager.h"
#include "connection/recent_sensors.h"
#include "dialogs/ethnert_setting.h"
#include "dialogs/settings_dialog.h"
#include "model/records.h"
#include "protocol/serial_comm.h"
#include "sensor_simulator.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QWidget>

namespace {

constexpr quint16 SensorPort = 8080;
// Upper bound for one wait. The waits end as soon as their condition holds, so a passing test
// seldom spends this long.
constexpr int ComeBackMs = 8000;
// The attempt number and a closing bracket follow, as in "reconnecting (1)", so tests compare only
// the start unless the number matters.
const QString LostPrefix = QStringLiteral("Connection lost \u2014 reconnecting (");

struct SensorOptions
{
    // Mode the simulated sensor is set to. The program's side is ScanStore.EthernetMode, which a
    // test has to set to match.
    int etherMode = Link::Tcp;
    bool pty = false;
    // Tells one sensor from another at the same address: a restart with 4711 is the same sensor,
    // one with 815 is a different one.
    int serial = 4711;
};

// The program reaches the sensor on port 8080 only, so each test has its own address.
struct Rig
{
    // Members are built in this order and destroyed in reverse. The prompts are there before the
    // manager and outlive it, params outlives the engine that holds its address, and statusBar
    // goes before the window that is its parent.
    RecordingPrompts prompts;
    QTemporaryDir dir;
    QWidget window;
    QStatusBar statusBar {&window};
    QList<QAction *> all;
    ConnectionActions actions {};
    SensorParams params {};
    SettingsDialog serialDialog;
    EthnertSetting ethernetDialog;
    ConnectionManager manager {&window, &ScanStore, &AreaProject};
    SERIAL_COMM engine {nullptr, &ScanStore, &AreaProject, &params, nullptr};
    // The clock the manager reads, through the lambda set in the constructor. It stands still
    // unless a test moves it.
    qint64 now = 0;

    Rig()
    {
        for (int i = 0; i < 11; ++i) {
            all << new QAction(&window);
            all.last()->setCheckable(true);
        }
        actions = {all[0], all[1], all[2], all[3], all[4], all[5],
                   all[6], all[7], all[8], all[9], all[10]};
        manager.attach(&engine, &serialDialog, &ethernetDialog, actions, &statusBar);
        manager.autoReconnectAction()->setChecked(true);
        // With this clock the reconnect limit passes only when a test advances now, however slow
        // the machine is. The lambda holds this, so a Rig must stay where it was built.
        manager.setReconnectTiming(50, [this] { return now; });
        // Short, so that a silent sensor is noticed well within ComeBackMs.
        engine.setReplyTimeout(150);
        // What the window does with these, as far as the sensor sees it.
        QObject::connect(&manager, &ConnectionManager::liveDataDue, &engine,
                         &SERIAL_COMM::OpenSendReadScanf);
        QObject::connect(manager.serialPort(), &QSerialPort::errorOccurred, &manager,
                         &ConnectionManager::handleSerialError);
        // The globals outlive a Rig. Case 5 is the marker the tests change to see whether the
        // project was read again, so it starts from a default CaseArea.
        AreaProject.Modified = false;
        AreaProject.Cases[5] = CaseArea();
    }

    // A sensor restarted by the same Rig logs to the same path, which lets a test count the lines
    // before a loss and look only at what came after.
    QString logPath() const { return dir.filePath(QStringLiteral("requests.log")); }
    QString linkPath() const { return dir.filePath(QStringLiteral("sensor-line")); }

    // The caller owns the sensor, and sim.reset() is how a test makes it vanish. Calling this
    // again with the same host and serial is a restart. A sensor that cannot start ends the whole
    // run through qFatal(), since no check after it would mean anything.
    std::unique_ptr<fmsim::SensorSimulator> startSensor(const char *host,
                                                        const SensorOptions &options = {})
    {
        fmsim::SimulatorConfig config;
        config.host = QHostAddress(QString::fromLatin1(host));
        config.port = SensorPort;
        config.device.etherMode = options.etherMode;
        config.device.scene.jitter = false;
        config.requestLog = logPath();
        config.pty = options.pty;
        // The serial line is reached through a path in the Rig's own folder, so a restarted sensor
        // can be found under the same name.
        if (options.pty)
            config.ptyLink = linkPath();
        auto sim = std::make_unique<fmsim::SensorSimulator>(config);
        QString error;
        if (!sim->start(&error))
            qFatal("simulated sensor on %s: %s", host, qPrintable(error));
        // The state is fetched, changed and handed back, so only the serial number differs from
        // what the simulator started with.
        fmsim::SensorState state = sim->device()->state();
        state.product.serial = options.serial;
        sim->device()->setState(state);
        return sim;
    }

    // Reads the label found by its object name, which is separate from the status bar's
    // currentMessage(). The tests wait on this text to follow the link.
    QString state() const { return statusBar.findChild<QLabel *>("ConnectionState")->text(); }

    // The tags of the requests the sensor received from the given log line on.
    QStringList requestTags(int fromLine = 0) const
    {
        QFile log(logPath());
        // A log that cannot be opened reads as no requests.
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList tags;
        const QList<QByteArray> lines = log.readAll().split('\n');
        // fromLine counts log lines, and tests pass an earlier requestTags().size() for it. With
        // "a" and "b" logged, split() gives "a", "b" and an empty piece after the last newline;
        // the empty one is skipped, the size is 2, and 2 is the index of the next request.
        for (int i = fromLine; i < lines.size(); ++i) {
            if (!lines[i].isEmpty())
                tags << QString::fromLatin1(lines[i].split(' ').value(2));
        }
        return tags;
    }

    int messageCount() const { return int(prompts.messages.size()); }
};

// Only these may reach the sensor while and after the link comes back: its identity, the
// point-cloud start and stop, and the IO state poll.
bool onlyReads(const QStringList &tags)
{
    // An empty list passes too, so the tests also wait for a scan, which shows that the sensor was
    // really asked for something.
    for (const QString &tag : tags) {
        if (tag != QLatin1String("RPrda") && tag != QLatin1String("RAuto")
            && tag != QLatin1String("WSimu") && tag != QLatin1String("RScan")
            && tag != QLatin1String("RStre"))
            return false;
    }
    return true;
}

} // namespace

// Each test builds its own Rig, opens a link, takes the sensor away or never starts it, and
// follows the state label. Most wait for ReceiveParameters first: the read that follows opening
// has then ended, so the loss falls outside a transfer and must raise no message.
class TestReconnect : public QObject
{
    Q_OBJECT

private slots:
    void tcpCutDuringReadAllComesBackWithoutReadingOrWriting();
    void restartedUdpSensorComesBack();
    void udpSensorFallingSilentDuringWriteAllIsToldWithWhatWasWritten();
    void restartedSerialSensorComesBackOnTheSamePath();
    void differentSensorIsReportedAndNotPolled();
    void givesUpOnceTheLimitHasPassed();
    void disconnectingStopsTrying();
    void connectionNeverAcceptedIsNotReportedAsLost();
    void aSensorAcceptingLaterStillHearsOfATransferCutByDisconnecting();
};

void TestReconnect::tcpCutDuringReadAllComesBackWithoutReadingOrWriting()
{
    Rig rig;
    auto sim = rig.startSensor("127.0.0.231");
    ScanStore.EthernetMode = Link::Tcp;
    QSignalSpy closing(&rig.manager, &ConnectionManager::linkClosing);
    fmsim::FaultSwitches cut;
    // Set before opening, so the cut falls into the read that the manager starts by itself once
    // connected; the test never asks for one.
    cut.disconnectEvery = 10;
    sim->shaper()->setFaults(cut);
    // Checked before the loss so that the check below proves the loss clears it.
    rig.actions.IOSimulation->setChecked(true);
    rig.manager.openEthernet(QStringLiteral("127.0.0.231"));

    QTRY_VERIFY_WITH_TIMEOUT(rig.state().startsWith(LostPrefix), ComeBackMs);
    // Without this the sensor would go on cutting the connection during the attempts to come back.
    sim->shaper()->setFaults({});
    const int loggedBeforeLoss = rig.requestTags().size();
    // The loss is told in a box here because it broke off a transfer. The tests that lose an idle
    // link expect none.
    QCOMPARE(rig.messageCount(), 1);
    QVERIFY(!rig.prompts.messages.first().text.contains(QLatin1String("Complete")));
    QCOMPARE(rig.prompts.messages.first().icon, UserPrompts::Icon::Warning);
    QCOMPARE(closing.size(), 1);
    QVERIFY(!rig.actions.IOSimulation->isChecked());
    QVERIFY(!rig.actions.ReadAllSetting->isEnabled());
    // The link is down, but Disconnect stays available: it is the way to stop the attempts.
    QVERIFY(rig.actions.DisConnection->isEnabled());
    QVERIFY(!rig.manager.linkOpen());
    // Stands for an edit made while the link is away. A read of the project on reconnecting would
    // overwrite it, and the checks at the end expect both the value and the Modified flag
    // unchanged.
    AreaProject.Cases[5].OpenDelay = 9;
    AreaProject.Modified = true;

    // Created after the loss, so scans from before it do not count.
    QSignalSpy scans(&rig.engine, &SERIAL_COMM::ReceiveScanfData);
    QTRY_COMPARE_WITH_TIMEOUT(rig.state(), QString("Connected to 127.0.0.231 over TCP"),
                              ComeBackMs);
    QVERIFY(scans.wait(ComeBackMs));
    // Both fields say the link is back; the left no longer reads as lost.
    QCOMPARE(rig.statusBar.currentMessage(), QString("Connect127.0.0.231:8080"));
    QVERIFY(rig.actions.ReadAllSetting->isEnabled());
    QVERIFY(!rig.actions.IOSimulation->isChecked());
    // The sensor is remembered with the mode it was reached over, at the head of the list.
    QCOMPARE(recentSensors().first().address, QString("127.0.0.231"));
    QCOMPARE(recentSensors().first().mode, Link::Tcp);
    const QStringList after = rig.requestTags(loggedBeforeLoss);
    QVERIFY2(onlyReads(after), qPrintable(after.join(' ')));
    // Coming back asks for the identity, which is how another sensor at the same address would be
    // noticed.
    QVERIFY(after.contains(QLatin1String("RPrda")));
    QCOMPARE(AreaProject.Cases[5].OpenDelay, 9);
    QVERIFY(AreaProject.Modified);
    // Still the one message from the cut; coming back is shown only in the status bar.
    QCOMPARE(rig.messageCount(), 1);
    rig.manager.close();
}

void TestReconnect::restartedUdpSensorComesBack()
{
    Rig rig;
    auto sim = rig.startSensor("127.0.0.232", {Link::Udp, false, 4711});
    ScanStore.EthernetMode = Link::Udp;
    QSignalSpy paramsRead(&rig.engine, &SERIAL_COMM::ReceiveParameters);
    rig.manager.openEthernet(QStringLiteral("127.0.0.232"));
    QVERIFY(paramsRead.wait(ComeBackMs));
    // Changed after the first read has ended, so that read cannot overwrite it; only a second one
    // could.
    AreaProject.Cases[5].OpenDelay = 11;

    // UDP has no connection that could close, so the loss shows only in requests that stay
    // unanswered.
    sim.reset();
    QTRY_VERIFY_WITH_TIMEOUT(rig.state().startsWith(LostPrefix), ComeBackMs);
    const int loggedBeforeLoss = rig.requestTags().size();
    QCOMPARE(rig.messageCount(), 0);
    // The same address and the same serial number make this a restart and not another sensor.
    sim = rig.startSensor("127.0.0.232", {Link::Udp, false, 4711});

    QSignalSpy scans(&rig.engine, &SERIAL_COMM::ReceiveScanfData);
    QTRY_COMPARE_WITH_TIMEOUT(rig.state(), QString("Connected to 127.0.0.232 over UDP"),
                              ComeBackMs);
    QVERIFY(scans.wait(ComeBackMs));
    const QStringList after = rig.requestTags(loggedBeforeLoss);
    QVERIFY2(onlyReads(after), qPrintable(after.join(' ')));
    QCOMPARE(AreaProject.Cases[5].OpenDelay, 11);
    QCOMPARE(rig.messageCount(), 0);
    rig.manager.close();
}

void TestReconnect::udpSensorFallingSilentDuringWriteAllIsToldWithWhatWasWritten()
{
    Rig rig;
    auto sim = rig.startSensor("127.0.0.237", {Link::Udp, false, 4711});
    ScanStore.EthernetMode = Link::Udp;
    QSignalSpy paramsRead(&rig.engine, &SERIAL_COMM::ReceiveParameters);
    QSignalSpy failed(&rig.engine, &SERIAL_COMM::TransferFailed);
    rig.manager.openEthernet(QStringLiteral("127.0.0.237"));
    QVERIFY(paramsRead.wait(ComeBackMs));
    // Watches the simulated device itself, so the count is of writes that arrived and not of
    // requests sent.
    QSignalSpy written(sim->device(), &fmsim::SensorDevice::stateWritten);
    rig.engine.WriteSensorAllDataSlots();
    // Five writes put the cut after the first areas and before the end: the message below must
    // name areas that were written and parts that were not.
    QTRY_VERIFY_WITH_TIMEOUT(written.size() >= 5, ComeBackMs);

    // The sensor goes silent in the middle of the areas.
    sim.reset();
    QTRY_COMPARE_WITH_TIMEOUT(rig.messageCount(), 1, ComeBackMs);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<TransferFailure>().cause,
             TransferFailure::Cause::NoReply);
    const RecordingPrompts::Message &box = rig.prompts.messages.first();
    QCOMPARE(box.icon, UserPrompts::Icon::Warning);
    // Compared only up to "cases 0 to ", because the last case written depends on when the sensor
    // went silent.
    QVERIFY2(box.text.startsWith(QStringLiteral("The connection was lost before the transfer "
                                                "ended; it is not complete.\nWrite all stopped: "
                                                "the areas of cases 0 to ")),
             qPrintable(box.text));
    // The channels and parameters come after the areas, so a cut among the areas leaves both
    // unwritten.
    QVERIFY(box.text.contains(QStringLiteral("the case channels and the parameters were not")));
    QVERIFY(!box.text.contains(QLatin1String("Complete")));
    // The box comes first and the attempts to reconnect still follow it.
    QTRY_VERIFY_WITH_TIMEOUT(rig.state().startsWith(LostPrefix), ComeBackMs);
    rig.manager.close();
}

void TestReconnect::restartedSerialSensorComesBackOnTheSamePath()
{
    Rig rig;
    // The sensor offers its serial line as well; the test opens only that path and leaves the
    // network address unused.
    auto sim = rig.startSensor("127.0.0.233", {Link::Tcp, true, 4711});
    QSignalSpy paramsRead(&rig.engine, &SERIAL_COMM::ReceiveParameters);
    rig.manager.openSerial(rig.linkPath());
    QVERIFY(paramsRead.wait(ComeBackMs));
    AreaProject.Cases[5].OpenDelay = 13;

    // Takes the serial line away with the sensor. The restart below offers a new line under the
    // same path, which the manager has to open afresh.
    sim.reset();
    QTRY_VERIFY_WITH_TIMEOUT(rig.state().startsWith(LostPrefix), ComeBackMs);
    const int loggedBeforeLoss = rig.requestTags().size();
    sim = rig.startSensor("127.0.0.233", {Link::Tcp, true, 4711});

    QSignalSpy scans(&rig.engine, &SERIAL_COMM::ReceiveScanfData);
    // Only the start is compared; what follows " at " is left open.
    QTRY_VERIFY_WITH_TIMEOUT(rig.state().startsWith("Connected to " + rig.linkPath() + " at "),
                             ComeBackMs);
    QVERIFY(scans.wait(ComeBackMs));
    const QStringList after = rig.requestTags(loggedBeforeLoss);
    QVERIFY2(onlyReads(after), qPrintable(after.join(' ')));
    QCOMPARE(AreaProject.Cases[5].OpenDelay, 13);
    QCOMPARE(rig.messageCount(), 0);
    rig.manager.close();
}

void TestReconnect::differentSensorIsReportedAndNotPolled()
{
    Rig rig;
    auto sim = rig.startSensor("127.0.0.234", {Link::Udp, false, 4711});
    ScanStore.EthernetMode = Link::Udp;
    QSignalSpy paramsRead(&rig.engine, &SERIAL_COMM::ReceiveParameters);
    rig.manager.openEthernet(QStringLiteral("127.0.0.234"));
    QVERIFY(paramsRead.wait(ComeBackMs));

    sim.reset();
    QTRY_VERIFY_WITH_TIMEOUT(rig.state().startsWith(LostPrefix), ComeBackMs);
    // Created after the loss, so it counts only polls that the new sensor would cause.
    QSignalSpy live(&rig.manager, &ConnectionManager::liveDataDue);
    sim = rig.startSensor("127.0.0.234", {Link::Udp, false, 815});

    QTRY_COMPARE_WITH_TIMEOUT(rig.messageCount(), 1, ComeBackMs);
    QVERIFY(rig.prompts.messages.first().text.startsWith(
        QLatin1String("A different sensor answered at 127.0.0.234")));
    QCOMPARE(live.size(), 0);
    // Nothing polls: the next thing the sensor hears is what is asked of it now.
    const int logged = rig.requestTags().size();
    rig.engine.requestIdentity();
    QTRY_VERIFY_WITH_TIMEOUT(rig.requestTags(logged).contains(QLatin1String("RPrda")), ComeBackMs);
    // Compared as a whole list: a single poll slipping in would add a tag and fail the test.
    QCOMPARE(rig.requestTags(logged), QStringList {QStringLiteral("RPrda")});
    rig.manager.close();
}

void TestReconnect::givesUpOnceTheLimitHasPassed()
{
    Rig rig;
    auto sim = rig.startSensor("127.0.0.235");
    ScanStore.EthernetMode = Link::Tcp;
    QSignalSpy paramsRead(&rig.engine, &SERIAL_COMM::ReceiveParameters);
    rig.manager.openEthernet(QStringLiteral("127.0.0.235"));
    QVERIFY(paramsRead.wait(ComeBackMs));
    QCOMPARE(rig.state(), QString("Connected to 127.0.0.235 over TCP"));
    sim.reset();
    QTRY_VERIFY_WITH_TIMEOUT(rig.state().startsWith(LostPrefix), ComeBackMs);
    // Waits until the label no longer shows attempt 1, so the limit is tested on a schedule that
    // has already tried again.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.state().startsWith(LostPrefix + "1)"), ComeBackMs);
    QCOMPARE(rig.messageCount(), 0);

    // One past the limit is enough. The clock had not moved since the loss, so the next time the
    // manager looks, the whole limit has gone by.
    rig.now += ReconnectSchedule::LimitMs + 1;
    QTRY_COMPARE_WITH_TIMEOUT(rig.state(), QString("Disconnected"), ComeBackMs);
    // The loss itself raised nothing, so this one message is the giving up.
    QCOMPARE(rig.messageCount(), 1);
    QCOMPARE(rig.prompts.messages.first().icon, UserPrompts::Icon::Warning);
    QVERIFY(rig.actions.Connection->isEnabled());
    QVERIFY(!rig.actions.DisConnection->isEnabled());
    QVERIFY(!rig.manager.linkOpen());
}

void TestReconnect::disconnectingStopsTrying()
{
    Rig rig;
    auto sim = rig.startSensor("127.0.0.236");
    ScanStore.EthernetMode = Link::Tcp;
    QSignalSpy paramsRead(&rig.engine, &SERIAL_COMM::ReceiveParameters);
    rig.manager.openEthernet(QStringLiteral("127.0.0.236"));
    QVERIFY(paramsRead.wait(ComeBackMs));
    QCOMPARE(rig.state(), QString("Connected to 127.0.0.236 over TCP"));
    sim.reset();
    QTRY_VERIFY_WITH_TIMEOUT(rig.state().startsWith(LostPrefix), ComeBackMs);
    rig.manager.close();
    QCOMPARE(rig.state(), QString("Disconnected"));
    // Checked straight after close() with no wait, so an attempt under way has to be dropped at
    // once and not left to finish.
    QCOMPARE(rig.manager.tcpSocket()->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(rig.actions.Connection->isEnabled());
    QVERIFY(!rig.actions.DisConnection->isEnabled());
    // Far past the limit: a schedule still running would give up with its message now.
    rig.now += ReconnectSchedule::LimitMs * 2;
    // Created after close(), so the linkClosing of that call is not counted.
    QSignalSpy closing(&rig.manager, &ConnectionManager::linkClosing);
    rig.manager.openEthernet(QStringLiteral("127.0.0.236"));
    // The new attempt begins as a first one, without the lost text, and with no message or
    // linkClosing left over from the old schedule.
    QTRY_COMPARE_WITH_TIMEOUT(rig.state(), QString("Connecting to 127.0.0.236"), ComeBackMs);
    QCOMPARE(rig.messageCount(), 0);
    QCOMPARE(closing.size(), 0);
    rig.manager.close();
}

void TestReconnect::connectionNeverAcceptedIsNotReportedAsLost()
{
    Rig rig;
    ScanStore.EthernetMode = Link::Tcp;
    // This Rig starts no sensor, so the first connection is never accepted.
    rig.manager.openEthernet(QStringLiteral("127.0.0.237"));

    // The label uses the same text as after a real loss. Only the message box tells the two apart,
    // and it must not say "lost".
    QTRY_VERIFY_WITH_TIMEOUT(rig.state().startsWith(LostPrefix), ComeBackMs);
    QCOMPARE(rig.messageCount(), 1);
    const QString text = rig.prompts.messages.first().text;
    QVERIFY2(text.contains(QLatin1String("127.0.0.237 did not accept the connection")),
             qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("lost")), qPrintable(text));
    rig.manager.close();
}

void TestReconnect::aSensorAcceptingLaterStillHearsOfATransferCutByDisconnecting()
{
    Rig rig;
    ScanStore.EthernetMode = Link::Tcp;
    rig.manager.openEthernet(QStringLiteral("127.0.0.238"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.state().startsWith(LostPrefix), ComeBackMs);
    // The refused first attempt has already given its message, so the one expected after
    // disconnecting is the second.
    QCOMPARE(rig.messageCount(), 1);

    // The sensor was still starting: the next attempt is accepted.
    auto sim = rig.startSensor("127.0.0.238");
    fmsim::FaultSwitches slow;
    // Slows the replies so that the read of all data is still running when close() is called
    // below.
    slow.delayMs = 20;
    sim->shaper()->setFaults(slow);
    QTRY_COMPARE_WITH_TIMEOUT(rig.state(), QString("Connected to 127.0.0.238 over TCP"),
                              ComeBackMs);
    const int logged = rig.requestTags().size();
    rig.engine.ReadSensorAllDataSlots();
    // Three area requests counted from the line noted above prove that this read, and not an
    // earlier one, is in progress.
    QTRY_VERIFY_WITH_TIMEOUT(rig.requestTags(logged).count(QStringLiteral("RArea")) >= 3,
                             ComeBackMs);
    rig.manager.close();

    // Retried, so the message may also come shortly after close() has returned.
    QTRY_COMPARE(rig.messageCount(), 2);
    const QString text = rig.prompts.messages.last().text;
    QVERIFY2(text.startsWith(QLatin1String("The connection was closed before the transfer "
                                           "ended; it is not complete.")),
             qPrintable(text));
}

FIELDMARK_TEST_MAIN(TestReconnect)
#include "test_reconnect.moc"
