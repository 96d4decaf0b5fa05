#pragma once

// Turns a reply into what actually goes out under the fault switches: nothing, a damaged
// copy, noise in front, pieces with pauses, or half a reply followed by a hang-up.

#include "fault_switches.h"

#include <QByteArray>
#include <QVector>

namespace fmsim {

struct OutgoingPiece
{
    QByteArray bytes;
    int pauseBeforeMs = 0;
    bool closeAfter = false; // drop the connection once these bytes are out
};

class ReplyShaper
{
public:
    explicit ReplyShaper(const FaultSwitches &faults = FaultSwitches());

    const FaultSwitches &faults() const { return m_faults; }
    void setFaults(const FaultSwitches &faults) { m_faults = faults; }
    int replyCount() const { return m_count; }

    QVector<OutgoingPiece> shape(const QByteArray &reply, bool hasCrc);

private:
    FaultSwitches m_faults;
    int m_count = 0;
};

} // namespace fmsim
