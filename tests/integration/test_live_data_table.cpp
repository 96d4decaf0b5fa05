// The data table of the program window fed by the simulated sensor over TCP, UDP and the
// serial line: what it shows of the sensor's scan, its time stamp, and that nothing of a link
// stays on show once the link or its type changed.

#include "support/connection_rig.h"
#include "support/test_main.h"
#include "synthetic_scene.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <algorithm>

using rig::Window;

namespace {

// The 5 m sensor the window starts with cuts every sample here.
constexpr int Limit = 6000;

// The still room the sensor shows, at a model angle.
fmsim::CloudSample roomSample(double modelAngle)
{
    fmsim::SceneLayout layout;
    fmsim::sceneLayoutNamed(QStringLiteral("room-static"), layout);
    fmsim::CloudSample sample = fmsim::SyntheticScene(layout).sample(modelAngle, 0, 0);
    sample.distance = quint16(std::min<int>(sample.distance, Limit));
    sample.intensity = quint16(std::min<int>(sample.intensity, Limit));
    return sample;
}

QString text(QTableWidget *table, int row, int column)
{
    QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QStringLiteral("(no cell)");
}

} // namespace

class TestLiveDataTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void tableShowsTheSensorsScan_data();
    void tableShowsTheSensorsScan();
};

void TestLiveDataTable::init()
{
    rig::resetRecords();
}

void TestLiveDataTable::tableShowsTheSensorsScan_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("link"); // 0 serial, 1 TCP, 2 UDP
    QTest::newRow("tcp") << "127.0.0.191" << 1;
    QTest::newRow("udp") << "127.0.0.192" << 2;
    QTest::newRow("serial") << "127.0.0.193" << 0;
}

void TestLiveDataTable::tableShowsTheSensorsScan()
{
    QFETCH(QString, host);
    QFETCH(int, link);
    const bool serial = link == 0;
    rig::SimOptions options;
    options.pty = serial;
    options.scene = QStringLiteral("room-static");
    auto sensor = rig::startSensor(qPrintable(host), options);
    ScanStore.EthernetMode = link == 2 ? Link::Udp : Link::Tcp;
    Window w;
    w.action("English")->trigger();
    auto *table = w.child<QTableWidget>("DataTableWidget");
    auto *timestamp = w.child<QLabel>("label_Timestamp");

    if (serial)
        QVERIFY(w.invoke("CreatOpenSerialPort", sensor->ptyPath()));
    else
        QVERIFY(w.invoke("CreatEthernetPort", host));
    QVERIFY(w.waitForReadAll());

    if (serial) {
        // Step 1 is the left edge of the field, the last sample the sensor sends. Distances
        // and intensities are asked for one after the other.
        QCOMPARE(table->rowCount(), ScanSamples);
        QCOMPARE(table->columnCount(), 3);
        for (int row : {0, 100, 269, 270, 539}) {
            const fmsim::CloudSample sample = roomSample(fmsim::scanSampleAngle(539 - row));
            QCOMPARE(text(table, row, 0), QString::number(row + 1));
            QTRY_COMPARE_WITH_TIMEOUT(text(table, row, 1), QString::number(sample.distance), 5000);
            QTRY_COMPARE_WITH_TIMEOUT(text(table, row, 2), QString::number(sample.intensity), 5000);
        }
    } else {
        // Four points a degree over 270 degrees, from the right edge of the field on.
        const int points = 270 * 4;
        QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() == points && !text(table, 0, 1).isEmpty(),
                                 10000);
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(table->horizontalHeaderItem(3)->text(), QString("Angle [°]"));
        for (int row : {0, 1, 300, 540, 541, 1000, points - 1}) {
            const double angle = -45 + row * 0.25;
            const fmsim::CloudSample sample = roomSample(angle);
            QCOMPARE(text(table, row, 0), QString::number(row + 1));
            QCOMPARE(text(table, row, 1), QString::number(sample.distance));
            QCOMPARE(text(table, row, 2), QString::number(sample.intensity));
            QCOMPARE(text(table, row, 3), QString::number(angle, 'f', 3));
        }
    }
    const QRegularExpression stamp(
        QStringLiteral("^Timestamp: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
    QVERIFY2(stamp.match(timestamp->text()).hasMatch(), qPrintable(timestamp->text()));

    // Once the link is closed, nothing it brought is shown as if it were live.
    w.action("DisConnection")->trigger();
    QCOMPARE(timestamp->text(), QString("Timestamp:"));
    QCOMPARE(table->rowCount(), serial ? ScanSamples : 0);
    if (serial)
        QCOMPARE(text(table, 0, 1), QString());

    // The other type of link: laid out for it, still empty.
    w.action(serial ? "EthernetConnection" : "SerialConnection")->trigger();
    QCOMPARE(table->columnCount(), serial ? 4 : 3);
    QCOMPARE(table->rowCount(), serial ? 0 : ScanSamples);
    if (!serial) {
        QCOMPARE(text(table, 0, 0), QString("1"));
        QCOMPARE(text(table, 539, 1), QString());
    }
    QCOMPARE(timestamp->text(), QString("Timestamp:"));
    QCOMPARE(w.count(RecordingPrompts::Icon::Warning), 0);
}

FIELDMARK_TEST_MAIN(TestLiveDataTable)
#include "test_live_data_table.moc"
