/*
 * Keeps the sensor settings record and the dock's controls in step, one row per setting.
 * UpdateParametersToDock shows the record, UpdateParametersFromDock writes it back when a control
 * changes, and settingsValues and applySettingsValues exchange the same rows as a plain list. A
 * value its control cannot show stays in m_kept beside what the control shows instead, and
 * recordValue hands it out until that control changes. confirmWriteAll uses those kept values to
 * decide whether to refuse, ask or go ahead.
 */
#include "panels/sensor_setting.h"

#include "dialogs/user_prompts.h"
#include "model/project_file.h"
#include "panels/choice_combo.h"
#include "panels/value_mark.h"

#include <QComboBox>
#include <QSpinBox>

namespace {

// Rows 0..19 map one to one onto the first twenty members; rows 20..23 are the IP octets.

enum : int {
    RowRS485IDAddress = 4,
    RowRS485StopBit = 7,
    RowCANIDAddress = 8,
    RowMotorSpeed = 11,
    RowZeroValue = 15,
    RowEtherMode = 16,
    RowScanFerq = 17,
    RowScanAngle = 18,
    RowFilterLevel = 19,
    RowIP1 = 20,
    RowIP2 = 21,
    RowIP3 = 22,
    RowIP4 = 23,
    CommonRowCount = 16, // rows exchanged whatever the connection type
};

bool isEthernet()
{
    return ScanStore.ConnectType == Link::Ethernet;
}

} // namespace

bool confirmWriteAll(QWidget *parent, const SENSOR_SETTING &settings, const QList<CaseArea> &cases)
{
    QStringList unshown;
    for (const SettingProblem &problem : settings.keptValues()) {
        // A value flagged beyondWire ends the check at once, with no question that could override
        // it. Other problems are gathered, so the user answers once for all of them.
        if (problem.beyondWire) {
            showWarning(parent, SENSOR_SETTING::tr("Warning"),
                        settingProblemText(problem) + QLatin1Char('\n')
                            + SENSOR_SETTING::tr("Nothing was written to the sensor."));
            return false;
        }
        unshown.append(settingProblemText(problem));
    }
    for (const ReversedRange &range : findReversedRanges(cases))
        unshown.append(reversedRangeText(range) + QLatin1Char('.'));
    if (unshown.isEmpty())
        return true;
    const QString text = SENSOR_SETTING::tr("Write All would send values the window cannot show "
                                            "as they are:\n%1")
                             .arg(unshown.join(QLatin1Char('\n')));
    const int answer = UserPrompts::current().message(
        parent, UserPrompts::Icon::Question, SENSOR_SETTING::tr("Write All"), text,
        {SENSOR_SETTING::tr("Write anyway"), SENSOR_SETTING::tr("Cancel")}, 1);
    return answer == 0;
}

SENSOR_SETTING::SENSOR_SETTING(SensorParams *Params, const Widgets &w)
    : m_params(Params)
{
    // The row number ties this table to the Row constants, SensorParamMembers and settingChoice,
    // so the order must not change in one place alone. Each row has either a combo or a spin box;
    // the helpers take the spin box when the combo is null.
    m_rows = {
        {w.controlMode, nullptr},        {w.rs232BaudRate, nullptr},
        {w.rs232CommVerify, nullptr},    {w.rs232StopBit, nullptr},
        {nullptr, w.rs485IDAddress},     {w.rs485BaudRate, nullptr},
        {w.rs485CommVerify, nullptr},    {w.rs485StopBit, nullptr},
        {nullptr, w.canIDAddress},       {w.canBaudRate, nullptr},
        {w.sensorOutputLogic, nullptr},  {nullptr, w.scanfMotorSpeed},
        {w.scanfMotorSyncMode, nullptr}, {w.scanfMotorSyncAngle, nullptr},
        {w.sensorInstallDir, nullptr},   {nullptr, w.sensorZeroValue},
        {w.sensorEtherMode, nullptr},    {w.sensorScanFerq, nullptr},
        {w.sensorScanAngle, nullptr},    {w.scanFilterLevel, nullptr},
        {nullptr, w.sensorIPAddress1},   {nullptr, w.sensorIPAddress2},
        {nullptr, w.sensorIPAddress3},   {nullptr, w.sensorIPAddress4},
    };
    Q_ASSERT(m_rows.size() == ProjectSettingCount);
    // Comes before the defaults because showRowValue judges an index by the combo's item count: in
    // an empty combo even index 0 would be kept and marked.
    retranslate();

    SetDefaultParameters();
    // The motor and installation values are the sensor's business: shown, never edited.
    setRowsEnabled(RowMotorSpeed, RowZeroValue, false);
}

void SENSOR_SETTING::retranslate()
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (const auto choice = settingChoice(row))
            showChoiceTexts(m_rows[row].combo, *choice);
    }
}

