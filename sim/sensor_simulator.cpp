/*
 * Builds the sensor from one device and one reply shaper and hands both to each transport it
 * opens. start follows a fixed order: state and recording, transports, request log, then the
 * discovery responder, because the later steps use the port and descriptions of the earlier ones.
 * A reboot request from one transport takes them all offline together, until a single-shot timer
 * brings them back.
 */
#include "sensor_simulator.h"

#include "pty_transport.h"
#include "request_log.h"
#include "ssdp_responder.h"
#include "tcp_transport.h"
#include "udp_transport.h"

#include <QFile>
#include <QFileInfo>

namespace fmsim {

QString checkLoopback(const QHostAddress &address)
{
    // IPv4 only: the IPv6 loopback address is refused as well.
    if (address.protocol() == QAbstractSocket::IPv4Protocol
        && address.isInSubnet(QHostAddress(QStringLiteral("127.0.0.0")), 8))
        return QString();
    return QStringLiteral("%1 is not a loopback address (127.0.0.0/8)").arg(address.toString());
}

SensorSimulator::SensorSimulator(const SimulatorConfig &config, QObject *parent)
    : QObject(parent)
    , m_config(config)
    , m_device(config.device)
    , m_shaper(config.faults)
    , m_port(config.port)
{
    m_device.setRejectWrites(config.faults.rejectWrites);
    m_device.setAlterWrite(config.faults.alterWrite);
    m_rebootTimer.setSingleShot(true);
    connect(&m_rebootTimer, &QTimer::timeout, this, [this] {
        for (SimTransport *t : m_transports)
            t->setOffline(false);
        if (m_ssdp)
            m_ssdp->setOffline(false);
        emit rebooted();
    });
}

SensorSimulator::~SensorSimulator()
{
    // Only our own link: a newer sensor may already have taken the path over.
    if (m_pty && !m_config.ptyLink.isEmpty()
        && QFileInfo(m_config.ptyLink).symLinkTarget() == m_pty->path())
        QFile::remove(m_config.ptyLink);
}

// Stops at the first failure and returns false; transports opened before it are not closed here.
bool SensorSimulator::start(QString *error)
{
    QString why;
    if (!m_device.loadState(&why)) {
        if (error)
            *error = QStringLiteral("cannot use the state file %1: %2")
                         .arg(m_config.device.stateFile, why);
        return false;
    }
    if (!m_device.loadReplay(&why)) {
        if (error)
            *error = why;
        return false;
    }
    auto add = [&](SimTransport *t) {
        m_transports.push_back(t);
        connect(t, &SimTransport::rebootRequested, this, &SensorSimulator::reboot);
        return t->start(error);
    };
    if (m_config.tcp) {
        auto *tcp = new TcpTransport(&m_device, &m_shaper, m_config.host, m_port, this);
        if (!add(tcp))
            return false;
        // If the port was 0, TCP has now picked one. UDP below is given the same number, and its
        // own choice counts only when TCP is off.
        m_port = tcp->port();
    }
    if (m_config.udp) {
        auto *udp = new UdpTransport(&m_device, &m_shaper, m_config.host, m_port, this);
        if (!add(udp))
            return false;
        if (!m_config.tcp)
            m_port = udp->port();
    }
    if (m_config.pty) {
        m_pty = new PtyTransport(&m_device, &m_shaper, this);
        if (!add(m_pty) || !linkPty(error))
            return false;
    }
    if (!m_config.requestLog.isEmpty()) {
        m_requestLog = std::make_unique<RequestLog>();
        if (!m_requestLog->open(m_config.requestLog, error))
            return false;
        for (SimTransport *t : m_transports) {
            // The first word of the description, such as tcp, becomes the transport field of the
            // log line. The lambda holds a copy because name ends with this pass of the loop.
            const QString name = t->description().section(QLatin1Char(' '), 0, 0);
            connect(t, &SimTransport::requestReceived, this,
                    [this, name](const QByteArray &frame) { m_requestLog->note(name, frame); });
        }
    }
    if (m_config.ssdp) {
        // Comes last because it is given m_port, which is settled only once the transports run.
        m_ssdp = new SsdpResponder(m_config.ssdpHost, m_config.ssdpPort, m_config.host, m_port,
                                   m_config.device.etherMode, this);
        if (!m_ssdp->start(error))
            return false;
    }
    return true;
}

QStringList SensorSimulator::servedLines() const
{
    QStringList lines;
    for (const SimTransport *t : m_transports)
        lines << t->description();
    if (m_ssdp)
        lines << m_ssdp->description();
    return lines;
}

quint16 SensorSimulator::ssdpPort() const
{
    return m_ssdp ? m_ssdp->port() : 0;
}

QString SensorSimulator::ptyPath() const
{
    return m_pty ? m_pty->path() : QString();
}

bool SensorSimulator::linkPty(QString *error)
{
    if (m_config.ptyLink.isEmpty())
        return true;
    // A link left by an earlier run points at a terminal that is gone; anything else at the
    // path is not ours to remove.
    const QFileInfo existing(m_config.ptyLink);
    // isSymLink is true for a dangling link as well, where exists() would say false. A regular
    // file at the path stays, and making the link then fails.
    if (existing.isSymLink())
        QFile::remove(m_config.ptyLink);
    if (QFile::link(m_pty->path(), m_config.ptyLink))
        return true;
    if (error)
        *error
            = QStringLiteral("cannot make the link %1 to %2").arg(m_config.ptyLink, m_pty->path());
    return false;
}

void SensorSimulator::reboot()
{
    for (SimTransport *t : m_transports)
        t->setOffline(true);
    if (m_ssdp)
        m_ssdp->setOffline(true);
    // Starting a running timer counts again from zero, so a second request prolongs the absence.
    // The device is not reset: its stored state and its last simulation request survive.
    m_rebootTimer.start(m_config.rebootMs);
}

} // namespace fmsim
