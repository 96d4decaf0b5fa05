// Connecting the program window to the simulated sensor over TCP, UDP and the pseudo-terminal:
// the way in through the dialogs, read all landing in the records and the dock, disconnecting
// and connecting again, and addresses that must reach no one.

#include "dialogs/create.h"
#include "dialogs/ethnert_setting.h"
#include "dialogs/settings_dialog.h"
#include "panels/port_pictures.h"
#include "scene/item_types.h"
#include "support/connection_rig.h"
#include "support/test_main.h"

#include <QDir>
#include <QDockWidget>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <termios.h>

using rig::Window;

namespace {

// The line settings the program gave the pseudo-terminal. The simulator holds the terminal
// open in this same process, so any descriptor of it shows them.
bool lineSettings(const QString &path, termios *tio)
{
    // The entries of /proc/self/fd are links to what each descriptor has open. Without
    // QDir::System the listing would leave out the ones that lead to device files, and so the
    // terminal.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // Each entry is named by its descriptor number, which is why toInt gives the value
        // tcgetattr needs. The first descriptor that leads to the path decides the result, even
        // when tcgetattr fails on it.
        if (QFile::symLinkTarget(fds.filePath(fd)) == path)
            return ::tcgetattr(fd.toInt(), tio) == 0;
    }
    // With no matching descriptor tio keeps what the caller put in it, so the result has to be
    // checked before the flags are read.
    return false;
}

// The expected values are those of the simulated sensor as the rig starts it; openDelay is a
// parameter for sensors set up differently. A failed check returns from this helper only, so the
// calling test goes on although it is already marked as failed.
void verifyReadAllLanded(Window &w, int openDelay = 7)
{
    QVERIFY(w.waitForReadAll());
    QCOMPARE(AreaProject.Cases[63].OpenDelay, openDelay);
    QCOMPARE(AreaProject.Cases[63].SteerMinDgree, -33);
    QCOMPARE(w.child<QSpinBox>("Para_RS485IDAddress")->value(), 42);
    QVERIFY(w.prompts.progress->values.contains(64));
    QCOMPARE(w.count(RecordingPrompts::Icon::Warning), 0);
    // What arrived is shown at once, not only after another case is picked.
    const QList<QPoint> &arc = AreaProject.Cases[0].Out1Coord;
    // The size checks here and on the table come first because they return on failure: arc[1]
    // would otherwise read past the list, and item(1, 2) would be null for a missing row.
    QCOMPARE(arc.size(), 2);
    auto *table = w.child<QTableWidget>("CoordTableWidgetOut1");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 2)->text(), QString::number(arc[1].y()));
}

// While connected, everything that chooses, opens or configures a connection is locked, and
// everything that needs a sensor is open. The action's name is passed as the message, since a
// failure inside the loop would not otherwise tell which action it was.
void verifyConnectedActions(Window &w)
{
    for (const char *name : {"SerialConnection", "EthernetConnection", "Connection",
                             "SerialSetting", "EthnernetSetting"})
        QVERIFY2(!w.action(name)->isEnabled(), name);
    for (const char *name : {"DisConnection", "ReadAllSetting", "WriteAllSetting", "SoftReboot",
                             "SensorInformation", "IOSimulation"})
        QVERIFY2(w.action(name)->isEnabled(), name);
}

} // namespace

class TestTransports : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void connectionTypeFromTheStartUpDialog_data();
    void connectionTypeFromTheStartUpDialog();
    void ethernetConnectionThroughTheDialogReadsAll_data();
    void ethernetConnectionThroughTheDialogReadsAll();
    void serialConnectionUsesTheSerialDialogSettings();
    void disconnectResetsIndicatorsAndActions();
    void reconnectAfterDisconnect_data();
    void reconnectAfterDisconnect();
    void unusableAddressReachesNoOne_data();
    void unusableAddressReachesNoOne();
    void serialPortThatDoesNotOpen();
};

