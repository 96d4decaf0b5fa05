// What connecting and a live link must not do to the technician's work or to the link itself:
// replace unsaved work unasked, keep a dead serial port open under its message, or switch the
// Ethernet mode of an open link on a late search reply.

#include "dialogs/ethnert_setting.h"
#include "support/connection_rig.h"
#include "support/test_main.h"

#include <QLabel>
#include <QTableWidget>
#include <algorithm>
#include <functional>

using rig::Window;

namespace {

// Runs the test's check at the moment a message is shown, as the user would see the window.
class InspectingPrompts : public RecordingPrompts
{
public:
    int message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                const QStringList &buttons, int defaultButton) override
    {
        if (whileShown)
            whileShown();
        return RecordingPrompts::message(parent, icon, title, text, buttons, defaultButton);
    }

    std::function<void()> whileShown;
};

bool reportSerialError(MainWindow &window, QSerialPort::SerialPortError error)
{
    return QMetaObject::invokeMethod(&window, "handleError",
                                     Q_ARG(QSerialPort::SerialPortError, error));
}

} // namespace

class TestConnectionGuards : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectingWithUnsavedChangesAsksFirst_data();
    void connectingWithUnsavedChangesAsksFirst();
    void lostSerialDeviceIsClosedBeforeItsSingleMessage();
    void lateSearchReplyKeepsTheModeOfAnOpenLink();
    void lostLinkSwitchesSimulationOffAndComesBack();
    void closedLinkLeavesNoScanForTheNextLinkToShow_data();
    void closedLinkLeavesNoScanForTheNextLinkToShow();
    void readAllAsksFirstAndUndoReturnsToWhatWasRead_data();
    void readAllAsksFirstAndUndoReturnsToWhatWasRead();
};

void TestConnectionGuards::init()
{
    rig::resetRecords();
}

void TestConnectionGuards::cleanup()
{
    AreaProject.Modified = false;
}

void TestConnectionGuards::connectingWithUnsavedChangesAsksFirst_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("connects");
    QTest::addColumn<bool>("reads");
    QTest::newRow("read the sensor") << "127.0.0.101" << 0 << true << true;
    QTest::newRow("connect without reading") << "127.0.0.102" << 1 << true << false;
    QTest::newRow("cancel") << "127.0.0.103" << 2 << false << false;
    QTest::newRow("dismissed") << "127.0.0.104" << -1 << false << false;
}

void TestConnectionGuards::connectingWithUnsavedChangesAsksFirst()
{
    QFETCH(QString, address);
    QFETCH(int, answer);
    QFETCH(bool, connects);
    QFETCH(bool, reads);
    auto sensor = rig::startSensor(qPrintable(address));
    Window w;
    w.action("English")->trigger();
    AreaProject.Cases[63].OpenDelay = 3;
    AreaProject.Modified = true;
    w.prompts.answers.enqueue(answer);

    QVERIFY(w.invoke("CreatEthernetPort", address));

    QCOMPARE(w.prompts.messages.size(), 1);
    const RecordingPrompts::Message question = w.prompts.messages.first();
    QCOMPARE(question.icon, UserPrompts::Icon::Warning);
    QCOMPARE(question.title, QString("Warning"));
    QCOMPARE(question.text,
             QString("The project has changes that are not saved.\nConnecting reads the "
                     "sensor's settings and replaces them."));
    QCOMPARE(question.buttons,
             QStringList({"Read the sensor's settings", "Connect without reading", "Cancel"}));

    QCOMPARE(w.action("DisConnection")->isEnabled(), connects);
    QCOMPARE(w.action("Connection")->isEnabled(), !connects);
    if (!connects) {
        // Nothing changed: not even the connection type.
        QCOMPARE(ScanStore.ConnectType, 0);
        QVERIFY(w.status().isEmpty());
        QCOMPARE(w.prompts.messages.size(), 1);
        QCOMPARE(AreaProject.Cases[63].OpenDelay, 3);
        return;
    }
    if (reads) {
        QVERIFY(w.waitForReadAll());
        QCOMPARE(AreaProject.Cases[63].OpenDelay, 7);
        return;
    }
    // The engine sends one request at a time in order: had read all been asked for, its
    // confirmation would come before the product information.
    w.action("SensorInformation")->trigger();
    QVERIFY(w.waitForReadAll());
    QCOMPARE(w.count(RecordingPrompts::Icon::About), 1);
    QVERIFY(!w.prompts.messages.last().text.contains("Parameter"));
    QCOMPARE(AreaProject.Cases[63].OpenDelay, 3);
    QVERIFY(AreaProject.Modified);
}

