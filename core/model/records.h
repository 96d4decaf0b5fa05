#pragma once

// The records every panel shares. Plain data on the GUI thread: panels get raw
// pointers at construction and read and write the members directly.

#include <QList>
#include <QPoint>
#include <QVector>
#include <cstdint>

// Shape kind of an output area. Stored as an int in the project file and on the wire.
enum AreaShape : int {
    Polygon = 0,
    Arc = 1,
    Rectangle = 2,
    Straight = 3, // dependent on the previous output's outline
    Fan = 4,
    Ratio = 5,
};

// Device type by measuring range; the value is the range index.
enum DEVICETYPE : int {
    LASER_05 = 0,
    LASER_10 = 1,
    LASER_20 = 2,
    LASER_30 = 3,
    LASER_50 = 4,
};

// True for the values above. A type read from a file, the stored settings or a caller's pointer
// may be anything, and every user of a type's table row checks it here first.
constexpr bool isDeviceType(int type)
{
    return type >= LASER_05 && type <= LASER_50;
}

// Everything that follows from a device type; one row per type, index = type.
struct DeviceTypeInfo
{
    int rangeMetres;
    double fieldExtent; // side of the square scene, 2.4 x range (mm)
    int distanceLimit; // received distances are cut to this (mm), 1.2 x range
    int minZoom; // lowest zoom level of the field view
    const char *fileTag; // first line of a project file
    const char *fileExtension;
};

// Clamps out-of-range values to the nearest valid type.
const DeviceTypeInfo &deviceTypeInfo(int type);

constexpr int CaseCount = 64;
constexpr int OutputCount = 3;
constexpr int MaxUndoSnapshots = 100;
constexpr int MaxPolygonPoints = 100; // the sensor stores at most this many corners per output

// One case (channel): area parameters, case-channel parameters and the three output areas.
// A value type: copies are independent (clipboard, undo and paste rely on it).
struct CaseArea
{
    int OpenDelay = 0; // index 0..25, 20 ms steps
    int CloseDelay = 0; // index 0..25
    int Hysteresis = 0; // index 0..10
    int DetectionSize = 0; // index 0..9, 0.5 degree steps starting at 0.5
    int SteerMinDgree = 0; // -180..180
    int SteerMaxDgree = 0;
    int VehicleMinSpeed = 0; // -300..300
    int VehicleMaxSpeed = 0;
    int VehicleOptionMode = 0; // 0..4
    int Out1Shape = Polygon; // 0..2
    int Out2Shape = Polygon; // 0..5
    int Out3Shape = Polygon; // 0..5
    QList<QPoint> Out1Coord;
    QList<QPoint> Out2Coord;
    QList<QPoint> Out3Coord;

    // Output index 0..2 (anything else is taken as 2).
    int &shape(int output);
    int shape(int output) const;
    QList<QPoint> &coords(int output);
    const QList<QPoint> &coords(int output) const;

    bool operator==(const CaseArea &other) const;
    bool operator!=(const CaseArea &other) const { return !(*this == other); }
};

struct AREA_PROJECT
{
    AREA_PROJECT();

    double FieldWidth = 0;
    double FieldHeight = 0;
    bool Modified = false;
    int CurrentCase = 0;
    int CurrentOutput = 0;
    QList<CaseArea> Cases;
    CaseArea Clipboard;
    CaseArea DefaultCase;
    QVector<int> UndoIndex;
    QList<CaseArea> UndoSeed;
    QList<QList<CaseArea>> UndoHistory;
    bool SimInputEnable = false;
    bool SimOutputEnable = false;
    bool SimFaultEnable = false;
    bool SimCaseEnable = false;
    uint32_t SimInputBits = 0;
    uint32_t SimOutputBits = 0;
    uint8_t SimFault = 0;
    int SimDgree = 0;
    int SimSpeed = 0;
    int SimOptionMode = 0;

    // Every user of CurrentCase clamps a value above 63 to 63 and stores it back.
    int clampedCurrentCase();
    CaseArea &currentCase() { return Cases[clampedCurrentCase()]; }
    // The case differs from its undo history's current snapshot (a read from the sensor takes
    // none): a change about to be made needs a snapshot of it first, so that undoing the
    // change brings back exactly what was there.
    bool undoSnapshotBehind(int caseIndex) const;

