/*
 * Applies the fault switches to each reply and parses the text that picks single replies for delay
 * or duplication. One running count decides which replies are dropped, damaged or cut off, while
 * each pick keeps its own count of matching replies. The steps build on each other: damage, noise,
 * cut, then late sending or splitting.
 */
#include "reply_shaper.h"

#include <QStringList>

namespace fmsim {

namespace {

bool isNth(int count, int every)
{
    // Zero turns a switch off and must be tested first, since it cannot be a divisor.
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

bool parsePickedReply(const QString &text, bool withMs, PickedReply &picked, QString *error)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    const QString form
        = withMs ? QStringLiteral("TAG[@CASE]:N:MS") : QStringLiteral("TAG[@CASE]:N");
    auto refuse = [&] {
        if (error)
            *error = QStringLiteral("\"%1\" does not read as %2").arg(text, form);
        return false;
    };
    if (parts.size() != (withMs ? 3 : 2))
        return refuse();
    const QStringList tagCase = parts.at(0).split(QLatin1Char('@'));
    if (tagCase.size() > 2 || tagCase.at(0).size() != 5)
        return refuse();
    // Filled apart from picked, which stays untouched on refusal. "RArea@3:2:500" reads as the
    // second RArea reply for case 3, 500 ms late.
    PickedReply result;
    result.tag = tagCase.at(0).toLatin1();
    bool ok = true;
    if (tagCase.size() == 2) {
        result.caseIndex = tagCase.at(1).toInt(&ok);
        if (!ok || result.caseIndex < 0 || result.caseIndex > 63)
            return refuse();
    }
    result.nth = parts.at(1).toInt(&ok);
    if (!ok || result.nth < 1)
        return refuse();
    if (withMs) {
        result.ms = parts.at(2).toInt(&ok);
        if (!ok || result.ms < 1 || result.ms > 600000)
            return refuse();
    }
    picked = result;
    return true;
}

ReplyShaper::ReplyShaper(const FaultSwitches &faults)
    : m_faults(faults)
{
}

const PickedReply *ReplyShaper::picked(const QVector<PickedReply> &picks, QVector<int> &seen,
                                       const QByteArray &reply, int requestCase)
{
    // Counts belong to positions in picks and carry on when the switches are replaced; new entries
    // start at 0.
    seen.resize(picks.size());
    const PickedReply *found = nullptr;
    for (int i = 0; i < picks.size(); ++i) {
        const PickedReply &pick = picks.at(i);
        if (!reply.startsWith(pick.tag) || (pick.caseIndex >= 0 && pick.caseIndex != requestCase))
            continue;
        // Counting goes on after a find, so later picks do not miss this reply.
        if (++seen[i] == pick.nth && !found)
            found = &pick;
    }
    return found;
}

QVector<OutgoingPiece> ReplyShaper::shape(const QByteArray &reply, bool hasCrc, int requestCase)
{
    ++m_count;
    // A dropped reply does not advance the counts of the picks below.
    if (isNth(m_count, m_faults.dropEvery))
        return {};

    QByteArray body = reply;
    if (hasCrc && isNth(m_count, m_faults.corruptEvery) && !body.isEmpty())
        body[body.size() - 1] = static_cast<char>(body[body.size() - 1] ^ 0x5A);
    if (m_faults.noiseBytes > 0)
        body.prepend(noise(m_faults.noiseBytes, m_count));

    bool hangUp = false;
    if (isNth(m_count, m_faults.disconnectEvery)) {
        // Half of the reply is cut, not half of the noise: 20 bytes behind 6 of noise leave 6 +
        // 10.
        body.truncate(body.size() - reply.size() / 2);
        hangUp = true;
    }
    const PickedReply *late = picked(m_faults.late, m_lateSeen, reply, requestCase);
    // Looked up before the late return so that a late reply counts here too; late wins over
    // duplicate, splitting and delay.
    const PickedReply *twice = picked(m_faults.duplicate, m_duplicateSeen, reply, requestCase);
    if (late)
        return {OutgoingPiece {body, 0, hangUp, late->ms}};

    QVector<OutgoingPiece> pieces;
    // Splitting 10 bytes by 4 gives pieces of 4, 4 and 2; a second copy follows the first without
    // a pause.
    const int step = m_faults.splitBytes > 0 ? m_faults.splitBytes : body.size();
    for (int copy = 0; copy < (twice ? 2 : 1); ++copy) {
        for (int pos = 0; pos < body.size(); pos += step) {
            OutgoingPiece piece;
            piece.bytes = body.mid(pos, step);
            piece.pauseBeforeMs
                = pos == 0 ? (copy == 0 ? m_faults.delayMs : 0) : m_faults.splitPauseMs;
            pieces.append(piece);
        }
    }
    // An empty reply still needs one piece to carry the delay and the hang-up.
    if (pieces.isEmpty())
        pieces.append(OutgoingPiece {QByteArray(), m_faults.delayMs, false});
    pieces.last().closeAfter = hangUp;
    return pieces;
}

} // namespace fmsim
