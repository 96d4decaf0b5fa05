/*
 * Builds real wire frames with one side's encoder, reads them with the other side's decoder and
 * reports what does not match. The forward check decodes the program's frames over copies of the
 * sensor's state, so a copy that changes marks a difference. The backward check decodes the
 * sensor's frames over a copy of the file's cases and then compares output by output, with a rule
 * chosen by shape. The comparison helpers return an empty string for a match, which the callers
 * skip. The inputs are not modified.
 */
#include "project_state_check.h"

#include "geometry/geometry.h"
#include "protocol/area_frames.h"
#include "protocol/frames.h"
#include "protocol/parameter_frames.h"
#include "sim_frames.h"

#include <algorithm>
#include <cmath>

namespace {

// What the round trip of an arc end may cost in radius: the wire keeps one whole-millimetre
// radius for both ends (under 1 mm), and each coordinate read back is truncated (under 1 mm
// each, so under the square root of 2 together). The saved ends themselves lie on one circle
// only to the millimetre, since dragging an end truncates the other: their spread is added.
constexpr double ArcRadiusSlackMm = 1.0 + 1.41422;
// Angles travel as whole degrees, so an end can shift by up to one degree; the limit sits a
// hundredth above that.
constexpr double ArcAngleSlackDeg = 1.01;
constexpr double RadToDeg = 57.29578;

QString describe(const QList<QPoint> &points)
{
    QStringList parts;
    for (const QPoint &p : points)
        parts << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    return parts.join(' ');
}

// Takes its list by value, so the caller's order is untouched. Ordering by x and then y gives
// equal sets of corners the same sequence: (3,1), (1,5), (1,2) becomes (1,2), (1,5), (3,1).
// Duplicates stay in and count.
QList<QPoint> sortedByXY(QList<QPoint> points)
{
    std::sort(points.begin(), points.end(), [](const QPoint &a, const QPoint &b) {
        return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
    });
    return points;
}

// Orders the points by angle so that compareArc can pair the saved and returned ends whichever was
// stored first.
QList<PolarPoint> sortedPolar(const QList<QPoint> &points)
{
    QList<PolarPoint> polar;
    for (const QPoint &p : points)
        polar << CartesianToPolar(p.x(), p.y());
    std::sort(polar.begin(), polar.end(),
              [](const PolarPoint &a, const PolarPoint &b) { return a.theta < b.theta; });
    return polar;
}

QString compareArc(const QList<QPoint> &saved, const QList<QPoint> &back)
{
    // Must come before the indexing below, which reads elements 0 and 1 of both lists.
    if (saved.size() != 2 || back.size() != 2)
        return QStringLiteral("arc needs two points, saved %1, read back %2")
            .arg(describe(saved), describe(back));
    const QList<PolarPoint> a = sortedPolar(saved);
    const QList<PolarPoint> b = sortedPolar(back);
    // Widens the radius limit by how far the saved ends disagree. Saved radii of 3000 and 2998 mm
    // give a spread of 2, so an end may move by 4.41422 mm instead of 2.41422.
    const double spread = std::abs(double(a[0].r) - double(a[1].r));
    for (int i = 0; i < 2; ++i) {
        const double dr = std::abs(double(a[i].r) - double(b[i].r));
        const double dDeg = std::abs(double(a[i].theta) - double(b[i].theta)) * RadToDeg;
        if (dr > ArcRadiusSlackMm + spread || dDeg > ArcAngleSlackDeg)
            return QStringLiteral("arc end %1 moved by %2 mm and %3 deg (saved %4, read back %5)")
                .arg(i)
                .arg(dr, 0, 'f', 1)
                .arg(dDeg, 0, 'f', 2)
                .arg(describe(saved), describe(back));
    }
    return QString();
}

// Picks the comparison by shape: tolerant for arcs, forward distance alone for dependent shapes,
// exact for corner lists. The shape must already be known to match on both sides, which
// compareBack checks first.
QString compareOutput(int shape, const QList<QPoint> &saved, const QList<QPoint> &back)
{
    switch (shape) {
    case Arc:
        return compareArc(saved, back);
    case Straight:
    case Fan:
    case Ratio:
        // The sensor keeps only the forward distance of a dependent area.
        if (saved.isEmpty() && back.size() == 1 && back.first() == QPoint(0, 0))
            return QString();
        // Just y is compared: a saved (40,1500) matches a returned (0,1500).
        if (saved.size() != 1 || back.size() != 1 || saved.first().y() != back.first().y())
            return QStringLiteral("value saved %1, read back %2")
                .arg(describe(saved), describe(back));
        return QString();
    default:
        // Corners travel sorted by angle; the set of corners must survive.
        if (sortedByXY(saved) != sortedByXY(back))
            return QStringLiteral("corners saved %1, read back %2")
                .arg(describe(saved), describe(back));
        return QString();
    }
}

} // namespace