// Also runs from the constructor, so a new SENSOR_SETTING overwrites the record it is given.
// SensorEtherMode, SensorScanFerq, SensorScanAngle and ScanFilterLevel are left as they are.
void SENSOR_SETTING::SetDefaultParameters()
{
    SensorParams &p = *m_params;
    p.ControlMode = 0;
    p.RS232BaudRate = 0;
    p.RS232CommVerify = 0;
    p.RS232StopBit = 0;
    p.RS485IDAddress = 127;
    p.RS485BaudRate = 0;
    p.RS485CommVerify = 0;
    p.RS485StopBit = 0;
    p.CANIDAddress = 127;
    p.CANBaudRate = 0;
    p.SensorOutputLogic = 0;
    p.ScanfMotorSpeed = 1200;
    p.ScanfMotorSyncMode = 0;
    p.ScanfMotorSyncAngle = 0;
    p.SensorInstallDir = 0;
    p.SensorZeroValue = 1780;
    p.SensorIPAddressHigh = (192 << 8) | 168;
    p.SensorIPAddressLow = (1 << 8) | 88;

    // The limits must stand before the values are shown: with a QSpinBox's default maximum of 99,
    // the speed of 1200 would count as one the box cannot show.
    m_rows[RowRS485IDAddress].spin->setRange(1, 127);
    m_rows[RowCANIDAddress].spin->setRange(1, 127);
    m_rows[RowMotorSpeed].spin->setRange(1200, 2400);
    m_rows[RowZeroValue].spin->setRange(1000, 3000);

    // The reset address replaces whatever the boxes kept, also where they are not refilled.
    m_addressFromSensor = false;
    for (int row = RowIP1; row <= RowIP4; ++row) {
        m_kept.remove(row);
        markRow(row);
    }
    UpdateParametersToDock();
}

void SENSOR_SETTING::UpdateParametersToDock()
{
    // With the signals live, the first control changed would run UpdateParametersFromDock and
    // overwrite members not shown yet with what the other controls still hold.
    disconnectWidgets();

    const SensorParams &p = *m_params;
    for (int row = 0; row < CommonRowCount; ++row)
        showRowValue(row, p.*SensorParamMembers[row]);

    // On other links these rows are neither shown here nor read back in UpdateParametersFromDock,
    // so the record keeps its values for them.
    if (isEthernet()) {
        showRowValue(RowEtherMode, p.SensorEtherMode);
        showRowValue(RowScanAngle, p.SensorScanAngle);
        showRowValue(RowIP1, (p.SensorIPAddressHigh >> 8) & 0xFF);
        showRowValue(RowIP2, p.SensorIPAddressHigh & 0xFF);
        showRowValue(RowIP3, (p.SensorIPAddressLow >> 8) & 0xFF);
        showRowValue(RowIP4, p.SensorIPAddressLow & 0xFF);
    }

    // A reply from other firmware may carry indices these combos do not have: kept, marked.
    showRowValue(RowScanFerq, p.SensorScanFerq);
    showRowValue(RowFilterLevel, p.ScanFilterLevel);

    connectWidgets();
}

void SENSOR_SETTING::UpdateParametersFromDock()
{
    // A control the user changed takes over from the value it kept.
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        const int row = it.key();
        if (rowValue(row) == it->shown) {
            ++it;
            continue;
        }
        // Erasing matters when the user returns to the same number: a box that showed 127 for a
        // kept 200, moved to 126 and back, now means 127.
        it = m_kept.erase(it);
        // One edited octet makes the whole address the user's, so keptValues stops leaving out the
        // other kept octets.
        if (row >= RowIP1)
            m_addressFromSensor = false;
        markRow(row);
    }

    SensorParams &p = *m_params;
    for (int row = 0; row < CommonRowCount; ++row)
        p.*SensorParamMembers[row] = recordValue(row);

    if (isEthernet()) {
        p.SensorEtherMode = recordValue(RowEtherMode);
        p.SensorScanAngle = recordValue(RowScanAngle);
        p.SensorIPAddressHigh = (recordValue(RowIP1) << 8) | recordValue(RowIP2);
        p.SensorIPAddressLow = (recordValue(RowIP3) << 8) | recordValue(RowIP4);
    }

    p.SensorScanFerq = recordValue(RowScanFerq);
    p.ScanFilterLevel = recordValue(RowFilterLevel);
}

QVector<int> SENSOR_SETTING::settingsValues() const
{
    QVector<int> values;
    values.reserve(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row)
        values.append(recordValue(row));
    return values;
}

// The controls stay connected, so each one that changes runs UpdateParametersFromDock. Rows beyond
// a short list get 0, which a spin box clamps to its minimum: the RS485 address box then shows 1.
void SENSOR_SETTING::applySettingsValues(const QVector<int> &values)
{
    m_addressFromSensor = false;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (row < values.size())
            showRowValue(row, values[row]);
        else
            setRowValue(row, 0);
    }
}

