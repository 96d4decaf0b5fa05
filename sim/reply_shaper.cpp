/*
 * Applies the fault switches to one reply at a time: the count decides which faults hit, then the
 * body is damaged, padded and cut, and finally split into pieces with pauses. An empty result
 * means nothing is sent.
 */
#include "reply_shaper.h"

namespace fmsim {

namespace {

bool isNth(int count, int every)
{
    return every > 0 && count % every == 0;
}

// Bytes above 0x7F never form a tag, so the noise cannot be mistaken for a frame.
QByteArray noise(int length, int seed)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(0x80 | ((seed * 31 + i * 17) & 0x7F));
    return bytes;
}

} // namespace

ReplyShaper::ReplyShaper(const FaultSwitches &faults)
    : m_faults(faults)
{
}

QVector<OutgoingPiece> ReplyShaper::shape(const QByteArray &reply, bool hasCrc)
{
    // Counted before the drop test, so dropped replies also advance the other "every Nth" faults.
    ++m_count;
    if (isNth(m_count, m_faults.dropEvery))
        return {};

    QByteArray body = reply;
    // XOR with a non-zero value always changes the byte. Done before noise is added.
    if (hasCrc && isNth(m_count, m_faults.corruptEvery) && !body.isEmpty())
        body[body.size() - 1] = static_cast<char>(body[body.size() - 1] ^ 0x5A);
    if (m_faults.noiseBytes > 0)
        body.prepend(noise(m_faults.noiseBytes, m_count));

    bool hangUp = false;
    if (isNth(m_count, m_faults.disconnectEvery)) {
        // Half of the reply is cut, not half of the body: 4 noise bytes and a 10-byte reply leave
        // 14 - 5 = 9.
        body.truncate(body.size() - reply.size() / 2);
        hangUp = true;
    }

    QVector<OutgoingPiece> pieces;
    const int step = m_faults.splitBytes > 0 ? m_faults.splitBytes : body.size();
    for (int pos = 0; pos < body.size(); pos += step) {
        OutgoingPiece piece;
        piece.bytes = body.mid(pos, step);
        piece.pauseBeforeMs = pos == 0 ? m_faults.delayMs : m_faults.splitPauseMs;
        pieces.append(piece);
    }
    if (pieces.isEmpty())
        pieces.append(OutgoingPiece {QByteArray(), m_faults.delayMs, false});
    pieces.last().closeAfter = hangUp;
    return pieces;
}

} // namespace fmsim
