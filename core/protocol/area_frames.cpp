/*
 * Translates cases and simulation settings between the shared records and the sensor's
 * fixed-offset frames. An area frame carries one case: a few parameter words, a block per output,
 * then a corner table per output; the steering and speed words of all cases travel in a separate
 * frame. Writers fill a buffer owned by the caller and finish with sealFrame, so every field must
 * be in place before that call. Readers take their fields straight from fixed offsets without
 * testing the frame's length, so the caller must pass a complete frame. Arcs travel as whole
 * degrees and a radius, which is why decoding searches for points that would encode to the same
 * words.
 */
#include "protocol/area_frames.h"

#include "geometry/geometry.h"
#include "protocol/frames.h"

#include <QMap>
#include <algorithm>
#include <cstring>

namespace {

constexpr int CaseIndexAt = 5;
constexpr int OpenDelayAt = 6;
constexpr int CloseDelayAt = 8;
constexpr int HysteresisAt = 10;
constexpr int DetectionSizeAt = 12;
constexpr int BlocksAt = 14;
constexpr int BlockSize = 16;
// The three blocks end where the tables begin: 14 + 3 x 16 = 62.
constexpr int TablesAt = 62;
// Room for MaxPolygonPoints corners of two 16-bit words: 100 x 4 = 400 bytes.
constexpr int TableSize = 400;

// Offsets inside an output block.
constexpr int ShapeAt = 0;
constexpr int CountAt = 2;
constexpr int ArcMinAngleAt = 4;
constexpr int ArcMaxAngleAt = 6;
constexpr int ArcRadiusAt = 8;
constexpr int StraightAt = 10;
constexpr int FanAt = 12;
constexpr int RatioAt = 14;

int blockAt(int output)
{
    return BlocksAt + BlockSize * output;
}

int tableAt(int output)
{
    return TablesAt + TableSize * output;
}

bool usesTable(int shape)
{
    return shape == Polygon || shape == Rectangle;
}

// Writes only the fields its shape uses and relies on buildWriteArea having zeroed the rest. An
// arc without exactly two points, or a dependent shape without a point, sends just its shape and
// count.
void putOutput(char *out, int output, int shape, const QList<QPoint> &points)
{
    const int b = blockAt(output);
    putWord(out, b + ShapeAt, shape);
    if (shape == Arc && points.size() == 2) {
        putWord(out, b + CountAt, points.size());
        const PolarPoint first = CartesianToPolar(points[0].x(), points[0].y());
        const PolarPoint second = CartesianToPolar(points[1].x(), points[1].y());
        // The angles are sorted, so the order of the two points is lost on the wire: 80 and 20
        // degrees go out as 20, 80. The radius still comes from the first point in the list,
        // whichever angle it has.
        putWord(out, b + ArcMinAngleAt, arcAngleWord(std::min(first.theta, second.theta)));
        putWord(out, b + ArcMaxAngleAt, arcAngleWord(std::max(first.theta, second.theta)));
        putWord(out, b + ArcRadiusAt, truncatedToInt(first.r));
    } else if ((shape == Straight || shape == Fan || shape == Ratio) && !points.isEmpty()) {
        putWord(out, b + CountAt, points.size());
        // The sensor reads the word of its kind; all three carry the value.
        const int value = points.first().y();
        putWord(out, b + StraightAt, value);
        putWord(out, b + FanAt, value);
        putWord(out, b + RatioAt, value);
    } else if (usesTable(shape)) {
        // The count says what the table holds: a corner in the direction of another is not
        // sent, and the sensor would read a count beyond the entries as corners at (0, 0).
        const QVector<int> rows = tableRows(points);
        // With 120 distinct directions, only the first 100 in angle order are sent.
        const int entries = std::min(int(rows.size()), MaxPolygonPoints);
        putWord(out, b + CountAt, entries);
        for (int i = 0, entry = tableAt(output); i < entries; ++i, entry += 4) {
            putWord(out, entry, points[rows[i]].x());
            putWord(out, entry + 2, points[rows[i]].y());
        }
    } else {
        putWord(out, b + CountAt, points.size());
    }
}

// The point of the 5 x 5 integer square around `start` nearest to it that `fits`; the first
// in the scan order (rows, then columns) among equally near ones; `start` itself when none
// fits.
template<typename Fits> QPoint nearestFitting(const QPoint &start, Fits fits, bool &found)
{
    found = false;
    QPoint best = start;
    int bestDistance = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p(start.x() + dx, start.y() + dy);
            const int distance = dx * dx + dy * dy;
            // Before the first hit bestDistance is 0, which no distance can beat, so !found has to
            // let that hit in. Afterwards the strict comparison keeps the earlier of two equally
            // near points and spares the fits() call for farther ones.
            if ((!found || distance < bestDistance) && fits(p)) {
                best = p;
                bestDistance = distance;
                found = true;
            }
        }
    }
    return best;
}

