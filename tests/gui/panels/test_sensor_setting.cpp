/*
 * Builds a SENSOR_SETTING over a form of 24 controls and a SensorParams record, then checks how
 * values move between the two. UpdateParametersToDock() carries the record into the controls, and
 * change signals carry the controls back into the record. What is written back depends on the
 * global ScanStore.ConnectType, where 0 is the serial link and 1 is Ethernet. Values that a
 * control cannot show have to survive, and confirmWriteAll() may ask about them or refuse them. A
 * control's position in SettingsForm::widgets() is also its index in settingsValues() and
 * ResetValues.
 */
#include "support/test_main.h"

#include "model/project_file.h"
#include "panels/sensor_setting.h"
#include "support/recording_prompts.h"

#include <QComboBox>
#include <QSpinBox>
#include <memory>

namespace {

QComboBox *combo(QWidget *parent, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

QComboBox *combo(QWidget *parent, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(i);
    return combo(parent, items);
}

// The range goes in first because QSpinBox clamps setValue() to it. A new box runs from 0 to 99,
// so 1780 set first would become 99, and the range 1000 to 3000 would then lift that to 1000.
QSpinBox *spin(QWidget *parent, int min, int max, int value)
{
    auto *box = new QSpinBox(parent);
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

// The settings form as the window layout builds it: item counts, ranges and start values.
struct SettingsForm
{
    QWidget host;
    QComboBox *controlMode = combo(&host, 5);
    QComboBox *rs232Baud = combo(&host, 5);
    QComboBox *rs232Verify = combo(&host, 3);
    QComboBox *rs232Stop = combo(&host, 3);
    QSpinBox *rs485Address = spin(&host, 1, 127, 1);
    QComboBox *rs485Baud = combo(&host, 5);
    QComboBox *rs485Verify = combo(&host, 3);
    QComboBox *rs485Stop = combo(&host, 3);
    QSpinBox *canAddress = spin(&host, 1, 127, 1);
    QComboBox *canBaud = combo(&host, 4);
    QComboBox *outputLogic = combo(&host, 2);
    QSpinBox *motorSpeed = spin(&host, 0, 99, 0);
    QComboBox *syncMode = combo(&host, 3);
    QComboBox *syncAngle = combo(&host, 4);
    QComboBox *installDir = combo(&host, 2);
    QSpinBox *zeroValue = spin(&host, 1000, 3000, 1780);
    QComboBox *etherMode = combo(&host, 2);
    QComboBox *scanFerq = combo(&host, {"72KHz", "144KHz"});
    QComboBox *scanAngle = combo(&host, 2);
    QComboBox *filterLevel = combo(&host, 4);
    QSpinBox *ip1 = spin(&host, 192, 223, 192);
    QSpinBox *ip2 = spin(&host, 0, 255, 168);
    QSpinBox *ip3 = spin(&host, 0, 255, 1);
    QSpinBox *ip4 = spin(&host, 1, 254, 88);

    // Declared before dock, which takes its address, so it is destroyed after it. Tests replace
    // the contents by assignment, which keeps that address valid.
    SensorParams params;
    std::unique_ptr<SENSOR_SETTING> dock;

    SettingsForm()
    {
        dock = std::make_unique<SENSOR_SETTING>(
            &params, SENSOR_SETTING::Widgets {controlMode,  rs232Baud, rs232Verify, rs232Stop,
                                              rs485Address, rs485Baud, rs485Verify, rs485Stop,
                                              canAddress,   canBaud,   outputLogic, motorSpeed,
                                              syncMode,     syncAngle, installDir,  zeroValue,
                                              etherMode,    scanFerq,  scanAngle,   filterLevel,
                                              ip1,          ip2,       ip3,         ip4});
    }

    // This order is the row numbering used throughout: 4 is the RS485 address, 11 the motor speed,
    // 17 the scan frequency, 19 the filter level and 20 to 23 the octets.
    QList<QWidget *> widgets() const
    {
        return {controlMode, rs232Baud,   rs232Verify, rs232Stop, rs485Address, rs485Baud,
                rs485Verify, rs485Stop,   canAddress,  canBaud,   outputLogic,  motorSpeed,
                syncMode,    syncAngle,   installDir,  zeroValue, etherMode,    scanFerq,
                scanAngle,   filterLevel, ip1,         ip2,       ip3,          ip4};
    }

    // Simulates the user moving one widget one step.
    void nudge(int row)
    {
        // The step wraps round so that the value does change, since Qt signals only real changes.
        // The CAN address stands at 127 after construction and goes to 1.
        QWidget *w = widgets().at(row);
        if (auto *box = qobject_cast<QComboBox *>(w))
            box->setCurrentIndex((box->currentIndex() + 1) % box->count());
        else {
            auto *s = qobject_cast<QSpinBox *>(w);
            s->setValue(s->value() == s->maximum() ? s->minimum() : s->value() + 1);
        }
    }
};

// Rows 4 and 8 are 127 although the layout starts those boxes at 1, and row 11 is 1200, the lowest
// motor speed once the dock has set its range.
const QVector<int> ResetValues
    = {0, 0, 0, 0, 127, 0, 0, 0, 127, 0, 0, 1200, 0, 0, 0, 1780, 0, 0, 0, 0, 192, 168, 1, 88};

} // namespace

class TestSensorSetting : public QObject
{
    Q_OBJECT

private slots:
    // Both run around every test and every data row. ScanStore is global, so a test that selects
    // Ethernet would otherwise change how the next one behaves. Tests that leave the type alone
    // run as serial.
    void init() { ScanStore.ConnectType = 0; }
    void cleanup() { ScanStore.ConnectType = 0; }

    void constructionResetsRecordAndKeepsLayoutAddress();
    void resetKeepsEthernetScanAndFilterMembers();
    void ethernetAddressTravelsAsTwoHalves();
    void serialChangeLeavesEthernetOnlyMembers_data();
    void serialChangeLeavesEthernetOnlyMembers();
    void unshowableIndexIsKeptAndMarked_data();
    void unshowableIndexIsKeptAndMarked();
    void unshowableNumbersAreKeptUntilTheirControlChanges();
    void addressTheBoxesCannotShowIsKeptFromTheSensor();
    void writeAllAsksBeforeSendingKeptValues_data();
    void writeAllAsksBeforeSendingKeptValues();
    void settingsValuesRoundTrip_data();
    void settingsValuesRoundTrip();
    void connectTypeSwitchesEditableRows_data();
    void connectTypeSwitchesEditableRows();
};

void TestSensorSetting::constructionResetsRecordAndKeepsLayoutAddress()
{
    SettingsForm form;
    // Two octets make one number: 192 * 256 + 168 = 49320 and 1 * 256 + 88 = 344.
    QCOMPARE(form.params.SensorIPAddressHigh, 49320);
    QCOMPARE(form.params.SensorIPAddressLow, 344);
    QCOMPARE(form.params.RS485IDAddress, 127);
    QCOMPARE(form.params.CANIDAddress, 127);
    QCOMPARE(form.params.ScanfMotorSpeed, 1200);
    QCOMPARE(form.params.SensorZeroValue, 1780);
    QCOMPARE(form.dock->settingsValues(), ResetValues);
    QCOMPARE(form.motorSpeed->minimum(), 1200);
    QCOMPARE(form.motorSpeed->maximum(), 2400);

    const QList<QWidget *> widgets = form.widgets();
    // Rows 11 to 15 start disabled and the rest enabled, a mixture that neither link type gives
    // once setConnectTypeEnabled() has run.
    for (int row = 0; row < widgets.size(); ++row)
        QCOMPARE(widgets[row]->isEnabled(), row < 11 || row > 15);
}

void TestSensorSetting::resetKeepsEthernetScanAndFilterMembers()
{
    SettingsForm form;
    ScanStore.ConnectType = 1;
    SensorParams changed;
    std::fill_n(&changed.ControlMode, 22, 1);
    changed.ScanFilterLevel = 2;
    form.params = changed;

    form.dock->SetDefaultParameters();

    // Control mode, bus address, zero value and IP address return to their defaults, while the
    // Ethernet mode, scan frequency, scan angle and filter level keep what the record held. The
    // filter box shows the kept 2 as well.
    QCOMPARE(form.params.ControlMode, 0);
    QCOMPARE(form.params.RS485IDAddress, 127);
    QCOMPARE(form.params.SensorZeroValue, 1780);
    QCOMPARE(form.params.SensorIPAddressHigh, 49320);
    QCOMPARE(form.params.SensorIPAddressLow, 344);
    QCOMPARE(form.params.SensorEtherMode, 1);
    QCOMPARE(form.params.SensorScanFerq, 1);
    QCOMPARE(form.params.SensorScanAngle, 1);
    QCOMPARE(form.params.ScanFilterLevel, 2);
    QCOMPARE(form.filterLevel->currentIndex(), 2);
    QCOMPARE(form.ip4->value(), 88);
}

void TestSensorSetting::ethernetAddressTravelsAsTwoHalves()
{
    SettingsForm form;
    ScanStore.ConnectType = 1;
    // Each half carries two octets, high byte first: 0xC0A8 is 192 and 168, 0x0A05 is 10 and 5.
    form.params.SensorIPAddressHigh = 0xC0A8;
    form.params.SensorIPAddressLow = 0x0A05;
    form.dock->UpdateParametersToDock();
    QCOMPARE(form.ip1->value(), 192);
    QCOMPARE(form.ip2->value(), 168);
    QCOMPARE(form.ip3->value(), 10);
    QCOMPARE(form.ip4->value(), 5);

    form.ip3->setValue(1);
    form.ip4->setValue(20);
    QCOMPARE(form.params.SensorIPAddressLow, 276);
    QCOMPARE(form.params.SensorIPAddressHigh, 0xC0A8);
}

void TestSensorSetting::serialChangeLeavesEthernetOnlyMembers_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("control mode") << 0;
    QTest::newRow("CAN address") << 8;
    QTest::newRow("Ethernet mode") << 16;
    QTest::newRow("scan frequency") << 17;
    QTest::newRow("angular resolution") << 18;
    QTest::newRow("fourth octet") << 23;
}

void TestSensorSetting::serialChangeLeavesEthernetOnlyMembers()
{
    QFETCH(int, row);
    SettingsForm form;
    // The record is filled without updating the controls, so the two disagree and a write can be
    // told from a kept value. The boxes show 192, 168, 1 and 88; the record holds 193, 0, 2 and 3.
    form.params.SensorEtherMode = 1;
    form.params.SensorScanAngle = 1;
    form.params.SensorIPAddressHigh = 0xC100;
    form.params.SensorIPAddressLow = 0x0203;
    form.params.SensorScanFerq = 1;
    form.params.ScanFilterLevel = 3;
    // With signals on, moving the filter box from 0 to 2 would write the record before the nudge
    // under test.
    form.scanFerq->blockSignals(true);
    form.filterLevel->blockSignals(true);
    form.scanFerq->setCurrentIndex(0);
    form.filterLevel->setCurrentIndex(2);
    form.scanFerq->blockSignals(false);
    form.filterLevel->blockSignals(false);

    form.nudge(row);

    QCOMPARE(form.params.SensorEtherMode, 1);
    QCOMPARE(form.params.SensorScanAngle, 1);
    QCOMPARE(form.params.SensorIPAddressHigh, 0xC100);
    QCOMPARE(form.params.SensorIPAddressLow, 0x0203);
    // These two are written on a serial link too: the filter level falls from 3 to the 2 in its
    // box, and the frequency follows its box.
    QCOMPARE(form.params.SensorScanFerq, form.scanFerq->currentIndex());
    QCOMPARE(form.params.ScanFilterLevel, 2);
}

void TestSensorSetting::unshowableIndexIsKeptAndMarked_data()
{
    QTest::addColumn<int>("filterLevel");
    QTest::addColumn<int>("scanFerq");
    QTest::newRow("filter 7") << 7 << 1;
    QTest::newRow("filter -1") << -1 << 1;
    QTest::newRow("frequency 2") << 3 << 2;
    QTest::newRow("frequency -5") << 3 << -5;
}

void TestSensorSetting::unshowableIndexIsKeptAndMarked()
{
    QFETCH(int, filterLevel);
    QFETCH(int, scanFerq);
    SettingsForm form;
    form.params.ScanFilterLevel = filterLevel;
    form.params.SensorScanFerq = scanFerq;
    form.dock->UpdateParametersToDock();
    form.canBaud->setCurrentIndex(2); // any change rewrites the record

    const bool filterValid = filterLevel >= 0 && filterLevel <= 3;
    QComboBox *unshown = filterValid ? form.scanFerq : form.filterLevel;
    const int value = filterValid ? scanFerq : filterLevel;
    QCOMPARE(form.params.ScanFilterLevel, filterLevel);
    QCOMPARE(form.params.SensorScanFerq, scanFerq);
    // -1 is Qt's index for no selection. The number itself survives in the tooltip, the record and
    // settingsValues().
    QCOMPARE(unshown->currentIndex(), -1);
    QVERIFY2(unshown->toolTip().contains(QString::number(value)), qPrintable(unshown->toolTip()));
    QCOMPARE(form.dock->settingsValues().at(filterValid ? 17 : 19), value);
    QCOMPARE(form.dock->keptValues().size(), 1);
    // A negative index would come back from the sensor as another number.
    QCOMPARE(form.dock->keptValues().first().beyondWire, value < 0);

    // Picking an item replaces the kept value.
    unshown->setCurrentIndex(1);
    QCOMPARE(filterValid ? form.params.SensorScanFerq : form.params.ScanFilterLevel, 1);
    QVERIFY(unshown->toolTip().isEmpty());
    QVERIFY(form.dock->keptValues().isEmpty());
}

void TestSensorSetting::unshowableNumbersAreKeptUntilTheirControlChanges()
{
    SettingsForm form;
    ScanStore.ConnectType = 1;
    // 1000 is below the lowest speed 1200, 200 above the highest address 127 and 5000 above the
    // highest zero value 3000. The boxes show the nearest limit, so writing the record from them
    // alone would lose these numbers.
    form.params.ScanfMotorSpeed = 1000;
    form.params.RS485IDAddress = 200;
    form.params.SensorZeroValue = 5000;
    form.params.ControlMode = 3;
    form.params.SensorIPAddressHigh = 0x0102; // first octet below its range
    form.dock->UpdateParametersToDock();

    QCOMPARE(form.motorSpeed->value(), 1200);
    QCOMPARE(form.rs485Address->value(), 127);
    QCOMPARE(form.ip1->value(), 192);
    QVERIFY(!form.rs485Address->toolTip().isEmpty());

    form.canBaud->setCurrentIndex(2);
    QCOMPARE(form.params.CANBaudRate, 2);
    QCOMPARE(form.params.ScanfMotorSpeed, 1000);
    QCOMPARE(form.params.RS485IDAddress, 200);
    QCOMPARE(form.params.SensorZeroValue, 5000);
    QCOMPARE(form.params.ControlMode, 3);
    QCOMPARE(form.params.SensorIPAddressHigh, 0x0102);

    // The box already shows 127, so it takes another number to raise the change signal. 100
    // replaces the kept 200, and the untouched zero value keeps 5000.
    form.rs485Address->setValue(100);
    QCOMPARE(form.params.RS485IDAddress, 100);
    QVERIFY(form.rs485Address->toolTip().isEmpty());
    QCOMPARE(form.params.SensorZeroValue, 5000);
}

void TestSensorSetting::addressTheBoxesCannotShowIsKeptFromTheSensor()
{
    SettingsForm form;
    ScanStore.ConnectType = 1;
    // 10.1.2.7 decodes to 192.168.1.7; the sensor's words come back into the record.
    form.params.SensorIPAddressHigh = 0xC0A8;
    form.params.SensorIPAddressLow = 0x0107;
    // The words hold the octets 10, 1, 2 and 7. The first box starts at 192 and cannot show 10, so
    // the true address is handed over before the controls are filled.
    form.dock->keepSensorAddress({0x0A01, 0x0207});
    form.dock->UpdateParametersToDock();
    QVERIFY2(form.ip1->toolTip().contains(QStringLiteral("10, kept from the sensor")),
             qPrintable(form.ip1->toolTip()));

    form.canBaud->setCurrentIndex(2);
    QCOMPARE(form.params.SensorIPAddressHigh, 0x0A01);
    QCOMPARE(form.params.SensorIPAddressLow, 0x0207);
    QCOMPARE(form.dock->settingsValues().mid(20), QVector<int>({10, 1, 2, 7}));
    // The sensor's own address is not a value to confirm.
    QVERIFY(form.dock->keptValues().isEmpty());
    RecordingPrompts prompts;
    QVERIFY(confirmWriteAll(nullptr, *form.dock, QVector<CaseArea>(CaseCount).toList()));
    QVERIFY(prompts.messages.isEmpty());
}

void TestSensorSetting::writeAllAsksBeforeSendingKeptValues_data()
{
    QTest::addColumn<int>("controlMode");
    QTest::addColumn<int>("steerMin"); // case 9, maximum 0
    QTest::addColumn<int>("answer"); // -1: no question
    QTest::addColumn<bool>("writes");
    QTest::addColumn<QString>("text");
    // Answer 0 writes anyway and 1 cancels. With -1 nothing is asked: either nothing is kept, or
    // the value is refused outright. 65537 needs 17 bits and is refused.
    QTest::newRow("nothing kept") << 0 << 0 << -1 << true << QString();
    QTest::newRow("control mode written anyway")
        << 7 << 0 << 0 << true << "Control Mode = 7 is outside 0 to 4";
    QTest::newRow("reversed steering cancelled")
        << 0 << 30 << 1 << false << "Case 9: steering angle minimum 30 is above";
    QTest::newRow("beyond the wire refused")
        << 65537 << 0 << -1 << false << "Control Mode = 65537 cannot be sent";
}

void TestSensorSetting::writeAllAsksBeforeSendingKeptValues()
{
    QFETCH(int, controlMode);
    QFETCH(int, steerMin);
    QFETCH(int, answer);
    QFETCH(bool, writes);
    QFETCH(QString, text);
    SettingsForm form;
    QVector<int> values = ResetValues;
    values[0] = controlMode;
    form.dock->applySettingsValues(values);
    QList<CaseArea> cases = QVector<CaseArea>(CaseCount).toList();
    cases[9].SteerMinDgree = steerMin;
    RecordingPrompts prompts;
    if (answer >= 0)
        prompts.answers.enqueue(answer);

    QCOMPARE(confirmWriteAll(nullptr, *form.dock, cases), writes);
    // A question and a refusal both leave one message. The question has two buttons, the refusal
    // none.
    QCOMPARE(prompts.messages.size(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty()) {
        QVERIFY2(prompts.messages.first().text.contains(text),
                 qPrintable(prompts.messages.first().text));
        QCOMPARE(prompts.messages.first().buttons.size(), answer >= 0 ? 2 : 0);
    }
    QCOMPARE(form.params.ControlMode, controlMode);
}

void TestSensorSetting::settingsValuesRoundTrip_data()
{
    QTest::addColumn<int>("connectType");
    QTest::addColumn<QVector<int>>("applied");
    QTest::addColumn<QVector<int>>("shown");
    const QVector<int> valid
        = {4, 3, 2, 1, 64, 2, 1, 2, 5, 3, 1, 2000, 2, 3, 1, 2500, 1, 1, 1, 3, 200, 0, 255, 254};
    QTest::newRow("serial") << 0 << valid << valid;
    QTest::newRow("Ethernet") << 1 << valid << valid;
    // None of these four fits its control: item 9 of 0 to 4, address 0 below 1, speed 9999 above
    // 2400 and first octet 10 below 192. They must come back as given, not clamped.
    QVector<int> outside = valid;
    outside[0] = 9; // no such item
    outside[4] = 0;
    outside[11] = 9999;
    outside[20] = 10;
    QTest::newRow("kept") << 1 << outside << outside;
    // The 23 missing values become 0 or the lowest number the control takes: 1 for a bus address,
    // 1200 for the speed, 1000 for the zero value, 192 for the first octet.
    QTest::newRow("short block") << 0 << QVector<int> {2}
                                 << QVector<int> {2, 0, 0, 0,    1, 0, 0, 0, 1,   0, 0, 1200,
                                                  0, 0, 0, 1000, 0, 0, 0, 0, 192, 0, 0, 1};
}

void TestSensorSetting::settingsValuesRoundTrip()
{
    QFETCH(int, connectType);
    QFETCH(QVector<int>, applied);
    QFETCH(QVector<int>, shown);
    SettingsForm form;
    ScanStore.ConnectType = connectType;

    form.dock->applySettingsValues(applied);
    QCOMPARE(form.dock->settingsValues(), shown);
    QCOMPARE(form.dock->settingsValues().size(), ProjectSettingCount);

    // The record follows the widgets through their change signals.
    QCOMPARE(form.params.ControlMode, shown[0]);
    QCOMPARE(form.params.ScanfMotorSpeed, shown[11]);
    QCOMPARE(form.params.ScanFilterLevel, shown[19]);
    // Ethernet writes even the kept octets: 10 and 0 give 2560. On a serial link the boxes change,
    // but the record keeps the address from construction.
    if (connectType == 1) {
        QCOMPARE(form.params.SensorIPAddressHigh, (shown[20] << 8) | shown[21]);
        QCOMPARE(form.params.SensorIPAddressLow, (shown[22] << 8) | shown[23]);
    } else {
        QCOMPARE(form.params.SensorIPAddressHigh, 49320);
        QCOMPARE(form.params.SensorIPAddressLow, 344);
    }
}

void TestSensorSetting::connectTypeSwitchesEditableRows_data()
{
    QTest::addColumn<int>("connectType");
    QTest::newRow("serial") << 0;
    QTest::newRow("Ethernet") << 1;
}

void TestSensorSetting::connectTypeSwitchesEditableRows()
{
    QFETCH(int, connectType);
    SettingsForm form;
    // Setting the other type first makes the second call undo a real switch. ScanStore.ConnectType
    // stays 0 here, so the argument decides.
    form.dock->setConnectTypeEnabled(1 - connectType);
    form.dock->setConnectTypeEnabled(connectType);

    const bool ethernet = connectType == 1;
    const QList<QWidget *> widgets = form.widgets();
    for (int row = 0; row < widgets.size(); ++row) {
        bool enabled = true;
        // Rows 0 to 7 need the serial link, 16 to 18 and 20 to 23 Ethernet. Rows 8 to 10 and 19
        // work with both, 11 to 15 with neither.
        if (row < 8)
            enabled = !ethernet;
        else if (row >= 11 && row <= 15)
            enabled = false;
        else if (row == 16 || row == 17 || row == 18 || row >= 20)
            enabled = ethernet;
        QVERIFY2(widgets[row]->isEnabled() == enabled, qPrintable(QString::number(row)));
    }
}

FIELDMARK_TEST_MAIN(TestSensorSetting)
#include "test_sensor_setting.moc"
