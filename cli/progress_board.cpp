#include "progress_board.h"

#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace {

// Terminal control: erase the whole line; move the cursor up or down by n lines.
const QByteArray EraseLine = QByteArrayLiteral("\x1b[2K");

QByteArray cursorUp(int lines)
{
    return "\x1b[" + QByteArray::number(lines) + 'A';
}

QByteArray cursorDown(int lines)
{
    return "\x1b[" + QByteArray::number(lines) + 'B';
}

// Chinese characters take two columns of a terminal.
int columnsOf(QChar c)
{
    const ushort u = c.unicode();
    const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF)
        || (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF)
        || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
        || (u >= 0xFFE0 && u <= 0xFFE6);
    return wide ? 2 : 1;
}

} // namespace

ProgressBoard::ProgressBoard(std::function<void(const QByteArray &)> write, int width, int height)
    : m_write(std::move(write))
    , m_width(width)
    , m_height(height)
{
}

ProgressBoard ProgressBoard::onStandardError()
{
    if (isatty(STDERR_FILENO) != 1)
        return ProgressBoard({}, 0, 0);
    winsize size {};
    const bool known = ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0;
    return ProgressBoard(
        [](const QByteArray &bytes) {
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
            std::fflush(stderr);
        },
        known ? size.ws_col : 0, known ? size.ws_row : 0);
}

void ProgressBoard::show(int row, const QString &text)
{
    if (!m_write || row < 0)
        return;
    if (m_held) {
        m_heldLines.insert(row, text);
        return;
    }
    while (m_lineOfRow.size() <= row)
        m_lineOfRow.append(-1);
    const QString line = fitted(text);
    // Every drawing starts and ends with the cursor at the start of the line below the board.
    if (m_lineOfRow[row] < 0) {
        // The cursor's line below the board takes one of the terminal's lines.
        if (m_height > 0 && m_lines.size() >= m_height - 1)
            return;
        m_lineOfRow[row] = m_lines.size();
        m_lines.append(line);
        m_write(EraseLine + line.toLocal8Bit() + "\r\n");
        return;
    }
    const int index = m_lineOfRow[row];
    if (m_lines[index] == line)
        return;
    m_lines[index] = line;
    const int up = m_lines.size() - index;
    m_write(cursorUp(up) + EraseLine + line.toLocal8Bit() + '\r' + cursorDown(up));
}

void ProgressBoard::hold()
{
    m_held = true;
}

void ProgressBoard::resume()
{
    if (!m_held)
        return;
    m_held = false;
    m_lineOfRow.clear();
    m_lines.clear();
    const QMap<int, QString> held = std::exchange(m_heldLines, {});
    for (auto line = held.begin(); line != held.end(); ++line)
        show(line.key(), line.value());
}

QString ProgressBoard::fitted(const QString &text) const
{
    if (m_width <= 0)
        return text;
    // The last column stays free: some terminals wrap as soon as it is written.
    int columns = 0;
    for (int index = 0; index < text.size(); ++index) {
        columns += columnsOf(text[index]);
        if (columns > m_width - 1)
            return text.left(index);
    }
    return text;
}
