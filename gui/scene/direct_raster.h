#pragma once

// The live point cloud and line written straight into a 32-bit raster instead of going through
// the paint engine, whose fixed cost per point or segment dominates at 30000 points: the cloud
// as solid pixel squares, one per point, the line as antialiased square-capped segments.

#include <QPoint>
#include <QRect>
#include <QVector>
#include <cstdint>

class QColor;
class QImage;
class QLineF;
class QPainter;
class QRegion;
class QTransform;

// The image behind the painter when its pixels may be written directly with the result the
// raster engine would give: a 32-bit image (premultiplied or opaque), composed source-over at
// full opacity, and no clip set on the painter. Null otherwise.
QImage *RasterTarget(QPainter *painter);

// Collects the top-left corners of side-pixel squares centred on points taken to device pixels
// by toDevice (a pure scale and translation), leaving out the squares that cannot touch bounds.
// The corners go into a vector kept by the caller, which grows to capacity.
class SquareCorners
{
public:
    SquareCorners(const QTransform &toDevice, int side, const QRect &bounds, int capacity,
                  QVector<QPoint> &corners);

    void add(double x, double y)
    {
        const double px = m_sx * x + m_dx - m_half;
        const double py = m_sy * y + m_dy - m_half;
        if (px > m_left && px < m_right && py > m_top && py < m_bottom)
            *m_next++ = QPoint(qRound(px), qRound(py));
    }
    void addAll(const int *x, const int *y, int count)
    {
        for (int i = 0; i < count; ++i)
            add(x[i], y[i]);
    }
    // Only the points whose skip entry is 0.
    void addAllBut(const int *x, const int *y, const uint8_t *skip, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (skip[i] == 0)
                add(x[i], y[i]);
        }
    }
    int count() const { return static_cast<int>(m_next - m_first); }

private:
    double m_sx;
    double m_sy;
    double m_dx;
    double m_dy;
    double m_half;
    double m_left;
    double m_top;
    double m_right;
    double m_bottom;
    const QPoint *m_first;
    QPoint *m_next;
};

// Fills the squares, in order, into image inside clip, each blended source-over with colour
// exactly as the raster engine fills a solid rectangle; image is a RasterTarget.
void FillSquares(QImage &image, const QRegion &clip, const QColor &colour, int side,
                 const QPoint *corners, int count);

// Strokes the segments (device pixels), in order, into image inside clip with a solid pen of
// the given width and square caps, antialiased: each pixel is blended source-over with the
// colour by the share of its area the segment covers, as the raster engine strokes one line;
// image is a RasterTarget.
void StrokeSegments(QImage &image, const QRegion &clip, const QColor &colour, double width,
                    const QLineF *segments, int count);
