#include "support/test_main.h"

#include "dialogs/create.h"
#include "dialogs/ethnert_setting.h"
#include "protocol/discovery.h"

#include <QComboBox>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTabWidget>
#include <QUdpSocket>

namespace {

// Answers every search that reaches the test's discovery target with a fixed reply.
class FakeSensorResponder : public QObject
{
public:
    explicit FakeSensorResponder(const QByteArray &reply)
        : m_reply(reply)
    {
        const DiscoveryTarget target = discoveryTargets().constFirst();
        QVERIFY2(target.address.isLoopback(), "tests search on loopback only");
        QVERIFY(m_socket.bind(target.address, target.port));
        connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = m_socket.receiveDatagram();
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
    void startupDialogSearchesWhenBuilt();
    void startupDialogCreateEmitsTypeAndTab();
    void startupDialogConnectUsesTheTab();
};

void TestSensorSearch::ethernetDialogListsSenderAndMode_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("modes");
    QTest::newRow("udp") << QByteArray("HTTP/1.1 200 OK\r\nMODE: UDP\r\n")
                         << QStringList {"MODE: UDP"};
    QTest::newRow("tcp") << QByteArray("MODE: TCP") << QStringList {"MODE: TCP"};
    QTest::newRow("lower case") << QByteArray("mode: udp\r\n") << QStringList {};
    QTest::newRow("no mode") << QByteArray("HTTP/1.1 200 OK\r\n") << QStringList {};
}

void TestSensorSearch::ethernetDialogListsSenderAndMode()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, modes);
    FakeSensorResponder sensor(reply);
    EthnertSetting dialog;
    QSignalSpy modeSpy(&dialog, &EthnertSetting::OpenEthernetMode);
    auto *box = dialog.findChild<QComboBox *>("Eth_ComboBox");

    QTRY_COMPARE(box->count(), 1);
    QCOMPARE(box->itemText(0), QString("127.0.0.1"));
    QCOMPARE(sensor.searches.size(), 1);
    QCOMPARE(sensor.searches.first(), ssdpSearchDatagram());
    QStringList emitted;
    for (const auto &args : modeSpy)
        emitted << args.at(0).toString();
    QCOMPARE(emitted, modes);
}

void TestSensorSearch::ethernetDialogEnterPassesTheAddress()
{
    FakeSensorResponder sensor("MODE: TCP");
    EthnertSetting dialog;
    dialog.show();
    auto *box = dialog.findChild<QComboBox *>("Eth_ComboBox");
    QTRY_COMPARE(box->count(), 1);
    QSignalSpy spy(&dialog, &EthnertSetting::OpenEthernetSignal);
    QTest::mouseClick(dialog.findChild<QPushButton *>("Enter"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("127.0.0.1"));
    QVERIFY(!dialog.isVisible());
}

void TestSensorSearch::startupDialogSearchesWhenBuilt()
{
    FakeSensorResponder sensor("MODE: UDP");
    Create dialog;
    QSignalSpy modeSpy(&dialog, &Create::OpenEthernetMode);
    auto *box = dialog.findChild<QComboBox *>("comboBox_Ethernet");
    QTRY_COMPARE(box->count(), 1);
    QCOMPARE(box->itemText(0), QString("127.0.0.1"));
    QCOMPARE(modeSpy.count(), 1);

    // A refresh searches again; the list shows the latest answers only.
    QTest::mouseClick(dialog.findChild<QPushButton *>("Button_Refresh_ETH"), Qt::LeftButton);
    QTRY_COMPARE(sensor.searches.size(), 2);
    QTRY_COMPARE(modeSpy.count(), 2);
    QCOMPARE(box->count(), 1);
}

void TestSensorSearch::startupDialogCreateEmitsTypeAndTab()
{
    Create dialog;
    dialog.show();
    dialog.findChild<QComboBox *>("LaserSensorType")->setCurrentIndex(2);
    dialog.findChild<QTabWidget *>("ConnecttabWidget")->setCurrentIndex(1);
    int type = -1;
    connect(&dialog, &Create::CreateSignal, this, [&type](DEVICETYPE *t) { type = *t; });
    QSignalSpy interfaceSpy(&dialog, &Create::CreateInterface);

    QTest::mouseClick(dialog.findChild<QPushButton *>("Button_Create"), Qt::LeftButton);
    QCOMPARE(type, int(LASER_20));
    QCOMPARE(interfaceSpy.count(), 1);
    QCOMPARE(interfaceSpy.at(0).at(0).toInt(), 1);
    QVERIFY(!dialog.isVisible());
}

void TestSensorSearch::startupDialogConnectUsesTheTab()
{
    Create dialog;
    QSignalSpy serial(&dialog, &Create::OpenSerialSignal);
    QSignalSpy ethernet(&dialog, &Create::OpenEthernetSignal);
    auto *tabs = dialog.findChild<QTabWidget *>("ConnecttabWidget");
    auto *connectButton = dialog.findChild<QPushButton *>("Button_Connect");

    QTest::mouseClick(connectButton, Qt::LeftButton);
    QCOMPARE(serial.count(), 1);
    QCOMPARE(ethernet.count(), 0);

    tabs->setCurrentIndex(1);
    QTest::mouseClick(connectButton, Qt::LeftButton);
    QCOMPARE(ethernet.count(), 1);
    QCOMPARE(ethernet.at(0).at(0).toString(), QString()); // nothing found: empty address
}

FIELDMARK_TEST_MAIN(TestSensorSearch)
#include "test_sensor_search.moc"
