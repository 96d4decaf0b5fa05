/*
 * Keeps process-wide counts of revolutions received and drawn, and writes them to a file on
 * request. Painting compares against the received count, so drawn can't exceed received.
 */
#include "model/live_stats.h"

#include <QFile>
#include <QTextStream>

namespace {
long long receivedCount = 0;
long long drawnCount = 0;
long long lastDrawnRevolution = 0;
} // namespace

void LiveStats::revolutionReceived()
{
    ++receivedCount;
}

void LiveStats::revolutionPainted()
{
    // Repaints for other reasons (zoom, a dragged handle) show the same revolution again.
    if (lastDrawnRevolution == receivedCount)
        return;
    // Remembering the received count, not adding one, makes a paint after three new revolutions
    // count once. Before the first arrival both are 0, so that paint isn't counted.
    lastDrawnRevolution = receivedCount;
    ++drawnCount;
}

long long LiveStats::received()
{
    return receivedCount;
}

long long LiveStats::drawn()
{
    return drawnCount;
}

bool LiveStats::writeFileFromEnvironment()
{
    const QString path = qEnvironmentVariable("FIELDMARK_STATS_FILE");
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "revolutions-received " << receivedCount << '\n'
        << "revolutions-drawn " << drawnCount << '\n';
    return out.status() == QTextStream::Ok;
}