void TestTransports::init()
{
    // Qt Test calls init before every test function and again before each data row. AreaProject
    // and ScanStore are not part of the window, so without this step values from one row would be
    // there in the next.
    rig::resetRecords();
}

void TestTransports::connectionTypeFromTheStartUpDialog_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("connectType");
    QTest::newRow("serial") << 0 << 0;
    QTest::newRow("ethernet") << 1 << 1;
    // The test picks Ethernet before it sends the index, so an index that is neither 0 nor 1 has
    // to leave the type at 1.
    QTest::newRow("other index changes nothing") << 2 << 1;
}

void TestTransports::connectionTypeFromTheStartUpDialog()
{
    QFETCH(int, index);
    QFETCH(int, connectType);
    Window w;
    // This gives all rows the same known start. Index 0 must then switch back to serial, while
    // index 2 must leave Ethernet as it is; starting from serial, row 2 would expect the wrong
    // type.
    w.action("EthernetConnection")->trigger();
    // The signal is sent directly in place of working the dialog. Nothing waits afterwards, so the
    // window has to have handled it by the time emit returns.
    emit w.window.startUpDialog()->CreateInterface(index);

    const bool ethernet = connectType == 1;
    QCOMPARE(ScanStore.ConnectType, connectType);
    QCOMPARE(w.action("EthernetConnection")->isChecked(), ethernet);
    QCOMPARE(w.action("SerialConnection")->isChecked(), !ethernet);
    QCOMPARE(w.action("EthnernetSetting")->isEnabled(), ethernet);
    QCOMPARE(w.action("SerialSetting")->isEnabled(), !ethernet);
    // Both lists are checked for both types, so a widget that is simply always enabled fails in
    // one of the rows.
    for (const char *name :
         {"Para_ControlMode", "Para_RS232BaudRate", "Para_RS485IDAddress", "Para_RS485StopBit"})
        QVERIFY2(w.child<QWidget>(name)->isEnabled() == !ethernet, name);
    for (const char *name : {"SensorEtherMode", "SensorScanFerq", "SensorScanAngle",
                             "Para_SensorIPAddress1", "Para_SensorIPAddress4"})
        QVERIFY2(w.child<QWidget>(name)->isEnabled() == ethernet, name);
}

void TestTransports::ethernetConnectionThroughTheDialogReadsAll_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("status");
    // The two rows cover both transports and both languages at once. The window starts in Chinese,
    // so only the English row triggers a language action.
    QTest::newRow("tcp, English") << "127.0.0.50" << 0 << true << "Connect127.0.0.50:8080";
    QTest::newRow("udp, Chinese") << "127.0.0.51" << 1 << false
                                  << QString::fromUtf8("连接到127.0.0.51:8080");
}

void TestTransports::ethernetConnectionThroughTheDialogReadsAll()
{
    QFETCH(QString, host);
    QFETCH(int, mode);
    QFETCH(bool, english);
    QFETCH(QString, status);
    // The sensor announces its mode; the program starts out in the other one.
    ScanStore.EthernetMode = 1 - mode;
    // The sensor has to be running before the dialog searches for it. Being declared before the
    // window, it is also destroyed after it, so the window never loses its peer while it is being
    // torn down.
    auto sensor = rig::startSensor(qPrintable(host), rig::searchable(mode));
    Window w;
    if (english)
        w.action("English")->trigger();

    w.action("EthernetConnection")->trigger();
    w.action("EthnernetSetting")->trigger();
    auto *dialog = w.dialog<EthnertSetting>("EthnertSetting");
    QVERIFY(dialog->isVisible());
    auto *addresses = dialog->findChild<QComboBox *>("Eth_ComboBox");
    // Replies to the search come in through the event loop, so the entry has to be waited for. It
    // is then picked by its text, which holds whatever else the list contains and in whatever
    // order.
    QTRY_VERIFY(addresses->findText(host) >= 0);
    addresses->setCurrentIndex(addresses->findText(host));
    // The reply's mode goes with its entry and applies when that entry is connected.
    QCOMPARE(ScanStore.EthernetMode, 1 - mode);

    // For the TCP row the mode goes 1 at the start, still 1 after the entry is picked, and 0 after
    // this click. The checks below do not wait, so the click itself must apply the mode, close the
    // dialog and connect.
    QTest::mouseClick(dialog->findChild<QPushButton *>("Enter"), Qt::LeftButton);
    QCOMPARE(ScanStore.EthernetMode, mode);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(w.status(), status);
    verifyConnectedActions(w);
    QVERIFY(w.action("EthernetConnection")->isChecked());
    verifyReadAllLanded(w);
}