void takeOutput(const char *f, int output, CaseArea &area)
{
    const int b = blockAt(output);
    // The shape is written as a word, but only its second byte is read back.
    const int kind = byteAt(f, b + ShapeAt + 1);
    int &shape = area.shape(output);
    // An unknown kind, such as 9, leaves the case's present shape in place, and the switch below
    // then reads the block by that old shape.
    if (kind <= Ratio)
        shape = kind;
    QList<QPoint> &points = area.coords(output);
    // Mirrors putOutput, which sends the y of the first point: a word of 250 becomes the single
    // point (0, 250).
    auto dependent = [&](int at) {
        points.clear();
        points.append(QPoint(0, wordAt(f, b + at)));
    };
    switch (shape) {
    case Arc: {
        points.clear();
        const ArcPoints arc
            = arcPointsOf(signedWordAt(f, b + ArcMinAngleAt), signedWordAt(f, b + ArcMaxAngleAt),
                          wordAt(f, b + ArcRadiusAt));
        // Both points are stored whether or not the search found a fit; without one, the rounded
        // start point is used.
        points.append(arc.first);
        points.append(arc.second);
        break;
    }
    case Straight:
        dependent(StraightAt);
        break;
    case Fan:
        dependent(FanAt);
        break;
    case Ratio:
        dependent(RatioAt);
        break;
    // Polygon and Rectangle keep their old points here; takeTable replaces them.
    default:
        break;
    }
}

// Depends on the shape that takeOutput has already stored for this output, so it must run after
// it.
void takeTable(const char *f, int output, CaseArea &area)
{
    if (!usesTable(area.shape(output)))
        return;
    QList<QPoint> &points = area.coords(output);
    points.clear();
    const int n = wordAt(f, blockAt(output) + CountAt);
    // The list is already cleared, so a count of 0 or above 100 leaves the output without corners.
    if (n < 1 || n > MaxPolygonPoints)
        return;
    for (int i = 0, entry = tableAt(output); i < n; ++i, entry += 4)
        points.append(QPoint(signedWordAt(f, entry), signedWordAt(f, entry + 2)));
}

// Wire order of the words in one case record. buildWriteCases and decodeCases both walk this
// table, so a change here moves both directions together.
int CaseArea::*const CaseWords[] = {
    &CaseArea::SteerMinDgree,   &CaseArea::SteerMaxDgree,     &CaseArea::VehicleMinSpeed,
    &CaseArea::VehicleMaxSpeed, &CaseArea::VehicleOptionMode,
};

} // namespace

int arcAngleWord(float theta)
{
    // The cast cuts toward zero: 45.9 degrees gives 45 and -45.9 gives -45.
    return static_cast<int>(theta * RadToDeg);
}

