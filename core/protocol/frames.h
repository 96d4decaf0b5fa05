#pragma once

// What every frame on the wire shares: five tag letters, a payload whose length the tag
// implies (there is no length field and no start byte), and the CRC-16/MODBUS of everything
// before it, low byte first. Payload words are 16 bits, high byte first.
//
// Builders write a whole frame, CRC included, at the start of a caller's buffer of at least
// SendBufferSize bytes and return its length; they never allocate.

#include <QByteArray>
#include <cstdint>

constexpr int TagLength = 5;
constexpr int SendBufferSize = 2000;
// A receive buffer that grows past this holds only garbage (the longest reply is 1264 bytes).
constexpr int ReceiveBufferLimit = 50000;

namespace Tag {
constexpr char ProductInfo[] = "RPrda";
constexpr char Reboot[] = "RBoot";
constexpr char ReadParameters[] = "RPara";
constexpr char WriteParameters[] = "WPara";
constexpr char ReadArea[] = "RArea";
constexpr char WriteArea[] = "WArea";
constexpr char ReadCases[] = "RCase";
constexpr char WriteCases[] = "WCase";
constexpr char Simulation[] = "WSimu";
constexpr char Scan[] = "RScan";
constexpr char Intensity[] = "RStre";
constexpr char Auto[] = "RAuto";
constexpr char Cloud[] = "Cloud";
} // namespace Tag

// Whole frames, tag and CRC included.
namespace FrameLength {
constexpr int TagOnly = 7;
constexpr int Result = 8; // write replies and the reboot reply
constexpr int ProductInfo = 19;
constexpr int Parameters = 67;
constexpr int AreaRequest = 8;
constexpr int Area = 1264;
constexpr int Cases = 647;
constexpr int SimulationRequest = 18;
constexpr int SimulationReply = 13;
constexpr int Scan = 1085; // no CRC
constexpr int Auto = 8;
constexpr int CloudHeader = 12; // then 4 bytes per sample, no CRC
} // namespace FrameLength

// Low 16 bits of value, high byte first.
void putWord(char *frame, int offset, int value);
uint16_t wordAt(const char *frame, int offset);
int16_t signedWordAt(const char *frame, int offset);
uint8_t byteAt(const char *frame, int offset);

void putTag(char *frame, const char *tag);

// Stores the CRC of the first length - 2 bytes in the last two; returns length.
int sealFrame(char *frame, int length);

// A request that is only its tag and CRC ("RPrda", "RBoot", "RPara", "RCase", "RScan", "RStre").
int buildTagOnlyRequest(char *out, const char *tag);

// The last two bytes hold the CRC of all bytes before them.
bool frameCrcValid(const QByteArray &frame);

// Position of the first occurrence of tag in buffer, or -1.
int findTag(const QByteArray &buffer, const char *tag);

// Looks for the first occurrence of tag in buffer. When a whole frame of length bytes starts
// there, moves it from buffer into frame and returns true; otherwise leaves buffer as it is.
bool takeFrame(QByteArray &buffer, const char *tag, int length, QByteArray &frame);

// Result byte of a write reply: 0 accepted, 1 setting error, 2 flash write error.
int writeResult(const QByteArray &frame);
