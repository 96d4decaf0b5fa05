#pragma once

// When a lost link is tried again: one attempt per interval, for a limited time after the
// loss. The caller owns the timer that asks for each attempt; the schedule only counts and
// decides when to stop, so tests drive it with a clock of their own.

#include <QtGlobal>

#include <functional>

class ReconnectSchedule
{
public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    static constexpr int IntervalMs = 2000;
    static constexpr qint64 LimitMs = 5 * 60 * 1000;

    // Without a clock, the machine's monotonic clock.
    explicit ReconnectSchedule(Clock clock = {});

    // The link was lost now.
    void start();
    void stop();
    bool running() const { return m_running; }

    // At each due time: the number of this attempt (1, 2, ...), or 0 when the limit since the
    // loss has passed; then the schedule has stopped.
    int nextAttempt();

private:
    Clock m_clock;
    qint64 m_lostAt = 0;
    int m_attempts = 0;
    bool m_running = false;
};
