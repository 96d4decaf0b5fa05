#pragma once

// Areas out to CAD and spreadsheets, and outlines in from them. Out: every output's outline as
// the field view draws it (the sensor at the origin, +y forward, millimetres), so an arc or a
// derived area comes out as the polygon seen on the screen. In: one closed outline in the
// drawing's units, placed by where the sensor sits in the drawing and which way it looks, in
// the project's integer millimetres. Pure: no widgets, no files.

#include "geometry/dxf_file.h"
#include "model/records.h"

#include <QCoreApplication>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QVector>

// The outlines of one case in model millimetres, one polyline per output that draws anything,
// on layer "OUT1".."OUT3" (with a case prefix "CASE07_" when prefixCase).
QList<DxfPolyline> caseAreaPolylines(const CaseArea &area, int caseIndex, double fieldExtent,
                                     bool prefixCase);

// "case,output,shape,corner,x,y" and one row per stored point of each case given (first: the
// case number of cases[0]); output 1..3, corner from 1, shape by its name ("Polygon", ...).
QString areaCornersCsv(const QList<CaseArea> &cases, int firstCase);

class CornerCsvReader
{
    Q_DECLARE_TR_FUNCTIONS(CornerCsvReader)

public:
    // Rows of x and y (comma, semicolon or tab between the fields). A header naming columns
    // "x" and "y" picks them, otherwise the first two columns are x and y; a file with "case"
    // and "output" columns (as areaCornersCsv writes them) gives the rows of wantedCase and
    // wantedOutput (0..2), or of its only area. False with error() naming the line at fault.
    bool read(const QString &text, int wantedCase, int wantedOutput);

    const QVector<QPointF> &points() const { return m_points; }
    QString error() const { return m_error; }

private:
    QVector<QPointF> m_points;
    QString m_error;
};

struct ImportPlacement
{
    double unitMillimetres = 1.0; // size of one drawing unit
    QPointF sensor; // where the sensor sits, in drawing units
    double forwardDegrees = 90.0; // the sensor's forward direction, counter-clockwise from +x
};

struct ImportedOutline
{
    QList<QPoint> corners; // model mm, in the drawing's order, without corners on the sensor
    int drawnCorners = 0; // before the reduction
    bool reduced = false;
    double toleranceUsed = 0; // mm; above the tolerance asked when the corner limit forced it
    bool starShaped = true; // the area rules draw the corners in this order
};

// The outline in model millimetres: placed, rounded to whole mm, with repeated corners and
// corners on the sensor dropped (the area rules add the sensor themselves), reduced to at most
// maxCorners when it has more.
ImportedOutline importOutline(const QVector<QPointF> &drawing, const ImportPlacement &placement,
                              double tolerance, int maxCorners = MaxPolygonPoints);

// At most maxCorners of the closed outline's corners, chosen so that no dropped corner lies
// farther than the tolerance from the reduced outline; when that needs more corners, the
// tolerance grows until it fits (usedTolerance says how far).
QList<QPoint> reduceCorners(const QList<QPoint> &corners, double tolerance, int maxCorners,
                            double &usedTolerance);

// True when the corners, in their order, go round the sensor in one direction, so that the
// area rules (which sort the corners by direction) draw the outline as it was given.
bool isStarShapedFromSensor(const QList<QPoint> &corners);
