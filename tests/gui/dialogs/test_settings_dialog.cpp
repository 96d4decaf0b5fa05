/*
 * Drives a SettingsDialog the way a user does: the tests find its boxes and the Enter button by
 * object name, pick entries, type and click. The outcome is read back through
 * CurrentSerialSettings and through the port name carried by OpenSerialSignal. Typed text reaches
 * the settings only when they are taken, by TakeSettings or by Enter, so the tests do one of these
 * before reading a typed rate. The port list texts are checked apart from the dialog, through the
 * free function serialPortEntryData.
 */
#include "support/test_main.h"

#include "dialogs/settings_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>

// Qt Test runs the private slots as tests. A slot with a twin ending in _data runs once per row of
// that twin, and QFETCH finds a column by its name and type, so both must agree between the two.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void freshDialogStandsAtTheDefaults();
    void portEntryData_data();
    void portEntryData();
    void customBaudRateIsTypedAndValidated();
    void onlyAnAcceptableCustomBaudRateIsTaken_data();
    void onlyAnAcceptableCustomBaudRateIsTaken();
    void enterEmitsThePortAndHides();
    void typedPortIsNotCompletedToAListedOne();
};

void TestSettingsDialog::freshDialogStandsAtTheDefaults()
{
    SettingsDialog dialog;
    const SerialSettings s = dialog.CurrentSerialSettings();
    QCOMPARE(s.BaudRate, 576000);
    QCOMPARE(s.BaudRateText, QString("576000"));
    QCOMPARE(s.DataBits, int(QSerialPort::Data8));
    QCOMPARE(s.DataBitsText, QString("8"));
    QCOMPARE(s.Parity, int(QSerialPort::NoParity));
    QCOMPARE(s.StopBits, int(QSerialPort::OneStop));
    QCOMPARE(s.StopBitsText, QString("1"));
    QCOMPARE(s.FlowControl, int(QSerialPort::NoFlowControl));

    // The item data carries the QSerialPort value, which is not the row number: MarkParity is 5
    // but stands at row 3, and OneAndHalfStop is 3 but stands at row 1. Reordering the entries
    // without their data would select a wrong mode.
    auto *parity = dialog.findChild<QComboBox *>("parityBox");
    QCOMPARE(parity->count(), 5);
    QCOMPARE(parity->itemData(3).toInt(), int(QSerialPort::MarkParity));
    QCOMPARE(parity->itemData(4).toInt(), int(QSerialPort::SpaceParity));
    auto *stop = dialog.findChild<QComboBox *>("stopBitsBox");
    QCOMPARE(stop->itemData(1).toInt(), int(QSerialPort::OneAndHalfStop));
}

void TestSettingsDialog::portEntryData_data()
{
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("product");
    QTest::addColumn<QStringList>("data");
    // The ids are expected as lower-case hexadecimal without padding: 0x12AB gives "12ab" and
    // 0x0042 gives "42".
    QTest::newRow("complete") << "Maker" << 0x12AB << 0x0042
                              << QStringList {"ttyUSB0",      "Adapter", "Maker", "N/A",
                                              "/dev/ttyUSB0", "12ab",    "42"};
    // An empty text and a zero id both come out as "N/A", so the list keeps seven entries and
    // their positions stay fixed.
    QTest::newRow("nothing known")
        << "" << 0 << 0
        << QStringList {"ttyUSB0", "Adapter", "N/A", "N/A", "/dev/ttyUSB0", "N/A", "N/A"};
}

void TestSettingsDialog::portEntryData()
{
    QFETCH(QString, manufacturer);
    QFETCH(int, vendor);
    QFETCH(int, product);
    QFETCH(QStringList, data);
    // The fourth argument is empty for both rows, which is why both expect "N/A" in fourth place.
    QCOMPARE(serialPortEntryData("ttyUSB0", "Adapter", manufacturer, "", "/dev/ttyUSB0",
                                 quint16(vendor), quint16(product)),
             data);
}

