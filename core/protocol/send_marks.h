#pragma once

// What the area frames drop or change of an output as the project holds it, besides values
// beyond the wire (protocol/wire_range.h): a corner in the direction of another corner, which
// the sensor does not get, a corner outside the device's field, and a point count the shape
// cannot use. Worked out from the case and the field size alone, so that whatever changed the
// project (typing, dragging, a new range, an import) gets the marks at the next refresh. Pure:
// no widgets.

#include "model/records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

enum class CornerMarkKind {
    SameDirection, // not sent: the sensor keeps the corner `keptPoint` of the same direction
    OutsideField, // sent, but beyond the field the device's range covers
};

struct CornerMark
{
    int output = 0; // 0..2
    int point = 0; // index in the output's point list
    CornerMarkKind kind = CornerMarkKind::SameDirection;
    int keptPoint = -1; // SameDirection only
    int fieldHalf = 0; // OutsideField only: the field reaches this far from the sensor, in mm
};

// In output order, then point order. A field width of 0 (no device type applied) marks no
// corner outside the field.
QList<CornerMark> findCornerMarks(const CaseArea &area, double fieldWidth);

// The tip of a marked cell in the current language, rows numbered from 1 as the tables show
// them: "same direction as row 2: the sensor keeps row 2".
QString cornerMarkText(const CornerMark &mark);

// An output whose frame cannot say what the project holds: a point count the shape cannot
// use (point -1), or a corner in the direction of another one.
struct SendAsDrawnProblem
{
    int caseIndex = 0;
    int output = 0; // 0..2
    int point = -1; // index in the output's point list; -1 for the point count
    QString text; // "Case 3, Out 2: cannot be sent as drawn: ...", in the current language
};

// In case order, then output order.
QList<SendAsDrawnProblem> findSendAsDrawnProblems(const QList<CaseArea> &cases);

// One line per problem above: corners in one direction and point counts the shape cannot use.
QStringList sendAsDrawnProblems(const QList<CaseArea> &cases);
