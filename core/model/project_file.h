#pragma once

// The project file's text format, without widgets or files: the main window and the sensor
// settings dock turn widgets into the 24 setting values and back, these functions turn values
// and cases into text and back. Line-oriented, plain ASCII, signed decimal integers.

#include "model/records.h"

#include <QByteArray>
#include <QCoreApplication>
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

// The 24 values the window's settings dock shows after a read all: the first twenty
// parameters one to one, then the four octets of the sensor's IP address.
QVector<int> projectSettingsOf(const SensorParams &params);

// 0..4 for an exact device tag, -1 otherwise (no trimming: trailing spaces do not match).
int deviceTypeOfTag(const QString &line);

// Where a case stands in a file (line numbers count from 1), for messages about its values.
struct ProjectCaseLines
{
    int number = 0; // the line holding the case's index; its twelve values follow
    int outputStart[OutputCount] = {}; // the "Out1CoordStr" ... "Out3CoordStr" lines
};

// A whole project file as it stands: values and shapes unchecked, exactly as written.
struct ProjectFileContent
{
    int deviceType = -1;
    QVector<int> settings; // the 24 values
    QList<CaseArea> cases; // all 64, in order
    QVector<ProjectCaseLines> lines; // one per case
    bool endLine = false; // "CoordTableDataEnd" closed the file
};

// The first line of a file that is not what the grammar expects there.
struct ProjectFileError
{
    int line = 0;
    QString reason; // in the current language
    // "line N: reason", in the current language.
    QString text() const;
};

// Shapes a file may hold but an output cannot have are read as polygons: Out 1 has only the
// independent shapes.
void keepKnownShapes(QList<CaseArea> &cases);

// Walks the lines of a file's text. Accepts LF and CR LF line ends.
class ProjectFileReader
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFileReader)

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

    // Reads the text from its first line as a whole project: the device tag, "SensorSetting"
    // and 24 integers, "CoordTableData", then the 64 cases in order, each its index, twelve
    // integers and three point blocks "x,y"; then "CoordTableDataEnd" or the end of the text,
    // and nothing after it. False on the first line that is anything else, a line cut off
    // included; content is unusable then.
    bool readWhole(ProjectFileContent &content, ProjectFileError &error);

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
    // The whole reader's steps: each false with the error filled in.
    bool expectLine(const char *keyword, ProjectFileError &error);
    bool readInteger(int &value, ProjectFileError &error);
    bool readPointLines(const char *end, QList<QPoint> &points, ProjectFileError &error);
    bool cutOff(ProjectFileError &error) const;
    bool refuse(const QString &reason, ProjectFileError &error) const;
    // The line read last, as text to quote in a message.
    QString quoted(Span line) const;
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
    int m_lineNumber = 0; // lines read so far
};
