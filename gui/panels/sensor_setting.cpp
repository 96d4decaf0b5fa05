#include "panels/sensor_setting.h"

#include "model/project_file.h"
#include "panels/choice_combo.h"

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

constexpr int MaxScanFerq = 1;
constexpr int MaxFilterLevel = 3;

bool isEthernet()
{
    return ScanStore.ConnectType == Link::Ethernet;
}

} // namespace

SENSOR_SETTING::SENSOR_SETTING(SensorParams *Params, const Widgets &w)
    : m_params(Params)
{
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

    m_rows[RowRS485IDAddress].spin->setRange(1, 127);
    m_rows[RowCANIDAddress].spin->setRange(1, 127);
    m_rows[RowMotorSpeed].spin->setRange(1200, 2400);
    m_rows[RowZeroValue].spin->setRange(1000, 3000);

    UpdateParametersToDock();
}

void SENSOR_SETTING::UpdateParametersToDock()
{
    disconnectWidgets();

    SensorParams &p = *m_params;
    for (int row = 0; row < CommonRowCount; ++row)
        setRowValue(row, p.*SensorParamMembers[row]);

    if (isEthernet()) {
        setRowValue(RowEtherMode, p.SensorEtherMode);
        setRowValue(RowScanAngle, p.SensorScanAngle);
        setRowValue(RowIP1, p.SensorIPAddressHigh >> 8);
        setRowValue(RowIP2, p.SensorIPAddressHigh & 0xFF);
        setRowValue(RowIP3, p.SensorIPAddressLow >> 8);
        setRowValue(RowIP4, p.SensorIPAddressLow & 0xFF);
    }

    // A reply from older firmware may carry indices these combos do not have.
    if (p.SensorScanFerq < 0 || p.SensorScanFerq > MaxScanFerq)
        p.SensorScanFerq = 0;
    setRowValue(RowScanFerq, p.SensorScanFerq);
    if (p.ScanFilterLevel < 0 || p.ScanFilterLevel > MaxFilterLevel)
        p.ScanFilterLevel = 0;
    setRowValue(RowFilterLevel, p.ScanFilterLevel);

    connectWidgets();
}

void SENSOR_SETTING::UpdateParametersFromDock()
{
    SensorParams &p = *m_params;
    for (int row = 0; row < CommonRowCount; ++row)
        p.*SensorParamMembers[row] = rowValue(row);

    if (isEthernet()) {
        p.SensorEtherMode = rowValue(RowEtherMode);
        p.SensorScanAngle = rowValue(RowScanAngle);
        p.SensorIPAddressHigh = (rowValue(RowIP1) << 8) | rowValue(RowIP2);
        p.SensorIPAddressLow = (rowValue(RowIP3) << 8) | rowValue(RowIP4);
    }

    p.SensorScanFerq = rowValue(RowScanFerq);
    p.ScanFilterLevel = rowValue(RowFilterLevel);
}

QVector<int> SENSOR_SETTING::settingsValues() const
{
    QVector<int> values;
    values.reserve(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row)
        values.append(rowValue(row));
    return values;
}

void SENSOR_SETTING::applySettingsValues(const QVector<int> &values)
{
    for (int row = 0; row < m_rows.size(); ++row)
        setRowValue(row, values.value(row));
}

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
