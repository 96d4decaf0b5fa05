/*
 * Holds a project's settings against two limits, what the parameter frame can carry and what the
 * dock's controls can show, and looks through the cases for minima above their maxima. The finders
 * return plain records of indices and numbers; the text functions turn one record at a time into a
 * sentence in the current language. ShownRanges and the names are both indexed by setting number,
 * so a new setting needs its row at the same place in each.
 */
#include "protocol/setting_range.h"

#include <QCoreApplication>

namespace {

// Combo item counts and spin box ranges of the sensor dock, in setting order.
constexpr ValueRange ShownRanges[SettingCount] = {
    {0, 4}, // Control Mode
    {0, 4}, // RS232 baud rate
    {0, 2}, // RS232 parity
    {0, 2}, // RS232 stop bits
    {1, 127}, // RS485 ID
    {0, 4},       {0, 2},   {0, 2},   {1, 127}, // CAN ID
    {0, 3}, // CAN baud rate
    {0, 1}, // output logic
    {1200, 2400}, // motor speed
    {0, 2},       {0, 3},   {0, 1},   {1000, 3000}, // zero value
    {0, 1}, // Ethernet mode
    {0, 1}, // scan frequency
    {0, 1}, // angular resolution
    {0, 3}, // filter level
    {192, 223}, // first octet
    {0, 255},     {0, 255}, {1, 254}, // fourth octet
};

// Stands in for the word range on the four address octets. It is wider than what the dock shows
// for the first and the fourth: a first octet of 10 can be sent but not shown.
constexpr ValueRange OctetRange {0, 255};

} // namespace

QString settingName(int index)
{
    static const char *const names[SettingCount] = {
        QT_TRANSLATE_NOOP("Verification", "Control Mode"),
        QT_TRANSLATE_NOOP("Verification", "RS232 BaudRate"),
        QT_TRANSLATE_NOOP("Verification", "RS232 Verify"),
        QT_TRANSLATE_NOOP("Verification", "RS232 StopBit"),
        QT_TRANSLATE_NOOP("Verification", "RS485 ID"),
        QT_TRANSLATE_NOOP("Verification", "RS485 BaudRate"),
        QT_TRANSLATE_NOOP("Verification", "RS485 Verify"),
        QT_TRANSLATE_NOOP("Verification", "RS485 StopBit"),
        QT_TRANSLATE_NOOP("Verification", "CAN ID"),
        QT_TRANSLATE_NOOP("Verification", "CAN BaudRate"),
        QT_TRANSLATE_NOOP("Verification", "Output Logic"),
        QT_TRANSLATE_NOOP("Verification", "Motor SpeedRatio"),
        QT_TRANSLATE_NOOP("Verification", "MotorSync Mode"),
        QT_TRANSLATE_NOOP("Verification", "MotorSync Angle"),
        QT_TRANSLATE_NOOP("Verification", "Install Direction"),
        QT_TRANSLATE_NOOP("Verification", "Sensor Zero Value"),
        QT_TRANSLATE_NOOP("Verification", "Ethernet Mode"),
        QT_TRANSLATE_NOOP("Verification", "Scan frequency"),
        QT_TRANSLATE_NOOP("Verification", "Scan Degree"),
        QT_TRANSLATE_NOOP("Verification", "Scan Filter Level"),
        QT_TRANSLATE_NOOP("SettingRange", "IP address, first octet"),
        QT_TRANSLATE_NOOP("SettingRange", "IP address, second octet"),
        QT_TRANSLATE_NOOP("SettingRange", "IP address, third octet"),
        QT_TRANSLATE_NOOP("SettingRange", "IP address, fourth octet"),
    };
    if (index < 0 || index >= SettingCount)
        return QString();
    // The first twenty names are marked for translation under one context, the octets under the
    // other; asking in the wrong one finds no translation and gives back the English text.
    const char *context = index < SettingFirstOctet ? "Verification" : "SettingRange";
    return QCoreApplication::translate(context, names[index]);
}

QList<SettingProblem> findSettingProblems(const QVector<int> &settings)
{
    QList<SettingProblem> problems;
    for (int i = 0; i < SettingCount && i < settings.size(); ++i) {
        const int value = settings[i];
        // A word is read back unsigned: a negative value would come back as another number.
        const ValueRange wire = i < SettingFirstOctet ? UnsignedWordRange : OctetRange;
        // The wire is tested first, so a setting yields at most one problem. An RS485 ID of 300
        // fits a word but not 1 to 127 and is listed with beyondWire false; -1 fits no unsigned
        // word and is listed with beyondWire true.
        if (!wire.contains(value))
            problems.append({i, value, true, wire});
        else if (!ShownRanges[i].contains(value))
            problems.append({i, value, false, ShownRanges[i]});
    }
    return problems;
}

QString settingProblemText(const SettingProblem &problem)
{
    return valueRangeText(settingName(problem.index), problem.value, problem.allowed,
                          problem.beyondWire);
}

QList<ReversedRange> findReversedRanges(const QList<CaseArea> &cases)
{
    QList<ReversedRange> ranges;
    for (int c = 0; c < cases.size(); ++c) {
        const CaseArea &area = cases.at(c);
        // Equal limits are in order. Steering and speed are tested apart, so one case can give two
        // entries, steering first.
        if (area.SteerMinDgree > area.SteerMaxDgree)
            ranges.append({c, WireField::SteerMinDgree, area.SteerMinDgree, area.SteerMaxDgree});
        if (area.VehicleMinSpeed > area.VehicleMaxSpeed)
            ranges.append(
                {c, WireField::VehicleMinSpeed, area.VehicleMinSpeed, area.VehicleMaxSpeed});
    }
    return ranges;
}

QString reversedRangeText(const ReversedRange &range)
{
    const WireField maximum = range.minimum == WireField::SteerMinDgree
        ? WireField::SteerMaxDgree
        : WireField::VehicleMaxSpeed;
    // All five values go in with one arg call, so a percent sign inside a name is not taken for a
    // later place marker.
    return QCoreApplication::translate("SettingRange", "Case %1: %2 %3 is above %4 %5")
        .arg(QString::number(range.caseIndex), wireFieldName(range.minimum),
             QString::number(range.low), wireFieldName(maximum), QString::number(range.high));
}
