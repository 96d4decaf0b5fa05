#include "connection/connection_manager.h"

#include "dialogs/ethnert_setting.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/user_prompts.h"
#include "model/records.h"
#include "protocol/sensor_address.h"
#include "protocol/serial_comm.h"

#include <QAction>
#include <QHostAddress>
#include <QStatusBar>
#include <QTcpSocket>
#include <QUdpSocket>

namespace {

// The sensor listens here for both TCP and UDP.
constexpr quint16 SensorPort = 8080;

void setEnabled(std::initializer_list<QAction *> actions, bool enabled)
{
    for (QAction *action : actions)
        action->setEnabled(enabled);
}

} // namespace

ConnectionManager::ConnectionManager(QWidget *window)
    : m_window(window)
    , m_serialPort(std::make_unique<QSerialPort>())
    , m_tcpSocket(std::make_unique<QTcpSocket>())
    , m_udpSocket(std::make_unique<QUdpSocket>())
{
}

ConnectionManager::~ConnectionManager() = default;

void ConnectionManager::attach(SERIAL_COMM *engine, SettingsDialog *serialDialog,
                               EthnertSetting *ethernetDialog, const ConnectionActions &actions,
                               QStatusBar *statusBar)
{
    m_engine = engine;
    m_serialDialog = serialDialog;
    m_ethernetDialog = ethernetDialog;
    m_actions = actions;
    m_statusBar = statusBar;
    // Connecting enables these (they need a sensor).
    setEnabled({m_actions.ReadAllSetting, m_actions.WriteAllSetting, m_actions.DisConnection,
                m_actions.SoftReboot, m_actions.SensorInformation, m_actions.IOSimulation},
               false);
}

bool ConnectionManager::linkOpen() const
{
    return m_serialPort->isOpen() || m_tcpSocket->isOpen() || m_udpSocket->isOpen();
}

void ConnectionManager::connectWithChosenType()
{
    // The dialog stays hidden: its update() connects with what it last showed.
    if (ScanStore.ConnectType == Link::Serial)
        m_serialDialog->update();
    else if (ScanStore.ConnectType == Link::Ethernet)
        m_ethernetDialog->update();
}

void ConnectionManager::openSerial(const QString &portName)
{
    const ConnectRead read = askBeforeReading();
    if (read == ConnectRead::Cancel)
        return;
    showConnectType(Link::Serial);
    setEnabled({m_actions.SerialSetting, m_actions.EthnernetSetting}, false);

    // The start-up dialog names only the port; the line settings are always the serial
    // dialog's.
    const SerialSettings settings = m_serialDialog->CurrentSerialSettings();
    m_serialPort->setPortName(portName);
    m_serialPort->setBaudRate(settings.BaudRate, QSerialPort::AllDirections);
    m_serialPort->setDataBits(static_cast<QSerialPort::DataBits>(settings.DataBits));
    m_serialPort->setParity(static_cast<QSerialPort::Parity>(settings.Parity));
    m_serialPort->setStopBits(static_cast<QSerialPort::StopBits>(settings.StopBits));
    m_serialPort->setFlowControl(static_cast<QSerialPort::FlowControl>(settings.FlowControl));
    if (!m_serialPort->open(QIODevice::ReadWrite)) {
        refuseConnection(tr("Serial Open error"), m_actions.SerialSetting);
        return;
    }

    showConnected();
    m_statusBar->showMessage(tr("Connected to %1 : %2, %3, %4, %5, %6")
                                 .arg(portName, settings.BaudRateText, settings.DataBitsText,
                                      settings.ParityText, settings.StopBitsText,
                                      settings.FlowControlText));
    emit liveDataDue();
    m_engine->OpenSendReadSimulation();
    if (read == ConnectRead::Read)
        m_engine->ReadSensorAllDataSlots();
}

void ConnectionManager::openEthernet(const QString &address)
{
    const ConnectRead read = askBeforeReading();
    if (read == ConnectRead::Cancel)
        return;
    showConnectType(Link::Ethernet);
    setEnabled({m_actions.SerialSetting, m_actions.EthnernetSetting}, false);

    // The socket counts as open once its attempt starts; a sensor that never answers shows
    // up as the engine's time-out.
    // Only one sensor's literal address is ever reached: a name is never looked up, and an
    // empty text, the unspecified address or a group address reaches no one.
    if (sensorAddressProblem(address) == SensorAddressProblem::None) {
        const QHostAddress sensor(address);
        if (ScanStore.EthernetMode == Link::Tcp)
            m_tcpSocket->connectToHost(sensor, SensorPort, QIODevice::ReadWrite);
        else if (ScanStore.EthernetMode == Link::Udp)
            m_udpSocket->connectToHost(sensor, SensorPort, QIODevice::ReadWrite);
    }
    if (!m_tcpSocket->isOpen() && !m_udpSocket->isOpen()) {
        refuseConnection(tr("Ethernet Open error"), m_actions.EthnernetSetting);
        return;
    }

    showConnected();
    m_statusBar->showMessage(tr("Connect%1:8080").arg(address));
    if (read == ConnectRead::Read)
        m_engine->ReadSensorAllDataSlots();
    emit liveDataDue();
    m_engine->OpenSendReadSimulation();
}

