// fieldmark-acceptance-check: judges the outcome of an acceptance run from outside the
// program. Reads the simulated sensor's state file and the saved project file and exits 0
// only when the sensor holds what the file says, the file reads back to the same project,
// and (if asked) the edited case looks as the run meant it to.

#include "geometry/geometry.h"
#include "model/project_file.h"
#include "project_state_check.h"
#include "sensor_state.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cmath>
#include <cstdio>

namespace {

// Prints each problem as its own line on stderr and returns the exit code 1, so main() can end a
// failed step with "return fail(...)". It does not look at whether the list is empty; main() does
// that before its last call.
int fail(const QStringList &problems)
{
    for (const QString &p : problems)
        std::fprintf(stderr, "check: %s\n", qPrintable(p));
    return 1;
}

// Both texts of the write-back comparison go through this, so a CR LF on one side and an LF on the
// other do not count as a difference. The text is taken by value because replace() edits it in
// place.
QString normalised(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Judges Out 1 and Out 2 independently, so one run can report both. caseIndex serves the messages
// alone, and a negative fanRadius means that any radius will do.
QStringList checkEditedCase(const CaseArea &c, int caseIndex, int fanRadius)
{
    QStringList problems;
    const QString where = QStringLiteral("case %1").arg(caseIndex);
    // The size test also guards the branch below, which reads points 0 and 1 without asking again.
    if (c.Out1Shape != Arc || c.Out1Coord.size() != 2) {
        problems << where + QStringLiteral(": Out 1 is not an arc of two points");
    } else {
        // Both handles were dragged away from the sensor and apart from each other.
        const PolarPoint a = CartesianToPolar(c.Out1Coord[0].x(), c.Out1Coord[0].y());
        const PolarPoint b = CartesianToPolar(c.Out1Coord[1].x(), c.Out1Coord[1].y());
        // Radii are in millimetres and angles in radians, so the ends must be at least 1000 mm out
        // and 0.5 rad (about 29 degrees) apart. Ends at 1200 mm with angles 0.2 and 0.6 fail,
        // being just 0.4 apart.
        if (a.r < 1000 || b.r < 1000 || std::abs(a.theta - b.theta) < 0.5f)
            problems << where + QStringLiteral(": the arc's handles were not dragged out");
    }
    // A fan keeps its radius in the y of its single point, so shape and size have to be settled
    // before first() is read.
    if (c.Out2Shape != Fan || c.Out2Coord.size() != 1)
        problems << where + QStringLiteral(": Out 2 is not a fan");
    else if (fanRadius >= 0 && c.Out2Coord.first().y() != fanRadius)
        problems << where
                + QStringLiteral(": fan radius %1, expected %2")
                      .arg(c.Out2Coord.first().y())
                      .arg(fanRadius);
    return problems;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Compares a saved project with the simulated sensor's state file."));
    parser.addHelpOption();
    parser.addOptions({
        {"state", "The simulated sensor's state file.", "file"},
        {"project", "The saved project file.", "file"},
        {"edited-case", "Case that must hold an arc on Out 1 and a fan on Out 2.", "n"},
        {"fan-radius", "Radius the fan of the edited case must have (mm).", "mm"},
        {"print-case", "Print this case of the project as the file holds it.", "n"},
    });
    // process() ends the program itself for --help and for unknown options. It does not know which
    // options are required, hence the test that follows.
    parser.process(app);
    if (!parser.isSet("state") || !parser.isSet("project"))
        return fail({QStringLiteral("--state and --project are both needed")});

    QFile file(parser.value("project"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail({QStringLiteral("cannot read %1").arg(file.fileName())});
    // Latin-1 turns each byte into one character, so no byte can be lost to a decoding error
    // before the texts are compared.
    const QString text = QString::fromLatin1(file.readAll());

    ProjectFileReader reader(text);
    // The reader moves through the text as it is called, so the order has to be tag, settings,
    // cases.
    const int type = deviceTypeOfTag(reader.readLine());
    if (type < 0)
        return fail({QStringLiteral("%1 has no device tag").arg(file.fileName())});
    const QVector<int> settings = reader.readSettings();
    // The list gets its 64 default cases before the reader fills it; the indices clamped to 0..63
    // further down count on that size.
    QList<CaseArea> cases;
    for (int i = 0; i < 64; ++i)
        cases << CaseArea();
    reader.readCases(cases);

    // Reopening: the file read and written again must be the same text and the same project.
    const QString again = writeProjectFile(type, settings, cases);
    // From here on differences are collected instead of ending the run, so a single run can show
    // several.
    QStringList problems;
    if (normalised(again) != normalised(text))
        problems << QStringLiteral("the project does not write back to the same text");
    // This reads the text just produced, not the file, and has to step over the tag line before
    // the settings can be read.
    ProjectFileReader second(again);
    second.readLine();
    QList<CaseArea> reread;
    for (int i = 0; i < 64; ++i)
        reread << CaseArea();
    if (second.readSettings() != settings)
        problems << QStringLiteral("the settings do not read back the same");
    second.readCases(reread);
    if (reread != cases)
        problems << QStringLiteral("the cases do not read back the same");

    // A missing state file is told apart from one that cannot be loaded, so the message says which
    // of the two happened.
    fmsim::SensorState state;
    QString error;
    if (!QFile::exists(parser.value("state")))
        return fail(
            {QStringLiteral("no state file %1 (nothing was written?)").arg(parser.value("state"))});
    if (!fmsim::loadStateFile(parser.value("state"), state, &error))
        return fail({QStringLiteral("state file: %1").arg(error)});
    problems << compareForward(cases, settings, state);
    problems << compareBack(cases, state);

    if (parser.isSet("edited-case")) {
        // Out-of-range numbers are clamped: 70 checks case 63. Text that is not a number becomes 0
        // in toInt() and checks case 0.
        const int index = qBound(0, parser.value("edited-case").toInt(), 63);
        const int radius = parser.isSet("fan-radius") ? parser.value("fan-radius").toInt() : -1;
        problems << checkEditedCase(cases[index], index, radius);
    }
    // Printed before the verdict, so the case can be seen even when the check fails. It goes to
    // stdout, the problems to stderr.
    if (parser.isSet("print-case")) {
        const CaseArea &c = cases[qBound(0, parser.value("print-case").toInt(), 63)];
        for (int out = 0; out < 3; ++out) {
            QStringList points;
            for (const QPoint &p : c.coords(out))
                points << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
            // Outputs count from 0 in the code and from 1 in the text; a fan of 2500 mm on the
            // second output ends in "points 0,2500".
            std::printf("out%d shape %d points %s\n", out + 1, c.shape(out),
                        qPrintable(points.join(' ')));
        }
    }
    if (!problems.isEmpty())
        return fail(problems);
    std::printf("check: sensor state equals the saved project (64 cases, 22 settings); the "
                "file reads back to the same project\n");
    return 0;
}
