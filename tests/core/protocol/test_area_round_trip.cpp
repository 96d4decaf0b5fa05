#include "support/test_main.h"

#include "geometry/coord_math.h"
#include "geometry/geometry.h"
#include "protocol/area_frames.h"
#include "protocol/frames.h"
#include "protocol/send_marks.h"
#include "protocol/wire_range.h"

#include <QMap>
#include <QRandomGenerator>
#include <algorithm>

namespace {

void word(QByteArray &frame, int at, int value)
{
    frame[at] = static_cast<char>((value >> 8) & 0xFF);
    frame[at + 1] = static_cast<char>(value & 0xFF);
}

int between(QRandomGenerator &random, int low, int high)
{
    return static_cast<int>(random.bounded(low, high + 1));
}

// A frame as a sensor that took it from this program holds it: fields that do not apply are
// zero, entries beyond the count are zero, entries ascend in angle with no two in one
// direction, the smaller arc angle first, the shape word's high byte zero, arc radius at
// least 100 mm. Polar angles run from -90 up to 269 degrees.
QByteArray canonicalFrame(QRandomGenerator &random, int caseIndex)
{
    QByteArray frame(FrameLength::Area, '\0');
    frame.replace(0, 5, QByteArray("RArea"));
    frame[5] = static_cast<char>(caseIndex);
    for (int at = 6; at <= 12; at += 2)
        word(frame, at, between(random, 0, 0xFFFF));
    for (int k = 0; k < OutputCount; ++k) {
        const int b = 14 + 16 * k;
        const int shape = between(random, 0, k == 0 ? Rectangle : Ratio);
        word(frame, b, shape);
        if (shape == Arc) {
            const int a = between(random, -90, 269);
            const int c = between(random, -90, 269);
            word(frame, b + 2, 2);
            word(frame, b + 4, std::min(a, c));
            word(frame, b + 6, std::max(a, c));
            word(frame, b + 8, between(random, 100, 0xFFFF));
        } else if (shape >= Straight) {
            const int value = between(random, 0, 0xFFFF);
            word(frame, b + 2, 1);
            word(frame, b + 10, value);
            word(frame, b + 12, value);
            word(frame, b + 14, value);
        } else {
            QMap<float, QPoint> byAngle;
            const int wanted = between(random, 0, MaxPolygonPoints);
            while (byAngle.size() < wanted) {
                const QPoint p(between(random, -32768, 32767), between(random, -32768, 32767));
                byAngle.insert(CartesianToPolar(p.x(), p.y()).theta, p);
            }
            word(frame, b + 2, byAngle.size());
            int entry = 62 + 400 * k;
            for (const QPoint &p : byAngle) {
                word(frame, entry, p.x());
                word(frame, entry + 2, p.y());
                entry += 4;
            }
        }
    }
    return frame;
}

// Any project an editor can make within the wire's ranges, corners in one direction and odd
// point counts included; small coordinates make shared directions common.
CaseArea randomArea(QRandomGenerator &random)
{
    CaseArea area;
    area.OpenDelay = between(random, 0, 25);
    area.CloseDelay = between(random, 0, 25);
    area.Hysteresis = between(random, 0, 10);
    area.DetectionSize = between(random, 0, 9);
    for (int k = 0; k < OutputCount; ++k) {
        area.shape(k) = between(random, 0, k == 0 ? Rectangle : Ratio);
        const int limit = between(random, 0, 1) ? 3 : 32767;
        const int usual = area.shape(k) == Arc ? 2 : area.shape(k) >= Straight ? 1 : 8;
        const int count = between(random, 0, 3) == 0 ? between(random, 0, 3) : usual;
        for (int i = 0; i < count; ++i) {
            const int y = between(random, area.shape(k) >= Straight ? 0 : -limit, limit);
            area.coords(k).append(QPoint(between(random, -limit, limit), y));
        }
    }
    applyDependentConstraint(area);
    return area;
}

QByteArray sent(int caseIndex, const CaseArea &area)
{
    char out[SendBufferSize];
    return QByteArray(out, buildWriteArea(out, caseIndex, area));
}

} // namespace

class TestAreaRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void canonicalFramesAreSentBackUnchanged();
    void projectsComeBackWhereNothingIsSentChanged();
};

void TestAreaRoundTrip::canonicalFramesAreSentBackUnchanged()
{
    QRandomGenerator random(31);
    for (int round = 0; round < 2000; ++round) {
        const int c = round % CaseCount;
        const QByteArray frame = canonicalFrame(random, c);
        QList<CaseArea> cases;
        for (int i = 0; i < CaseCount; ++i)
            cases.append(randomArea(random)); // what the project held before the read
        decodeArea(frame, cases);
        QVERIFY(sendAsDrawnProblems({cases[c]}).isEmpty());
        const QByteArray back = sent(c, cases[c]);
        if (back.mid(5, 1257) != frame.mid(5, 1257))
            QFAIL(qPrintable(QStringLiteral("round %1: %2 came back as %3")
                                 .arg(round)
                                 .arg(QString::fromLatin1(frame.mid(5, 57).toHex()))
                                 .arg(QString::fromLatin1(back.mid(5, 57).toHex()))));
    }
}

void TestAreaRoundTrip::projectsComeBackWhereNothingIsSentChanged()
{
    // An arc travels as whole degrees and a radius, not as its corners: its corners come back
    // as the points nearest to the received words, sent again as the same words. Below 100 mm
    // a degree spans less than a millimetre and no integer point may give the words back.
    QRandomGenerator random(17);
    int compared = 0;
    const auto tinyArc = [](const CaseArea &area) {
        for (int k = 0; k < OutputCount; ++k) {
            const QList<QPoint> &p = area.coords(k);
            if (area.shape(k) == Arc && p.size() == 2
                && CartesianToPolar(p[0].x(), p[0].y()).r < 100)
                return true;
        }
        return false;
    };
    for (int round = 0; round < 5000; ++round) {
        const CaseArea area = randomArea(random);
        if (!sendAsDrawnProblems({area}).isEmpty() || !findWireRangeProblems(0, area).isEmpty()
            || tinyArc(area))
            continue;
        const QByteArray frame = sent(0, area);
        QList<CaseArea> cases {CaseArea()};
        decodeArea(frame, cases);
        const CaseArea &back = cases[0];
        QCOMPARE(sent(0, back), frame);
        for (int k = 0; k < OutputCount; ++k) {
            if (area.shape(k) == Arc)
                continue;
            QCOMPARE(back.shape(k), area.shape(k));
            if (area.shape(k) == Polygon || area.shape(k) == Rectangle) {
                // The sensor holds the corners in angle order.
                QList<QPoint> sorted;
                for (int row : tableRows(area.coords(k)))
                    sorted.append(area.coords(k).at(row));
                QCOMPARE(back.coords(k), sorted);
            } else {
                QCOMPARE(back.coords(k), area.coords(k));
            }
        }
        QCOMPARE(back.OpenDelay, area.OpenDelay);
        QCOMPARE(back.DetectionSize, area.DetectionSize);
        ++compared;
    }
    QVERIFY(compared > 500);
}

FIELDMARK_TEST_MAIN(TestAreaRoundTrip)
#include "test_area_round_trip.moc"
