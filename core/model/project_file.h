#pragma once

// The project file's text format, without widgets or files: the main window and the sensor
// settings dock turn widgets into the 24 setting values and back, these functions turn values
// and cases into text and back. Line-oriented, plain ASCII, signed decimal integers.

#include "model/records.h"

#include <QString>
#include <QStringList>
#include <QVector>

constexpr int ProjectSettingCount = 24;

// The whole file for a device type 0..4; an empty string for any other type (nothing is
// written then).
QString writeProjectFile(int deviceType, const QVector<int> &settings,
                         const QList<CaseArea> &cases);

// 0..4 for an exact device tag, -1 otherwise (no trimming: trailing spaces do not match).
int deviceTypeOfTag(const QString &line);

// Walks the lines of a file's text. Accepts LF and CR LF line ends.
class ProjectFileReader
{
public:
    explicit ProjectFileReader(const QString &text);
    // The lines point into the reader's own copy of the text.
    ProjectFileReader(const ProjectFileReader &) = delete;
    ProjectFileReader &operator=(const ProjectFileReader &) = delete;

    bool atEnd() const { return m_next >= m_lines.size(); }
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
    QStringRef nextLine();
    void skipTo(const QString &keyword);
    void readPoints(const QString &start, const QString &end, QList<QPoint> &points);
    int readInt();

    // A project holds tens of thousands of lines: views into one text, not a string each.
    const QString m_text;
    QVector<QStringRef> m_lines;
    int m_next = 0;
};