SensorParams paramsFromSettings(const QVector<int> &settings)
{
    SensorParams params;
    // The first 20 values map one to one onto SensorParamMembers; a shorter list leaves the
    // remaining members at their initial values.
    for (int i = 0; i < 20 && i < settings.size(); ++i)
        params.*SensorParamMembers[i] = settings[i];
    if (settings.size() >= 24) {
        params.SensorIPAddressHigh = (settings[20] << 8) | settings[21];
        params.SensorIPAddressLow = (settings[22] << 8) | settings[23];
    }
    return params;
}

QStringList compareForward(const QList<CaseArea> &cases, const QVector<int> &settings,
                           const fmsim::SensorState &state)
{
    QStringList problems;
    QByteArray frame(FrameLength::Area, '\0');
    for (int i = 0; i < fmsim::SimCaseCount && i < cases.size(); ++i) {
        frame.resize(buildWriteArea(frame.data(), i, cases[i]));
        // Starts from the sensor's own case because decodeArea leaves the case channels alone; a
        // channel difference therefore cannot show here and is left to the second pass.
        fmsim::SimCase sent = state.cases[i];
        const int index = fmsim::decodeArea(frame, sent);
        if (index != i || !(sent == state.cases[i]))
            problems << QStringLiteral("case %1: areas in the sensor differ from the file").arg(i);
    }

    QByteArray casesFrame(FrameLength::Cases, '\0');
    casesFrame.resize(buildWriteCases(casesFrame.data(), cases));
    // Again a copy of the sensor's cases, so whatever the decoder does not write compares equal.
    std::array<fmsim::SimCase, fmsim::SimCaseCount> channels = state.cases;
    fmsim::decodeCaseChannels(casesFrame, channels);
    // Runs over all 64 cases even when the file has fewer, since one frame carries the channels of
    // every case.
    for (int i = 0; i < fmsim::SimCaseCount; ++i) {
        if (!(channels[i] == state.cases[i]))
            problems << QStringLiteral("case %1: case channels in the sensor differ from the file")
                            .arg(i);
    }

    QByteArray paramFrame(FrameLength::Parameters, '\0');
    paramFrame.resize(buildWriteParameters(paramFrame.data(), paramsFromSettings(settings)));
    const std::array<int, fmsim::SimParamCount> params = fmsim::decodeParameters(paramFrame);
    for (int i = 0; i < fmsim::SimParamCount; ++i) {
        // The number reported is a ParamIndex: 16 is the Ethernet mode, 20 and 21 are the address
        // words. It is not a position among the dock's 24 values.
        if (params[i] != state.params[i])
            problems << QStringLiteral("setting %1: file %2, sensor %3")
                            .arg(i)
                            .arg(params[i])
                            .arg(state.params[i]);
    }
    return problems;
}

QStringList compareBack(const QList<CaseArea> &cases, const fmsim::SensorState &state)
{
    QStringList problems;
    QList<CaseArea> back = cases;
    for (int i = 0; i < fmsim::SimCaseCount && i < cases.size(); ++i) {
        // The unqualified decodeArea is the program's decoder, not fmsim::decodeArea; using the
        // simulator's on both sides would leave the program's reading untested.
        decodeArea(fmsim::encodeArea(Tag::ReadArea, i, state.cases[i]), back);
        const CaseArea &s = cases[i];
        const CaseArea &b = back[i];
        if (s.OpenDelay != b.OpenDelay || s.CloseDelay != b.CloseDelay
            || s.Hysteresis != b.Hysteresis || s.DetectionSize != b.DetectionSize)
            problems << QStringLiteral("case %1: area parameters differ").arg(i);
        for (int out = 0; out < 3; ++out) {
            if (s.shape(out) != b.shape(out)) {
                problems << QStringLiteral("case %1 out %2: shape saved %3, read back %4")
                                .arg(i)
                                .arg(out + 1)
                                .arg(s.shape(out))
                                .arg(b.shape(out));
                // Points of different shapes have no common rule, so the shape line alone is
                // reported for this output.
                continue;
            }
            const QString why = compareOutput(s.shape(out), s.coords(out), b.coords(out));
            if (!why.isEmpty())
                problems << QStringLiteral("case %1 out %2: %3").arg(i).arg(out + 1).arg(why);
        }
    }
    decodeCases(fmsim::encodeCaseChannels(Tag::ReadCases, state.cases), back);
    for (int i = 0; i < fmsim::SimCaseCount && i < cases.size(); ++i) {
        const CaseArea &s = cases[i];
        const CaseArea &b = back[i];
        if (s.SteerMinDgree != b.SteerMinDgree || s.SteerMaxDgree != b.SteerMaxDgree
            || s.VehicleMinSpeed != b.VehicleMinSpeed || s.VehicleMaxSpeed != b.VehicleMaxSpeed
            || s.VehicleOptionMode != b.VehicleOptionMode)
            problems << QStringLiteral("case %1: case channels differ").arg(i);
    }
    return problems;
}
