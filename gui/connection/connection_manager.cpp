#include "connection/connection_manager.h"

#include "connection/recent_sensors.h"
#include "connection/serial_open_failure.h"
#include "dialogs/ethnert_setting.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/user_prompts.h"
#include "model/records.h"
#include "protocol/sensor_address.h"
#include "protocol/serial_comm.h"
#include "stored_settings.h"

#include <QAction>
#include <QEvent>
#include <QHostAddress>
#include <QLabel>
#include <QSerialPortInfo>
#include <QStatusBar>

namespace {

// The sensor listens here for both TCP and UDP.
constexpr quint16 SensorPort = 8080;

void setEnabled(std::initializer_list<QAction *> actions, bool enabled)
{
    for (QAction *action : actions)
        action->setEnabled(enabled);
}

} // namespace

ConnectionManager::ConnectionManager(QWidget *window, SCAN_STORE *store,
                                     const AREA_PROJECT *project)
    : m_window(window)
    , m_store(store)
    , m_project(project)
    , m_autoReconnect(new QAction(window))
{
    m_autoReconnect->setObjectName(QStringLiteral("ReconnectAutomatically"));
    m_autoReconnect->setCheckable(true);
    m_autoReconnect->setChecked(
        StoredSettings::open().value(StoredSettings::AutoReconnect, true).toBool());
    connect(m_autoReconnect, &QAction::toggled, this, &ConnectionManager::storeAutoReconnect);
    m_retryTimer.setInterval(ReconnectSchedule::IntervalMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &ConnectionManager::tryAgain);
    connect(&m_tcp, &SensorLink::connected, this, &ConnectionManager::tcpConnected);
    connect(&m_tcp, &SensorLink::lost, this, &ConnectionManager::tcpLost);
}

ConnectionManager::~ConnectionManager()
{
    // The window drops the engine first; a socket closing as it goes must not reach a slot
    // that still talks to it.
    m_tcp.disconnect(this);
    m_udp.disconnect(this);
}

void ConnectionManager::attach(SERIAL_COMM *engine, SettingsDialog *serialDialog,
                               EthnertSetting *ethernetDialog, const ConnectionActions &actions,
                               QStatusBar *statusBar)
{
    m_engine = engine;
    m_serialDialog = serialDialog;
    m_ethernetDialog = ethernetDialog;
    m_actions = actions;
    m_statusBar = statusBar;
    // Beside the message area, which the field view's coordinates overwrite at every move.
    m_stateField = new QLabel(statusBar);
    m_stateField->setObjectName(QStringLiteral("ConnectionState"));
    m_stateField->installEventFilter(this);
    statusBar->addPermanentWidget(m_stateField);
    retranslate();
    connect(m_engine, &SERIAL_COMM::productIdentified, this, &ConnectionManager::identified);
    connect(m_engine, &SERIAL_COMM::repliesStopped, this, &ConnectionManager::repliesStopped);
    connect(m_engine, &SERIAL_COMM::TransferFailed, this, &ConnectionManager::transferFailed);
    // Connecting enables these (they need a sensor).
    setEnabled({m_actions.ReadAllSetting, m_actions.WriteAllSetting, m_actions.DisConnection,
                m_actions.SoftReboot, m_actions.SensorInformation, m_actions.IOSimulation},
               false);
}

bool ConnectionManager::linkOpen() const
{
    return !reconnecting() && (m_serial.isOpen() || m_tcp.isOpen() || m_udp.isOpen());
}

void ConnectionManager::setReconnectTiming(int intervalMs, ReconnectSchedule::Clock clock)
{
    m_retryTimer.setInterval(intervalMs);
    m_schedule = ReconnectSchedule(std::move(clock));
}

