#pragma once

// Keeps the sensor-settings dock's 24 widgets and the SensorParams record in step. A user
// change of any widget rewrites the whole record; a record filled from elsewhere (a parameter
// reply, the reset) is shown without writing back. Which members travel depends on
// ScanStore.ConnectType: the Ethernet settings and the IP address only on Ethernet.
//
// Owns nothing: the record and the widgets belong to the main window and outlive this object.

#include "model/records.h"

#include <QMetaObject>
#include <QObject>
#include <QVector>

class QComboBox;
class QSpinBox;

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

    // The 24 values of the project file's settings block: combos as their current index (-1
    // when none), spin boxes as their value.
    QVector<int> settingsValues() const;
    // Sets the widgets from a settings block (spin boxes clamp); the record follows through
    // the widgets' change signals. Missing values are taken as 0.
    void applySettingsValues(const QVector<int> &values);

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
    void setRowsEnabled(int first, int last, bool enabled);
    void connectWidgets();
    void disconnectWidgets();

    SensorParams *m_params;
    QVector<Row> m_rows;
    QVector<QMetaObject::Connection> m_connections;
};