    // A new project: every case loses its areas (empty polygons) and its area parameters;
    // steering and speed ranges stay, and nothing is left to save.
    void clearAllCases();
};

constexpr int CloudPointCapacity = 30000;
constexpr int ScanSamples = 540; // one revolution in 0.5 degree steps

// Values of SCAN_STORE::ConnectType and SCAN_STORE::EthernetMode.
namespace Link {
constexpr int Serial = 0;
constexpr int Ethernet = 1;
constexpr int Tcp = 0;
constexpr int Udp = 1;
} // namespace Link

struct SCAN_STORE
{
    SCAN_STORE();

    // Forgets the latest scan, so that nothing of a closed link is shown as the next one's.
    void clearScan();

    QVector<int> DistanceX;
    QVector<int> DistanceY;
    QVector<int> IntensityX;
    QVector<int> IntensityY;
    int PointIndex = 0;
    int PointCount = 0;
    QVector<uint16_t> Distance;
    QVector<uint16_t> Intensity;
    int ConnectType = 0; // a Link::Serial or Link::Ethernet
    int EthernetMode = 0; // a Link::Tcp or Link::Udp
    int DispMode = 0; // 0 graph, 1 cloud, 2 line
    // The point-cloud samples as received (capped as the points are), beside their points:
    // distance and intensity in mm, and the direction in degrees counter-clockwise from the
    // sensor's right, as the polar tables show it.
    QVector<uint16_t> CloudDistance;
    QVector<uint16_t> CloudIntensity;
    QVector<float> CloudAngle;
};

// The sensor's configuration: 22 signed 32-bit values, combo indices or plain numbers.
struct SensorParams
{
    int32_t ControlMode = 0;
    int32_t RS232BaudRate = 0;
    int32_t RS232CommVerify = 0;
    int32_t RS232StopBit = 0;
    int32_t RS485IDAddress = 0;
    int32_t RS485BaudRate = 0;
    int32_t RS485CommVerify = 0;
    int32_t RS485StopBit = 0;
    int32_t CANIDAddress = 0;
    int32_t CANBaudRate = 0;
    int32_t SensorOutputLogic = 0;
    int32_t ScanfMotorSpeed = 0;
    int32_t ScanfMotorSyncMode = 0;
    int32_t ScanfMotorSyncAngle = 0;
    int32_t SensorInstallDir = 0;
    int32_t SensorZeroValue = 0;
    int32_t SensorEtherMode = 0;
    int32_t SensorScanFerq = 0;
    int32_t SensorScanAngle = 0;
    int32_t ScanFilterLevel = 0;
    int32_t SensorIPAddressHigh = 0;
    int32_t SensorIPAddressLow = 0;
};
static_assert(sizeof(SensorParams) == 88, "SensorParams is 22 packed 32-bit values");

// The members in record order, for code that walks them (wire format, dock rows).
constexpr int SensorParamCount = 22;
constexpr int32_t SensorParams::*SensorParamMembers[SensorParamCount] = {
    &SensorParams::ControlMode,         &SensorParams::RS232BaudRate,
    &SensorParams::RS232CommVerify,     &SensorParams::RS232StopBit,
    &SensorParams::RS485IDAddress,      &SensorParams::RS485BaudRate,
    &SensorParams::RS485CommVerify,     &SensorParams::RS485StopBit,
    &SensorParams::CANIDAddress,        &SensorParams::CANBaudRate,
    &SensorParams::SensorOutputLogic,   &SensorParams::ScanfMotorSpeed,
    &SensorParams::ScanfMotorSyncMode,  &SensorParams::ScanfMotorSyncAngle,
    &SensorParams::SensorInstallDir,    &SensorParams::SensorZeroValue,
    &SensorParams::SensorEtherMode,     &SensorParams::SensorScanFerq,
    &SensorParams::SensorScanAngle,     &SensorParams::ScanFilterLevel,
    &SensorParams::SensorIPAddressHigh, &SensorParams::SensorIPAddressLow,
};

// The single global records. ScanStore is constructed before AreaProject (same translation unit).
extern SCAN_STORE ScanStore;
extern AREA_PROJECT AreaProject;
