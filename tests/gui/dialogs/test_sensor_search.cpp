/*
 * Checks how the Ethernet dialog and the startup dialog find sensors, list them and pass on the
 * chosen address and mode. Both search as soon as they are built, so a test that needs an answer
 * creates its FakeSensorResponder first; replies then arrive through the event loop, and the tests
 * wait for the list to fill. Remembered sensors live in stored settings that outlast a test, so
 * tests that add some remove them again. The mode is sent only when an entry is connected, never
 * by a reply alone.
 */
#include "support/test_main.h"

#include "connection/recent_sensors.h"
#include "dialogs/create.h"
#include "dialogs/ethnert_setting.h"
#include "dialogs/sensor_address_chooser.h"
#include "model/records.h"
#include "protocol/discovery.h"
#include "stored_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTabWidget>
#include <QUdpSocket>

namespace {

// Answers every search that reaches the test's discovery target with a fixed reply.
class FakeSensorResponder : public QObject
{
public:
    // Must be built before the dialog under test. The socket is bound to the very address and port
    // the dialogs search, so a search sent earlier would find nobody.
    explicit FakeSensorResponder(const QByteArray &reply)
        : m_reply(reply)
    {
        const DiscoveryTarget target = discoveryTargets().constFirst();
        // Keeps the tests from sending searches into a real network.
        QVERIFY2(target.address.isLoopback(), "tests search on loopback only");
        QVERIFY(m_socket.bind(target.address, target.port));
        connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
            // Reads until nothing is pending, because readyRead is not repeated for datagrams
            // already waiting and a search left unread could go unanswered.
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = m_socket.receiveDatagram();
                // Noted before the reply goes out, so searches can grow before the dialog has
                // handled the answer.
                searches.append(d.data());
                m_socket.writeDatagram(d.makeReply(m_reply));
            }
        });
    }

    QList<QByteArray> searches;

private:
    QByteArray m_reply;
    QUdpSocket m_socket;
};

} // namespace

class TestSensorSearch : public QObject
{
    Q_OBJECT

private slots:
    void ethernetDialogListsSenderAndMode_data();
    void ethernetDialogListsSenderAndMode();
    void ethernetDialogEnterPassesTheAddress();
    void typedAddressIsNotCompletedToARememberedOne();
    void typedAddressIsCheckedAndCarriesTheChosenMode_data();
    void typedAddressIsCheckedAndCarriesTheChosenMode();
    void rememberedSensorsComeFirstAndRepliesAdd();
    void listSaysEachSensorsModeAndWhetherItAnsweredNow();
    void startupDialogSearchesWhenBuilt();
    void startupDialogCreateEmitsTypeAndTab();
    void startupDialogConnectUsesTheTab();
};

void TestSensorSearch::ethernetDialogListsSenderAndMode_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("mode");
    // The mode line is found behind the status line too, so a reply need not begin with it.
    QTest::newRow("udp") << QByteArray("HTTP/1.1 200 OK\r\nMODE: UDP\r\n") << "MODE: UDP";
    QTest::newRow("tcp") << QByteArray("MODE: TCP") << "MODE: TCP";
    // Without a readable mode, the selector's own choice (TCP at first) stays.
    QTest::newRow("lower case") << QByteArray("mode: udp\r\n") << "MODE: TCP";
    QTest::newRow("no mode") << QByteArray("HTTP/1.1 200 OK\r\n") << "MODE: TCP";
}

void TestSensorSearch::ethernetDialogListsSenderAndMode()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, mode);
    FakeSensorResponder sensor(reply);
    EthnertSetting dialog;
    QSignalSpy modeSpy(&dialog, &EthnertSetting::OpenEthernetMode);
    auto *box = dialog.findChild<QComboBox *>("Eth_ComboBox");

    QTRY_COMPARE(box->count(), 1);
    // The address comes from the sender of the datagram; no reply text in these rows contains one.
    QCOMPARE(box->itemText(0), QString("127.0.0.1"));
    QCOMPARE(sensor.searches.size(), 1);
    QCOMPARE(sensor.searches.first(), ssdpSearchDatagram());
    // The reply alone switches nothing; the mode goes out with the entry that is connected.
    QCOMPARE(modeSpy.count(), 0);
    // Sends the entry on as connecting does: the spy goes from no signal to one.
    dialog.update();
    QCOMPARE(modeSpy.count(), 1);
    QCOMPARE(modeSpy.at(0).at(0).toString(), mode);
}

