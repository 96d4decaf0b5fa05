#pragma once

// What the field view shows, as files other programs open: the live revolution as CSV rows and
// the areas with the grid and the range rings as SVG in millimetres. Pure: no widgets, no
// files; the window's "Export" actions write what these return.

#include "model/records.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

// A header line "# time <ISO 8601 with ms>, transport <transport>", the column line
// "angle_deg,distance_mm,intensity,x_mm,y_mm", then one row per sample of the revolution the
// store holds: the 540 serial samples, or the Ethernet points. x and y are model millimetres
// (+y forward) as the live items place the samples; the angle is counter-clockwise from the
// sensor's right.
QString revolutionCsv(const SCAN_STORE &store, const QDateTime &time, const QString &transport);

// The live revolution's points in model millimetres, as the live items place them.
QVector<QPointF> revolutionPoints(const SCAN_STORE &store);

struct SvgView
{
    CaseArea area;
    int currentOutput = 0; // drawn with the stronger fill, as in the view
    double fieldExtent = 0; // the scene's side (mm)
    QRectF visible; // model mm (y forward) of the part of the field to draw
    int gridStep = 1000; // mm between grid lines and between rings
    QVector<QPointF> cloud; // model mm; empty for no live points
    QString scaleNote; // drawn at the bottom left, e.g. "Scale 1:100, grid 1 m"
};

// The drawing's paper scale: the smallest of 1:1, 1:2, 1:5, 1:10, ... that keeps the wider
// side of the visible part within maxPaperMm.
int svgScaleDenominator(const QRectF &visible, double maxPaperMm = 400);

// An SVG whose user unit is the millimetre of the field (the scene's axes: y down, so a model
// point (x, y) is at (x, -y)), sized on paper by svgScaleDenominator. Each output that draws
// anything is one <path id="out1".. "out3"> whose data are the outline's corners, the same
// polylines the DXF export writes.
QByteArray viewSvg(const SvgView &view);
