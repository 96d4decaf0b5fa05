#pragma once

// Teaching: a monitoring area from a few revolutions of the live scan. A pure function, so the
// window, a command line and the tests all get the same polygon from the same samples.
//
// The area is bounded by the measured contour minus a margin: along ray k it may reach
// limit(k) = the kept distance minus the offset (never below 0), and 0 where the ray had no echo
// or its measured point lies outside the region. Corners cannot sit on the sensor (the outline
// rules add it and a stored (0, 0) would sort to 0 degrees), so wherever the area has to come
// back to the sensor it does so through corners within TeachSensorHub of it; that small disc is
// the only place the area may reach beyond a limit. Between two rays the contour is the straight
// line joining their limit points, and every edge of the result stays on the sensor's side of it.

#include <QList>
#include <QPoint>
#include <QRectF>
#include <QVector>

enum class TeachMethod { Average, Minimum };

// Radius (mm) around the sensor within which the taught corners return to it.
constexpr double TeachSensorHub = 10.0;
// The tolerance used with simplification off: the finest the integer corners allow.
constexpr double TeachFinestTolerance = 3.0;

struct TeachInput
{
    // Ray k points at firstAngle + k * angleStep (radians, counter-clockwise from +x, model
    // coordinates); every revolution holds one distance (mm) per ray.
    double firstAngle = 0;
    double angleStep = 0;
    QVector<QVector<double>> revolutions;
    // A distance of 0 or at or beyond this is no echo (dark or glass surfaces, nothing in range).
    double echoLimit = 0;
    // Model millimetres, x to the right and y forward; only echoes inside it are taught.
    QRectF region;
    TeachMethod method = TeachMethod::Average;
    double offset = 0;
    // Largest radial shortfall (mm) of the area against the limits where nothing forces more.
    double tolerance = TeachFinestTolerance;
    int maxCorners = 100;
};

struct TeachResult
{
    // Corners in counter-clockwise order around the sensor; empty when nothing could be taught.
    QList<QPoint> corners;
    int rayCount = 0;
    int noEchoRays = 0; // rays without an echo in any revolution
    int taughtRays = 0; // rays with an echo inside the region
    double toleranceUsed = 0; // above the asked one when the corner limit forced it
    bool toleranceRaised = false;
    QVector<double> limits; // per ray, how far the area may reach along it
};

TeachResult TeachContour(const TeachInput &input);
