/*
 * Keeps the texts of the pick lists in constant tables, or computes them from the index where the
 * items form a regular series. choiceTexts picks the table or series for a choice, choiceText
 * takes one item out of that list, and settingChoice maps a position in the settings to its
 * choice. An item's position is the value it stands for, so reordering a table changes the meaning
 * of stored values. Lists are built anew on each call, so they follow a change of language without
 * any refresh.
 */
#include "model/parameter_choices.h"

#include "model/records.h"

#include <QCoreApplication>
#include <iterator>

namespace {

// Has to equal the literal in the QT_TRANSLATE_NOOP marks below. The marks only let the
// translation tools find the texts; the lookup happens in texts(), and under another context it
// would find nothing and leave the English.
const char *const Context = "ParameterChoices";

const char *const ControlModes[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "IO Interface"),
    QT_TRANSLATE_NOOP("ParameterChoices", "RS232 Interface"),
    QT_TRANSLATE_NOOP("ParameterChoices", "RS485 Interface"),
    QT_TRANSLATE_NOOP("ParameterChoices", "CAN Interface"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Modbus Interface"),
};
// Unmarked, because figures read the same in each language; choiceTexts asks for this table
// untranslated.
const char *const BaudRates[] = {"9600", "19200", "38400", "57600", "115200"};
const char *const Parities[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "None"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Odd"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Even"),
};
const char *const StopBits[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "Stop 1Bit"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Stop 1.5Bit"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Stop 2Bit"),
};
const char *const CanBaudRates[] = {"125K", "250K", "500K", "1000K"};
const char *const OutputLogics[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "Active High"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Active Low"),
};
const char *const SyncModes[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "Independent"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Master"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Slave"),
};
const char *const SyncAngles[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "0 deg"),
    QT_TRANSLATE_NOOP("ParameterChoices", "90 deg"),
    QT_TRANSLATE_NOOP("ParameterChoices", "180 deg"),
    QT_TRANSLATE_NOOP("ParameterChoices", "270 deg"),
};
const char *const InstallDirections[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "Forward Install"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Inverted Install"),
};
const char *const EtherModes[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "TCP Server"),
    QT_TRANSLATE_NOOP("ParameterChoices", "UDP Mode"),
};
const char *const ScanFrequencies[] = {"72KHz", "144KHz"};
const char *const ScanAngles[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "0.1 degree"),
    QT_TRANSLATE_NOOP("ParameterChoices", "0.2 degree"),
};
const char *const FilterLevels[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "Close"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Easy"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Middle"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Strict"),
};
const char *const OperationModes[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "Type 0"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Type 1"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Type 2"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Type 3"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Type 4"),
};
// The order has to follow the shape values used in a case, since a shape's number is the index
// here.
const char *const Shapes[] = {
    QT_TRANSLATE_NOOP("ParameterChoices", "Polygon"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Arc"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Rectangle"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Straight"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Fan"),
    QT_TRANSLATE_NOOP("ParameterChoices", "Ratio"),
};
// Catches a shape added without a name, but not two names in the wrong order.
static_assert(std::size(Shapes) == Ratio + 1, "one name per shape");

// Both ends count: index 25 is the last and gives 25 * 20 = 500 ms.
constexpr int DelayItems = 26; // 0 to 500 ms in steps of 20 ms
constexpr int HysteresisItems = 11; // off, then 1 to 10 %
constexpr int DetectionSizeItems = 10; // 0.5 to 5.0 degrees in steps of 0.5

// Taking the array by reference lets the compiler deduce its length, so a table needs neither a
// count nor an end mark.
template<std::size_t N> QStringList texts(const char *const (&items)[N], bool translated)
{
    QStringList list;
    for (const char *item : items)
        list << (translated ? QCoreApplication::translate(Context, item)
                            : QString::fromLatin1(item));
    return list;
}

// Calls text with 0 to count - 1, so the function passed in defines what each index means.
template<typename Text> QStringList numbered(int count, Text text)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text(i);
    return list;
}

} // namespace

QStringList choiceTexts(Choice choice)
{
    // There is no default branch, so a compiler can warn when a new choice has no case. The empty
    // list at the end is reached only by a value outside the enum.
    switch (choice) {
    case Choice::ControlMode:
        return texts(ControlModes, true);
    case Choice::BaudRate:
        return texts(BaudRates, false);
    case Choice::Parity:
        return texts(Parities, true);
    case Choice::StopBit:
        return texts(StopBits, true);
    case Choice::CanBaudRate:
        return texts(CanBaudRates, false);
    case Choice::OutputLogic:
        return texts(OutputLogics, true);
    case Choice::SyncMode:
        return texts(SyncModes, true);
    case Choice::SyncAngle:
        return texts(SyncAngles, true);
    case Choice::InstallDirection:
        return texts(InstallDirections, true);
    case Choice::EtherMode:
        return texts(EtherModes, true);
    case Choice::ScanFrequency:
        return texts(ScanFrequencies, false);
    case Choice::ScanAngle:
        return texts(ScanAngles, true);
    case Choice::FilterLevel:
        return texts(FilterLevels, true);
    case Choice::Delay:
        return numbered(DelayItems, [](int i) { return QStringLiteral("%1ms").arg(20 * i); });
    case Choice::Hysteresis:
        // The index is the percentage itself, with 0 shown as off: index 3 reads "3%".
        return numbered(HysteresisItems, [](int i) {
            return i == 0 ? QCoreApplication::translate(Context, "Close")
                          : QStringLiteral("%1%").arg(i);
        });
    case Choice::DetectionSize:
        // Index 0 is 0.5° and index 9 is 5.0°. The fixed single decimal keeps whole values in the
        // same form, "1.0°" rather than "1°".
        return numbered(DetectionSizeItems,
                        [](int i) { return QStringLiteral("%1°").arg(0.5 * (i + 1), 0, 'f', 1); });
    case Choice::OperationMode:
        return texts(OperationModes, true);
    case Choice::Shape:
        return texts(Shapes, true);
    }
    return {};
}

QString choiceText(Choice choice, int index)
{
    const QStringList items = choiceTexts(choice);
    // Parity has three items, so index 2 gives the text for "Even" while 3 shows as "3" and -1 as
    // "-1".
    return index >= 0 && index < items.size() ? items.at(index) : QString::number(index);
}

std::optional<Choice> settingChoice(int setting)
{
    // The position in this table is the position in the settings, so an entry must not be moved or
    // dropped. Positions 1 to 3 and 5 to 7 share the same three lists; 4, 8, 11 and 15 have no
    // list.
    static const std::optional<Choice> settings[] = {
        Choice::ControlMode, Choice::BaudRate,      Choice::Parity,           Choice::StopBit,
        std::nullopt,        Choice::BaudRate,      Choice::Parity,           Choice::StopBit,
        std::nullopt,        Choice::CanBaudRate,   Choice::OutputLogic,      std::nullopt,
        Choice::SyncMode,    Choice::SyncAngle,     Choice::InstallDirection, std::nullopt,
        Choice::EtherMode,   Choice::ScanFrequency, Choice::ScanAngle,        Choice::FilterLevel,
    };
    // Later settings, such as the address parts that follow the first 20 in a project file, have
    // no list either.
    if (setting < 0 || setting >= int(std::size(settings)))
        return std::nullopt;
    return settings[setting];
}
