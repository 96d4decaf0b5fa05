/*
 * Turns project text into a StrictProject only if it can go to a sensor unchanged.
 * ProjectFileReader parses the whole text first, then checkForSensors goes through the settings,
 * each case's shapes and point counts, the end line and last the wire ranges. The first failure
 * ends the run with one line-numbered reason, and the caller's project is filled only after every
 * check has passed.
 */
#include "strict_project_file.h"

#include "command_line_text.h"

#include "model/project_file.h"
#include "protocol/setting_range.h"
#include "protocol/wire_range.h"

namespace {

// The tag and "SensorSetting" come first; the 24 settings follow one per line.
constexpr int FirstSettingLine = 3;

bool shapeAllowed(int output, int shape)
{
    // Output 0 is held to three named shapes; the other outputs take the whole range from Polygon
    // to Ratio, so that test depends on the order of the enumerators.
    if (output == 0)
        return shape == Polygon || shape == Arc || shape == Rectangle;
    return shape >= Polygon && shape <= Ratio;
}

// The line of a value the wire cannot carry: a point's own line, else the case's value line.
int problemLine(const WireRangeProblem &problem, const ProjectCaseLines &lines)
{
    if (problem.output >= 0)
        return lines.outputStart[problem.output] + 1 + qMax(problem.point, 0);
    const int field = static_cast<int>(problem.field);
    if (field <= static_cast<int>(WireField::DetectionSize))
        return lines.number + 1 + field;
    return lines.number + 1 + (field - static_cast<int>(WireField::SteerMinDgree)) + 4;
}

QString at(int line, const QString &reason)
{
    return ProjectFileError {line, reason}.text();
}

// What a sensor must not receive although the file is whole.
bool checkForSensors(const ProjectFileContent &content, QString *error)
{
    for (const SettingProblem &problem : findSettingProblems(content.settings)) {
        if (problem.beyondWire) {
            *error = at(FirstSettingLine + problem.index, settingProblemText(problem));
            return false;
        }
    }
    for (int index = 0; index < CaseCount; ++index) {
        const CaseArea &area = content.cases[index];
        const ProjectCaseLines &lines = content.lines[index];
        for (int output = 0; output < OutputCount; ++output) {
            if (!shapeAllowed(output, area.shape(output))) {
                *error = at(lines.number + 10 + output,
                            CommandLine::tr("%1 is not a shape Out %2 can have")
                                .arg(area.shape(output))
                                .arg(output + 1));
                return false;
            }
        }
        for (int output = 0; output < OutputCount; ++output) {
            if (area.coords(output).size() > MaxPolygonPoints) {
                *error = at(lines.outputStart[output],
                            CommandLine::tr("Out %1 of case %2 has %3 points; the sensor holds "
                                            "at most %4")
                                .arg(output + 1)
                                .arg(index)
                                .arg(area.coords(output).size())
                                .arg(MaxPolygonPoints));
                return false;
            }
        }
    }
    // A file for a fleet ends with its end line: without it, what is there may be all of it.
    if (!content.endLine) {
        const ProjectCaseLines &last = content.lines.last();
        *error = at(last.outputStart[OutputCount - 1] + content.cases.last().Out3Coord.size() + 2,
                    ProjectFileReader::tr("the file ends too early"));
        return false;
    }
    // Runs after the loop over all cases, so a bad shape in the last case is reported before an
    // unsendable value in the first.
    const QList<WireRangeProblem> problems = findWireRangeProblems(content.cases);
    if (!problems.isEmpty()) {
        const WireRangeProblem &first = problems.first();
        *error = at(problemLine(first, content.lines[first.caseIndex]),
                    wireRangeRefusalText(first).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return false;
    }
    return true;
}

} // namespace

bool readProjectStrictly(const QString &text, StrictProject &project, QString *error)
{
    ProjectFileReader reader(text);
    ProjectFileContent content;
    ProjectFileError fault;
    // Cleared before reading, so after a failure the caller holds device type -1 and empty lists,
    // not an earlier file's values. On success error is left untouched.
    project = StrictProject();
    if (!reader.readWhole(content, fault)) {
        *error = fault.text();
        return false;
    }
    if (!checkForSensors(content, error))
        return false;
    project.deviceType = content.deviceType;
    project.settings = content.settings;
    project.cases = content.cases;
    return true;
}
