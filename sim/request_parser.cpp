#include "request_parser.h"

#include "protocol/crc16.h"
#include "sim_frames.h"

namespace fmsim {

namespace {
// Longer than the longest request; beyond it the oldest bytes cannot start a frame any more.
constexpr int BufferLimit = 4096;
} // namespace

void RequestParser::append(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    if (m_buffer.size() > BufferLimit) {
        const int drop = m_buffer.size() - BufferLimit;
        m_skipped += drop;
        m_buffer.remove(0, drop);
    }
}

void RequestParser::clear()
{
    m_buffer.clear();
}

bool RequestParser::next(QByteArray &frame)
{
    // A tag seen in noise may announce a long frame that never comes; a complete frame
    // further on is still served, and the first incomplete candidate is kept for later.
    int firstWaiting = -1;
    int pos = 0;
    for (; pos + TagLength <= m_buffer.size(); ++pos) {
        const int length = requestLength(m_buffer.constData() + pos);
        if (length < 0)
            continue;
        if (pos + length > m_buffer.size()) {
            if (firstWaiting < 0)
                firstWaiting = pos;
            continue;
        }
        const char *start = m_buffer.constData() + pos;
        const uint16_t carried = static_cast<quint8>(start[length - 2])
            | (static_cast<quint8>(start[length - 1]) << 8);
        if (crc16Modbus(start, length - 2) != carried)
            continue;
        frame = m_buffer.mid(pos, length);
        m_skipped += pos;
        m_buffer.remove(0, pos + length);
        return true;
    }
    const int drop = firstWaiting >= 0 ? firstWaiting : pos;
    m_skipped += drop;
    m_buffer.remove(0, drop);
    return false;
}

} // namespace fmsim
