/*
 * Lets the user pick an Ethernet sensor and passes the choice on as two signals, mode and address.
 * A SensorAddressChooser wrapped around the form's combo box holds the entries and judges the
 * text, and its verdict enables or disables the Enter button. fillPortsInfo() refreshes the
 * entries and sends a search over the socket; replies arrive later through readyRead and are added
 * to the same chooser.
 */
#include "dialogs/ethnert_setting.h"

#include "dialogs/sensor_address_chooser.h"
#include "dialogs/user_prompts.h"
#include "model/language.h"
#include "protocol/sensor_search.h"
#include "ui_ethnert_setting.h"

#include <QUdpSocket>

EthnertSetting::EthnertSetting(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::EthnertSetting)
    , socket(new QUdpSocket(this))
{
    ui->setupUi(this);
    m_addresses = new SensorAddressChooser(ui->Eth_ComboBox, this);
    ui->gridLayout->addWidget(m_addresses->modeSelector(), 0, 2);
    ui->gridLayout->addWidget(m_addresses->reachHint(), 2, 0, 1, 3);
    connect(m_addresses, &SensorAddressChooser::usableChanged, this,
            [this](bool usable, const QString &why) {
                ui->Enter->setEnabled(usable);
                ui->Enter->setToolTip(why);
            });
    // The chooser already checked its text while being constructed, before the connection above
    // existed. This call makes it check and report again, which gives Enter its first state and
    // tooltip.
    m_addresses->retranslate();
    setWindowModality(Qt::ApplicationModal);
    connect(ui->Enter, &QPushButton::clicked, this, &EthnertSetting::update);
    connect(ui->Cancel, &QPushButton::clicked, this, &EthnertSetting::hide);
    connect(socket, &QUdpSocket::readyRead, this, &EthnertSetting::ReadEthernetReceiveData);
    fillPortsInfo();
}

EthnertSetting::~EthnertSetting()
{
    delete ui;
}

void EthnertSetting::ShowChinese()
{
    useLanguage(UiLanguage::Chinese);
    ui->retranslateUi(this);
}

void EthnertSetting::ShowEnglish()
{
    useLanguage(UiLanguage::English);
    ui->retranslateUi(this);
}

void EthnertSetting::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        m_addresses->retranslate();
    }
    QDialog::changeEvent(event);
}

void EthnertSetting::update()
{
    // The mode goes with the chosen entry, so a reply from another sensor cannot switch it.
    emit OpenEthernetMode(m_addresses->modeText());
    // Sent after the mode, so a directly connected receiver knows the mode by the time the address
    // reaches it.
    emit OpenEthernetSignal(m_addresses->address());
    hide();
}

void EthnertSetting::fillPortsInfo()
{
    // Must come before the search is sent: it marks entries that have answered as belonging to an
    // earlier search, and replies to the new one then mark them as current.
    m_addresses->reload();
    const QString error = sendSensorSearch(socket);
    // The search at construction has no one to tell; the one on opening the dialog has.
    if (!error.isEmpty() && isVisible())
        showWarning(this, tr("Sensor search"), error);
}

void EthnertSetting::ReadEthernetReceiveData()
{
    const QList<SensorReply> replies = readSensorSearchReplies(socket);
    for (const SensorReply &reply : replies)
        m_addresses->addFound(reply.address, reply.mode);
}