void TestSettingsDialog::customBaudRateIsTypedAndValidated()
{
    SettingsDialog dialog;
    auto *baud = dialog.findChild<QComboBox *>("baudRateBox");
    QVERIFY(!baud->isEditable());

    // The entry for a custom rate is the last one; counting from the end keeps the test valid when
    // listed rates are added before it.
    baud->setCurrentIndex(baud->count() - 1);
    QVERIFY(baud->isEditable());
    QVERIFY(baud->currentText().isEmpty());
    // The trailing x must be refused while typing, leaving the digits before it untouched.
    QTest::keyClicks(baud->lineEdit(), "230400x");
    QCOMPARE(baud->currentText(), QString("230400"));
    dialog.TakeSettings();
    QCOMPARE(dialog.CurrentSerialSettings().BaudRate, 230400);

    // Emptied first, as the keys would otherwise be added to the 230400 already there.
    baud->lineEdit()->setText(QString());
    // An eighth digit would leave the accepted range for good: the validator refuses it.
    QTest::keyClicks(baud->lineEdit(), "40000000");
    QCOMPARE(baud->currentText(), QString("4000000"));

    // No TakeSettings follows here: choosing a listed rate has to show in the settings by itself.
    baud->setCurrentIndex(2);
    QVERIFY(!baud->isEditable());
    QCOMPARE(dialog.CurrentSerialSettings().BaudRate, 9600);
}

void TestSettingsDialog::onlyAnAcceptableCustomBaudRateIsTaken_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("baudRate");
    QTest::newRow("in range") << "230400" << 230400;
    QTest::newRow("the largest") << "4000000" << 4000000;
    // 0 is accepted as a rate and is also the value expected for text that is not taken.
    QTest::newRow("the smallest") << "0" << 0;
    QTest::newRow("one") << "1" << 1;
    // Seven digits above the range are still let through while typing; never taken.
    QTest::newRow("just above") << "4000001" << 0;
    QTest::newRow("the largest seven digits") << "9999999" << 0;
    QTest::newRow("nothing typed") << "" << 0;
}

void TestSettingsDialog::onlyAnAcceptableCustomBaudRateIsTaken()
{
    QFETCH(QString, typed);
    QFETCH(int, baudRate);
    SettingsDialog dialog;
    auto *baud = dialog.findChild<QComboBox *>("baudRateBox");
    baud->setCurrentIndex(baud->count() - 1);
    QTest::keyClicks(baud->lineEdit(), typed);
    // The text must still stand in full, even 4000001, which shows that the range is applied on
    // Enter and not by dropping keys.
    QCOMPARE(baud->currentText(), typed);
    QSignalSpy opened(&dialog, &SettingsDialog::OpenSerialSignal);
    QTest::mouseClick(dialog.findChild<QPushButton *>("Enter"), Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(dialog.CurrentSerialSettings().BaudRate, baudRate);
    // The text follows the number taken, not the keys: 9999999 ends as "0".
    QCOMPARE(dialog.CurrentSerialSettings().BaudRateText, QString::number(baudRate));
}

void TestSettingsDialog::enterEmitsThePortAndHides()
{
    SettingsDialog dialog;
    dialog.show();
    QSignalSpy spy(&dialog, &SettingsDialog::OpenSerialSignal);
    QTest::mouseClick(dialog.findChild<QPushButton *>("Enter"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // Compared with the dialog's own name, so the test does not depend on which ports the machine
    // has.
    QCOMPARE(spy.at(0).at(0).toString(), dialog.CurrentSerialSettings().Name);
    QVERIFY(!dialog.isVisible());
}

void TestSettingsDialog::typedPortIsNotCompletedToAListedOne()
{
    SettingsDialog dialog;
    dialog.show();
    auto *box = dialog.findChild<QComboBox *>("serialPortInfoListBox");
    // This listed name begins with the text typed below, so completing it inline would turn
    // /dev/pts/1 into /dev/pts/10.
    box->addItem(QStringLiteral("/dev/pts/10"));
    box->clearEditText();
    // Completion only follows the keys of a focused line, as the user's typing is.
    QApplication::setActiveWindow(&dialog);
    box->lineEdit()->setFocus();
    // Focus may arrive only after events are processed, so this polls instead of checking once.
    QTRY_VERIFY(box->lineEdit()->hasFocus());
    QTest::keyClicks(box->lineEdit(), "/dev/pts/1");
    QSignalSpy spy(&dialog, &SettingsDialog::OpenSerialSignal);
    QTest::mouseClick(dialog.findChild<QPushButton *>("Enter"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("/dev/pts/1"));
}

FIELDMARK_TEST_MAIN(TestSettingsDialog)
#include "test_settings_dialog.moc"
