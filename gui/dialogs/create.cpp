#include "dialogs/create.h"

#include "dialogs/sensor_search.h"
#include "dialogs/settings_dialog.h"
#include "model/language.h"
#include "ui_create.h"

#include <QUdpSocket>

Create::Create(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Create)
    , socket(new QUdpSocket(this))
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui->Button_Quit, &QPushButton::clicked, this, &Create::QuitButton);
    connect(ui->Button_Create, &QPushButton::clicked, this, &Create::CreateNewProject);
    connect(ui->Button_Open, &QPushButton::clicked, this, &Create::OpenProjectFile);
    connect(ui->Button_Connect, &QPushButton::clicked, this, &Create::ConnectToLaserSensor);
    connect(ui->Button_Refresh, &QPushButton::clicked, this, &Create::UpdateSerialPortSetting);
    connect(ui->Button_Refresh_ETH, &QPushButton::clicked, this, &Create::UpdateEthernetSetting);
    connect(socket, &QUdpSocket::readyRead, this, &Create::ReadEthernetReceiveData);
    UpdateSerialPortSetting();
    UpdateEthernetSetting();
}

Create::~Create()
{
    delete ui;
}

void Create::LanguageDisplayChinese()
{
    useLanguage(UiLanguage::Chinese);
    ui->retranslateUi(this);
}

void Create::LanguageDisplayEnglish()
{
    useLanguage(UiLanguage::English);
    ui->retranslateUi(this);
}

void Create::LanguageDisplayJapanese() { }

void Create::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void Create::QuitButton()
{
    emit QuitSignal();
    close();
}

void Create::CreateNewProject()
{
    chosenType = static_cast<DEVICETYPE>(ui->LaserSensorType->currentIndex());
    emit CreateSignal(&chosenType);
    emit CreateInterface(ui->ConnecttabWidget->currentIndex());
    hide();
}

void Create::OpenProjectFile()
{
    emit OpenProjectSignal();
    hide();
}

void Create::ConnectToLaserSensor()
{
    if (ui->ConnecttabWidget->currentIndex() == 0)
        emit OpenSerialSignal(ui->comboBox_Serial->currentText());
    else
        emit OpenEthernetSignal(ui->comboBox_Ethernet->currentText());
    hide();
}

void Create::UpdateSerialPortSetting()
{
    fillSerialPortList(ui->comboBox_Serial);
}

void Create::UpdateEthernetSetting()
{
    sendSensorSearch(socket);
}

void Create::ReadEthernetReceiveData()
{
    const QStringList modes = readSensorSearchReplies(socket, ui->comboBox_Ethernet);
    for (const QString &mode : modes)
        emit OpenEthernetMode(mode);
}
