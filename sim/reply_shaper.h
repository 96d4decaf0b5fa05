#pragma once

// Turns a reply into what actually goes out under the fault switches: nothing, a damaged
// copy, noise in front, pieces with pauses, or half a reply followed by a hang-up.

#include "fault_switches.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace fmsim {

struct OutgoingPiece
{
    QByteArray bytes;
    int pauseBeforeMs = 0;
    bool closeAfter = false; // drop the connection once these bytes are out
    // Above 0: sent on its own this many ms later, while the queue goes on without it.
    int lateMs = 0;
};

// "TAG[@CASE]:N" (duplicate) or "TAG[@CASE]:N:MS" (late, withMs) into picked; false with a
// reason when the text does not read so.
bool parsePickedReply(const QString &text, bool withMs, PickedReply &picked, QString *error);

class ReplyShaper
{
public:
    explicit ReplyShaper(const FaultSwitches &faults = FaultSwitches());

    const FaultSwitches &faults() const { return m_faults; }
    void setFaults(const FaultSwitches &faults) { m_faults = faults; }
    int replyCount() const { return m_count; }

    // requestCase: the case byte of the request answered, -1 for requests without one.
    QVector<OutgoingPiece> shape(const QByteArray &reply, bool hasCrc, int requestCase = -1);

private:
    // Counts the reply against each of picks and returns the first pick it is the one of.
    const PickedReply *picked(const QVector<PickedReply> &picks, QVector<int> &seen,
                              const QByteArray &reply, int requestCase);

    FaultSwitches m_faults;
    int m_count = 0;
    QVector<int> m_lateSeen;
    QVector<int> m_duplicateSeen;
};

} // namespace fmsim
