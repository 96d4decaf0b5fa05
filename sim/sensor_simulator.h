#pragma once

// The whole simulated sensor: one device behind TCP, UDP, an optional pseudo-terminal and
// an optional discovery responder. Tests run it in-process:
//
//   fmsim::SimulatorConfig config;
//   config.host = QHostAddress("127.0.0.21");
//   config.port = 8080;               // 0 picks a free port, see port()
//   fmsim::SensorSimulator sim(config);
//   QString error;
//   QVERIFY2(sim.start(&error), qPrintable(error));
//   ... talk to 127.0.0.21:8080, then look at sim.device()->state()

#include "fault_switches.h"
#include "reply_shaper.h"
#include "sensor_device.h"

#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

namespace fmsim {

class PtyTransport;
class RequestLog;
class SimTransport;
class SsdpResponder;

struct SimulatorConfig
{
    QHostAddress host {QStringLiteral("127.0.0.1")};
    quint16 port = 8080; // TCP and UDP share it; 0 picks a free one
    bool tcp = true;
    bool udp = true;
    bool pty = false;
    bool ssdp = false;
    QHostAddress ssdpHost {QStringLiteral("127.0.0.1")};
    quint16 ssdpPort = 1900; // 0 picks a free one
    int rebootMs = 500; // how long the sensor is away after a restart request
    DeviceSettings device; // device.etherMode also decides the discovery reply's mode
    FaultSwitches faults;
    // When set: one line per request received, "<UTC time> <transport> <tag> <length>",
    // appended and flushed at once, so a test may read it while the sensor runs.
    QString requestLog;
    // When set (with pty): a symbolic link to the pseudo-terminal, made anew at every start,
    // so that a host can open the same path after the sensor restarted.
    QString ptyLink;
};

// Empty when the address may be used without the explicit permission flag: this workplace
// talks to loopback (127.0.0.0/8) only.
QString checkLoopback(const QHostAddress &address);

class SensorSimulator : public QObject
{
    Q_OBJECT

public:
    explicit SensorSimulator(const SimulatorConfig &config, QObject *parent = nullptr);
    ~SensorSimulator() override;

    // Loads the state file and opens every configured transport.
    bool start(QString *error);

    // One line per served transport, in the order tcp, udp, pty, ssdp:
    // "tcp 127.0.0.1:8080", "udp 127.0.0.1:8080", "pty /dev/pts/5", "ssdp 127.0.0.1:1900".
    QStringList servedLines() const;

    SensorDevice *device() { return &m_device; }
    ReplyShaper *shaper() { return &m_shaper; }
    quint16 port() const { return m_port; }
    quint16 ssdpPort() const;
    QString ptyPath() const;
    bool rebooting() const { return m_rebootTimer.isActive(); }

signals:
    // The sensor is back after a restart.
    void rebooted();

private:
    void reboot();
    bool linkPty(QString *error);

    SimulatorConfig m_config;
    SensorDevice m_device;
    ReplyShaper m_shaper;
    quint16 m_port;
    std::vector<SimTransport *> m_transports;
    PtyTransport *m_pty = nullptr;
    SsdpResponder *m_ssdp = nullptr;
    QTimer m_rebootTimer;
    std::unique_ptr<RequestLog> m_requestLog;
};

} // namespace fmsim
