#pragma once

#include "protocol/reconnect_schedule.h"
#include "protocol/sensor_link.h"
#include "protocol/transfer_state.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

struct AREA_PROJECT;
class EthnertSetting;
class QAction;
class QLabel;
class QStatusBar;
class QWidget;
class SERIAL_COMM;
class SettingsDialog;
struct SCAN_STORE;

// The window's actions whose states follow the connection, by their object names.
struct ConnectionActions
{
    QAction *Connection;
    QAction *DisConnection;
    QAction *SerialSetting;
    QAction *EthnernetSetting;
    QAction *SerialConnection;
    QAction *EthernetConnection;
    QAction *ReadAllSetting;
    QAction *WriteAllSetting;
    QAction *SoftReboot;
    QAction *SensorInformation;
    QAction *IOSimulation;
};

// Owns the serial, TCP and UDP links; opens the link of the chosen type, hands it to the
// engine and closes it. A link lost without the user closing it (the TCP
// connection ends, the serial device goes away, a UDP sensor stops answering) is tried again
// while "Reconnect automatically" is on; otherwise the serial link closes and the others are
// left to the engine's time-out. Keeps the connection actions, the state field on the status
// bar, the connection type and the Ethernet mode of ScanStore in step with the link.
// Everything runs on the GUI thread; messages go through UserPrompts over the window.
class ConnectionManager : public QObject
{
    Q_OBJECT

public:
    // The links exist from here on; the engine is given the one of each connection as it
    // opens, the rest of the connection comes with attach(). The store's connection type and
    // Ethernet mode follow the link; the project is asked only whether it has unsaved changes
    // before a read. Neither is owned; both outlive the manager.
    ConnectionManager(QWidget *window, SCAN_STORE *store, const AREA_PROJECT *project);
    ~ConnectionManager() override;

    QSerialPort *serialPort() { return &m_serial.port(); }
    QTcpSocket *tcpSocket() { return &m_tcp.socket(); }

    // Called once, before any member below. None of these is owned; all outlive the manager's
    // use of them. Puts the actions in their unconnected states and the state field on the
    // status bar.
    void attach(SERIAL_COMM *engine, SettingsDialog *serialDialog, EthnertSetting *ethernetDialog,
                const ConnectionActions &actions, QStatusBar *statusBar);

    // Open and not being reconnected: requests may go out.
    bool linkOpen() const;
    // The sensor at the other end, as a technician names it: "192.168.1.10:8080 (TCP)" or
    // the serial port; empty while no link is open.
    QString sensorName() const;

    // Checkable, stored between runs, a child of the window; the window puts it in its menu.
    QAction *autoReconnectAction() const { return m_autoReconnect; }
    // The program keeps 2 s and the monotonic clock; tests shorten the one and move the other.
    void setReconnectTiming(int intervalMs, ReconnectSchedule::Clock clock);

    // Connects with the settings dialog of the current connection type, which stays hidden.
    void connectWithChosenType();
    void openSerial(const QString &portName);
    void openEthernet(const QString &address);
    void close();
    void handleSerialError(QSerialPort::SerialPortError error);
    // Link::Serial or Link::Ethernet: checks its action and enables its settings.
    void showConnectType(int type);
    // A search reply's mode text ("MODE: TCP" or "MODE: UDP", exactly) chooses the socket of
    // the next Ethernet connection.
    void useEthernetMode(const QString &reply);

signals:
    void connectTypeChanged(int type);
    // The link is open: the live displays switched on may start asking for data.
    void liveDataDue();
    // The link is closing: whatever the window shows of the sensor or forces on it ends.
    void linkClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What connecting does with the project in the window before the sensor's is read.
    enum class ConnectRead { Read, KeepProject, Cancel };
    enum class LinkState { Disconnected, Connecting, Connected, Lost, Reconnecting };

    ConnectRead askBeforeReading();
    void showConnected();
    void refuseConnection(const QString &text, QAction *settings);
    void dropSockets();
    void setLinkState(LinkState state);
    void showLinkState();
    void retranslate();
    // After the link opened: learns which sensor answers, so a return can be checked.
    void linkEstablished();
    void tcpConnected();
    void tcpLost();
    void repliesStopped();
    void transferFailed(const TransferFailure &failure);
    void linkLost();
    void tryAgain();
    void identified(int serial);
    void storeAutoReconnect(bool on);
    bool reconnecting() const { return m_state == LinkState::Reconnecting; }
    bool reconnectWanted() const;

    QWidget *m_window;
    SCAN_STORE *m_store;
    const AREA_PROJECT *m_project;
    SerialLink m_serial;
    TcpLink m_tcp;
    UdpLink m_udp;
    SERIAL_COMM *m_engine = nullptr;
    SettingsDialog *m_serialDialog = nullptr;
    EthnertSetting *m_ethernetDialog = nullptr;
    ConnectionActions m_actions {};
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_stateField = nullptr; // owned by the status bar
    QAction *m_autoReconnect;
    LinkState m_state = LinkState::Disconnected;
    // The link was lost before it was ever up: that is said once, not again as a cut transfer.
    bool m_neverAccepted = false;
    // What the state field names: the address or the port, and the serial speed.
    QString m_linkName;
    // The left status field's text while the link is up, shown again when it comes back.
    QString m_linkText;
    QString m_baudText;
    int m_attempt = 0;
    ReconnectSchedule m_schedule;
    QTimer m_retryTimer;
    // The serial number of the sensor last connected, to recognise another one coming back.
    std::optional<int> m_knownSerial;
};