ArcPoints arcPointsOf(int firstAngle, int secondAngle, int radius)
{
    // The words a point gives when it is sent as the arc's first point or as its second.
    const auto angleWord = [](const QPoint &p) {
        return arcAngleWord(CartesianToPolar(p.x(), p.y()).theta);
    };
    const auto radiusWord = [](const QPoint &p) {
        return truncatedToInt(CartesianToPolar(p.x(), p.y()).r);
    };
    int x = 0;
    int y = 0;
    PolarToCartesian(static_cast<float>(radius), firstAngle * DegToRad, x, y);
    const QPoint p1(x, y);
    PolarToCartesian(static_cast<float>(radius), secondAngle * DegToRad, x, y);
    const QPoint p2(x, y);

    ArcPoints arc;
    arc.first = nearestFitting(
        p1, [&](const QPoint &p) { return angleWord(p) == firstAngle && radiusWord(p) == radius; },
        arc.firstFound);
    arc.second = nearestFitting(
        p2, [&](const QPoint &p) { return angleWord(p) == secondAngle && radiusWord(p) == radius; },
        arc.secondFound);
    if (!arc.secondFound) {
        // Only the first point's distance is sent; the second needs its direction alone.
        arc.second = nearestFitting(
            p2, [&](const QPoint &p) { return angleWord(p) == secondAngle; }, arc.secondFound);
    }
    return arc;
}

QVector<int> tableRows(const QList<QPoint> &points)
{
    // The sensor walks its corners around itself, so they travel in angle order.
    QMap<float, int> byAngle;
    // Inserting an equal key replaces the earlier index, so of several corners in one direction
    // the last in the list is sent. With (100, 0) followed by (200, 0), only the second remains.
    for (int i = 0; i < points.size(); ++i)
        byAngle.insert(CartesianToPolar(points[i].x(), points[i].y()).theta, i);
    return QVector<int>(byAngle.cbegin(), byAngle.cend());
}

// Gives the words as they stand for all three outputs, whatever the shape says. All 100 table
// entries are read regardless of the count, so the frame must reach the end of the last table, 62
// + 3 x 400 = 1262 bytes.
WireArea readAreaFrame(const QByteArray &frame)
{
    const char *f = frame.constData();
    WireArea area;
    area.caseIndex = byteAt(f, CaseIndexAt);
    area.openDelay = wordAt(f, OpenDelayAt);
    area.closeDelay = wordAt(f, CloseDelayAt);
    area.hysteresis = wordAt(f, HysteresisAt);
    area.detectionSize = wordAt(f, DetectionSizeAt);
    for (int k = 0; k < OutputCount; ++k) {
        const int b = blockAt(k);
        WireOutput &o = area.outputs[k];
        o.shape = byteAt(f, b + ShapeAt + 1);
        o.count = wordAt(f, b + CountAt);
        o.arcMin = signedWordAt(f, b + ArcMinAngleAt);
        o.arcMax = signedWordAt(f, b + ArcMaxAngleAt);
        o.arcRadius = wordAt(f, b + ArcRadiusAt);
        o.straight = wordAt(f, b + StraightAt);
        o.fan = wordAt(f, b + FanAt);
        o.ratio = wordAt(f, b + RatioAt);
        for (int i = 0, entry = tableAt(k); i < MaxPolygonPoints; ++i, entry += 4)
            o.table.append(QPoint(signedWordAt(f, entry), signedWordAt(f, entry + 2)));
    }
    return area;
}

int buildReadArea(char *out, int caseIndex)
{
    putTag(out, Tag::ReadArea);
    out[CaseIndexAt] = static_cast<char>(caseIndex);
    return sealFrame(out, FrameLength::AreaRequest);
}

int buildWriteArea(char *out, int caseIndex, const CaseArea &area)
{
    // Without this, fields of other shapes and unused table entries would carry whatever the
    // buffer held before.
    std::memset(out, 0, FrameLength::Area);
    putTag(out, Tag::WriteArea);
    out[CaseIndexAt] = static_cast<char>(caseIndex);
    putWord(out, OpenDelayAt, area.OpenDelay);
    putWord(out, CloseDelayAt, area.CloseDelay);
    putWord(out, HysteresisAt, area.Hysteresis);
    putWord(out, DetectionSizeAt, area.DetectionSize);
    for (int k = 0; k < OutputCount; ++k)
        putOutput(out, k, area.shape(k), area.coords(k));
    return sealFrame(out, FrameLength::Area);
}