void TestConnectionGuards::lostSerialDeviceIsClosedBeforeItsSingleMessage()
{
    auto sensor = rig::startSensor("127.0.0.105", rig::withSerialLine());
    Window w;
    // Without reconnecting, the loss closes the link before its one message.
    w.action("ReconnectAutomatically")->setChecked(false);
    QVERIFY(w.invoke("CreatOpenSerialPort", sensor->ptyPath()));
    QVERIFY(w.waitForReadAll());

    InspectingPrompts prompts;
    bool closedWhileShown = false;
    bool repeated = false;
    prompts.whileShown = [&] {
        closedWhileShown = w.action("Connection")->isEnabled() && w.status() == "Disconnected";
        // The device reports its loss again while the box is open.
        if (!repeated) {
            repeated = true;
            QVERIFY(reportSerialError(w.window, QSerialPort::ResourceError));
        }
    };
    sensor.reset();
    QTRY_VERIFY(!prompts.messages.isEmpty());

    QVERIFY(closedWhileShown);
    QVERIFY(repeated);
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().title, QString("Critical Error"));
    QVERIFY(!prompts.messages.first().text.isEmpty());
    w.action("ReconnectAutomatically")->setChecked(true);
}

void TestConnectionGuards::lateSearchReplyKeepsTheModeOfAnOpenLink()
{
    auto sensor = rig::startSensor("127.0.0.106");
    Window w;
    QVERIFY(w.invoke("CreatEthernetPort", QStringLiteral("127.0.0.106")));
    QVERIFY(w.waitForReadAll());
    auto *dialog = w.dialog<EthnertSetting>("EthnertSetting");

    emit dialog->OpenEthernetMode(QStringLiteral("MODE: UDP"));
    QCOMPARE(ScanStore.EthernetMode, 0);
    // Still talking over TCP.
    w.action("ReadAllSetting")->trigger();
    QVERIFY(w.waitForReadAll(2));

    w.action("DisConnection")->trigger();
    emit dialog->OpenEthernetMode(QStringLiteral("MODE: UDP"));
    QCOMPARE(ScanStore.EthernetMode, 1);
}

void TestConnectionGuards::lostLinkSwitchesSimulationOffAndComesBack()
{
    auto sensor = rig::startSensor("127.0.0.107");
    Window w;
    w.action("English")->trigger();
    QVERIFY(w.invoke("CreatEthernetPort", QStringLiteral("127.0.0.107")));
    QVERIFY(w.waitForReadAll());
    auto *state = w.child<QLabel>("ConnectionState");
    QTRY_COMPARE(state->text(), QString("Connected to 127.0.0.107 over TCP"));
    w.action("IOSimulation")->trigger();
    AreaProject.SimInputEnable = true;
    AreaProject.SimOutputEnable = true;

    fmsim::FaultSwitches cut;
    cut.disconnectEvery = 1;
    sensor->shaper()->setFaults(cut);
    QTRY_VERIFY(state->text().startsWith(QLatin1String("Connection lost")));
    // The left field no longer names the link as if it were up.
    QCOMPARE(w.status(), QString("Connection to 127.0.0.107 lost"));
    sensor->shaper()->setFaults({});
    // As on "DisConnection": nothing is forced on the sensor when it answers again.
    QVERIFY(!AreaProject.SimInputEnable);
    QVERIFY(!AreaProject.SimOutputEnable);
    QVERIFY(!w.action("IOSimulation")->isChecked());
    QVERIFY(w.action("DisConnection")->isEnabled());

    QTRY_COMPARE_WITH_TIMEOUT(state->text(), QString("Connected to 127.0.0.107 over TCP"),
                              rig::ReadAllTimeoutMs);
    QVERIFY(!AreaProject.SimInputEnable);
    QCOMPARE(w.prompts.messages.size(), 1); // read all's confirmation, nothing since
    w.action("DisConnection")->trigger();
    QCOMPARE(state->text(), QString("Disconnected"));
}

