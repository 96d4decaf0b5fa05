/*
 * Checks the text shown when a serial port cannot be opened, and the port list of the settings
 * dialog. A permission error names the group that owns the device and tells the user to log in
 * again, while other errors keep one plain text. Filling the list a second time must not lose a
 * path typed by hand.
 */
#include "connection/serial_open_failure.h"
#include "dialogs/settings_dialog.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QTemporaryFile>

class TestSerialOpenFailure : public QObject
{
    Q_OBJECT

private slots:
    void permissionNamesTheDevicesGroup();
    void otherFailuresKeepThePlainText();
    void typedPathSurvivesARefresh();
};

void TestSerialOpenFailure::permissionNamesTheDevicesGroup()
{
    QTemporaryFile device;
    QVERIFY(device.open());
    // A temporary file takes the device's place, so the group is looked up and not fixed, and the
    // test runs under any account.
    const QString group = QFileInfo(device.fileName()).group();
    QVERIFY(!group.isEmpty());
    const QString text = serialOpenFailureText(QSerialPort::PermissionError, device.fileName());
    QVERIFY2(text.contains(QStringLiteral("\"%1\"").arg(group)), qPrintable(text));
    QVERIFY(text.contains(device.fileName()));
    QVERIFY(text.contains(QLatin1String("log out and in again")));
}

void TestSerialOpenFailure::otherFailuresKeepThePlainText()
{
    for (const QSerialPort::SerialPortError error :
         {QSerialPort::DeviceNotFoundError, QSerialPort::OpenError, QSerialPort::UnknownError})
        QCOMPARE(serialOpenFailureText(error, QStringLiteral("/dev/ttyUSB0")),
                 QString("Serial Open error"));
}

void TestSerialOpenFailure::typedPathSurvivesARefresh()
{
    QComboBox box;
    fillSerialPortList(&box);
    QVERIFY(box.isEditable());
    box.setEditText(QStringLiteral("/tmp/fieldmark-sensor-line"));
    fillSerialPortList(&box);
    QCOMPARE(box.currentText(), QString("/tmp/fieldmark-sensor-line"));
}

FIELDMARK_TEST_MAIN(TestSerialOpenFailure)
#include "test_serial_open_failure.moc"