void ConnectionManager::connectWithChosenType()
{
    // The dialog stays hidden: its update() connects with what it last showed.
    if (m_store->ConnectType == Link::Serial)
        m_serialDialog->update();
    else if (m_store->ConnectType == Link::Ethernet)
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
    QSerialPort &port = m_serial.port();
    port.setPortName(portName);
    port.setBaudRate(settings.BaudRate, QSerialPort::AllDirections);
    port.setDataBits(static_cast<QSerialPort::DataBits>(settings.DataBits));
    port.setParity(static_cast<QSerialPort::Parity>(settings.Parity));
    port.setStopBits(static_cast<QSerialPort::StopBits>(settings.StopBits));
    port.setFlowControl(static_cast<QSerialPort::FlowControl>(settings.FlowControl));
    m_engine->setLink(&m_serial);
    if (!m_serial.open()) {
        refuseConnection(
            serialOpenFailureText(port.error(), QSerialPortInfo(port).systemLocation()),
            m_actions.SerialSetting);
        return;
    }

    showConnected();
    m_linkName = portName;
    m_baudText = settings.BaudRateText;
    setLinkState(LinkState::Connected);
    m_linkText = tr("Connected to %1 : %2, %3, %4, %5, %6")
                     .arg(portName, settings.BaudRateText, settings.DataBitsText,
                          settings.ParityText, settings.StopBitsText, settings.FlowControlText);
    m_statusBar->showMessage(m_linkText);
    linkEstablished();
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
        if (m_store->EthernetMode == Link::Tcp) {
            m_engine->setLink(&m_tcp);
            m_tcp.open(sensor, SensorPort);
        } else if (m_store->EthernetMode == Link::Udp) {
            m_engine->setLink(&m_udp);
            m_udp.open(sensor, SensorPort);
        }
    }
    if (!m_tcp.isOpen() && !m_udp.isOpen()) {
        refuseConnection(tr("Ethernet Open error"), m_actions.EthnernetSetting);
        return;
    }

    showConnected();
    m_linkName = address;
    // A TCP link is only there once the sensor accepted it; a UDP one has nothing to wait for.
    if (m_store->EthernetMode == Link::Tcp
        && m_tcp.socket().state() != QAbstractSocket::ConnectedState)
        setLinkState(LinkState::Connecting);
    else
        setLinkState(LinkState::Connected);
    m_linkText = tr("Connect%1:8080").arg(address);
    m_statusBar->showMessage(m_linkText);
    linkEstablished();
    if (read == ConnectRead::Read)
        m_engine->ReadSensorAllDataSlots();
    emit liveDataDue();
    m_engine->OpenSendReadSimulation();
}

QString ConnectionManager::sensorName() const
{
    if (!linkOpen())
        return {};
    if (m_store->ConnectType == Link::Serial)
        return m_linkName;
    return QStringLiteral("%1:%2 (%3)")
        .arg(m_linkName)
        .arg(SensorPort)
        .arg(m_store->EthernetMode == Link::Udp ? QStringLiteral("UDP") : QStringLiteral("TCP"));
}

void ConnectionManager::close()
{
    // Settled first: dropping the socket below reports the end of the connection.
    setLinkState(LinkState::Disconnected);
    m_retryTimer.stop();
    m_schedule.stop();
    m_knownSerial.reset();
    m_engine->setQuietGiveUp(false);
    m_engine->CloseSendReadScanf();
    m_engine->CloseSendReadIntensity();
    m_engine->CloseSendReadSimulation();
    m_engine->ClearRequests();
    m_engine->StopOverTimer();

    m_actions.Connection->setEnabled(true);
    if (m_store->ConnectType == Link::Serial)
        m_actions.SerialSetting->setEnabled(true);
    else if (m_store->ConnectType == Link::Ethernet)
        m_actions.EthnernetSetting->setEnabled(true);
    setEnabled({m_actions.DisConnection, m_actions.ReadAllSetting, m_actions.WriteAllSetting,
                m_actions.SoftReboot, m_actions.SensorInformation},
               false);
    m_actions.IOSimulation->setChecked(false);
    m_actions.IOSimulation->setEnabled(false);
    emit linkClosing();

    m_statusBar->showMessage(QStringLiteral("Disconnected"));
    setEnabled({m_actions.SerialConnection, m_actions.EthernetConnection}, true);

    m_serial.close();
    dropSockets();
    m_engine->CloseSerialPortSlots();
}

void ConnectionManager::handleSerialError(QSerialPort::SerialPortError error)
{
    // Only a device that went away ends the connection; line errors are left to the
    // protocol's checks.
    if (error != QSerialPort::ResourceError || !m_serial.isOpen())
        return;
    if (reconnecting()) {
        // The device came back only to go again: the next attempt opens it anew.
        m_serial.close();
        return;
    }
    if (reconnectWanted()) {
        linkLost();
        return;
    }
    // Closed before the box: the engine's timers keep running under it, and a dead port
    // that stayed open would be written to and report the same error again.
    const QString reason = m_serial.port().errorString();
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
    m_store->ConnectType = type;
    emit connectTypeChanged(type);
}