void TestConnectionGuards::closedLinkLeavesNoScanForTheNextLinkToShow_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("serial");
    QTest::newRow("tcp") << "127.0.0.108" << false;
    QTest::newRow("serial") << "127.0.0.109" << true;
}

void TestConnectionGuards::closedLinkLeavesNoScanForTheNextLinkToShow()
{
    QFETCH(QString, host);
    QFETCH(bool, serial);
    rig::SimOptions options;
    options.pty = serial;
    auto sensor = rig::startSensor(qPrintable(host), options);
    Window w;
    if (serial)
        QVERIFY(w.invoke("CreatOpenSerialPort", sensor->ptyPath()));
    else
        QVERIFY(w.invoke("CreatEthernetPort", host));
    QVERIFY(w.waitForReadAll());
    const auto nothing = [](const QVector<uint16_t> &values) {
        return std::all_of(values.cbegin(), values.cend(), [](uint16_t v) { return v == 0; });
    };
    if (serial)
        QTRY_VERIFY(!nothing(ScanStore.Distance) && !nothing(ScanStore.Intensity));
    else
        QTRY_VERIFY(ScanStore.PointCount > 0);

    // The next link shows the field view's live items at once, long before its first scan.
    w.action("DisConnection")->trigger();
    QCOMPARE(ScanStore.PointCount, 0);
    QVERIFY(nothing(ScanStore.Distance));
    QVERIFY(nothing(ScanStore.Intensity));
}

void TestConnectionGuards::readAllAsksFirstAndUndoReturnsToWhatWasRead_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reads");
    QTest::newRow("read and replace") << "127.0.0.108" << 0 << true;
    QTest::newRow("cancel") << "127.0.0.109" << 1 << false;
}

void TestConnectionGuards::readAllAsksFirstAndUndoReturnsToWhatWasRead()
{
    QFETCH(QString, address);
    QFETCH(int, answer);
    QFETCH(bool, reads);
    auto sensor = rig::startSensor(qPrintable(address));
    Window w;
    w.action("English")->trigger();
    QVERIFY(w.invoke("CreatEthernetPort", address));
    QVERIFY(w.waitForReadAll());
    // What was read is recorded for undo without counting as a change.
    QVERIFY(!AreaProject.Modified);
    QCOMPARE(w.prompts.messages.size(), 1);

    AreaProject.Cases[63].OpenDelay = 3;
    AreaProject.Modified = true;
    w.prompts.answers.enqueue(answer);
    w.action("ReadAllSetting")->trigger();
    QCOMPARE(w.prompts.messages.size(), 2);
    const RecordingPrompts::Message question = w.prompts.messages.last();
    QCOMPARE(question.icon, UserPrompts::Icon::Warning);
    QCOMPARE(question.text,
             QString("The project has changes that are not saved.\nReading all "
                     "settings from the sensor replaces them."));
    QCOMPARE(question.buttons, QStringList({"Read and Replace", "Cancel"}));
    // One request at a time, in order: a read all asked for would end before this box.
    w.action("SensorInformation")->trigger();
    QVERIFY(QTest::qWaitFor([&] { return w.count(RecordingPrompts::Icon::About) >= 2; },
                            rig::ReadAllTimeoutMs));
    QCOMPARE(AreaProject.Cases[63].OpenDelay, reads ? 7 : 3);
    // The changes that were there are still not in a file.
    QVERIFY(AreaProject.Modified);
    if (!reads) {
        AreaProject.Modified = false;
        return;
    }

    // An edit after the read, then undo: back to what was read.
    w.window.activateWindow();
    auto *table = w.child<QTableWidget>("AreaTableWidget");
    table->scrollToBottom();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(63, 0)).center());
    QCOMPARE(AreaProject.CurrentCase, 63);
    auto *openDelay = w.child<QComboBox>("Area_OpenDelay");
    openDelay->setCurrentIndex(9);
    emit openDelay->activated(9);
    QCOMPARE(AreaProject.Cases[63].OpenDelay, 9);
    w.action("Undo")->trigger();
    QCOMPARE(AreaProject.Cases[63].OpenDelay, 7);
    QCOMPARE(AreaProject.Cases[63].SteerMinDgree, -33);
    w.action("DisConnection")->trigger();
    AreaProject.Modified = false;
}

FIELDMARK_TEST_MAIN(TestConnectionGuards)
#include "test_connection_guards.moc"
