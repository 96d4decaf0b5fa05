/*
 * Offers a serial port and its line settings for choice and keeps the last values taken in
 * CurrentSettings. The constructor fills the fixed boxes once, while the port list can be rebuilt
 * at any time through fillPortsInfo(). TakeSettings() copies the widgets into CurrentSettings; it
 * runs at construction, when another baud rate entry is chosen and when Enter is clicked. The
 * Enter path then emits OpenSerialSignal with the port name and hides the dialog, so a receiver
 * can fetch the rest through CurrentSerialSettings().
 */
#include "dialogs/settings_dialog.h"

#include "model/language.h"
#include "ui_settings_dialog.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace {
const QString NotAvailable = QStringLiteral("N/A");

QString orNotAvailable(const QString &text)
{
    return text.isEmpty() ? NotAvailable : text;
}

// Zero counts as "no identifier". Digits are not padded: 0x0403 gives "403".
QString hexOrNotAvailable(quint16 id)
{
    return id ? QString::number(id, 16) : NotAvailable;
}
} // namespace

// Name and system location go in unchanged, so they can be empty where the other texts would read
// N/A. Readers find a text by its position, so the order must stay.
QStringList serialPortEntryData(const QString &name, const QString &description,
                                const QString &manufacturer, const QString &serialNumber,
                                const QString &systemLocation, quint16 vendorId, quint16 productId)
{
    return {name,
            orNotAvailable(description),
            orNotAvailable(manufacturer),
            orNotAvailable(serialNumber),
            systemLocation,
            hexOrNotAvailable(vendorId),
            hexOrNotAvailable(productId)};
}

void fillSerialPortList(QComboBox *box)
{
    // A typed path (an adapter the system has not listed, a pseudo-terminal, COM12) stays.
    const QString text = box->currentText();
    // Must be read before clear() below, which also empties the edit text. Text that matches no
    // entry can only have been typed.
    const bool typed = box->isEditable() && box->findText(text, Qt::MatchExactly) < 0;
    box->setEditable(true);
    // With another policy, Return would add the typed path as an entry without data, and the next
    // rebuild would take it for a listed port and drop it.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Completing "/dev/pts/1" to a listed "/dev/pts/10" would open another port than typed.
    box->setCompleter(nullptr);
    box->clear();
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        // An identifier is only meaningful when the port has one; 0 makes the entry read N/A.
        box->addItem(
            info.portName(),
            serialPortEntryData(info.portName(), info.description(), info.manufacturer(),
                                info.serialNumber(), info.systemLocation(),
                                info.hasVendorIdentifier() ? info.vendorIdentifier() : 0,
                                info.hasProductIdentifier() ? info.productIdentifier() : 0));
    }
    // Comes after the loop because the first entry added to an empty box becomes current and
    // overwrites the edit text.
    if (typed && !text.isEmpty())
        box->setEditText(text);
}

SettingsDialog::SettingsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SettingsDialog)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    // Accepts 0 to 4000000. It must exist before the baud rate connection below, whose slot uses
    // it; the dialog owns it as parent.
    BaudValidator = new QIntValidator(0, 4000000, this);
    ui->baudRateBox->setInsertPolicy(QComboBox::NoInsert);
    connect(ui->Enter, &QPushButton::clicked, this, &SettingsDialog::update);
    connect(ui->Cancel, &QPushButton::clicked, this, &SettingsDialog::hide);
    // Filled before the baud rate box is connected: the first entry added changes the current
    // index and would run TakeSettings() on half-filled boxes.
    fillPortsParameters();
    connect(ui->baudRateBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsDialog::checkCustomBaudRatePolicy);
    fillPortsInfo();
    // Gives CurrentSettings real values even if the dialog is never shown.
    TakeSettings();
}

SettingsDialog::~SettingsDialog()
{
    delete ui;
}

void SettingsDialog::ShowChinese()
{
    useLanguage(UiLanguage::Chinese);
    ui->retranslateUi(this);
}

void SettingsDialog::ShowEnglish()
{
    useLanguage(UiLanguage::English);
    ui->retranslateUi(this);
}

// Qt sends LanguageChange when a translator is installed or removed, so the form also follows a
// switch that did not come through ShowChinese() or ShowEnglish().
void SettingsDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

