#include "dialogs/create.h"

#include "dialogs/sensor_address_chooser.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/user_prompts.h"
#include "model/language.h"
#include "protocol/sensor_address.h"
#include "protocol/sensor_search.h"
#include "ui_create.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QTimer>
#include <QUdpSocket>

Create::Create(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Create)
    , socket(new QUdpSocket(this))
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    // Naming the hints explicitly leaves a title bar without a close button, so the dialog is left
    // through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_addresses = new SensorAddressChooser(ui->comboBox_Ethernet, this);
    ui->horizontalLayout_2->insertWidget(1, m_addresses->modeSelector());
    ui->gridLayout->addWidget(m_addresses->reachHint(), 6, 1, 1, 2);
    // One button connects either tab: only the Ethernet tab needs a usable address.
    connect(m_addresses, &SensorAddressChooser::usableChanged, this, &Create::enableConnect);
    connect(ui->ConnecttabWidget, &QTabWidget::currentChanged, this, &Create::enableConnect);
    // Sets the button's first state, since neither signal above has to fire before the dialog is
    // shown.
    enableConnect();
    connect(ui->Button_Quit, &QPushButton::clicked, this, &Create::QuitButton);
    connect(ui->Button_Create, &QPushButton::clicked, this, &Create::CreateNewProject);
    connect(ui->Button_Open, &QPushButton::clicked, this, &Create::OpenProjectFile);
    connect(ui->Button_Connect, &QPushButton::clicked, this, &Create::ConnectToLaserSensor);
    connect(ui->Button_Refresh, &QPushButton::clicked, this, &Create::UpdateSerialPortSetting);
    connect(ui->Button_Refresh_ETH, &QPushButton::clicked, this, &Create::UpdateEthernetSetting);
    connect(socket, &QUdpSocket::readyRead, this, &Create::ReadEthernetReceiveData);
    // Both searches run last, when the address chooser exists and readyRead is connected, so a
    // reply has somewhere to go.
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
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The chooser's mode selector and hint were added by hand, outside what the form's
        // retranslateUi covers.
        m_addresses->retranslate();
    }
    QDialog::changeEvent(event);
}

void Create::closeEvent(QCloseEvent *event)
{
    // Not QDialog's handling, which would reject and so do nothing.
    event->setAccepted(m_quitting);
}

void Create::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_pendingSearchError.isEmpty())
        // After the dialog is on screen, so the message stands over it.
        QTimer::singleShot(0, this, [this] { reportSearchError(m_pendingSearchError); });
}

void Create::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // The dialog has no parent: without this nothing takes the keys once it is gone, and the
    // window's shortcuts would wait for a click into it.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window != this && window->isVisible() && qobject_cast<QMainWindow *>(window)) {
            window->activateWindow();
            return;
        }
    }
}

void Create::QuitButton()
{
    emit QuitSignal();
    m_quitting = true;
    close();
}

void Create::CreateNewProject()
{
    // The row number is used directly as the enum value, so the order of the list entries must
    // match DEVICETYPE.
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
    // The range chosen beside the buttons holds for a connection too: the field, the distance
    // limit and the file extension follow the sensor being connected.
    chosenType = static_cast<DEVICETYPE>(ui->LaserSensorType->currentIndex());
    emit CreateSignal(&chosenType);
    if (ui->ConnecttabWidget->currentIndex() == 0)
        emit OpenSerialSignal(ui->comboBox_Serial->currentText());
    else {
        // The mode goes with the chosen entry, so a reply from another sensor cannot switch it.
        emit OpenEthernetMode(m_addresses->modeText());
        emit OpenEthernetSignal(m_addresses->address());
    }
    hide();
}

void Create::enableConnect()
{
    const bool ethernet = ui->ConnecttabWidget->currentWidget() == ui->Ethernet;
    // On any tab but Ethernet the button stays enabled, whatever the address field holds.
    const bool usable = !ethernet || m_addresses->addressUsable();
    ui->Button_Connect->setEnabled(usable);
    ui->Button_Connect->setToolTip(
        usable ? QString()
               : sensorAddressProblemText(sensorAddressProblem(m_addresses->address())));
}

void Create::UpdateSerialPortSetting()
{
    fillSerialPortList(ui->comboBox_Serial);
}

void Create::UpdateEthernetSetting()
{
    reportSearchError(sendSensorSearch(socket));
}

void Create::reportSearchError(QString error)
{
    m_pendingSearchError.clear();
    if (error.isEmpty())
        return;
    if (isVisible())
        showWarning(this, tr("Sensor search"), error);
    else
        m_pendingSearchError = error;
}

void Create::ReadEthernetReceiveData()
{
    // One readyRead can stand for several waiting datagrams, hence a list of replies.
    const QList<SensorReply> replies = readSensorSearchReplies(socket);
    for (const SensorReply &reply : replies)
        m_addresses->addFound(reply.address, reply.mode);
}
