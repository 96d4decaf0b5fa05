/*
 * Translates between a SensorParams record and the parameter frames, and reads the product
 * information reply. Writer and reader go through the same member table and the same offsets, so a
 * field moved for one moves for the other. The address travels twice, as a lone fourth octet and
 * as two full words, and the reader chooses between them by the first octet.
 */
#include "protocol/parameter_frames.h"

#include "protocol/frames.h"

#include <cstring>

namespace {

// The first members are sent as words at 5, 7, ... 37, in record order.
constexpr int LeadingWords = 17;

constexpr int FourthOctetAlone = 39; // two bytes: 0, then the fourth address octet
constexpr int ScanFerqAt = 41;
constexpr int ScanAngleAt = 43;
constexpr int FilterLevelAt = 45;
constexpr int AddressHighAt = 47;
constexpr int AddressLowAt = 49;

} // namespace

int buildWriteParameters(char *out, const SensorParams &params)
{
    // Bytes 51..64 belong to no field; clearing them keeps leftovers of the caller's buffer from
    // being sent and covered by the CRC.
    std::memset(out + TagLength, 0, FrameLength::Parameters - TagLength);
    putTag(out, Tag::WriteParameters);
    const SensorParams &p = params;
    for (int i = 0; i < LeadingWords; ++i)
        putWord(out, TagLength + 2 * i, p.*SensorParamMembers[i]);
    out[FourthOctetAlone] = 0;
    out[FourthOctetAlone + 1] = static_cast<char>(p.SensorIPAddressLow & 0xFF);
    putWord(out, ScanFerqAt, p.SensorScanFerq);
    putWord(out, ScanAngleAt, p.SensorScanAngle);
    putWord(out, FilterLevelAt, p.ScanFilterLevel);
    putWord(out, AddressHighAt, p.SensorIPAddressHigh);
    putWord(out, AddressLowAt, p.SensorIPAddressLow);
    return sealFrame(out, FrameLength::Parameters);
}

void decodeParameters(const QByteArray &frame, SensorParams &params)
{
    const char *f = frame.constData();
    for (int i = 0; i < LeadingWords; ++i)
        params.*SensorParamMembers[i] = wordAt(f, TagLength + 2 * i);
    params.SensorScanFerq = wordAt(f, ScanFerqAt);
    params.SensorScanAngle = wordAt(f, ScanAngleAt);
    params.ScanFilterLevel = wordAt(f, FilterLevelAt);

    const int firstOctet = byteAt(f, AddressHighAt);
    if (firstOctet >= 192 && firstOctet <= 223) {
        params.SensorIPAddressHigh = wordAt(f, AddressHighAt);
        params.SensorIPAddressLow = wordAt(f, AddressLowAt);
    } else {
        // Older firmware carries only the fourth octet; the sensor then sits in 192.168.1.x.
        params.SensorIPAddressHigh = 0xC0A8;
        // The word is 0 followed by the octet, so octet 50 gives 0x0032, and 0x0132 is 1.50.
        params.SensorIPAddressLow = wordAt(f, FourthOctetAlone) | 0x0100;
    }
}

SensorAddressWords receivedAddressWords(const QByteArray &frame)
{
    const char *f = frame.constData();
    return {wordAt(f, AddressHighAt), wordAt(f, AddressLowAt)};
}

ProductInfo decodeProductInfo(const QByteArray &frame)
{
    const char *f = frame.constData();
    ProductInfo info;
    info.modelCode = wordAt(f, 5);
    info.firmware = wordAt(f, 7);
    info.serial = wordAt(f, 9);
    info.year = wordAt(f, 11);
    info.month = wordAt(f, 13);
    info.day = wordAt(f, 15);
    return info;
}
