#pragma once

// Keeps the sensor-settings dock's 24 widgets and the SensorParams record in step. A user
// change of any widget rewrites the whole record; a record filled from elsewhere (a parameter
// reply, the reset) is shown without writing back. Which members travel depends on
// ScanStore.ConnectType: the Ethernet settings and the IP address only on Ethernet.
// A value its control cannot show (a combo index without an item, a number outside a spin
// box's range; a sensor may hold one) is kept in the record as it is and the control is
// marked, until the user changes that control; an address the IP boxes cannot show is kept
// from the sensor the same way.
//
// Owns nothing: the record and the widgets belong to the main window and outlive this object.

#include "model/records.h"
#include "protocol/parameter_frames.h"
#include "protocol/setting_range.h"

#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QVector>

class QComboBox;
class QSpinBox;
class QWidget;
class SENSOR_SETTING;

// Before write all: a kept setting beyond the wire refuses it (the user is told which);
// kept settings no control can show and cases whose minimum lies above their maximum are
// listed, and the write goes ahead only when the user answers "Write anyway".
bool confirmWriteAll(QWidget *parent, const SENSOR_SETTING &settings, const QList<CaseArea> &cases);

class SENSOR_SETTING : public QObject
{
    Q_OBJECT

public:
    // The widgets in the order of the project file's settings block.
    struct Widgets
    {
        QComboBox *controlMode;
        QComboBox *rs232BaudRate;
        QComboBox *rs232CommVerify;
        QComboBox *rs232StopBit;
        QSpinBox *rs485IDAddress;
        QComboBox *rs485BaudRate;
        QComboBox *rs485CommVerify;
        QComboBox *rs485StopBit;
        QSpinBox *canIDAddress;
        QComboBox *canBaudRate;
        QComboBox *sensorOutputLogic;
        QSpinBox *scanfMotorSpeed;
        QComboBox *scanfMotorSyncMode;
        QComboBox *scanfMotorSyncAngle;
        QComboBox *sensorInstallDir;
        QSpinBox *sensorZeroValue;
        QComboBox *sensorEtherMode;
        QComboBox *sensorScanFerq;
        QComboBox *sensorScanAngle;
        QComboBox *scanFilterLevel;
        QSpinBox *sensorIPAddress1;
        QSpinBox *sensorIPAddress2;
        QSpinBox *sensorIPAddress3;
        QSpinBox *sensorIPAddress4;
    };

    SENSOR_SETTING(SensorParams *Params, const Widgets &widgets);

    // Gives the combos their item texts in the language installed, keeping what they show; the
    // constructor fills them, the main window calls it after a language switch.
    void retranslate();

    // Reset values for a new project; the Ethernet mode, scan frequency, angular resolution
    // and filter level keep theirs. Also shows the record.
    void SetDefaultParameters();

    // The 24 values of the project file's settings block: combos as their current index,
    // spin boxes as their value, a kept value as it is.
    QVector<int> settingsValues() const;
    // Sets the widgets from a settings block, keeping and marking what a control cannot show;
    // the record follows through the widgets' change signals. Missing values are taken as 0
    // (spin boxes clamp them).
    void applySettingsValues(const QVector<int> &values);

    // Puts the address words the sensor sent into the record before it is shown: the record
    // holds 192.168.1.x for an address whose first octet lies outside 192..223.
    void keepSensorAddress(const SensorAddressWords &words);

    // The kept values write all would send, in row order (the address octets only when it is
    // not the sensor's own); beyond the wire or merely unshown.
    QList<SettingProblem> keptValues() const;

    // Serial (0): interface settings editable, Ethernet settings not; Ethernet (1) the
    // reverse. CAN, output logic and filter level stay as they are; the motor and
    // installation values are never editable.
    void setConnectTypeEnabled(int connectType);

public slots:
    void UpdateParametersToDock();
    void UpdateParametersFromDock();

private:
    struct Row
    {
        QComboBox *combo = nullptr;
        QSpinBox *spin = nullptr;
    };

    int rowValue(int row) const;
    void setRowValue(int row, int value);
    // Shows a value, keeping and marking it when the control cannot show it.
    void showRowValue(int row, int value);
    // The row's value as the record takes it: the kept one while its control is untouched.
    int recordValue(int row) const;
    void markRow(int row);
    void setRowsEnabled(int first, int last, bool enabled);
    void connectWidgets();
    void disconnectWidgets();

    SensorParams *m_params;
    QVector<Row> m_rows;
    QVector<QMetaObject::Connection> m_connections;
    struct Kept
    {
        int value = 0;
        int shown = 0; // what the control showed instead
    };
    QMap<int, Kept> m_kept; // by row
    // The address rows hold the sensor's own words, read back and not typed.
    bool m_addressFromSensor = false;
};
