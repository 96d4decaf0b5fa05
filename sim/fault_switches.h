#pragma once

// Misbehaviour on demand, so that the host's failure paths can be exercised. All off by
// default. "Every Nth" counts the replies of the whole sensor, 1 meaning every reply.

#include <QByteArray>
#include <QVector>

namespace fmsim {

// One reply picked out by its tag, optionally by the case its request named ("RArea" and
// "WArea"), and by its count among the replies so picked (1: the first).
struct PickedReply
{
    QByteArray tag;
    int caseIndex = -1; // -1: any case
    int nth = 1;
    int ms = 0; // how long a late reply is held back
};

// The one value the sensor stores changed when the switch is on, so that a verification has
// something to find: the first corner of the first table written, the steering maximum of case
// 0, or the scan frequency.
enum class AlteredValue { None, Corner, Channel, Parameter };

struct FaultSwitches
{
    int dropEvery = 0; // send nothing for every Nth reply
    int corruptEvery = 0; // flip the CRC of every Nth reply that carries one
    int splitBytes = 0; // send replies in pieces of this many bytes...
    int splitPauseMs = 20; // ...with this pause between pieces
    int noiseBytes = 0; // garbage bytes before every reply
    int delayMs = 0; // wait this long before every reply
    int rejectWrites = 0; // answer every write with this result (1 or 2) and store nothing
    int disconnectEvery = 0; // send half of every Nth reply, then drop the connection
    AlteredValue alterWrite = AlteredValue::None; // store the first such write with it changed
    // Held back for its ms while the replies after it go out: it arrives after them.
    QVector<PickedReply> late;
    // Sent twice, one copy right after the other.
    QVector<PickedReply> duplicate;
};

} // namespace fmsim
