/*
 * Reads and writes the words, tags and checksums that frames share, and cuts whole frames out of a
 * receive buffer. A builder stores tag and payload first and calls sealFrame() last, because the
 * checksum covers everything before it. takeFrame() goes by tag and length alone; frameCrcValid()
 * is a separate step, since some frames carry no checksum. The word and byte accessors check no
 * offset, so the caller must hold a frame of sufficient length.
 */
#include "protocol/frames.h"

#include "protocol/crc16.h"

#include <cstring>
#include <string_view>

void putWord(char *frame, int offset, int value)
{
    frame[offset] = static_cast<char>((value >> 8) & 0xFF);
    frame[offset + 1] = static_cast<char>(value & 0xFF);
}

uint16_t wordAt(const char *frame, int offset)
{
    return static_cast<uint16_t>((byteAt(frame, offset) << 8) | byteAt(frame, offset + 1));
}

int16_t signedWordAt(const char *frame, int offset)
{
    return static_cast<int16_t>(wordAt(frame, offset));
}

uint8_t byteAt(const char *frame, int offset)
{
    // char may be signed: without the cast a byte such as 0xC0 would turn negative and fill the
    // high half with ones when wordAt() joins two bytes.
    return static_cast<uint8_t>(frame[offset]);
}

void putTag(char *frame, const char *tag)
{
    std::memcpy(frame, tag, TagLength);
}

int sealFrame(char *frame, int length)
{
    // For a 7-byte tag-only request the checksum covers bytes 0 to 4 and lands in bytes 5 and 6.
    const uint16_t crc = crc16Modbus(frame, length - 2);
    frame[length - 2] = static_cast<char>(crc & 0xFF);
    frame[length - 1] = static_cast<char>(crc >> 8);
    return length;
}

int buildTagOnlyRequest(char *out, const char *tag)
{
    putTag(out, tag);
    return sealFrame(out, FrameLength::TagOnly);
}

bool frameCrcValid(const QByteArray &frame)
{
    const int n = frame.size();
    if (n < 2)
        return false;
    const uint16_t crc = crc16Modbus(frame.constData(), n - 2);
    return byteAt(frame.constData(), n - 2) == (crc & 0xFF)
        && byteAt(frame.constData(), n - 1) == (crc >> 8);
}

int findTag(const QByteArray &buffer, const char *tag)
{
    // Every notification searches the whole buffer once per reply kind; the standard search
    // skips to each candidate first byte with memchr, several times faster than
    // QByteArray::indexOf for a five-byte tag.
    const std::string_view haystack(buffer.constData(), static_cast<size_t>(buffer.size()));
    const size_t at = haystack.find(std::string_view(tag, TagLength));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool takeFrame(QByteArray &buffer, const char *tag, int length, QByteArray &frame)
{
    const int at = findTag(buffer, tag);
    // An incomplete frame stays in the buffer until later bytes complete it.
    if (at < 0 || buffer.size() - at < length)
        return false;
    frame = buffer.mid(at, length);
    // Bytes ahead of the tag stay, as they may belong to a frame of another kind.
    buffer.remove(at, length);
    return true;
}

int writeResult(const QByteArray &frame)
{
    return byteAt(frame.constData(), TagLength);
}