void TestSensorSearch::typedAddressIsCheckedAndCarriesTheChosenMode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<bool>("reachHint");
    QTest::newRow("loopback") << "127.0.0.44" << true << false;
    // Usable and hinted at once: the hint warns that the address may be out of reach but does not
    // block Enter.
    QTest::newRow("documentation network") << "198.51.100.7" << true << true;
    QTest::newRow("letters") << "sensor" << false << false;
    QTest::newRow("broadcast") << "255.255.255.255" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestSensorSearch::typedAddressIsCheckedAndCarriesTheChosenMode()
{
    QFETCH(QString, text);
    QFETCH(bool, usable);
    QFETCH(bool, reachHint);
    EthnertSetting dialog;
    // A child of a hidden window never counts as visible, so the hint could not be checked without
    // this.
    dialog.show();
    auto *box = dialog.findChild<QComboBox *>("Eth_ComboBox");
    auto *enter = dialog.findChild<QPushButton *>("Enter");
    auto *selector = dialog.findChild<QComboBox *>("EthernetModeSelector");
    box->setEditText(text);
    QCOMPARE(enter->isEnabled(), usable);
    // The tooltip is empty exactly when the button is enabled, so a disabled Enter says why.
    QCOMPARE(enter->toolTip().isEmpty(), usable);
    QCOMPARE(dialog.findChild<QLabel *>("SensorReachHint")->isVisible(), reachHint);
    if (!usable)
        return;
    // Moved off the first choice, TCP, so the signal below shows the selector's mode and not a
    // default.
    selector->setCurrentIndex(selector->findText("UDP"));
    QSignalSpy mode(&dialog, &EthnertSetting::OpenEthernetMode);
    QSignalSpy address(&dialog, &EthnertSetting::OpenEthernetSignal);
    QTest::mouseClick(enter, Qt::LeftButton);
    QCOMPARE(mode.at(0).at(0).toString(), QString("MODE: UDP"));
    QCOMPARE(address.at(0).at(0).toString(), text);
}

void TestSensorSearch::rememberedSensorsComeFirstAndRepliesAdd()
{
    // Twelve are remembered one after another, newest first, and only the last is UDP. Remembering
    // .5 again moves it to the front instead of adding it twice, which gives .5, .12, .11 and so
    // on, cut at RecentSensorLimit.
    for (int i = 1; i <= 12; ++i)
        rememberSensor(QStringLiteral("127.0.1.%1").arg(i), i == 12 ? Link::Udp : Link::Tcp);
    rememberSensor(QStringLiteral("127.0.1.5"), Link::Tcp);
    const QList<RecentSensor> recent = recentSensors();
    QCOMPARE(recent.size(), RecentSensorLimit);
    QCOMPARE(recent.first().address, QString("127.0.1.5"));
    QCOMPARE(recent.at(1).address, QString("127.0.1.12"));
    QCOMPARE(recent.at(1).mode, Link::Udp);

    FakeSensorResponder sensor("MODE: UDP");
    EthnertSetting dialog;
    auto *box = dialog.findChild<QComboBox *>("Eth_ComboBox");
    QTRY_COMPARE(box->count(), RecentSensorLimit + 1);
    QCOMPARE(box->itemText(0), QString("127.0.1.5"));
    QCOMPARE(box->itemText(RecentSensorLimit), QString("127.0.0.1"));
    // Picking a remembered entry brings its own mode along.
    box->setCurrentIndex(1);
    QCOMPARE(dialog.findChild<QComboBox *>("EthernetModeSelector")->currentText(), QString("UDP"));
    // A second search keeps what is listed.
    dialog.fillPortsInfo();
    QTRY_COMPARE(sensor.searches.size(), 2);
    // The same sensor answers again and must not be added a second time.
    QCOMPARE(box->count(), RecentSensorLimit + 1);
    // Left in place, these would show up in the lists of later tests, which count entries from
    // one.
    StoredSettings::open().remove(StoredSettings::RecentSensors);
}

