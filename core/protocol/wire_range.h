#pragma once

// Which values of a project the area and case frames cannot carry as the program shows them.
// Every value travels as the low 16 bits of a word, so a corner beyond a signed word, an arc
// radius or a dependent value beyond an unsigned word would reach the sensor as a different
// number; an area or case-channel value outside the range its edit control offers would be
// sent while the control shows something else (a blank combo, a clamped spin box). Write all
// sends nothing while any such value exists; the coordinate tables mark them. Pure: no widgets.

#include "model/records.h"

#include <QList>
#include <QString>

struct ValueRange
{
    int minimum;
    int maximum;

    bool contains(int value) const { return value >= minimum && value <= maximum; }
};

// What a word carries: corners are read back signed, radii and dependent values unsigned.
constexpr ValueRange SignedWordRange {-32768, 32767};
constexpr ValueRange UnsignedWordRange {0, 65535};

// The ranges the edit controls offer: item indices of the combos, limits of the spin boxes.
constexpr ValueRange DelayIndexRange {0, 25}; // "0ms" .. "500ms"
constexpr ValueRange HysteresisIndexRange {0, 10}; // off, "1%" .. "10%"
constexpr ValueRange DetectionSizeIndexRange {0, 9}; // "0.5°" .. "5.0°"
constexpr ValueRange SteerRange {-180, 180};
constexpr ValueRange SpeedRange {-300, 300};
constexpr ValueRange OptionModeIndexRange {0, 4};

enum class WireField {
    OpenDelay,
    CloseDelay,
    Hysteresis,
    DetectionSize,
    CornerX, // a polygon or rectangle corner
    CornerY,
    ArcRadius, // the distance of the arc's first point
    StraightValue, // y of the dependent shape's point
    FanValue,
    RatioValue,
    SteerMinDgree,
    SteerMaxDgree,
    VehicleMinSpeed,
    VehicleMaxSpeed,
    VehicleOptionMode,
};

ValueRange wireFieldRange(WireField field);
// The field's name in the current language.
QString wireFieldName(WireField field);

struct WireRangeProblem
{
    int caseIndex = 0;
    int output = -1; // 0..2 for a point; -1 for a value of the case itself
    int point = -1; // index in the output's point list; -1 for a value of the case itself
    WireField field = WireField::OpenDelay;
    int value = 0; // as it would be sent before the cut to 16 bits
    ValueRange allowed {0, 0};
};

// In send order within a case: area values, then Out 1..3 point by point, then the
// case-channel values.
QList<WireRangeProblem> findWireRangeProblems(int caseIndex, const CaseArea &area);
// All cases in case order; empty when write all may go ahead.
QList<WireRangeProblem> findWireRangeProblems(const QList<CaseArea> &cases);

// "x = 40000 cannot be sent: the sensor carries -32768 to 32767." for a value beyond the wire,
// otherwise "... is outside 0 to 25, the range its control offers.", in the current language.
QString valueRangeText(const QString &name, int value, ValueRange allowed, bool beyondWire);

// The value, its name and its range in the current language, e.g. for a table cell's tip.
QString wireRangeProblemText(const WireRangeProblem &problem);

// Why write all sent nothing, naming the case, the output and point or the field.
QString wireRangeRefusalTitle();
QString wireRangeRefusalText(const WireRangeProblem &problem);