void TestTransports::serialConnectionUsesTheSerialDialogSettings()
{
    auto sensor = rig::startSensor("127.0.0.52", rig::withSerialLine());
    const QString path = sensor->ptyPath();
    Window w;

    // The framing waits for the next taking of the settings, which the baud rate choice does.
    auto *serialDialog = w.dialog<SettingsDialog>("SettingsDialog");
    // The indexes 1, 2, 1 and 1 chosen here come back as Even, 2, RTS/CTS and 115200 in the status
    // text. The baud rate has to stay last, or the other three choices would not be taken over.
    serialDialog->findChild<QComboBox *>("parityBox")->setCurrentIndex(1);
    serialDialog->findChild<QComboBox *>("stopBitsBox")->setCurrentIndex(2);
    serialDialog->findChild<QComboBox *>("flowControlBox")->setCurrentIndex(1);
    serialDialog->findChild<QComboBox *>("baudRateBox")->setCurrentIndex(1);

    // The start-up dialog names the port; the line settings are the serial dialog's.
    Create *startUp = w.window.startUpDialog();
    startUp->findChild<QTabWidget *>("ConnecttabWidget")->setCurrentIndex(0);
    auto *ports = startUp->findChild<QComboBox *>("comboBox_Serial");
    // The list is emptied first because a combo box makes the first item added to an empty list
    // the current one. The terminal's path is then what the connect button finds selected.
    ports->clear();
    ports->addItem(path);
    QTest::mouseClick(startUp->findChild<QPushButton *>("Button_Connect"), Qt::LeftButton);

    QCOMPARE(w.status(), QString::fromUtf8("连接到 %1 : 115200, 8, Even, 2, RTS/CTS").arg(path));
    verifyConnectedActions(w);
    QVERIFY(w.action("SerialConnection")->isChecked());
    QCOMPARE(ScanStore.ConnectType, 0);

    termios tio {};
    // This has to run while the connection is open, as the settings are read from the live
    // terminal and not from the program's own records.
    QVERIFY(lineSettings(path, &tio));
    QCOMPARE(cfgetospeed(&tio), speed_t(B115200));
    QCOMPARE(cfgetispeed(&tio), speed_t(B115200));
    // A pseudo-terminal keeps eight bits and no parity whatever it is told; the rest stays.
    QVERIFY(tio.c_cflag & CSTOPB);
    // CSTOPB is set for two stop bits and CRTSCTS for hardware flow control, matching the choices
    // 2 and RTS/CTS made in the serial dialog.
    QVERIFY(tio.c_cflag & CRTSCTS);

    verifyReadAllLanded(w);
}

