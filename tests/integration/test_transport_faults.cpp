// What goes wrong between the program window and a sensor: a sensor that never answers, a
// serial device that goes away, line errors, and search replies whose mode text is not one
// the program knows.

#include "dialogs/ethnert_setting.h"
#include "support/connection_rig.h"
#include "support/test_main.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

using rig::Window;

namespace {

// Answers every search at the test's discovery target from its own address.
class ReplyingSensor : public QObject
{
public:
    ReplyingSensor(const char *address, const QByteArray &reply)
        : m_reply(reply)
    {
        const DiscoveryTarget target = discoveryTargets().constFirst();
        QVERIFY2(target.address.isLoopback(), "tests search on loopback only");
        QVERIFY(m_searches.bind(target.address, target.port));
        QVERIFY(m_replies.bind(QHostAddress(QString::fromLatin1(address)), 0));
        connect(&m_searches, &QUdpSocket::readyRead, this, [this] {
            while (m_searches.hasPendingDatagrams()) {
                const QNetworkDatagram search = m_searches.receiveDatagram();
                searches.append(search.data());
                m_replies.writeDatagram(m_reply, search.senderAddress(), search.senderPort());
            }
        });
    }

    QList<QByteArray> searches;

private:
    QByteArray m_reply;
    QUdpSocket m_searches;
    QUdpSocket m_replies;
};

} // namespace

class TestTransportFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void silentSensorTimesOutAndTheTransportStaysOpen();
    void lostSerialDeviceDisconnects();
    void writeAllAfterALostLinkSendsEveryCase();
    void unknownModeTextListsTheSenderOnly();
};

void TestTransportFaults::init()
{
    rig::resetRecords();
}

void TestTransportFaults::silentSensorTimesOutAndTheTransportStaysOpen()
{
    rig::SimOptions options;
    options.faults.dropEvery = 1;
    auto sensor = rig::startSensor("127.0.0.57", options);
    Window w;
    w.action("English")->trigger();
    QVERIFY(w.invoke("CreatEthernetPort", QStringLiteral("127.0.0.57")));

    // Four tries two seconds apart, then one warning.
    QTRY_COMPARE_WITH_TIMEOUT(w.prompts.messages.size(), 1, 12000);
    const RecordingPrompts::Message &box = w.prompts.messages.first();
    QCOMPARE(int(box.icon), int(RecordingPrompts::Icon::Warning));
    QCOMPARE(box.title, QString("Warning"));
    QCOMPARE(box.text,
             QString("Connect OverTimer, Check Connect\nRead all stopped: nothing was "
                     "read."));

    QCOMPARE(w.status(), QString("Connect127.0.0.57:8080"));
    QVERIFY(w.action("DisConnection")->isEnabled());
    QVERIFY(!w.action("Connection")->isEnabled());
    // The transport is still there: a new request reaches the sensor once it answers again.
    sensor->shaper()->setFaults({});
    w.action("ReadAllSetting")->trigger();
    QVERIFY(w.waitForReadAll());
    QCOMPARE(AreaProject.Cases[63].OpenDelay, 7);
}

void TestTransportFaults::lostSerialDeviceDisconnects()
{
    auto sensor = rig::startSensor("127.0.0.58", rig::withSerialLine());
    Window w;
    // Without reconnecting, the loss closes the link at once.
    w.action("ReconnectAutomatically")->setChecked(false);
    QVERIFY(w.invoke("CreatOpenSerialPort", sensor->ptyPath()));
    QVERIFY(w.waitForReadAll());

    // A line error is the protocol's business, not the connection's.
    QVERIFY(QMetaObject::invokeMethod(
        &w.window, "handleError", Q_ARG(QSerialPort::SerialPortError, QSerialPort::ParityError)));
    QCOMPARE(w.count(RecordingPrompts::Icon::Critical), 0);
    QVERIFY(w.action("DisConnection")->isEnabled());

    sensor.reset();
    QTRY_COMPARE(w.count(RecordingPrompts::Icon::Critical), 1);
    const RecordingPrompts::Message &box = w.prompts.messages.last();
    QCOMPARE(box.title, QString("Critical Error"));
    QVERIFY(!box.text.isEmpty());
    QCOMPARE(w.status(), QString("Disconnected"));
    QVERIFY(w.action("Connection")->isEnabled());
    QVERIFY(w.action("SerialSetting")->isEnabled());
    QVERIFY(!w.action("DisConnection")->isEnabled());
    w.action("ReconnectAutomatically")->setChecked(true);
}

void TestTransportFaults::writeAllAfterALostLinkSendsEveryCase()
{
    auto sensor = rig::startSensor("127.0.0.60");
    Window w;
    w.action("English")->trigger();
    QVERIFY(w.invoke("CreatEthernetPort", QStringLiteral("127.0.0.60")));
    QVERIFY(w.waitForReadAll());

    // The sensor hangs up in the middle of its reply once ten areas are stored.
    int stored = 0;
    int hangUpReply = 0;
    const QMetaObject::Connection hangUp
        = connect(sensor->device(), &fmsim::SensorDevice::stateWritten, sensor.get(), [&] {
              if (++stored == 10) {
                  fmsim::FaultSwitches faults;
                  faults.disconnectEvery = 1;
                  sensor->shaper()->setFaults(faults);
                  hangUpReply = sensor->shaper()->replyCount() + 1;
              }
          });
    for (CaseArea &c : AreaProject.Cases)
        c.OpenDelay = 3;
    w.action("WriteAllSetting")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(stored == 10, rig::ReadAllTimeoutMs);
    disconnect(hangUp);
    QTRY_VERIFY(sensor->shaper()->replyCount() >= hangUpReply);
    sensor->shaper()->setFaults({});
    // The cut write all says it did not end; it never claims to be complete.
    QTRY_COMPARE(w.count(RecordingPrompts::Icon::Warning), 1);
    QVERIFY(!w.prompts.messages.last().text.contains(QLatin1String("Complete")));
    w.action("DisConnection")->trigger();
    QTRY_VERIFY(!w.prompts.progress->visible);

    QVERIFY(w.invoke("CreatEthernetPort", QStringLiteral("127.0.0.60")));
    QVERIFY(w.waitForReadAll(2));
    for (CaseArea &c : AreaProject.Cases)
        c.OpenDelay = 4;
    w.action("WriteAllSetting")->trigger();
    QVERIFY(w.waitForReadAll(3));
    QCOMPARE(w.prompts.messages.last().text, QString("Parameters Write Complete"));
    for (int i = 0; i < CaseCount; ++i)
        QCOMPARE(sensor->device()->state().cases[i].openDelay, 4);
    QCOMPARE(w.count(RecordingPrompts::Icon::Warning), 1);
}

void TestTransportFaults::unknownModeTextListsTheSenderOnly()
{
    ReplyingSensor sensor("127.0.0.59", "HTTP/1.1 200 OK\r\nmode: udp\r\n");
    Window w;
    w.action("EthernetConnection")->trigger();
    w.action("EthnernetSetting")->trigger();

    auto *addresses = w.dialog<EthnertSetting>("EthnertSetting")->findChild<QComboBox *>();
    // Both dialogs search when built; the action searches once more.
    QTRY_COMPARE(sensor.searches.size(), 3);
    QTRY_VERIFY(addresses->findText(QStringLiteral("127.0.0.59")) >= 0);
    QCOMPARE(ScanStore.EthernetMode, 0);
}

FIELDMARK_TEST_MAIN(TestTransportFaults)
#include "test_transport_faults.moc"
