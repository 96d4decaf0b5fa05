#include "protocol/crc16.h"

#include <array>

namespace {

// The reflected polynomial 0xA001 applied to each byte value once, so that a frame costs one
// lookup per byte instead of eight shifts (an area frame is 1264 bytes, and a read or write
// all checks 64 of them).
constexpr std::array<uint16_t, 256> makeTable()
{
    std::array<uint16_t, 256> table {};
    for (int value = 0; value < 256; ++value) {
        uint16_t crc = static_cast<uint16_t>(value);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<uint16_t>(crc >> 1);
        table[static_cast<size_t>(value)] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> Table = makeTable();

} // namespace

uint16_t crc16Modbus(const char *data, int length)
{
    uint16_t crc = 0xFFFF;
    for (int i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc >> 8)
                                    ^ Table[(crc ^ static_cast<uint8_t>(data[i])) & 0xFF]);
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