// The entry texts read the same in both languages: the status bar reports them after a
// connection, and the dialog is filled once, whatever language is active then.
void SettingsDialog::fillPortsParameters()
{
    for (int baud : {576000, 115200, 9600, 19200, 38400})
        ui->baudRateBox->addItem(QString::number(baud), baud);
    // The one entry without data. checkCustomBaudRatePolicy() and TakeSettings() recognise it by
    // that, not by its text.
    ui->baudRateBox->addItem(QStringLiteral("Custom"));

    for (int bits : {5, 6, 7, 8})
        ui->dataBitsBox->addItem(QString::number(bits), bits);
    // Index 3 is 8 bits, counted from 0 over 5, 6, 7, 8; a change to the list above has to be
    // matched here.
    ui->dataBitsBox->setCurrentIndex(3);

    ui->parityBox->addItem(QStringLiteral("None"), QSerialPort::NoParity);
    ui->parityBox->addItem(QStringLiteral("Even"), QSerialPort::EvenParity);
    ui->parityBox->addItem(QStringLiteral("Odd"), QSerialPort::OddParity);
    ui->parityBox->addItem(QStringLiteral("Mark"), QSerialPort::MarkParity);
    ui->parityBox->addItem(QStringLiteral("Space"), QSerialPort::SpaceParity);

    ui->stopBitsBox->addItem(QStringLiteral("1"), QSerialPort::OneStop);
    ui->stopBitsBox->addItem(QStringLiteral("1.5"), QSerialPort::OneAndHalfStop);
    ui->stopBitsBox->addItem(QStringLiteral("2"), QSerialPort::TwoStop);

    ui->flowControlBox->addItem(QStringLiteral("None"), QSerialPort::NoFlowControl);
    ui->flowControlBox->addItem(QStringLiteral("RTS/CTS"), QSerialPort::HardwareControl);
    ui->flowControlBox->addItem(QStringLiteral("XON/XOFF"), QSerialPort::SoftwareControl);
}

void SettingsDialog::fillPortsInfo()
{
    fillSerialPortList(ui->serialPortInfoListBox);
}

// Makes the box editable for the custom entry only. Going back to a listed rate destroys the line
// edit, so completer and validator have to be set again each time custom is chosen.
void SettingsDialog::checkCustomBaudRatePolicy(int idx)
{
    const bool custom = !ui->baudRateBox->itemData(idx).isValid();
    ui->baudRateBox->setEditable(custom);
    if (custom) {
        // A new line edit starts with the current entry's text, here "Custom", which is no number.
        ui->baudRateBox->clearEditText();
        // A typed rate is taken as typed, never completed to a listed one.
        ui->baudRateBox->setCompleter(nullptr);
        ui->baudRateBox->lineEdit()->setValidator(BaudValidator);
    }
    // Right after custom is chosen the text is empty, so this stores a rate of 0 until a typed
    // rate is taken.
    TakeSettings();
}

void SettingsDialog::TakeSettings()
{
    CurrentSettings.Name = ui->serialPortInfoListBox->currentText();
    // A box with no current entry has no data either; it goes to the other branch, where toInt()
    // gives 0.
    if (ui->baudRateBox->currentIndex() >= 0 && !ui->baudRateBox->currentData().isValid()) {
        // The validator lets a text through that could still become acceptable (4000001 may
        // be on its way to a shorter number): such a text is not a baud rate yet.
        QString typed = ui->baudRateBox->currentText();
        int position = 0;
        bool ok = false;
        const int rate = typed.toInt(&ok);
        const bool acceptable
            = ok && BaudValidator->validate(typed, position) == QValidator::Acceptable;
        // 0 means no usable rate: "250000" is stored as 250000, while an empty text or "4000001"
        // gives 0 and the text "0".
        CurrentSettings.BaudRate = acceptable ? rate : 0;
    } else {
        CurrentSettings.BaudRate = ui->baudRateBox->currentData().toInt();
    }
    CurrentSettings.BaudRateText = QString::number(CurrentSettings.BaudRate);
    CurrentSettings.DataBits = ui->dataBitsBox->currentData().toInt();
    CurrentSettings.DataBitsText = ui->dataBitsBox->currentText();
    CurrentSettings.Parity = ui->parityBox->currentData().toInt();
    CurrentSettings.ParityText = ui->parityBox->currentText();
    CurrentSettings.StopBits = ui->stopBitsBox->currentData().toInt();
    CurrentSettings.StopBitsText = ui->stopBitsBox->currentText();
    CurrentSettings.FlowControl = ui->flowControlBox->currentData().toInt();
    CurrentSettings.FlowControlText = ui->flowControlBox->currentText();
}

// Reflects the last TakeSettings(): a new parity choice, for example, is not seen here before the
// next one.
SerialSettings SettingsDialog::CurrentSerialSettings() const
{
    return CurrentSettings;
}

void SettingsDialog::update()
{
    // Must precede the signal, since a directly connected receiver may read
    // CurrentSerialSettings() while it is being emitted.
    TakeSettings();
    emit OpenSerialSignal(CurrentSettings.Name);
    hide();
}
