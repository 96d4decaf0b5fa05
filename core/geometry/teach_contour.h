#pragma once

// Teaching: a monitoring area from a few revolutions of the live scan. A pure function, so the
// window, a command line and the tests all get the same polygon from the same samples.
//
// Every measured point of every revolution keeps the offset as a clearance: no point of the area
// comes nearer to it than the offset, in any direction (a wall seen at a grazing angle keeps the
// offset across, not along the ray). The area claims nothing along a ray without any echo, a ray
// whose kept echo lies outside the region, or a ray whose echo lies within the offset of the
// sensor: there it comes back to the sensor. Corners cannot sit on the sensor (the outline rules
// add it and a stored (0, 0) would sort to 0 degrees), so wherever the area has to come back to
// the sensor it does so through corners within TeachSensorHub of it.
//
// How closely the area follows the scan is measured against the contour: per ray the kept echo
// (the average or the minimum over the revolutions). The area keeps within the tolerance plus the
// offset of the contour on at least 95 % of the taught rays; where the scatter of the points or
// the corner limit does not allow the tolerance asked for, the result says which one it kept.

#include <QList>
#include <QPoint>
#include <QRectF>
#include <QVector>

enum class TeachMethod { Average, Minimum };

// Radius (mm) around the sensor within which the taught corners return to it.
constexpr double TeachSensorHub = 10.0;
// The tolerance used with simplification off: the finest the integer corners allow.
constexpr double TeachFinestTolerance = 3.0;
// Nearer than this to the sensor (mm) the area is no use; a result reaching no farther is none.
constexpr double TeachShortestReach = TeachSensorHub + 2;

struct TeachInput
{
    // Ray k points at firstAngle + k * angleStep (radians, counter-clockwise from +x, model
    // coordinates); every revolution holds one distance (mm) per ray.
    double firstAngle = 0;
    double angleStep = 0;
    QVector<QVector<double>> revolutions;
    // A distance of 0 or at or beyond this is no echo (dark or glass surfaces, nothing in range,
    // a sample cut to the device's limit).
    double echoLimit = 0;
    // Model millimetres, x to the right and y forward; only echoes inside it are taught.
    QRectF region;
    TeachMethod method = TeachMethod::Average;
    double offset = 0;
    // How far (mm) the area may fall short of the contour minus the offset.
    double tolerance = TeachFinestTolerance;
    int maxCorners = 100;
};

// Why nothing could be taught.
enum class TeachFailure {
    None,
    NoEchoInRegion, // no ray has an echo inside the region
    OffsetBeyondEchoes, // every echo inside the region lies within the offset of the sensor
    SingleRay, // no two neighbouring rays with an echo inside the region
    NoRoom, // clear of the measured points, the area would reach less than TeachShortestReach
    TooRagged, // no polygon of at most maxCorners corners
};

struct TeachResult
{
    // Corners in counter-clockwise order around the sensor; empty when nothing could be taught.
    QList<QPoint> corners;
    TeachFailure failure = TeachFailure::None;
    int rayCount = 0;
    int noEchoRays = 0; // rays without an echo in any revolution
    int taughtRays = 0; // rays with an echo inside the region
    // The area keeps within this much plus the offset of the contour on 95 % of the taught rays;
    // above the asked tolerance when the scatter of the points or the corner limit forced it.
    double toleranceUsed = 0;
    bool toleranceRaised = false;
    bool cornerLimited = false; // the corner limit, not the scatter, raised the tolerance
    QVector<double> contour; // per ray the kept echo (mm); 0 for a ray without one
};

TeachResult TeachContour(const TeachInput &input);
