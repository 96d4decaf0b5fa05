#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace fmsim {

// What the sensor was asked, one line per request: "<UTC time> <transport> <tag> <length>",
// the time in ISO 8601 with milliseconds, the tag as its five characters (any byte outside
// printable ASCII as '?'). Each line is flushed at once.
class RequestLog
{
public:
    bool open(const QString &path, QString *error);
    void note(const QString &transport, const QByteArray &frame);

private:
    QFile m_file;
};

} // namespace fmsim
