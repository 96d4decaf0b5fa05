/*
 * Converts between the simulator's structures and byte frames laid out at fixed offsets. The
 * encoders begin with a zeroed frame of the final length and put values at their offsets; those
 * with a CRC then have the last two bytes replaced by it. Encoder and decoder of a record hold the
 * same offsets separately, so a layout change must be made in both. The decoders do not look at
 * the frame length, so a caller has to compare it with requestLength and check the CRC first.
 */
#include "sim_frames.h"

#include "protocol/crc16.h"

#include <cstring>

namespace fmsim {

namespace {

struct RequestKind
{
    const char *tag;
    // Counts the whole frame: RPrda has no payload, so its 7 bytes are the 5 tag bytes and the 2
    // CRC bytes.
    int length;
};

const RequestKind requestKinds[] = {
    {"RPrda", 7}, {"RBoot", 7},   {"RPara", 7},  {"WPara", 67}, {"RArea", 8}, {"WArea", 1264},
    {"RCase", 7}, {"WCase", 647}, {"WSimu", 18}, {"RScan", 7},  {"RStre", 7}, {"RAuto", 8},
};

// Tag, case index, four words, three 16-byte output blocks, three 400-byte point tables and the
// CRC: 5 + 1 + 8 + 48 + 1200 + 2 = 1264.
constexpr int AreaRecordLength = 1264;
constexpr int CaseRecordLength = 647;
constexpr int ParamRecordLength = 67;

// Keeps only the low 16 bits, so a negative value goes out in two's complement: -45 becomes FF D3,
// which signedWord reads back as -45 and unsignedWord as 65491.
void putWord(QByteArray &f, int offset, int value)
{
    f[offset] = static_cast<char>((value >> 8) & 0xFF);
    f[offset + 1] = static_cast<char>(value & 0xFF);
}

int unsignedWord(const QByteArray &f, int offset)
{
    // Without the casts to quint8, a byte of 80 hex or more would be sign-extended where char is
    // signed and would spoil the result.
    return (static_cast<quint8>(f[offset]) << 8) | static_cast<quint8>(f[offset + 1]);
}

int signedWord(const QByteArray &f, int offset)
{
    return static_cast<qint16>(static_cast<quint16>(unsignedWord(f, offset)));
}

// Bytes the caller does not set afterwards go out as zero.
QByteArray blankFrame(const char *tag, int length)
{
    QByteArray f(length, '\0');
    std::memcpy(f.data(), tag, TagLength);
    return f;
}

// Fills the last two bytes with the CRC of everything before them.
void sealFrame(QByteArray &f)
{
    // appendCrc16 lengthens the frame, so the two placeholder bytes must go first; otherwise the
    // CRC would cover them and the frame would end up two bytes too long.
    f.chop(2);
    appendCrc16(f);
}

} // namespace

int requestLength(const char *tag)
{
    for (const RequestKind &k : requestKinds) {
        // Compares exactly five bytes, so tag needs no terminator and may point into a receive
        // buffer, but five bytes must be readable there.
        if (std::memcmp(k.tag, tag, TagLength) == 0)
            return k.length;
    }
    return -1;
}

QByteArray makeRequest(const char *tag, const QByteArray &payload)
{
    QByteArray f(tag, TagLength);
    f.append(payload);
    appendCrc16(f);
    return f;
}

QByteArray encodeProductInfo(const ProductInfo &info)
{
    QByteArray f = blankFrame("RPrda", 19);
    const int words[]
        = {info.modelCode, info.firmware, info.serial, info.year, info.month, info.day};
    for (int i = 0; i < 6; ++i)
        putWord(f, 5 + 2 * i, words[i]);
    sealFrame(f);
    return f;
}

QByteArray encodeBootReply()
{
    return encodeWriteResult("RBoot", 0);
}

QByteArray encodeParameters(const char *tag, const std::array<int, SimParamCount> &p)
{
    QByteArray f = blankFrame(tag, ParamRecordLength);
    for (int i = 0; i <= PSensorEtherMode; ++i)
        putWord(f, 5 + 2 * i, p[i]);
    // Bytes 39 and 40 carry the low byte of PSensorIPAddressLow as an extra word, which
    // decodeParameters passes over. It pushes the remaining words back by two: PSensorScanFerq,
    // index 17, would fall on 5 + 2 * 17 = 39 but sits at 41. Bytes 51 to 64 stay zero.
    f[39] = 0;
    f[40] = static_cast<char>(p[PSensorIPAddressLow] & 0xFF);
    putWord(f, 41, p[PSensorScanFerq]);
    putWord(f, 43, p[PSensorScanAngle]);
    putWord(f, 45, p[PScanFilterLevel]);
    putWord(f, 47, p[PSensorIPAddressHigh]);
    putWord(f, 49, p[PSensorIPAddressLow]);
    sealFrame(f);
    return f;
}

std::array<int, SimParamCount> decodeParameters(const QByteArray &f)
{
    std::array<int, SimParamCount> p {};
    for (int i = 0; i <= PSensorEtherMode; ++i)
        p[i] = unsignedWord(f, 5 + 2 * i);
    p[PSensorScanFerq] = unsignedWord(f, 41);
    p[PSensorScanAngle] = unsignedWord(f, 43);
    p[PScanFilterLevel] = unsignedWord(f, 45);
    p[PSensorIPAddressHigh] = unsignedWord(f, 47);
    p[PSensorIPAddressLow] = unsignedWord(f, 49);
    return p;
}

QByteArray encodeWriteResult(const char *tag, int result)
{
    QByteArray f = blankFrame(tag, 8);
    f[5] = static_cast<char>(result);
    sealFrame(f);
    return f;
}

QByteArray encodeArea(const char *tag, int caseIndex, const SimCase &c)
{
    QByteArray f = blankFrame(tag, AreaRecordLength);
    f[5] = static_cast<char>(caseIndex);
    putWord(f, 6, c.openDelay);
    putWord(f, 8, c.closeDelay);
    putWord(f, 10, c.hysteresis);
    putWord(f, 12, c.detectionSize);
    for (int k = 0; k < SimOutputCount; ++k) {
        const SimOutput &o = c.outputs[k];
        // Eight words per output: the block of index 2 starts at 46 and ends at 61, right before
        // the first table at 62.
        const int b = 14 + 16 * k;
        const int words[]
            = {o.shape, o.pointCount, o.arcMin, o.arcMax, o.arcRadius, o.straight, o.fan, o.ratio};
        for (int w = 0; w < 8; ++w)
            putWord(f, b + 2 * w, words[w]);
        // A table has room for 100 points of 4 bytes, so that of index 2 runs from 862 to 1261,
        // right up to the CRC. The limit in the loop keeps a longer table from running over what
        // follows.
        const int t = 62 + 400 * k;
        for (int i = 0; i < o.table.size() && i < SimMaxTablePoints; ++i) {
            putWord(f, t + 4 * i, o.table[i].x());
            putWord(f, t + 4 * i + 2, o.table[i].y());
        }
    }
    sealFrame(f);
    return f;
}

// Returns the case index as received, 0 to 255, so it needs a range check before it selects one of
// the 64 cases.
int decodeArea(const QByteArray &f, SimCase &c)
{
    c.openDelay = unsignedWord(f, 6);
    c.closeDelay = unsignedWord(f, 8);
    c.hysteresis = unsignedWord(f, 10);
    c.detectionSize = unsignedWord(f, 12);
    for (int k = 0; k < SimOutputCount; ++k) {
        SimOutput &o = c.outputs[k];
        const int b = 14 + 16 * k;
        o.shape = unsignedWord(f, b);
        o.pointCount = unsignedWord(f, b + 2);
        o.arcMin = signedWord(f, b + 4);
        o.arcMax = signedWord(f, b + 6);
        o.arcRadius = unsignedWord(f, b + 8);
        o.straight = unsignedWord(f, b + 10);
        o.fan = unsignedWord(f, b + 12);
        o.ratio = unsignedWord(f, b + 14);
        // c may hold an earlier table, whose points would otherwise stay in front of the new ones
        // or linger on a shape that has none.
        o.table.clear();
        // Only corner shapes use the table; the host reads back as many entries as it counts.
        if (o.shape == 0 || o.shape == 2) {
            const int t = 62 + 400 * k;
            // pointCount is stored as received and can be as high as 65535, so the second limit is
            // what keeps the reads inside this output's table.
            for (int i = 0; i < o.pointCount && i < SimMaxTablePoints; ++i)
                o.table.append(QPoint(signedWord(f, t + 4 * i), signedWord(f, t + 4 * i + 2)));
        }
    }
    return static_cast<quint8>(f[5]);
}

QByteArray encodeCaseChannels(const char *tag, const std::array<SimCase, SimCaseCount> &cases)
{
    QByteArray f = blankFrame(tag, CaseRecordLength);
    for (int i = 0; i < SimCaseCount; ++i) {
        const SimCase &c = cases[i];
        const int words[] = {c.steerMin, c.steerMax, c.speedMin, c.speedMax, c.optionMode};
        // Ten bytes per case: case 63 fills bytes 635 to 644, which leaves 645 and 646 for the
        // CRC.
        for (int w = 0; w < 5; ++w)
            putWord(f, 5 + 10 * i + 2 * w, words[w]);
    }
    sealFrame(f);
    return f;
}

void decodeCaseChannels(const QByteArray &f, std::array<SimCase, SimCaseCount> &cases)
{
    for (int i = 0; i < SimCaseCount; ++i) {
        const int b = 5 + 10 * i;
        SimCase &c = cases[i];
        c.steerMin = signedWord(f, b);
        c.steerMax = signedWord(f, b + 2);
        c.speedMin = signedWord(f, b + 4);
        c.speedMax = signedWord(f, b + 6);
        c.optionMode = signedWord(f, b + 8);
    }
}

QByteArray encodeSimulationReply(int inputs, int activeCase, int outputs, int fault)
{
    QByteArray f = blankFrame("WSimu", 13);
    f[5] = static_cast<char>(inputs);
    f[6] = static_cast<char>(activeCase);
    f[7] = static_cast<char>(outputs);
    f[8] = static_cast<char>(fault);
    sealFrame(f);
    return f;
}

QByteArray encodeSimulationRequest(const SimulationRequest &r)
{
    QByteArray f = blankFrame("WSimu", 18);
    f[5] = static_cast<char>(r.mode);
    f[6] = static_cast<char>(r.inputs);
    putWord(f, 7, r.steer);
    putWord(f, 9, r.speed);
    putWord(f, 11, r.optionMode);
    f[13] = r.outputEnable ? 1 : 0;
    f[14] = static_cast<char>(r.outputBits);
    f[15] = static_cast<char>(r.fault);
    sealFrame(f);
    return f;
}

SimulationRequest decodeSimulationRequest(const QByteArray &f)
{
    SimulationRequest r;
    r.mode = static_cast<quint8>(f[5]);
    r.inputs = static_cast<quint8>(f[6]);
    r.steer = signedWord(f, 7);
    r.speed = signedWord(f, 9);
    r.optionMode = signedWord(f, 11);
    r.outputEnable = f[13] != 0;
    r.outputBits = static_cast<quint8>(f[14]);
    r.fault = static_cast<quint8>(f[15]);
    return r;
}

QByteArray encodeScan(const char *tag, const QVector<quint16> &samples)
{
    QByteArray f = blankFrame(tag, TagLength + 2 * ScanSampleCount);
    // Missing samples stay zero and surplus ones are dropped, so the packet is 5 + 2 * 540 = 1085
    // bytes long either way.
    for (int j = 0; j < ScanSampleCount && j < samples.size(); ++j)
        putWord(f, TagLength + 2 * j, samples[j]);
    return f;
}

QByteArray encodeCloud(int startAngle, int endAngle, const QVector<CloudSample> &samples)
{
    QByteArray f = blankFrame("Cloud", 12 + 4 * samples.size());
    putWord(f, 6, startAngle);
    putWord(f, 8, endAngle);
    putWord(f, 10, samples.size());
    for (int k = 0; k < samples.size(); ++k) {
        const int o = 12 + 4 * k;
        // Samples go low byte first, so putWord, which the header words use, would swap their
        // bytes.
        f[o] = static_cast<char>(samples[k].distance & 0xFF);
        f[o + 1] = static_cast<char>(samples[k].distance >> 8);
        f[o + 2] = static_cast<char>(samples[k].intensity & 0xFF);
        f[o + 3] = static_cast<char>(samples[k].intensity >> 8);
    }
    return f;
}

} // namespace fmsim
