/*
 * Computes the CRC-16 of Modbus RTU and appends it to a frame, low byte first.
 */
#include "comm/crc16.h"

uint16_t crc16Modbus(const char *data, int length)
{
    uint16_t crc = 0xFFFF;
    for (int i = 0; i < length; ++i) {
        // Without the cast, a byte above 0x7F could be sign-extended and spoil the high half of
        // crc.
        crc ^= static_cast<uint8_t>(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

uint16_t crc16Modbus(const QByteArray &data)
{
    return crc16Modbus(data.constData(), data.size());
}

void appendCrc16(QByteArray &frame)
{
    const uint16_t crc = crc16Modbus(frame);
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
}