void SENSOR_SETTING::keepSensorAddress(const SensorAddressWords &words)
{
    m_params->SensorIPAddressHigh = words.high;
    m_params->SensorIPAddressLow = words.low;
    // The first octet is the high byte: 2560 >> 8 = 10 lies outside 192 to 223 and sets the flag,
    // 49320 >> 8 = 192 does not. The flag picks markRow's wording and keeps the address out of
    // keptValues.
    const int first = words.high >> 8;
    m_addressFromSensor = first < 192 || first > 223;
}

QList<SettingProblem> SENSOR_SETTING::keptValues() const
{
    QList<SettingProblem> kept;
    for (const SettingProblem &problem : findSettingProblems(settingsValues())) {
        // The rows tested here are the ones UpdateParametersFromDock writes on Ethernet alone, so
        // the two must change together. On a serial link a kept RowIP2 is therefore not reported.
        const bool sent = isEthernet()
            || (problem.index != RowEtherMode && problem.index != RowScanAngle
                && problem.index < RowIP1);
        const bool ownAddress = m_addressFromSensor && problem.index >= RowIP1;
        if (m_kept.contains(problem.index) && sent && !ownAddress)
            kept.append(problem);
    }
    return kept;
}

// Greys rows without changing their values. Rows 8 to 15 are not touched, so the motor and
// installation rows disabled by the constructor stay disabled.
void SENSOR_SETTING::setConnectTypeEnabled(int connectType)
{
    const bool ethernet = connectType == 1;
    setRowsEnabled(0, RowRS485StopBit, !ethernet);
    setRowsEnabled(RowEtherMode, RowEtherMode, ethernet);
    setRowsEnabled(RowScanFerq, RowScanAngle, ethernet);
    setRowsEnabled(RowIP1, RowIP4, ethernet);
}

int SENSOR_SETTING::rowValue(int row) const
{
    const Row &r = m_rows[row];
    return r.combo ? r.combo->currentIndex() : r.spin->value();
}

void SENSOR_SETTING::setRowValue(int row, int value)
{
    const Row &r = m_rows[row];
    if (r.combo)
        r.combo->setCurrentIndex(value);
    else
        r.spin->setValue(value);
}

// Needs the items and limits in place. With the CAN address box at 1 to 127, a value of 200 is
// kept as {200, 127}; a combo is noted as -1, the index QComboBox takes for a row it does not
// have.
void SENSOR_SETTING::showRowValue(int row, int value)
{
    const Row &r = m_rows[row];
    const int low = r.combo ? 0 : r.spin->minimum();
    const int high = r.combo ? r.combo->count() - 1 : r.spin->maximum();
    if (value >= low && value <= high) {
        m_kept.remove(row);
    } else {
        // Kept before the control changes: its change signal already reads the record.
        m_kept.insert(row, {value, r.combo ? -1 : qBound(low, value, high)});
    }
    // The control's own clamping of the raw value must end at the shown value stored above, or
    // recordValue would pass over the kept one.
    setRowValue(row, value);
    markRow(row);
}

int SENSOR_SETTING::recordValue(int row) const
{
    const auto kept = m_kept.constFind(row);
    return kept != m_kept.cend() && rowValue(row) == kept->shown ? kept->value : rowValue(row);
}

void SENSOR_SETTING::markRow(int row)
{
    const Row &r = m_rows[row];
    QWidget *widget = r.combo ? static_cast<QWidget *>(r.combo) : r.spin;
    const auto kept = m_kept.constFind(row);
    if (kept == m_kept.cend()) {
        markValue(widget, QString());
        return;
    }
    const QString value = QString::number(kept->value);
    if (row >= RowIP1 && m_addressFromSensor)
        markValue(widget, tr("%1, kept from the sensor: this box cannot show it.").arg(value));
    else
        markValue(widget,
                  tr("The sensor or the file holds %1, which this control cannot show. "
                     "It is kept as it is; Write All asks before sending it.")
                      .arg(value));
}

void SENSOR_SETTING::setRowsEnabled(int first, int last, bool enabled)
{
    for (int row = first; row <= last; ++row) {
        const Row &r = m_rows[row];
        if (r.combo)
            r.combo->setEnabled(enabled);
        else
            r.spin->setEnabled(enabled);
    }
}

// Call it only after disconnectWidgets, or each change would run the slot twice. The stored
// handles let that method cut these links and leave others on the same widgets alone.
void SENSOR_SETTING::connectWidgets()
{
    for (const Row &r : qAsConst(m_rows)) {
        if (r.combo)
            m_connections.append(connect(r.combo,
                                         QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                         &SENSOR_SETTING::UpdateParametersFromDock));
        else
            m_connections.append(connect(r.spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                                         &SENSOR_SETTING::UpdateParametersFromDock));
    }
}

void SENSOR_SETTING::disconnectWidgets()
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
}
