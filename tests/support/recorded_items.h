#pragma once

// Live-data items written out by hand for the recording tests: point-cloud packets, serial
// scan replies and IO replies as the sensor sends them.

#include "protocol/crc16.h"

#include <QByteArray>

namespace recorded {

// "Cloud" packet: big-endian header words, count samples of (distance, intensity 5), each
// little-endian.
inline QByteArray cloud(int start, int end, int count, quint16 distance)
{
    QByteArray packet("Cloud\x00", 6);
    for (int word : {start, end, count}) {
        packet.append(char(word >> 8));
        packet.append(char(word & 0xFF));
    }
    for (int k = 0; k < count; ++k) {
        packet.append(char(distance & 0xFF));
        packet.append(char(distance >> 8));
        packet.append(QByteArray("\x05\x00", 2));
    }
    return packet;
}

// "RScan" or "RStre" reply whose wire samples are first, first + 1, ...
inline QByteArray scan(const char *tag, int first)
{
    QByteArray reply(tag, 5);
    for (int k = 0; k < 540; ++k) {
        reply.append(char(((first + k) >> 8) & 0xFF));
        reply.append(char((first + k) & 0xFF));
    }
    return reply;
}

inline QByteArray sealed(QByteArray frame)
{
    appendCrc16(frame);
    return frame;
}

// "WSimu" reply reporting the inputs and outputs.
inline QByteArray io(int inputs, int outputs)
{
    return sealed(QByteArray("WSimu", 5) + char(inputs) + '\0' + char(outputs)
                  + QByteArray(3, '\0'));
}

} // namespace recorded
