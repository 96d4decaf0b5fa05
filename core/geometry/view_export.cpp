/*
 * Builds a CSV text from one stored revolution and an SVG document from a view description, both
 * in memory. revolutionPoints turns the stored samples into model coordinates, and revolutionCsv
 * pairs its point i with raw sample i, so the two must keep the same order. viewSvg first fixes
 * the mirrored box, paper scale and line width that the later parts share. It then writes
 * background, grid, rings, areas, cloud, axes and scale bar in that order, because in SVG later
 * elements cover earlier ones.
 */
#include "geometry/view_export.h"

#include "geometry/area_exchange.h"
#include "geometry/area_outline.h"
#include "geometry/geometry.h"
#include "geometry/scan_polygon.h"

#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

// The alpha is left out because rgb() holds three channels; viewSvg writes it separately as
// fill-opacity.
QString colourText(const QColor &colour)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

QVector<QPointF> revolutionPoints(const SCAN_STORE &store)
{
    QPolygonF scene;
    if (store.ConnectType == Link::Ethernet)
        BuildCloudPolygon(store.DistanceX, store.DistanceY, store.PointCount, scene);
    else
        BuildRevolutionPolygon(store.Distance, store.Distance.size(), scene);
    QVector<QPointF> points;
    // Vertex 0 of the built polygon is left out, so that point i belongs to sample i. FlippedY
    // takes the scene's y-down points back to y forward.
    points.reserve(scene.size() - 1);
    for (int i = 1; i < scene.size(); ++i)
        points.append(FlippedY(scene[i]));
    return points;
}

QString revolutionCsv(const SCAN_STORE &store, const QDateTime &time, const QString &transport)
{
    QString text;
    QTextStream out(&text);
    out << "# time " << time.toString(Qt::ISODateWithMs) << ", transport " << transport << '\n';
    out << "angle_deg,distance_mm,intensity,x_mm,y_mm\n";
    const QVector<QPointF> points = revolutionPoints(store);
    const bool ethernet = store.ConnectType == Link::Ethernet;
    for (int i = 0; i < points.size(); ++i) {
        // Ethernet points carry their own angle. Serial samples run clockwise from 225 degrees in
        // half-degree steps: sample 0 is at 225, sample 90 at 180, sample 450 at 0 and sample 539
        // at -44.5.
        const double angle
            = ethernet ? static_cast<double>(store.CloudAngle.value(i)) : 225.0 - 0.5 * i;
        // value(i) gives 0 past the end of an array, so a shorter array yields zeros instead of a
        // read out of bounds.
        const int distance = ethernet ? store.CloudDistance.value(i) : store.Distance.value(i);
        const int intensity = ethernet ? store.CloudIntensity.value(i) : store.Intensity.value(i);
        out << exportNumberText(angle) << ',' << distance << ',' << intensity << ','
            << exportNumberText(points[i].x()) << ',' << exportNumberText(points[i].y()) << '\n';
    }
    out.flush();
    return text;
}

// Tries 1, 2, 5, 10, 20, 50 and so on until the wider side fits. With 28000 mm and 400 mm of
// paper, 1:50 gives 560 mm and is too large, so the result is 100 (280 mm).
int svgScaleDenominator(const QRectF &visible, double maxPaperMm)
{
    const double side = std::max(visible.width(), visible.height());
    for (int decade = 1;; decade *= 10) {
        for (int step : {1, 2, 5}) {
            // The cap ends the search for a side that never fits. It also stops before step *
            // decade could pass the range of int, as 5 * 1000000000 would.
            if (side / (step * decade) <= maxPaperMm || decade >= 100000000)
                return step * decade;
        }
    }
}

