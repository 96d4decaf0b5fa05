#pragma once

// A small reader and writer of ASCII DXF for the one thing the program exchanges with CAD
// drawings: outlines made of straight edges. The reader takes LWPOLYLINE, POLYLINE with its
// VERTEX entities and chains of LINEs from the ENTITIES section, and refuses every other
// entity by name, since silently leaving out part of a drawing would give the user an area
// other than the one drawn. Pure and bounded (no widgets, no files), so it can be fuzzed.

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVector>

struct DxfPolyline
{
    QString layer;
    QVector<QPointF> points; // drawing units; a closed polyline does not repeat its first point
    bool closed = false;
};

struct DxfDrawing
{
    int insUnits = -1; // the header's $INSUNITS, -1 when the drawing does not say
    QList<DxfPolyline> polylines;
};

// The drawing's unit codes the import offers (the $INSUNITS values), with their size in mm.
struct DxfUnit
{
    int code;
    double millimetres;
};
constexpr DxfUnit DxfUnits[] = {{4, 1.0}, {5, 10.0}, {6, 1000.0}, {1, 25.4}, {2, 304.8}};
constexpr int DxfMillimetres = 4;

// Unit size in mm; 0 for a code the import does not offer (unitless, miles, ...).
double dxfUnitMillimetres(int code);

class DxfReader
{
    Q_DECLARE_TR_FUNCTIONS(DxfReader)

public:
    // At most this many vertices in all, so a damaged file cannot take the memory.
    static constexpr int MaxVertices = 200000;

    // False with error() naming what is refused (an entity other than the ones above, a
    // binary file, a damaged group); the drawing is then left empty.
    bool read(const QByteArray &bytes);

    const DxfDrawing &drawing() const { return m_drawing; }
    QString error() const { return m_error; }

private:
    bool fail(const QString &error);

    DxfDrawing m_drawing;
    QString m_error;
};

// A coordinate or angle as the exports write it: rounded to three decimals, without trailing
// zeros, "0" rather than "-0".
QString exportNumberText(double value);

// An ASCII DXF (AutoCAD R12, readable by every CAD program) holding each polyline as a POLYLINE
// on its layer, with $INSUNITS set to millimetres. Coordinates are written with up to three
// decimals, so integer corners come back exactly.
QByteArray writeDxf(const QList<DxfPolyline> &polylines);
