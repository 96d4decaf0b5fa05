#pragma once

// The project file's text format, without widgets or files: the main window and the sensor
// settings dock turn widgets into the 24 setting values and back, these functions turn values
// and cases into text and back. Line-oriented, plain ASCII, signed decimal integers.

#include "model/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

constexpr int ProjectSettingCount = 24;

// The whole file for a device type 0..4; an empty string for any other type (nothing is
// written then).
QString writeProjectFile(int deviceType, const QVector<int> &settings,
                         const QList<CaseArea> &cases);
// The same as the bytes that go to disk (the text is ASCII).
QByteArray projectFileBytes(int deviceType, const QVector<int> &settings,
                            const QList<CaseArea> &cases);

// 0..4 for an exact device tag, -1 otherwise (no trimming: trailing spaces do not match).
int deviceTypeOfTag(const QString &line);

// Walks the lines of a file's text. Accepts LF and CR LF line ends.
class ProjectFileReader
{
public:
    explicit ProjectFileReader(const QString &text);
    // The bytes of a file, in the local 8-bit encoding.
    explicit ProjectFileReader(const QByteArray &bytes);
    // The lines point into the reader's own copy of the text.
    ProjectFileReader(const ProjectFileReader &) = delete;
    ProjectFileReader &operator=(const ProjectFileReader &) = delete;

    bool atEnd() const { return m_next >= m_bytes.size(); }
    // A read past the end gives an empty line.
    QString readLine();

    // Skips to the line "SensorSetting" and reads the 24 values after it; a missing line or a
    // line that is not a number gives 0.
    QVector<int> readSettings();

    // Skips to the line "CoordTableData" and reads cases into `cases` (64 entries) until the
    // end line, the end of the text or an index outside 0..63. Cases not in the text keep
    // their values; a truncated case keeps what was read.
    void readCases(QList<CaseArea> &cases);

private:
    // A piece of a line: a view into m_bytes.
    struct Span
    {
        const char *begin = nullptr;
        int size = 0;

        bool operator==(const char *keyword) const;
        Span left(int n) const { return {begin, n}; }
        Span from(int n) const { return {begin + n, size - n}; }
        int indexOf(char c, int from = 0) const;
    };

    ProjectFileReader(const QByteArray &bytes, QString (*decode)(const char *, int));
    Span nextLine();
    void skipTo(const char *keyword);
    void readPoints(const char *start, const char *end, QList<QPoint> &points);
    int readInt() { return toIntOrZero(nextLine()); }
    // The number a piece of a line holds as the program has always read it (see the .cpp),
    // 0 when it holds none.
    int toIntOrZero(Span text) const;

    // A project holds tens of thousands of lines: they are walked in place, never copied.
    const QByteArray m_bytes;
    // Turns bytes back into the text they came from, for the rare line read as text.
    QString (*const m_decode)(const char *, int);
    int m_next = 0;
};
