#include "geometry/view_export.h"

#include "geometry/area_exchange.h"
#include "geometry/area_outline.h"
#include "geometry/geometry.h"
#include "geometry/scan_polygon.h"

#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

QString number(double value)
{
    const double rounded = std::round(value * 1000.0) / 1000.0;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'g', 15);
}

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
    points.reserve(scene.size() - 1);
    for (int i = 1; i < scene.size(); ++i)
        points.append(QPointF(scene[i].x(), scene[i].y() == 0 ? 0.0 : -scene[i].y()));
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
        const double angle
            = ethernet ? static_cast<double>(store.CloudAngle.value(i)) : 225.0 - 0.5 * i;
        const int distance = ethernet ? store.CloudDistance.value(i) : store.Distance.value(i);
        const int intensity = ethernet ? store.CloudIntensity.value(i) : store.Intensity.value(i);
        out << number(angle) << ',' << distance << ',' << intensity << ',' << number(points[i].x())
            << ',' << number(points[i].y()) << '\n';
    }
    out.flush();
    return text;
}

int svgScaleDenominator(const QRectF &visible, double maxPaperMm)
{
    const double side = std::max(visible.width(), visible.height());
    for (int decade = 1;; decade *= 10) {
        for (int step : {1, 2, 5}) {
            if (side / (step * decade) <= maxPaperMm || decade >= 100000000)
                return step * decade;
        }
    }
}

QByteArray viewSvg(const SvgView &view)
{
    // Scene coordinates: y down.
    const QRectF box(view.visible.left(), -view.visible.bottom(), view.visible.width(),
                     view.visible.height());
    const int scale = svgScaleDenominator(view.visible);
    const double stroke = std::max(box.width(), box.height()) / 1000.0;
    QString text;
    QTextStream out(&text);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        << number(box.width() / scale) << "mm\" height=\"" << number(box.height() / scale)
        << "mm\" viewBox=\"" << number(box.left()) << ' ' << number(box.top()) << ' '
        << number(box.width()) << ' ' << number(box.height()) << "\">\n";
    out << "<rect x=\"" << number(box.left()) << "\" y=\"" << number(box.top()) << "\" width=\""
        << number(box.width()) << "\" height=\"" << number(box.height()) << "\" fill=\"white\"/>\n";

    const int step = std::max(1, view.gridStep);
    out << "<g id=\"grid\" stroke=\"rgb(210,210,210)\" stroke-width=\"" << number(stroke)
        << "\" fill=\"none\">\n";
    for (double x = std::ceil(box.left() / step) * step; x <= box.right(); x += step)
        out << "<line x1=\"" << number(x) << "\" y1=\"" << number(box.top()) << "\" x2=\""
            << number(x) << "\" y2=\"" << number(box.bottom()) << "\"/>\n";
    for (double y = std::ceil(box.top() / step) * step; y <= box.bottom(); y += step)
        out << "<line x1=\"" << number(box.left()) << "\" y1=\"" << number(y) << "\" x2=\""
            << number(box.right()) << "\" y2=\"" << number(y) << "\"/>\n";
    out << "</g>\n";

    double farthest = 0;
    for (const QPointF &corner :
         {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
        farthest = std::max(farthest, std::hypot(corner.x(), corner.y()));
    out << "<g id=\"rings\" stroke=\"rgb(160,160,160)\" stroke-width=\"" << number(stroke)
        << "\" fill=\"none\">\n";
    for (int r = step; r <= farthest && r <= view.fieldExtent / 2; r += step)
        out << "<circle cx=\"0\" cy=\"0\" r=\"" << r << "\"/>\n";
    out << "</g>\n";

    out << "<g id=\"areas\" stroke=\"white\" stroke-width=\"" << number(stroke) << "\">\n";
    const QList<DxfPolyline> polylines = caseAreaPolylines(view.area, 0, view.fieldExtent, false);
    for (int output = 0; output < OutputCount; ++output) {
        QString d;
        const QString layer = QStringLiteral("OUT%1").arg(output + 1);
        for (const DxfPolyline &p : polylines) {
            if (p.layer != layer)
                continue;
            for (int i = 0; i < p.points.size(); ++i)
                d += (i == 0 ? QStringLiteral("M") : QStringLiteral(" L")) + number(p.points[i].x())
                    + QLatin1Char(' ') + number(p.points[i].y() == 0 ? 0.0 : -p.points[i].y());
            d += QStringLiteral(" Z ");
        }
        if (d.isEmpty())
            continue;
        const QColor fill = AreaFillColour(
            output, output == view.currentOutput ? CurrentOutputAlpha : OtherOutputAlpha);
        out << "<path id=\"out" << output + 1 << "\" fill=\"" << colourText(fill)
            << "\" fill-opacity=\"" << number(fill.alphaF()) << "\" fill-rule=\"nonzero\" d=\""
            << d.trimmed() << "\"/>\n";
    }
    out << "</g>\n";

    if (!view.cloud.isEmpty()) {
        out << "<path id=\"cloud\" stroke=\"green\" stroke-width=\"" << number(stroke * 3)
            << "\" stroke-linecap=\"round\" fill=\"none\" d=\"";
        for (const QPointF &p : view.cloud)
            out << 'M' << number(p.x()) << ' ' << number(p.y() == 0 ? 0.0 : -p.y()) << "h0";
        out << "\"/>\n";
    }

    out << "<g id=\"axes\" stroke=\"black\" stroke-width=\"" << number(stroke * 2) << "\">\n"
        << "<line x1=\"" << number(box.left()) << "\" y1=\"0\" x2=\"" << number(box.right())
        << "\" y2=\"0\"/>\n"
        << "<line x1=\"0\" y1=\"" << number(box.top()) << "\" x2=\"0\" y2=\""
        << number(box.bottom()) << "\"/>\n</g>\n";

    // The scale bar: one grid step long, above the note.
    const double margin = box.height() / 40;
    const double barY = box.bottom() - 3 * margin;
    out << "<g id=\"scale\" font-family=\"sans-serif\" font-size=\"" << number(margin)
        << "\">\n<line x1=\"" << number(box.left() + margin) << "\" y1=\"" << number(barY)
        << "\" x2=\"" << number(box.left() + margin + step) << "\" y2=\"" << number(barY)
        << "\" stroke=\"black\" stroke-width=\"" << number(stroke * 3) << "\"/>\n<text x=\""
        << number(box.left() + margin) << "\" y=\"" << number(box.bottom() - margin) << "\">"
        << view.scaleNote.toHtmlEscaped() << "</text>\n</g>\n";
    out << "</svg>\n";
    out.flush();
    return text.toUtf8();
}
