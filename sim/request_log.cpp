/*
 * Appends one flushed text line per request to a file; open has to succeed before note has
 * anywhere to write.
 */
#include "request_log.h"

#include <QDateTime>

namespace fmsim {

namespace {
constexpr int TagLength = 5;
} // namespace

bool RequestLog::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return true;
    if (error)
        *error
            = QStringLiteral("cannot write the request log %1: %2").arg(path, m_file.errorString());
    return false;
}

void RequestLog::note(const QString &transport, const QByteArray &frame)
{
    QByteArray tag = frame.left(TagLength);
    for (char &c : tag) {
        // A space (0x20) is replaced too, so a tag cannot add a field to a line that is later
        // split at its blanks.
        if (c < 0x21 || c > 0x7e)
            c = '?';
    }
    const QByteArray line = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1()
        + ' ' + transport.toLatin1() + ' ' + tag + ' ' + QByteArray::number(frame.size()) + '\n';
    m_file.write(line);
    m_file.flush();
}

} // namespace fmsim