// Mirroring y swaps the edges: visible.bottom() is the largest model y, so its negative becomes
// the top of the box. A visible y range of -1000 to 9000 gives a box from -9000 to 1000.
QByteArray viewSvg(const SvgView &view)
{
    // Scene coordinates: y down.
    const QRectF box(view.visible.left(), -view.visible.bottom(), view.visible.width(),
                     view.visible.height());
    const int scale = svgScaleDenominator(view.visible);
    // A thousandth of the wider side keeps lines equally fine at any zoom: 20000 mm across gives
    // 20 mm in the field, which is 0.4 mm on paper at 1:50.
    const double stroke = std::max(box.width(), box.height()) / 1000.0;
    QString text;
    QTextStream out(&text);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        << exportNumberText(box.width() / scale) << "mm\" height=\""
        << exportNumberText(box.height() / scale) << "mm\" viewBox=\""
        << exportNumberText(box.left()) << ' ' << exportNumberText(box.top()) << ' '
        << exportNumberText(box.width()) << ' ' << exportNumberText(box.height()) << "\">\n";
    out << "<rect x=\"" << exportNumberText(box.left()) << "\" y=\"" << exportNumberText(box.top())
        << "\" width=\"" << exportNumberText(box.width()) << "\" height=\""
        << exportNumberText(box.height()) << "\" fill=\"white\"/>\n";

    // A step of 0 or less would divide by zero below or keep the loops from advancing.
    const int step = std::max(1, view.gridStep);
    out << "<g id=\"grid\" stroke=\"rgb(210,210,210)\" stroke-width=\"" << exportNumberText(stroke)
        << "\" fill=\"none\">\n";
    // Starts at the first multiple of the step inside the box, so the lines stay tied to the
    // origin: a left edge of -2500 with step 1000 starts at -2000.
    for (double x = std::ceil(box.left() / step) * step; x <= box.right(); x += step)
        out << "<line x1=\"" << exportNumberText(x) << "\" y1=\"" << exportNumberText(box.top())
            << "\" x2=\"" << exportNumberText(x) << "\" y2=\"" << exportNumberText(box.bottom())
            << "\"/>\n";
    for (double y = std::ceil(box.top() / step) * step; y <= box.bottom(); y += step)
        out << "<line x1=\"" << exportNumberText(box.left()) << "\" y1=\"" << exportNumberText(y)
            << "\" x2=\"" << exportNumberText(box.right()) << "\" y2=\"" << exportNumberText(y)
            << "\"/>\n";
    out << "</g>\n";

    // A ring with a radius beyond the farthest corner cannot touch the box, so this distance
    // bounds the ring loop.
    double farthest = 0;
    for (const QPointF &corner :
         {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
        farthest = std::max(farthest, std::hypot(corner.x(), corner.y()));
    out << "<g id=\"rings\" stroke=\"rgb(160,160,160)\" stroke-width=\"" << exportNumberText(stroke)
        << "\" fill=\"none\">\n";
    for (int r = step; r <= farthest && r <= view.fieldExtent / 2; r += step)
        out << "<circle cx=\"0\" cy=\"0\" r=\"" << r << "\"/>\n";
    out << "</g>\n";

    out << "<g id=\"areas\" stroke=\"white\" stroke-width=\"" << exportNumberText(stroke)
        << "\">\n";
    const QList<DxfPolyline> polylines = caseAreaPolylines(view.area, 0, view.fieldExtent, false);
    for (int output = 0; output < OutputCount; ++output) {
        // All polylines of one output become subpaths of a single path: M opens each, L continues
        // it and Z closes it, as in "M0 0 L1000 0 L1000 -1000 Z".
        QString d;
        const QString layer = QStringLiteral("OUT%1").arg(output + 1);
        for (const DxfPolyline &p : polylines) {
            if (p.layer != layer)
                continue;
            for (int i = 0; i < p.points.size(); ++i) {
                const QPointF scene = FlippedY(p.points[i]);
                d += (i == 0 ? QStringLiteral("M") : QStringLiteral(" L"))
                    + exportNumberText(scene.x()) + QLatin1Char(' ') + exportNumberText(scene.y());
            }
            d += QStringLiteral(" Z ");
        }
        // An output without polylines writes no element, so the ids may have gaps.
        if (d.isEmpty())
            continue;
        const QColor fill = AreaFillColour(
            output, output == view.currentOutput ? CurrentOutputAlpha : OtherOutputAlpha);
        out << "<path id=\"out" << output + 1 << "\" fill=\"" << colourText(fill)
            << "\" fill-opacity=\"" << exportNumberText(fill.alphaF())
            << "\" fill-rule=\"nonzero\" d=\"" << d.trimmed() << "\"/>\n";
    }
    out << "</g>\n";

    if (!view.cloud.isEmpty()) {
        out << "<path id=\"cloud\" stroke=\"green\" stroke-width=\"" << exportNumberText(stroke * 3)
            << "\" stroke-linecap=\"round\" fill=\"none\" d=\"";
        // A zero-length segment with round caps is drawn as a dot, here three strokes wide.
        for (const QPointF &p : view.cloud)
            out << 'M' << exportNumberText(p.x()) << ' ' << exportNumberText(FlippedY(p).y())
                << "h0";
        out << "\"/>\n";
    }

    out << "<g id=\"axes\" stroke=\"black\" stroke-width=\"" << exportNumberText(stroke * 2)
        << "\">\n"
        << "<line x1=\"" << exportNumberText(box.left()) << "\" y1=\"0\" x2=\""
        << exportNumberText(box.right()) << "\" y2=\"0\"/>\n"
        << "<line x1=\"0\" y1=\"" << exportNumberText(box.top()) << "\" x2=\"0\" y2=\""
        << exportNumberText(box.bottom()) << "\"/>\n</g>\n";

    // The scale bar: one grid step long, above the note.
    const double margin = box.height() / 40;
    // For a box 20000 mm high the margin is 500, so the bar lies 1500 above the bottom edge and
    // the baseline of the note 500 above it.
    const double barY = box.bottom() - 3 * margin;
    out << "<g id=\"scale\" font-family=\"sans-serif\" font-size=\"" << exportNumberText(margin)
        << "\">\n<line x1=\"" << exportNumberText(box.left() + margin) << "\" y1=\""
        << exportNumberText(barY) << "\" x2=\"" << exportNumberText(box.left() + margin + step)
        << "\" y2=\"" << exportNumberText(barY) << "\" stroke=\"black\" stroke-width=\""
        << exportNumberText(stroke * 3) << "\"/>\n<text x=\""
        << exportNumberText(box.left() + margin) << "\" y=\""
        << exportNumberText(box.bottom() - margin) << "\">" << view.scaleNote.toHtmlEscaped()
        << "</text>\n</g>\n";
    out << "</svg>\n";
    out.flush();
    // The bytes have to match the UTF-8 encoding declared in the XML header.
    return text.toUtf8();
}
