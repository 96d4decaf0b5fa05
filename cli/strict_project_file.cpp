#include "strict_project_file.h"

#include "command_line_text.h"

#include "model/project_file.h"
#include "protocol/setting_range.h"
#include "protocol/wire_range.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const char *const OutStart[OutputCount] = {"Out1CoordStr", "Out2CoordStr", "Out3CoordStr"};
const char *const OutEnd[OutputCount] = {"Out1CoordEnd", "Out2CoordEnd", "Out3CoordEnd"};

class StrictReader
{
public:
    explicit StrictReader(const QString &text)
        : m_lines(text.split(QLatin1Char('\n')))
    {
        // A final line end does not start another line.
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast();
        for (QString &line : m_lines) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        }
    }

    // Line numbers count from 1: the number of the line read last.
    int lineNumber() const { return m_next; }
    bool atEnd() const { return m_next >= m_lines.size(); }

    bool expect(const char *keyword, QString *error)
    {
        if (atEnd())
            return truncated(error);
        if (m_lines[m_next++] == QLatin1String(keyword))
            return true;
        *error = at(CommandLine::tr("\"%1\" expected, found \"%2\"")
                        .arg(QLatin1String(keyword), m_lines[m_next - 1]));
        return false;
    }

    bool readLine(QString &line, QString *error)
    {
        if (atEnd())
            return truncated(error);
        line = m_lines[m_next++];
        return true;
    }

    bool readInt(int &value, QString *error)
    {
        if (atEnd())
            return truncated(error);
        bool ok = false;
        const QString &line = m_lines[m_next++];
        value = line.toInt(&ok);
        if (!ok)
            *error = at(CommandLine::tr("\"%1\" is not a whole number").arg(line));
        return ok;
    }

    // The points up to the end keyword; false for a line that is neither.
    bool readPoints(const char *end, QList<QPoint> &points, QString *error)
    {
        while (true) {
            if (atEnd())
                return truncated(error);
            const QString &line = m_lines[m_next++];
            if (line == QLatin1String(end))
                return true;
            const QStringList parts = line.split(QLatin1Char(','));
            bool xOk = false;
            bool yOk = false;
            const int x = parts.value(0).toInt(&xOk);
            const int y = parts.value(1).toInt(&yOk);
            if (parts.size() != 2 || !xOk || !yOk) {
                *error = at(CommandLine::tr("\"%1\" is neither a point \"x,y\" nor \"%2\"")
                                .arg(line, QLatin1String(end)));
                return false;
            }
            points.append(QPoint(x, y));
        }
    }

    QString at(const QString &reason) const
    {
        return CommandLine::tr("line %1: %2").arg(m_next).arg(reason);
    }

private:
    bool truncated(QString *error)
    {
        *error = CommandLine::tr("line %1: the file ends too early").arg(m_lines.size() + 1);
        return false;
    }

    QStringList m_lines;
    int m_next = 0;
};

struct CaseLines
{
    int index = 0; // the line of the case's number
    int outputStart[OutputCount] = {};
};

bool shapeAllowed(int output, int shape)
{
    if (output == 0)
        return shape == Polygon || shape == Arc || shape == Rectangle;
    return shape >= Polygon && shape <= Ratio;
}

// The line of a value the wire cannot carry: a point's own line, else the case's value line.
int problemLine(const WireRangeProblem &problem, const CaseLines &lines)
{
    if (problem.output >= 0)
        return lines.outputStart[problem.output] + 1 + qMax(problem.point, 0);
    const int field = static_cast<int>(problem.field);
    if (field <= static_cast<int>(WireField::DetectionSize))
        return lines.index + 1 + field;
    return lines.index + 1 + (field - static_cast<int>(WireField::SteerMinDgree)) + 4;
}

} // namespace

bool readProjectStrictly(const QString &text, StrictProject &project, QString *error)
{
    StrictReader reader(text);
    QString tag;
    if (!reader.readLine(tag, error))
        return false;
    project = StrictProject();
    project.cases = QVector<CaseArea>(CaseCount).toList();
    project.deviceType = deviceTypeOfTag(tag);
    if (project.deviceType < 0) {
        *error = reader.at(CommandLine::tr("\"%1\" is not a device tag").arg(tag));
        return false;
    }
    if (!reader.expect("SensorSetting", error))
        return false;
    project.settings.resize(ProjectSettingCount);
    const int firstSettingLine = reader.lineNumber() + 1;
    for (int &value : project.settings) {
        if (!reader.readInt(value, error))
            return false;
    }
    for (const SettingProblem &problem : findSettingProblems(project.settings)) {
        if (problem.beyondWire) {
            *error = CommandLine::tr("line %1: %2")
                         .arg(firstSettingLine + problem.index)
                         .arg(settingProblemText(problem));
            return false;
        }
    }
    if (!reader.expect("CoordTableData", error))
        return false;

    QVector<CaseLines> lines(CaseCount);
    for (int index = 0; index < CaseCount; ++index) {
        CaseArea &area = project.cases[index];
        QString number;
        if (!reader.readLine(number, error))
            return false;
        lines[index].index = reader.lineNumber();
        if (number != QString::number(index)) {
            *error = reader.at(
                CommandLine::tr("case %1 expected, found \"%2\"").arg(index).arg(number));
            return false;
        }
        for (int *member :
             {&area.OpenDelay, &area.CloseDelay, &area.Hysteresis, &area.DetectionSize,
              &area.SteerMinDgree, &area.SteerMaxDgree, &area.VehicleMinSpeed,
              &area.VehicleMaxSpeed, &area.VehicleOptionMode}) {
            if (!reader.readInt(*member, error))
                return false;
        }
        for (int output = 0; output < OutputCount; ++output) {
            if (!reader.readInt(area.shape(output), error))
                return false;
            if (!shapeAllowed(output, area.shape(output))) {
                *error = reader.at(CommandLine::tr("%1 is not a shape Out %2 can have")
                                       .arg(area.shape(output))
                                       .arg(output + 1));
                return false;
            }
        }
        for (int output = 0; output < OutputCount; ++output) {
            if (!reader.expect(OutStart[output], error))
                return false;
            lines[index].outputStart[output] = reader.lineNumber();
            if (!reader.readPoints(OutEnd[output], area.coords(output), error))
                return false;
            if (area.coords(output).size() > MaxPolygonPoints) {
                *error = CommandLine::tr(
                             "line %1: Out %2 of case %3 has %4 points; the sensor holds at most "
                             "%5")
                             .arg(lines[index].outputStart[output])
                             .arg(output + 1)
                             .arg(index)
                             .arg(area.coords(output).size())
                             .arg(MaxPolygonPoints);
                return false;
            }
        }
    }
    if (!reader.expect("CoordTableDataEnd", error))
        return false;
    if (!reader.atEnd()) {
        QString extra;
        reader.readLine(extra, error);
        *error = reader.at(CommandLine::tr("\"%1\" after the end of the project").arg(extra));
        return false;
    }

    const QList<WireRangeProblem> problems = findWireRangeProblems(project.cases);
    if (!problems.isEmpty()) {
        const WireRangeProblem &first = problems.first();
        *error = CommandLine::tr("line %1: %2")
                     .arg(problemLine(first, lines[first.caseIndex]))
                     .arg(wireRangeRefusalText(first).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return false;
    }
    return true;
}