void TestTransports::disconnectResetsIndicatorsAndActions()
{
    auto sensor = rig::startSensor("127.0.0.53");
    Window w;
    // The sensor reports simulated inputs as its own, so the indicators light up end to end.
    AreaProject.SimInputEnable = true;
    // 5 is binary 101, so inputs 1 and 3 are on. The display must then show 5 and the first
    // input's picture must be the lit one.
    AreaProject.SimInputBits = 5;
    w.action("EthernetConnection")->trigger();
    QVERIFY(w.invoke("CreatEthernetPort", QStringLiteral("127.0.0.53")));
    // The action is enabled only while connected, so the connection has to be made before it is
    // triggered.
    w.action("IOSimulation")->trigger();
    QVERIFY(w.child<QDockWidget>("IOSimulationDock")->isVisible());
    auto *number = w.child<QLCDNumber>("InputlcdNum");
    // The number changes only after the bits have gone to the sensor and come back in a reply,
    // hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(number->intValue(), 5, rig::ReadAllTimeoutMs);
    QCOMPARE(w.child<QLabel>("InputPort1")->property(PictureNameProperty).toString(),
             inputPicture(1, true));
    // The pointers are collected before disconnecting and used again afterwards. Disconnecting
    // must therefore hide these items and not delete them.
    QList<QGraphicsItem *> liveItems;
    for (QGraphicsItem *item : w.child<QGraphicsView>("graphicsView")->scene()->items()) {
        if (item->type() == FieldItemType::LiveScan)
            liveItems.append(item);
    }
    QCOMPARE(liveItems.size(), 2);
    QVERIFY(liveItems[0]->isVisible() && liveItems[1]->isVisible());

    // No event loop runs between this and the checks below, so everything they look at has to be
    // reset within the trigger.
    w.action("DisConnection")->trigger();

    QVERIFY(!liveItems[0]->isVisible() && !liveItems[1]->isVisible());

    QCOMPARE(w.status(), QString("Disconnected"));
    QCOMPARE(number->intValue(), 0);
    const char *inputs[]
        = {"InputPort1", "InputPort2", "InputPort3", "InputPort4", "InputPort5", "InputPort6"};
    // The ports count from 1 and the array from 0, hence i + 1. Input 1 was lit before, so its
    // picture shows a real change.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(w.child<QLabel>(inputs[i])->property(PictureNameProperty).toString(),
                 inputPicture(i + 1, false));
    const char *outputs[] = {"OutputPort1", "OutputPort2", "OutputPort3"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(w.child<QLabel>(outputs[i])->property(PictureNameProperty).toString(),
                 outputPicture(i + 1, false));

    // The chosen type outlasts the disconnection: Ethernet is still selected, so its settings open
    // again while SerialSetting stays locked. Both type actions are free, so the type can be
    // changed before connecting again.
    for (const char *name :
         {"Connection", "EthnernetSetting", "SerialConnection", "EthernetConnection"})
        QVERIFY2(w.action(name)->isEnabled(), name);
    for (const char *name : {"SerialSetting", "DisConnection", "ReadAllSetting", "WriteAllSetting",
                             "SoftReboot", "SensorInformation", "IOSimulation"})
        QVERIFY2(!w.action(name)->isEnabled(), name);
    QVERIFY(!w.action("IOSimulation")->isChecked());
    QVERIFY(!w.child<QDockWidget>("IOSimulationDock")->isVisible());
    // A simulation left on would otherwise reach the sensor again with the next connection.
    QVERIFY(!AreaProject.SimInputEnable);
}

void TestTransports::reconnectAfterDisconnect_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("tcp") << "tcp";
    QTest::newRow("udp") << "udp";
    QTest::newRow("serial") << "serial";
}

void TestTransports::reconnectAfterDisconnect()
{
    QFETCH(QString, kind);
    const bool serial = kind == QLatin1String("serial");
    // Ethernet goes to a second sensor the second time, so a socket still bound to the first
    // one would show.
    rig::SimOptions secondOptions;
    // The first sensor answers 7 for this delay, so a 9 in the records proves that the second one
    // was read.
    secondOptions.openDelay = 9;
    auto first = serial ? rig::startSensor("127.0.0.54", rig::withSerialLine())
                        : rig::startSensor("127.0.0.55");
    // The serial row uses one sensor for both connections, so second is null there and must not be
    // dereferenced.
    auto second = serial ? nullptr : rig::startSensor("127.0.0.56", secondOptions);
    ScanStore.EthernetMode = kind == QLatin1String("udp") ? 1 : 0;
    Window w;

    // Serial takes the path from the sensor and ignores the host; Ethernet takes the host and
    // ignores the sensor.
    const auto connectTo = [&](fmsim::SensorSimulator *sensor, const char *host) {
        if (serial)
            return w.invoke("CreatOpenSerialPort", sensor->ptyPath());
        return w.invoke("CreatEthernetPort", QString::fromLatin1(host));
    };
    QVERIFY(connectTo(first.get(), "127.0.0.55"));
    QVERIFY(w.waitForReadAll(1));
    QCOMPARE(AreaProject.Cases[63].OpenDelay, 7);

    w.action("DisConnection")->trigger();
    QVERIFY(w.action("Connection")->isEnabled());
    // The serial row expects 7 both times. Without clearing the case, the value left from the
    // first reading would pass even if the second brought nothing.
    AreaProject.Cases[63] = CaseArea();

    QVERIFY(connectTo(serial ? first.get() : second.get(), "127.0.0.56"));
    verifyConnectedActions(w);
    // One read all is already behind this window, so the wait asks for the second; asking for one
    // again could be met by the first.
    QVERIFY(w.waitForReadAll(2));
    QCOMPARE(AreaProject.Cases[63].OpenDelay, serial ? 7 : 9);
    QCOMPARE(w.count(RecordingPrompts::Icon::Warning), 0);
    QCOMPARE(w.count(RecordingPrompts::Icon::Critical), 0);
}