void ConnectionManager::close()
{
    m_engine->CloseSendReadScanf();
    m_engine->CloseSendReadIntensity();
    m_engine->CloseSendReadSimulation();
    m_engine->ClearRequests();
    m_engine->StopOverTimer();

    m_actions.Connection->setEnabled(true);
    if (ScanStore.ConnectType == Link::Serial)
        m_actions.SerialSetting->setEnabled(true);
    else if (ScanStore.ConnectType == Link::Ethernet)
        m_actions.EthnernetSetting->setEnabled(true);
    setEnabled({m_actions.DisConnection, m_actions.ReadAllSetting, m_actions.WriteAllSetting,
                m_actions.SoftReboot, m_actions.SensorInformation},
               false);
    m_actions.IOSimulation->setChecked(false);
    m_actions.IOSimulation->setEnabled(false);
    emit linkClosing();

    m_statusBar->showMessage(QStringLiteral("Disconnected"));
    setEnabled({m_actions.SerialConnection, m_actions.EthernetConnection}, true);

    m_serialPort->close();
    // Dropped at once, both sockets, so that the next connection of either kind starts clean.
    m_tcpSocket->abort();
    m_udpSocket->abort();
    m_engine->CloseSerialPortSlots();
}

void ConnectionManager::handleSerialError(QSerialPort::SerialPortError error)
{
    // Only a device that went away ends the connection; line errors are left to the
    // protocol's checks.
    if (error != QSerialPort::ResourceError || !m_serialPort->isOpen())
        return;
    // Closed before the box: the engine's timers keep running under it, and a dead port
    // that stayed open would be written to and report the same error again.
    const QString reason = m_serialPort->errorString();
    close();
    showCritical(m_window, QStringLiteral("Critical Error"), reason);
}

// The two connection-type actions act as one exclusive pair; only the chosen type's settings
// dialog and sensor settings can be used.
void ConnectionManager::showConnectType(int type)
{
    const bool ethernet = type == Link::Ethernet;
    m_actions.EthernetConnection->setChecked(ethernet);
    m_actions.SerialConnection->setChecked(!ethernet);
    m_actions.EthnernetSetting->setEnabled(ethernet);
    m_actions.SerialSetting->setEnabled(!ethernet);
    ScanStore.ConnectType = type;
    emit connectTypeChanged(type);
}

void ConnectionManager::useEthernetMode(const QString &reply)
{
    // A search reply may arrive long after the search; the open link keeps the mode it was
    // opened with, or the engine would talk through a socket that is not connected.
    if (linkOpen())
        return;
    if (reply == QLatin1String("MODE: TCP"))
        ScanStore.EthernetMode = Link::Tcp;
    else if (reply == QLatin1String("MODE: UDP"))
        ScanStore.EthernetMode = Link::Udp;
}

void ConnectionManager::showConnected()
{
    setEnabled({m_actions.SerialConnection, m_actions.EthernetConnection, m_actions.Connection,
                m_actions.SerialSetting},
               false);
    setEnabled({m_actions.DisConnection, m_actions.ReadAllSetting, m_actions.WriteAllSetting,
                m_actions.SoftReboot, m_actions.SensorInformation, m_actions.IOSimulation},
               true);
}

// Connecting reads everything from the sensor over the project in the window; unsaved work
// is only replaced when the technician says so.
ConnectionManager::ConnectRead ConnectionManager::askBeforeReading()
{
    if (!AreaProject.Modified)
        return ConnectRead::Read;
    const int answer = UserPrompts::current().message(
        m_window, UserPrompts::Icon::Warning, tr("Warning"),
        tr("The project has changes that are not saved.\nConnecting reads the sensor's "
           "settings and replaces them."),
        {tr("Read the sensor's settings"), tr("Connect without reading"), tr("Cancel")}, 2);
    if (answer == 0)
        return ConnectRead::Read;
    if (answer == 1)
        return ConnectRead::KeepProject;
    return ConnectRead::Cancel;
}

void ConnectionManager::refuseConnection(const QString &text, QAction *settings)
{
    showCritical(m_window, tr("Error"), text);
    m_statusBar->showMessage(tr("Open error"));
    settings->setEnabled(true);
}
