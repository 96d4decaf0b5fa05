#pragma once

#include <QByteArray>
#include <cstdint>

// CRC-16/MODBUS (polynomial 0xA001 reflected, initial 0xFFFF, no final xor). Every frame ends
// with it, low byte first. The simulated sensor shares this one function and nothing else of
// the program's codec.
uint16_t crc16Modbus(const char *data, int length);
uint16_t crc16Modbus(const QByteArray &data);

// Appends the CRC of everything in frame, low byte first.
void appendCrc16(QByteArray &frame);