void TestTransports::unusableAddressReachesNoOne_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("mode");
    // Each row is unusable for its own reason: no address at all, a name under the reserved domain
    // that never resolves, an address that would reach every device on the local network, and one
    // that Linux would take as this machine.
    QTest::newRow("nothing found, tcp") << "" << 0;
    QTest::newRow("a name, udp") << "sensor.invalid" << 1;
    QTest::newRow("broadcast, udp") << "255.255.255.255" << 1;
    QTest::newRow("unspecified, tcp") << "0.0.0.0" << 0;
}

void TestTransports::unusableAddressReachesNoOne()
{
    QFETCH(QString, address);
    QFETCH(int, mode);
    ScanStore.EthernetMode = mode;
    Window w;
    // The result tells only that the call was made. It is true here although no connection comes
    // about, so the failure has to be read from the message, the status and the actions.
    QVERIFY(w.invoke("CreatEthernetPort", address));

    // Exactly one box may appear. The check also guards the next line, as first() must not be
    // called on an empty list.
    QCOMPARE(w.prompts.messages.size(), 1);
    const RecordingPrompts::Message &box = w.prompts.messages.first();
    QCOMPARE(int(box.icon), int(RecordingPrompts::Icon::Critical));
    QCOMPARE(box.title, QString::fromUtf8("错误"));
    QCOMPARE(box.text, QString::fromUtf8("以太网连接失败"));
    QCOMPARE(w.status(), QString::fromUtf8("打开错误"));
    // The window must be back in its disconnected state, with the settings and the connection open
    // for another try.
    QVERIFY(w.action("EthnernetSetting")->isEnabled());
    QVERIFY(w.action("Connection")->isEnabled());
    QVERIFY(!w.action("DisConnection")->isEnabled());
    QVERIFY(!w.action("ReadAllSetting")->isEnabled());
}

void TestTransports::serialPortThatDoesNotOpen()
{
    Window w;
    w.action("English")->trigger();
    // No such path exists, so opening fails whatever serial ports the machine has. English is set
    // first because the texts below are compared in that language.
    QVERIFY(w.invoke("CreatOpenSerialPort", QStringLiteral("/nonexistent/fieldmark-line")));

    QCOMPARE(w.prompts.messages.size(), 1);
    const RecordingPrompts::Message &box = w.prompts.messages.first();
    QCOMPARE(int(box.icon), int(RecordingPrompts::Icon::Critical));
    QCOMPARE(box.title, QString("Error"));
    QCOMPARE(box.text, QString("Serial Open error"));
    QCOMPARE(w.status(), QString("Open error"));
    QVERIFY(w.action("SerialSetting")->isEnabled());
    QVERIFY(w.action("Connection")->isEnabled());
    QVERIFY(!w.action("DisConnection")->isEnabled());
}

// The include that follows is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
FIELDMARK_TEST_MAIN(TestTransports)
#include "test_transports.moc"
