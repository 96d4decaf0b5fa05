#pragma once

// Live scans: the serial polls ("RScan" distances, "RStre" intensities; 540 big-endian words,
// no CRC), the stream switch ("RAuto") and the point-cloud packets the sensor streams over
// Ethernet ("Cloud"; big-endian header, little-endian samples, no CRC).

#include "model/records.h"

#include <QByteArray>
#include <QVector>

#include "protocol/frames.h"

// 8 bytes: "RAuto", 1 (start the stream) or 0 (stop it), CRC.
int buildAuto(char *out, bool start);

// The first sample on the wire lands in the last element; samples above maxDistance are cut.
void decodeScan(const QByteArray &frame, QVector<uint16_t> &samples, int maxDistance);

struct CloudHeader
{
    int start = 0; // degrees, 45 is the right edge of the field of view
    int end = 0; // 315 ends a revolution
    int count = 0; // samples
    int length() const { return FrameLength::CloudHeader + 4 * count; }
};
CloudHeader cloudHeaderAt(const char *packet);

enum class CloudTake {
    None, // no whole packet yet
    Taken, // packet moved out of the buffer
    Discarded, // the header announced more than a receive buffer ever holds; header removed
};
CloudTake takeCloudPacket(QByteArray &buffer, QByteArray &packet);

enum class CloudResult {
    Stored,
    RevolutionComplete, // PointCount set, PointIndex back to 0
    Dropped, // the sector has no place in the point vectors; nothing written
};
// Places a whole packet's samples by its start angle. A packet starting below 45 degrees, one
// whose sector is empty or one that would run past the last point is dropped whole. Samples
// above maxDistance (a negative limit counts as 0) are cut.
CloudResult decodeCloud(const char *packet, SCAN_STORE &store, int maxDistance);
