// Any file opened as a recording: the reader must stay within the bytes and stop at the first
// damage, and every item it hands out must pass the replay decoders without harm, over both
// kinds of connection.
#include "recording/recording.h"
#include "recording/replay_decoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Recording::Contents contents = Recording::readRecording(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size)));
    if (!contents.usable())
        return 0;
    if (contents.header.cases.size() != CaseCount || contents.damageOffset > qint64(size))
        __builtin_trap();
    for (int connectType : {Link::Serial, Link::Ethernet}) {
        ReplayDecoder decoder(contents.header.deviceType, connectType);
        for (const Recording::Item &item : contents.items) {
            if (item.offset < 0 || qint64(item.offset) + item.length > qint64(size))
                __builtin_trap();
            const QByteArray payload = contents.payload(item);
            ReplayDecoder::endsRevolution(payload, connectType);
            decoder.decode(payload);
        }
    }
    return 0;
}