void TestSensorSearch::listSaysEachSensorsModeAndWhetherItAnsweredNow()
{
    // Cleared first as well, so that the two rows below are exactly one remembered and one
    // answering sensor.
    StoredSettings::open().remove(StoredSettings::RecentSensors);
    rememberSensor(QStringLiteral("127.0.1.1"), Link::Tcp);
    FakeSensorResponder sensor("MODE: UDP");
    EthnertSetting dialog;
    auto *box = dialog.findChild<QComboBox *>("Eth_ComboBox");
    QTRY_COMPARE(box->count(), 2);
    // Reads the text shown for a row of the list, which is longer than the itemText() that gets
    // connected.
    const auto shown = [box](int row) {
        return SensorAddressChooser::entryText(box->model()->index(row, 0));
    };
    QCOMPARE(shown(0), QString("127.0.1.1 (TCP, remembered)"));
    QCOMPARE(shown(1), QString("127.0.0.1 (UDP, answered now)"));
    // The box itself holds the bare address, which is what gets connected.
    QCOMPARE(box->itemText(1), QString("127.0.0.1"));

    // Starts a new search but does not wait. The reply can be handled only once events run, so the
    // next line still sees the entry marked as from an earlier search, and the retried check after
    // it sees the new answer.
    dialog.fillPortsInfo();
    QCOMPARE(shown(1), QString("127.0.0.1 (UDP, answered an earlier search)"));
    QTRY_COMPARE(shown(1), QString("127.0.0.1 (UDP, answered now)"));
    StoredSettings::open().remove(StoredSettings::RecentSensors);
}

