#pragma once

// One protocol engine over TCP to a loopback sensor, with its own records and a prompt
// recorder, so each test function starts from scratch.

#include "dialogs/engine_prompts.h"
#include "loopback_sensor.h"
#include "model/records.h"
#include "protocol/sensor_link.h"
#include "protocol/serial_comm.h"
#include "support/recording_prompts.h"

#include <memory>

struct EngineRig
{
    explicit EngineRig(const char *address)
        : sensor(QHostAddress(QString::fromLatin1(address)))
    {
        store.ConnectType = 1;
        store.EthernetMode = 0;
        connected = sensor.connectClient(tcp.socket());
        comm = std::make_unique<SERIAL_COMM>(&tcp, &store, &project, &params,
                                             std::make_unique<EnginePrompts>());
        // The order of the frames is what counts here, not their pace.
        comm->setTickInterval(2);
    }

    RecordingPrompts prompts; // first: the engine creates its progress window through it
    SCAN_STORE store;
    AREA_PROJECT project;
    SensorParams params;
    TcpLink tcp;
    UdpLink udp;
    LoopbackSensor sensor;
    bool connected = false;
    std::unique_ptr<SERIAL_COMM> comm;
};

// Payload of an "RArea" reply (frame offset 5 onwards, CRC excluded) for one case.
inline QByteArray areaPayload(int caseIndex)
{
    QByteArray payload(1264 - 7, '\0');
    payload[0] = static_cast<char>(caseIndex);
    return payload;
}

// Big-endian word at a frame offset inside a payload.
inline void payloadWord(QByteArray &payload, int frameOffset, int value)
{
    payload[frameOffset - 5] = static_cast<char>((value >> 8) & 0xFF);
    payload[frameOffset - 4] = static_cast<char>(value & 0xFF);
}
