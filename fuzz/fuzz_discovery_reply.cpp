// Any datagram a discovery socket may receive, and any value of the target override.
#include "protocol/discovery.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exact-size copy so a read past the end is seen by the address checker.
    const QByteArray datagram(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const QString mode = ssdpReplyMode(datagram);
    if (!mode.isEmpty() && mode != QLatin1String("MODE: TCP") && mode != QLatin1String("MODE: UDP"))
        __builtin_trap();
    const auto target = parseDiscoveryTarget(QString::fromLatin1(datagram));
    if (target
        && (target->port == 0 || target->address.protocol() != QAbstractSocket::IPv4Protocol))
        __builtin_trap();
    return 0;
}