void TestSensorSearch::ethernetDialogEnterPassesTheAddress()
{
    FakeSensorResponder sensor("MODE: TCP");
    EthnertSetting dialog;
    dialog.show();
    auto *box = dialog.findChild<QComboBox *>("Eth_ComboBox");
    // Enter passes the current entry, so the reply has to be in the list before the click.
    QTRY_COMPARE(box->count(), 1);
    QSignalSpy spy(&dialog, &EthnertSetting::OpenEthernetSignal);
    QTest::mouseClick(dialog.findChild<QPushButton *>("Enter"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("127.0.0.1"));
    // Enter also closes the dialog.
    QVERIFY(!dialog.isVisible());
}

void TestSensorSearch::typedAddressIsNotCompletedToARememberedOne()
{
    StoredSettings::open().remove(StoredSettings::RecentSensors);
    rememberSensor(QStringLiteral("127.0.0.108"), Link::Tcp);
    EthnertSetting dialog;
    dialog.show();
    auto *box = dialog.findChild<QComboBox *>("Eth_ComboBox");
    // Takes the remembered address out of the line, so the typing starts from nothing.
    box->clearEditText();
    // Completion only follows the keys of a focused line, as the user's typing is.
    QApplication::setActiveWindow(&dialog);
    box->lineEdit()->setFocus();
    // Focus arrives through window events, so it has to be waited for before keys are sent.
    QTRY_VERIFY(box->lineEdit()->hasFocus());
    // A prefix of a remembered address is an address of its own: 127.0.0.1 is not .108.
    QTest::keyClicks(box->lineEdit(), "127.0.0.1");
    QSignalSpy spy(&dialog, &EthnertSetting::OpenEthernetSignal);
    QTest::mouseClick(dialog.findChild<QPushButton *>("Enter"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("127.0.0.1"));
    StoredSettings::open().remove(StoredSettings::RecentSensors);
}

void TestSensorSearch::startupDialogSearchesWhenBuilt()
{
    FakeSensorResponder sensor("MODE: UDP");
    Create dialog;
    QSignalSpy modeSpy(&dialog, &Create::OpenEthernetMode);
    auto *box = dialog.findChild<QComboBox *>("comboBox_Ethernet");
    QTRY_COMPARE(box->count(), 1);
    QCOMPARE(box->itemText(0), QString("127.0.0.1"));
    // As in the other dialog, finding a sensor does not switch the mode.
    QCOMPARE(modeSpy.count(), 0);

    // A refresh searches again; a sensor that answers again is listed once.
    QTest::mouseClick(dialog.findChild<QPushButton *>("Button_Refresh_ETH"), Qt::LeftButton);
    QTRY_COMPARE(sensor.searches.size(), 2);
    QCOMPARE(box->count(), 1);
    // Tab 1 is the Ethernet page. Connecting from it sends the mode learned from the reply, UDP.
    dialog.findChild<QTabWidget *>("ConnecttabWidget")->setCurrentIndex(1);
    QTest::mouseClick(dialog.findChild<QPushButton *>("Button_Connect"), Qt::LeftButton);
    QCOMPARE(modeSpy.count(), 1);
    QCOMPARE(modeSpy.at(0).at(0).toString(), QString("MODE: UDP"));
}

void TestSensorSearch::startupDialogCreateEmitsTypeAndTab()
{
    Create dialog;
    dialog.show();
    dialog.findChild<QComboBox *>("LaserSensorType")->setCurrentIndex(2);
    dialog.findChild<QTabWidget *>("ConnecttabWidget")->setCurrentIndex(1);
    int type = -1;
    // Copies the value while the signal is being delivered, so the test keeps no pointer that
    // might not outlive it.
    connect(&dialog, &Create::CreateSignal, this, [&type](DEVICETYPE *t) { type = *t; });
    QSignalSpy interfaceSpy(&dialog, &Create::CreateInterface);

    QTest::mouseClick(dialog.findChild<QPushButton *>("Button_Create"), Qt::LeftButton);
    // Index 2 of the type list stands for LASER_20, so changing the order of the list would change
    // what is created.
    QCOMPARE(type, int(LASER_20));
    QCOMPARE(interfaceSpy.count(), 1);
    // The number passed on is the index of the tab that was open, 1 for Ethernet.
    QCOMPARE(interfaceSpy.at(0).at(0).toInt(), 1);
    QVERIFY(!dialog.isVisible());
}

void TestSensorSearch::startupDialogConnectUsesTheTab()
{
    // No responder is started and no sensor is remembered, so the Ethernet list stays empty until
    // an address is typed.
    Create dialog;
    QSignalSpy serial(&dialog, &Create::OpenSerialSignal);
    QSignalSpy ethernet(&dialog, &Create::OpenEthernetSignal);
    auto *tabs = dialog.findChild<QTabWidget *>("ConnecttabWidget");
    auto *connectButton = dialog.findChild<QPushButton *>("Button_Connect");

    // The dialog starts on the serial tab, so the first click must ask for a serial link only.
    QTest::mouseClick(connectButton, Qt::LeftButton);
    QCOMPARE(serial.count(), 1);
    QCOMPARE(ethernet.count(), 0);

    // Nothing found, nothing typed: nothing to connect to.
    tabs->setCurrentIndex(1);
    QVERIFY(!connectButton->isEnabled());
    QVERIFY(!connectButton->toolTip().isEmpty());
    // Typing a usable address enables the button again; a click on a disabled button would emit
    // nothing.
    dialog.findChild<QComboBox *>("comboBox_Ethernet")->setEditText("127.0.0.45");
    QTest::mouseClick(connectButton, Qt::LeftButton);
    // Both clicks used the same button, so the open tab alone decides which signal goes out.
    QCOMPARE(ethernet.count(), 1);
    QCOMPARE(ethernet.at(0).at(0).toString(), QString("127.0.0.45"));
}

FIELDMARK_TEST_MAIN(TestSensorSearch)
#include "test_sensor_search.moc"
