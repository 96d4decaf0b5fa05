#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QIntValidator;
class QSerialPortInfo;

namespace Ui {
class SettingsDialog;
}

// The serial line settings as last taken from the dialog; the main window opens the port
// with a copy, whichever dialog named the port.
struct SerialSettings
{
    QString Name;
    int BaudRate = 0;
    QString BaudRateText;
    int DataBits = 0;
    QString DataBitsText;
    int Parity = 0;
    QString ParityText;
    int StopBits = 0;
    QString StopBitsText;
    int FlowControl = 0;
    QString FlowControlText;
};

// The data of one port entry: name, description, manufacturer, serial number, system
// location, vendor and product identifiers (lower-case hex); empty texts and zero identifiers
// read "N/A".
QStringList serialPortEntryData(const QString &name, const QString &description,
                                const QString &manufacturer, const QString &serialNumber,
                                const QString &systemLocation, quint16 vendorId, quint16 productId);

// Rebuilds a port list from the ports the system reports, in the order reported; the box takes
// typed paths too, and one typed before stays. The start-up dialog fills its own list with the
// same function.
void fillSerialPortList(QComboBox *box);

// Picks the serial port and its line settings. Created once by the main window, without a
// parent; shown and hidden, never deleted before the program ends.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget *parent = nullptr);
    ~SettingsDialog() override;

    void TakeSettings();
    SerialSettings CurrentSerialSettings() const;

    void ShowChinese();
    void ShowEnglish();

signals:
    void OpenSerialSignal(QString);

public slots:
    // Named update() for historical reasons: takes the chosen settings, asks for the port to be
    // opened and closes the dialog; it repaints nothing (it hides QWidget::update()).
    void update();
    // The main window calls it each time it shows the dialog, so the list is fresh.
    void fillPortsInfo();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void checkCustomBaudRatePolicy(int idx);

private:
    void fillPortsParameters();

    Ui::SettingsDialog *ui;
    SerialSettings CurrentSettings;
    QIntValidator *BaudValidator;
};
