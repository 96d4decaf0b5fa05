#pragma once

// Which of the sensor's settings the parameter frame cannot carry, and which a control of the
// sensor dock cannot show. The 24 settings are the 20 values of the record in record order,
// then the four octets of the address, as a project file lists them. A value beyond a word (or
// an octet beyond 0..255) would reach the sensor as another number: write all refuses it. A
// value the frame carries but no control offers (a sensor may hold one) is kept as it is and
// written only when the user says so; so is a case's steering or speed range whose minimum
// lies above its maximum. Pure: no widgets.

#include "model/project_file.h"
#include "model/records.h"
#include "protocol/wire_range.h"

#include <QList>
#include <QString>
#include <QVector>

constexpr int SettingCount = ProjectSettingCount;
constexpr int SettingEthernetMode = 16;
constexpr int SettingFirstOctet = 20; // the four octets follow the 20 record values

// The setting's name in the current language, as the dock labels it.
QString settingName(int index);

struct SettingProblem
{
    int index = 0;
    int value = 0;
    bool beyondWire = false; // true: refused; false: the control cannot show it
    ValueRange allowed {0, 0};
};

// In setting order; a value beyond the wire is not also listed as unshown.
QList<SettingProblem> findSettingProblems(const QVector<int> &settings);

// "Control Mode = 65537 cannot be sent: the sensor carries 0 to 65535." or "... is outside
// 0 to 4, the range its control offers."
QString settingProblemText(const SettingProblem &problem);

// A case whose minimum lies above its maximum, steering or speed.
struct ReversedRange
{
    int caseIndex = 0;
    WireField minimum = WireField::SteerMinDgree; // SteerMinDgree or VehicleMinSpeed
    int low = 0;
    int high = 0;
};
QList<ReversedRange> findReversedRanges(const QList<CaseArea> &cases);
QString reversedRangeText(const ReversedRange &range);