int decodeArea(const QByteArray &frame, QList<CaseArea> &cases)
{
    const char *f = frame.constData();
    const int c = byteAt(f, CaseIndexAt);
    // The index is returned even when it has no entry in the list and nothing was stored, so the
    // caller has to compare it with the list size.
    if (c >= cases.size())
        return c;
    CaseArea &area = cases[c];
    area.OpenDelay = wordAt(f, OpenDelayAt);
    area.CloseDelay = wordAt(f, CloseDelayAt);
    area.Hysteresis = wordAt(f, HysteresisAt);
    area.DetectionSize = wordAt(f, DetectionSizeAt);
    // Shapes are settled here first, because takeTable decides by them whether a table applies.
    for (int k = 0; k < OutputCount; ++k)
        takeOutput(f, k, area);
    for (int k = 0; k < OutputCount; ++k)
        takeTable(f, k, area);
    return c;
}

int buildWriteCases(char *out, const QList<CaseArea> &cases)
{
    putTag(out, Tag::WriteCases);
    // Reads exactly 64 entries, so the list must hold at least that many; decodeCases instead
    // stops early on a shorter one.
    for (int i = 0; i < CaseCount; ++i) {
        const CaseArea &area = cases.at(i);
        int at = CaseRecordAt + CaseRecordSize * i;
        for (int CaseArea::*member : CaseWords) {
            putWord(out, at, area.*member);
            at += 2;
        }
    }
    return sealFrame(out, FrameLength::Cases);
}

void decodeCases(const QByteArray &frame, QList<CaseArea> &cases)
{
    const char *f = frame.constData();
    for (int i = 0; i < CaseCount && i < cases.size(); ++i) {
        CaseArea &area = cases[i];
        int at = CaseRecordAt + CaseRecordSize * i;
        for (int CaseArea::*member : CaseWords) {
            // Signed, because steering angles and speeds may be negative.
            area.*member = signedWordAt(f, at);
            at += 2;
        }
    }
}

int buildSimulation(char *out, const AREA_PROJECT &project)
{
    putTag(out, Tag::Simulation);
    // The simulated inputs win when both switches are on: the mode byte is then 1, not 2. The
    // values below are sent whichever mode is chosen.
    out[5] = project.SimInputEnable ? 1 : project.SimCaseEnable ? 2 : 0;
    out[6] = static_cast<char>(project.SimInputBits & 0xFF);
    putWord(out, 7, project.SimDgree);
    putWord(out, 9, project.SimSpeed);
    putWord(out, 11, project.SimOptionMode);
    out[13] = project.SimOutputEnable ? 1 : 0;
    out[14] = static_cast<char>(project.SimOutputBits & 0xFF);
    out[15] = static_cast<char>(project.SimFault);
    return sealFrame(out, FrameLength::SimulationRequest);
}

IoStates decodeSimulationReply(const QByteArray &frame)
{
    // Each state byte reaches the indicators sign-extended.
    IoStates states;
    // A byte of 0x80 becomes 0xFFFFFF80: bits 8 to 31 repeat bit 7, so a test of the whole value
    // differs from a test of the low byte.
    states.inputs = static_cast<uint>(static_cast<int>(static_cast<int8_t>(frame.at(5))));
    states.outputs = static_cast<uint>(static_cast<int>(static_cast<int8_t>(frame.at(7))));
    return states;
}

OversizeOutput findOversizeOutput(const QList<CaseArea> &cases)
{
    for (int c = 0; c < cases.size(); ++c) {
        for (int k = 0; k < OutputCount; ++k) {
            // Counts the stored points of any shape, before tableRows drops shared directions, so
            // 101 corners are reported even if fewer would be sent. The search ends at the first
            // hit, in case order and then output order.
            const int n = cases.at(c).coords(k).size();
            if (n > MaxPolygonPoints)
                return {c, k, n};
        }
    }
    return {};
}
