#pragma once

// What the sensor keeps in its flash: 64 cases in the form the sensor stores them (not the
// program's editing form), the 22 configuration words and the product data.

#include <QJsonObject>
#include <QPoint>
#include <QString>
#include <QVector>
#include <array>

namespace fmsim {

constexpr int SimCaseCount = 64;
constexpr int SimOutputCount = 3;
constexpr int SimParamCount = 22;
constexpr int SimMaxTablePoints = 100;

// Indices of the configuration words, in wire order of the parameter record.
enum ParamIndex : int {
    PControlMode,
    PRS232BaudRate,
    PRS232CommVerify,
    PRS232StopBit,
    PRS485IDAddress,
    PRS485BaudRate,
    PRS485CommVerify,
    PRS485StopBit,
    PCANIDAddress,
    PCANBaudRate,
    PSensorOutputLogic,
    PScanfMotorSpeed,
    PScanfMotorSyncMode,
    PScanfMotorSyncAngle,
    PSensorInstallDir,
    PSensorZeroValue,
    PSensorEtherMode,
    PSensorScanFerq,
    PSensorScanAngle,
    PScanFilterLevel,
    PSensorIPAddressHigh,
    PSensorIPAddressLow,
};

// One output's block and point table as they travel and as the sensor keeps them.
struct SimOutput
{
    int shape = 0; // 0..5; 0..2 on output 1
    int pointCount = 0; // the editor's point count, also for arcs and dependent shapes
    int arcMin = 0; // whole degrees, signed
    int arcMax = 0;
    int arcRadius = 0; // mm
    int straight = 0; // the dependent shapes' single value, one word per kind
    int fan = 0;
    int ratio = 0;
    QVector<QPoint> table; // Polygon/Rectangle corners in table order, at most 100

    bool operator==(const SimOutput &o) const;
};

struct SimCase
{
    int openDelay = 0; // index 0..25
    int closeDelay = 0; // index 0..25
    int hysteresis = 0; // index 0..10
    int detectionSize = 1; // index 0..9
    std::array<SimOutput, SimOutputCount> outputs;
    int steerMin = 0;
    int steerMax = 0;
    int speedMin = 0;
    int speedMax = 0;
    int optionMode = 0;

    bool operator==(const SimCase &o) const;
};

struct ProductInfo
{
    int modelCode = 10;
    int firmware = 123; // version x 100
    int serial = 4711;
    int year = 2024;
    int month = 5;
    int day = 17;
};

struct SensorState
{
    std::array<SimCase, SimCaseCount> cases;
    std::array<int, SimParamCount> params {};
    ProductInfo product;
};

// A factory-fresh sensor: reset configuration (Ethernet mode as given) and, so that a demo
// shows something at once, three nested areas in case 0.
SensorState freshSensorState(int etherMode);

// Range checks of what a write may store. Each returns an empty string when the value is
// acceptable, otherwise a short reason (logged by nobody, handy in tests).
QString checkAreaRecord(int caseIndex, const SimCase &c);
QString checkCaseChannels(const SimCase &c);
QString checkParameters(const std::array<int, SimParamCount> &params);

// The state file ("flash"): JSON of the cases and the configuration.
QJsonObject stateToJson(const SensorState &state);
bool stateFromJson(const QJsonObject &json, SensorState &state, QString *error);
bool saveStateFile(const QString &path, const SensorState &state, QString *error);
// A missing file leaves state as it is and succeeds; a damaged one fails.
bool loadStateFile(const QString &path, SensorState &state, QString *error);

} // namespace fmsim
