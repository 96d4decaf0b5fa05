/*
 * Creates a pseudo-terminal and moves bytes between its master end and a PeerLink. Incoming bytes
 * go from the read notifier through readMaster() to the link; the link's output collects in
 * m_pending, which flush() writes as far as the terminal accepts. The write notifier resumes
 * flush() when room appears. The master is non-blocking, and both loops depend on that to stop.
 */
#include "pty_transport.h"

#include "peer_link.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace fmsim {

namespace {
// What a host that stopped reading may leave unsent before the oldest bytes are dropped.
constexpr int MaxPendingBytes = 64 * 1024;
} // namespace

PtyTransport::PtyTransport(SensorDevice *device, ReplyShaper *shaper, QObject *parent)
    : SimTransport(device, shaper, parent)
{
}

// The notifiers go first because they must not watch a descriptor that is already closed. A
// start() that failed halfway leaves its descriptors to be closed here; -1 marks those never
// opened.
PtyTransport::~PtyTransport()
{
    m_readNotifier.reset();
    m_writeNotifier.reset();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool PtyTransport::start(QString *error)
{
    auto fail = [error](const char *what) {
        if (error)
            *error = QStringLiteral("cannot create the serial line (%1): %2")
                         .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail("posix_openpt");
    // The other end cannot be opened until it has been granted and unlocked.
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return fail("grantpt/unlockpt");
    const char *name = ::ptsname(m_master);
    if (!name)
        return fail("ptsname");
    m_path = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0)
        return fail("open");
    // Raw mode turns off echo, line buffering and newline translation, which would otherwise send
    // requests back or alter binary frames.
    termios tio {};
    if (::tcgetattr(m_slave, &tio) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&tio);
    if (::tcsetattr(m_slave, TCSANOW, &tio) != 0)
        return fail("tcsetattr");
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);

    m_link = new PeerLink(
        m_device, m_shaper, [this](const QByteArray &bytes) { write(bytes); },
        // A serial line cannot hang up: the rest of the reply is simply never sent.
        [] {}, this);
    connect(m_link, &PeerLink::rebootReplySent, this, &SimTransport::rebootRequested);
    connect(m_link, &PeerLink::requestReceived, this, &SimTransport::requestReceived);
    m_readNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, &PtyTransport::readMaster);
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Write);
    // A terminal with room is always writable, so an enabled notifier would fire without pause.
    // flush() enables it only while bytes are left over.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, &PtyTransport::flush);
    return true;
}

QString PtyTransport::description() const
{
    return QStringLiteral("pty %1").arg(m_path);
}

void PtyTransport::setOffline(bool offline)
{
    m_offline = offline;
    // There is no link yet if start() has not run or has failed.
    if (offline && m_link)
        m_link->reset();
}

void PtyTransport::readMaster()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        // Bytes arriving while offline are still read but thrown away, so they are not answered
        // later when the sensor is back.
        if (!m_offline)
            m_link->receive(QByteArray(buffer, static_cast<int>(n)));
    }
}

void PtyTransport::write(const QByteArray &bytes)
{
    m_pending.append(bytes);
    // With 60 KiB waiting and 10 KiB added, the oldest 6 KiB go. The cut can fall inside a reply.
    if (m_pending.size() > MaxPendingBytes)
        m_pending.remove(0, m_pending.size() - MaxPendingBytes);
    flush();
}

void PtyTransport::flush()
{
    while (!m_pending.isEmpty()) {
        // May accept only part of the bytes; a result of 0 or less, such as a full terminal,
        // leaves the rest for the notifier.
        const ssize_t n = ::write(m_master, m_pending.constData(), m_pending.size());
        if (n <= 0)
            break;
        m_pending.remove(0, static_cast<int>(n));
    }
    m_writeNotifier->setEnabled(!m_pending.isEmpty());
}

} // namespace fmsim
