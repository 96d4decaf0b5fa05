#pragma once

// What a recording holds at a glance, for a technician deciding whether it caught what they
// were after: its length, how many revolutions, how dense they were and where the data paused.

#include "recording/recording.h"

#include <QVector>

namespace Recording {

struct Gap
{
    quint64 startUs = 0; // the arrival of the last item before the pause
    quint64 lengthUs = 0;
};

struct Summary
{
    quint64 durationUs = 0; // the arrival time of the last item
    int revolutions = 0;
    // Of the last whole revolution; 0 when there is none.
    int pointsPerRevolution = 0;
    QVector<Gap> gaps;
};

// A pause counts as a gap when it is longer than three usual revolutions (the median time
// between revolution ends), and never shorter than MinGapUs, so a slow serial poll is no gap.
constexpr quint64 MinGapUs = 200000;

Summary summarize(const Contents &contents);

} // namespace Recording
