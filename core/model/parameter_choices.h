#pragma once

// The item texts of every value the user picks from a list: the sensor settings' combos and the
// area parameters of a case. The form's combos are filled from here, and the report, Verify and
// the command line name a value by the same text, so a change here shows everywhere at once.
// The stored value is always the index; the texts come in the language installed.

#include <QStringList>
#include <optional>

enum class Choice {
    ControlMode,
    BaudRate,
    Parity,
    StopBit,
    CanBaudRate,
    OutputLogic,
    SyncMode,
    SyncAngle,
    InstallDirection,
    EtherMode,
    ScanFrequency,
    ScanAngle,
    FilterLevel,
    Delay, // on and off delay
    Hysteresis,
    DetectionSize,
    OperationMode,
    Shape, // of an output's area, in AreaShape order
};

// Every item of a choice in index order.
QStringList choiceTexts(Choice choice);

// One item; an index the list does not have shows as the bare number, as a file may hold it.
QString choiceText(Choice choice, int index);

// The list behind each of the first 20 values of the sensor settings (the order of
// SensorParamMembers and of the project file's settings block); none for a spin box.
std::optional<Choice> settingChoice(int setting);
