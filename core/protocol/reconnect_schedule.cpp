/*
 * Counts reconnect attempts from start() on and ends them once the time limit has passed or stop()
 * is called.
 */
#include "protocol/reconnect_schedule.h"

#include <QElapsedTimer>

namespace {

qint64 monotonicMs()
{
    // Started by the first call; only differences between two readings are used, so the zero point
    // does not matter.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

} // namespace

ReconnectSchedule::ReconnectSchedule(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(monotonicMs))
{
}

void ReconnectSchedule::start()
{
    m_lostAt = m_clock();
    m_attempts = 0;
    m_running = true;
}

void ReconnectSchedule::stop()
{
    m_running = false;
}

int ReconnectSchedule::nextAttempt()
{
    if (!m_running)
        return 0;
    // At exactly 300000 ms an attempt is still granted.
    if (m_clock() - m_lostAt > LimitMs) {
        m_running = false;
        return 0;
    }
    return ++m_attempts;
}
