#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <memory>

class EthnertSetting;
class QAction;
class QStatusBar;
class QTcpSocket;
class QUdpSocket;
class QWidget;
class SERIAL_COMM;
class SettingsDialog;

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

// Owns the serial port and the TCP and UDP sockets the engine talks through; opens the link
// of the chosen type, closes it, and closes it when the serial device goes away. Keeps the
// connection actions, the connection type and the Ethernet mode of ScanStore in step with it.
// Everything runs on the GUI thread; messages go through UserPrompts over the window.
class ConnectionManager : public QObject
{
    Q_OBJECT

public:
    // The transports exist from here on (the engine is built over them); the rest of the
    // connection comes with attach().
    explicit ConnectionManager(QWidget *window);
    ~ConnectionManager() override;

    QSerialPort *serialPort() const { return m_serialPort.get(); }
    QTcpSocket *tcpSocket() const { return m_tcpSocket.get(); }
    QUdpSocket *udpSocket() const { return m_udpSocket.get(); }

    // Called once, before any member below. None of these is owned; all outlive the manager's
    // use of them. Puts the actions in their unconnected states.
    void attach(SERIAL_COMM *engine, SettingsDialog *serialDialog, EthnertSetting *ethernetDialog,
                const ConnectionActions &actions, QStatusBar *statusBar);

    bool linkOpen() const;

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

private:
    // What connecting does with the project in the window before the sensor's is read.
    enum class ConnectRead { Read, KeepProject, Cancel };

    ConnectRead askBeforeReading();
    void showConnected();
    void refuseConnection(const QString &text, QAction *settings);

    QWidget *m_window;
    std::unique_ptr<QSerialPort> m_serialPort;
    std::unique_ptr<QTcpSocket> m_tcpSocket;
    std::unique_ptr<QUdpSocket> m_udpSocket;
    SERIAL_COMM *m_engine = nullptr;
    SettingsDialog *m_serialDialog = nullptr;
    EthnertSetting *m_ethernetDialog = nullptr;
    ConnectionActions m_actions {};
    QStatusBar *m_statusBar = nullptr;
};
