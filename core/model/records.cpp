/*
 * Supplies the device table lookup, per-output access to a case, whole-case comparison, and the
 * start and reset states of the project and the scan store. The output accessors map an index onto
 * three separate members, so a loop such as the one in clearAllCases can treat the outputs alike.
 * A new project gives each case a one-entry undo history equal to the case itself, and
 * undoSnapshotBehind later compares the two.
 */
#include "model/records.h"

#include <QtGlobal>

namespace {
// Row order must follow DEVICETYPE, since the type is the index. In the 5 m row, 2.4 x 5000 gives
// 12000 and 1.2 x 5000 gives 6000.
const DeviceTypeInfo DeviceTypes[] = {
    {5, 12000.0, 6000, 70, "KVT_LASER_05", ".QZ05"},
    {10, 24000.0, 12000, 30, "KVT_LASER_10", ".QZ10"},
    {20, 48000.0, 24000, -20, "KVT_LASER_20", ".QZ20"},
    {30, 72000.0, 36000, -55, "KVT_LASER_30", ".QZ30"},
    {50, 120000.0, 60000, -90, "KVT_LASER_50", ".QZ50"},
};
} // namespace

const DeviceTypeInfo &deviceTypeInfo(int type)
{
    // -1 gives the first row and 7 the last, so a caller that must reject a bad type has to test
    // it before this call.
    return DeviceTypes[qBound(int(LASER_05), type, int(LASER_50))];
}

int &CaseArea::shape(int output)
{
    // Zero and below select the first output, 1 the second, anything larger the third.
    return output <= 0 ? Out1Shape : output == 1 ? Out2Shape : Out3Shape;
}

int CaseArea::shape(int output) const
{
    return output <= 0 ? Out1Shape : output == 1 ? Out2Shape : Out3Shape;
}

QList<QPoint> &CaseArea::coords(int output)
{
    return output <= 0 ? Out1Coord : output == 1 ? Out2Coord : Out3Coord;
}

const QList<QPoint> &CaseArea::coords(int output) const
{
    return output <= 0 ? Out1Coord : output == 1 ? Out2Coord : Out3Coord;
}

bool CaseArea::operator==(const CaseArea &o) const
{
    // Points compare in order: the same polygon started at another corner counts as different.
    return OpenDelay == o.OpenDelay && CloseDelay == o.CloseDelay && Hysteresis == o.Hysteresis
        && DetectionSize == o.DetectionSize && SteerMinDgree == o.SteerMinDgree
        && SteerMaxDgree == o.SteerMaxDgree && VehicleMinSpeed == o.VehicleMinSpeed
        && VehicleMaxSpeed == o.VehicleMaxSpeed && VehicleOptionMode == o.VehicleOptionMode
        && Out1Shape == o.Out1Shape && Out2Shape == o.Out2Shape && Out3Shape == o.Out3Shape
        && Out1Coord == o.Out1Coord && Out2Coord == o.Out2Coord && Out3Coord == o.Out3Coord;
}

AREA_PROJECT::AREA_PROJECT()
{
    for (int i = 0; i < CaseCount; ++i)
        Cases.append(DefaultCase);
    UndoIndex = QVector<int>(CaseCount, 0);
    UndoSeed.append(DefaultCase);
    for (int i = 0; i < CaseCount; ++i)
        UndoHistory.append(UndoSeed);
}

int AREA_PROJECT::clampedCurrentCase()
{
    if (CurrentCase > CaseCount - 1)
        CurrentCase = CaseCount - 1;
    // Nothing may index the case list with a negative value either.
    if (CurrentCase < 0)
        CurrentCase = 0;
    return CurrentCase;
}

void AREA_PROJECT::clearAllCases()
{
    Modified = false;
    // The undo histories stay as they are, so a case can differ from its current snapshot
    // afterwards.
    for (CaseArea &area : Cases) {
        for (int output = 0; output < OutputCount; ++output) {
            area.coords(output).clear();
            area.shape(output) = Polygon;
        }
        area.OpenDelay = 0;
        area.CloseDelay = 0;
        area.Hysteresis = 0;
        area.DetectionSize = 0;
    }
}

SCAN_STORE::SCAN_STORE()
    : DistanceX(CloudPointCapacity, 0)
    , DistanceY(CloudPointCapacity, 0)
    , IntensityX(CloudPointCapacity, 0)
    , IntensityY(CloudPointCapacity, 0)
    , Distance(ScanSamples, 0)
    , Intensity(ScanSamples, 0)
    , CloudDistance(CloudPointCapacity, 0)
    , CloudIntensity(CloudPointCapacity, 0)
    , CloudAngle(CloudPointCapacity, 0)
{
}

void SCAN_STORE::clearScan()
{
    PointIndex = 0;
    PointCount = 0;
    Distance.fill(0);
    Intensity.fill(0);
}

// Order matters: the scan record is built first, then the project.
SCAN_STORE ScanStore;
AREA_PROJECT AreaProject;

bool AREA_PROJECT::undoSnapshotBehind(int caseIndex) const
{
    const QList<CaseArea> &history = UndoHistory[caseIndex];
    const int position = UndoIndex[caseIndex];
    // The range tests come first so that the history is indexed only at a valid position; a
    // position outside it counts as behind.
    return position < 0 || position >= history.size() || history[position] != Cases[caseIndex];
}