void ConnectionManager::useEthernetMode(const QString &reply)
{
    // A search reply may arrive long after the search; the open link keeps the mode it was
    // opened with, or the engine would talk through a socket that is not connected.
    if (linkOpen())
        return;
    if (reply == QLatin1String("MODE: TCP"))
        m_store->EthernetMode = Link::Tcp;
    else if (reply == QLatin1String("MODE: UDP"))
        m_store->EthernetMode = Link::Udp;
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
    if (!m_project->Modified)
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

// Dropped at once, both sockets, so that the next connection of either kind starts clean.
void ConnectionManager::dropSockets()
{
    m_tcp.close();
    m_udp.close();
}

void ConnectionManager::setLinkState(LinkState state)
{
    // A sensor that accepts at last has a link to lose from now on.
    if (state == LinkState::Connected)
        m_neverAccepted = false;
    if (state == LinkState::Connected && m_state != LinkState::Connected
        && m_store->ConnectType == Link::Ethernet)
        rememberSensor(m_linkName, m_store->EthernetMode);
    // The left field still names the link as it was opened; it must not read as connected.
    if ((state == LinkState::Lost || state == LinkState::Reconnecting) && state != m_state)
        m_statusBar->showMessage(tr("Connection to %1 lost").arg(m_linkName));
    m_state = state;
    showLinkState();
}

void ConnectionManager::showLinkState()
{
    if (!m_stateField)
        return;
    QString text;
    switch (m_state) {
    case LinkState::Disconnected:
        text = tr("Disconnected");
        break;
    case LinkState::Connecting:
        text = tr("Connecting to %1").arg(m_linkName);
        break;
    case LinkState::Connected:
        if (m_store->ConnectType == Link::Serial)
            text = tr("Connected to %1 at %2 baud").arg(m_linkName, m_baudText);
        else if (m_store->EthernetMode == Link::Udp)
            text = tr("Connected to %1 over UDP").arg(m_linkName);
        else
            text = tr("Connected to %1 over TCP").arg(m_linkName);
        break;
    case LinkState::Lost:
        text = tr("Connection lost");
        break;
    case LinkState::Reconnecting:
        text = tr("Connection lost \u2014 reconnecting (%1)").arg(m_attempt);
        break;
    }
    m_stateField->setText(text);
}

void ConnectionManager::retranslate()
{
    m_autoReconnect->setText(tr("Reconnect automatically"));
    showLinkState();
}

bool ConnectionManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_stateField && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void ConnectionManager::storeAutoReconnect(bool on)
{
    StoredSettings::open().setValue(StoredSettings::AutoReconnect, on);
}

bool ConnectionManager::reconnectWanted() const
{
    return m_autoReconnect->isChecked()
        && (m_state == LinkState::Connected || m_state == LinkState::Connecting);
}

void ConnectionManager::linkEstablished()
{
    // Without reconnecting, nothing ever compares sensors: the wire stays as it always was.
    const bool watch = m_autoReconnect->isChecked();
    // UDP has no connection to lose; its loss is the sensor falling silent, which the
    // reconnect reports on the status bar instead of a box.
    m_engine->setQuietGiveUp(watch && m_store->ConnectType == Link::Ethernet
                             && m_store->EthernetMode == Link::Udp);
    if (watch)
        m_engine->requestIdentity();
}

void ConnectionManager::tcpConnected()
{
    if (m_state == LinkState::Connecting)
        setLinkState(LinkState::Connected);
    else if (reconnecting())
        m_engine->requestIdentity();
}

void ConnectionManager::tcpLost()
{
    if (m_store->ConnectType != Link::Ethernet || m_store->EthernetMode != Link::Tcp)
        return;
    if (reconnectWanted())
        linkLost();
    else if (m_state == LinkState::Connected || m_state == LinkState::Connecting)
        setLinkState(LinkState::Lost);
}

void ConnectionManager::repliesStopped()
{
    if (m_store->ConnectType == Link::Ethernet && m_store->EthernetMode == Link::Udp
        && reconnectWanted())
        linkLost();
}

// The engine tells of a refusal, of a difference and of its own give-up; a transfer cut by the
// link (lost, closed, or fallen silent while the give-up is quiet) is told here, with what it
// got done.
void ConnectionManager::transferFailed(const TransferFailure &failure)
{
    using Cause = TransferFailure::Cause;
    const bool toldByEngine = failure.cause == Cause::Refused || failure.cause == Cause::Differs
        || (failure.cause == Cause::NoReply && !m_engine->quietGiveUp());
    if (toldByEngine || m_neverAccepted)
        return;
    if (m_state == LinkState::Disconnected)
        showWarning(m_window, tr("Warning"),
                    tr("The connection was closed before the transfer ended; it is not "
                       "complete.\n%1")
                        .arg(failure.done));
    else
        showWarning(m_window, tr("Warning"),
                    tr("The connection was lost before the transfer ended; it is not "
                       "complete.\n%1\nWhen the sensor is back, read or write all again.")
                        .arg(failure.done));
}

// The project and the views stay as they are. Everything the window shows of the sensor or
// forces on it ends exactly as on "DisConnection", so nothing is forced when the link returns;
// only "DisConnection" stays, to stop trying.
void ConnectionManager::linkLost()
{
    // A sensor that never accepted the connection has lost nothing; a mistyped address or a
    // sensor still starting looks like this.
    const bool neverUp = m_state == LinkState::Connecting;
    m_neverAccepted = neverUp;
    m_engine->CloseSendReadScanf();
    m_engine->CloseSendReadIntensity();
    m_engine->CloseSendReadSimulation();
    m_engine->CloseSerialPortSlots();
    m_engine->setQuietGiveUp(true);
    setEnabled({m_actions.ReadAllSetting, m_actions.WriteAllSetting, m_actions.SoftReboot,
                m_actions.SensorInformation},
               false);
    m_actions.IOSimulation->setChecked(false);
    m_actions.IOSimulation->setEnabled(false);
    m_attempt = 1;
    setLinkState(LinkState::Reconnecting);
    emit linkClosing();
    m_serial.close();
    dropSockets();
    m_schedule.start();
    m_retryTimer.start();
    if (neverUp)
        showWarning(m_window, tr("Warning"),
                    tr("The sensor at %1 did not accept the connection; nothing was read.\n"
                       "Fieldmark keeps trying until it answers or \"DisConnection\" is chosen.")
                        .arg(m_linkName));
}

void ConnectionManager::tryAgain()
{
    const int attempt = m_schedule.nextAttempt();
    if (attempt == 0) {
        close();
        showWarning(m_window, tr("Warning"),
                    tr("The sensor did not come back within 5 minutes; the connection is "
                       "closed.\nConnect again once it can be reached."));
        return;
    }
    m_attempt = attempt;
    showLinkState();
    // Whatever the last attempt still waits for belongs to a link that is gone.
    m_engine->ClearRequests();
    m_engine->StopOverTimer();
    if (m_store->ConnectType == Link::Serial) {
        m_serial.close();
        if (m_serial.open())
            m_engine->requestIdentity();
    } else if (m_store->EthernetMode == Link::Tcp) {
        dropSockets();
        m_tcp.open(QHostAddress(m_linkName), SensorPort);
    } else if (m_store->EthernetMode == Link::Udp) {
        dropSockets();
        m_udp.open(QHostAddress(m_linkName), SensorPort);
        m_engine->requestIdentity();
    }
}

// The sensor answered its product information: on a fresh link it is the one to expect back,
// after a loss it must be the same one before anything is polled again.
void ConnectionManager::identified(int serial)
{
    if (!reconnecting()) {
        if (m_state == LinkState::Connected || m_state == LinkState::Connecting)
            m_knownSerial = serial;
        return;
    }
    m_retryTimer.stop();
    m_schedule.stop();
    m_engine->setQuietGiveUp(m_store->ConnectType == Link::Ethernet
                             && m_store->EthernetMode == Link::Udp);
    showConnected();
    setLinkState(LinkState::Connected);
    m_statusBar->showMessage(m_linkText);
    const bool sameSensor = !m_knownSerial || *m_knownSerial == serial;
    m_knownSerial = serial;
    if (!sameSensor) {
        showWarning(m_window, tr("Warning"),
                    tr("A different sensor answered at %1.\nLive data stays off; nothing was "
                       "read or written. Read its settings, or disconnect.")
                        .arg(m_linkName));
        return;
    }
    emit liveDataDue();
    m_engine->OpenSendReadSimulation();
}
