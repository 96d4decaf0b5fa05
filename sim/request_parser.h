#pragma once

// Cuts the byte stream from one host into request frames. Bytes arrive in any pieces;
// anything before a known tag is skipped, and a frame whose CRC does not match is skipped
// by one byte so that a tag hidden in noise cannot swallow the real frame behind it.

#include <QByteArray>

namespace fmsim {

class RequestParser
{
public:
    void append(const QByteArray &bytes);
    // Takes the next complete frame with a matching CRC out of the buffer.
    bool next(QByteArray &frame);
    void clear();
    int skippedBytes() const { return m_skipped; }

private:
    QByteArray m_buffer;
    int m_skipped = 0;
};

} // namespace fmsim
