#include "dialogs/ethnert_setting.h"

#include "dialogs/sensor_search.h"
#include "model/language.h"
#include "ui_ethnert_setting.h"

#include <QUdpSocket>

EthnertSetting::EthnertSetting(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::EthnertSetting)
    , socket(new QUdpSocket(this))
{
    ui->setupUi(this);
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
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void EthnertSetting::update()
{
    emit OpenEthernetSignal(ui->Eth_ComboBox->currentText());
    hide();
}

void EthnertSetting::fillPortsInfo()
{
    sendSensorSearch(socket);
}

void EthnertSetting::ReadEthernetReceiveData()
{
    const QStringList modes = readSensorSearchReplies(socket, ui->Eth_ComboBox);
    for (const QString &mode : modes)
        emit OpenEthernetMode(mode);
}
