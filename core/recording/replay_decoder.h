#pragma once

// Turns the wire bytes of recorded live-data items into samples and IO states, in a scan record
// of its own. Only the live-data decoders run: whatever else a recording holds (area or
// parameter replies, for instance) is passed over, so replaying can never reach a project,
// the sensor parameters or a connection.

#include "model/records.h"

#include <QByteArray>

class ReplayDecoder
{
public:
    struct Result
    {
        bool distances = false; // the record's distances (or points) were replaced
        bool intensities = false;
        bool io = false;
        uint inputs = 0;
        uint outputs = 0;
    };

    // connectType selects, as on a live connection, which scan decoders run.
    ReplayDecoder(int deviceType, int connectType);

    Result decode(const QByteArray &item);
    // True for an item after which a whole revolution of distances is in the record.
    static bool endsRevolution(const QByteArray &item, int connectType);

    const SCAN_STORE &store() const { return m_store; }
    SCAN_STORE &store() { return m_store; }

private:
    SCAN_STORE m_store;
    int m_maxDistance;
};
