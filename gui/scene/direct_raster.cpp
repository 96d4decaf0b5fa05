#include "scene/direct_raster.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Each of the four 8-bit channels of x times a / 255, rounded as the raster engine does it.
uint byteMul(uint x, uint a)
{
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// Source-over of source (premultiplied) at alpha 0..255 onto pixel.
void blend(uint &pixel, uint source, uint alpha)
{
    const uint c = alpha == 255 ? source : byteMul(source, alpha);
    const uint keep = qAlpha(~c);
    pixel = keep == 0 ? c : c + byteMul(pixel, keep);
}

// The covered share of a pixel: exact across a row, sampled at this many heights up it, which
// keeps every pixel of the line display within a few levels of the raster engine's exact area.
constexpr int RowSamples = 4;

// The points p with |(p - centre) . axis| at most reach (axis of length one): cross() narrows
// from..to to the part of the horizontal line at height y inside the band.
struct Band
{
    Band(const QPointF &centre, const QPointF &axis, double reach)
        : m_cx(centre.x())
        , m_cy(centre.y())
        , m_ay(axis.y())
        , m_reach(reach)
        , m_flat(axis.x() == 0)
        , m_inverse(m_flat ? 0 : 1 / axis.x())
    {
    }
    void cross(double y, double &from, double &to) const
    {
        const double t = (y - m_cy) * m_ay;
        if (m_flat) {
            if (std::abs(t) > m_reach)
                to = from;
            return;
        }
        const double a = m_cx + (-m_reach - t) * m_inverse;
        const double b = m_cx + (m_reach - t) * m_inverse;
        from = std::max(from, std::min(a, b));
        to = std::min(to, std::max(a, b));
    }

private:
    double m_cx;
    double m_cy;
    double m_ay;
    double m_reach;
    bool m_flat;
    double m_inverse;
};

// The square-capped stroke from a to b, half wide either side, filled into the rows of rect.
// coverage holds one zero per pixel column of the image and is left so.
void fillStroke(const QPointF &a, const QPointF &b, double half, const QRect &rect, uint source,
                uchar *bits, qsizetype stride, float *coverage)
{
    // The stroke is a rectangle around the segment's middle: along it half the length and the
    // cap, across it half the width. A segment without length is a square.
    const QPointF d = b - a;
    const double length = std::sqrt(QPointF::dotProduct(d, d));
    const QPointF along = length > 0 ? d / length : QPointF(1, 0);
    const QPointF across(-along.y(), along.x());
    const QPointF centre = (a + b) / 2;
    const Band lengthwise(centre, along, length / 2 + half);
    const Band crosswise(centre, across, half);
    const double height = (length / 2 + half) * std::abs(along.y()) + half * std::abs(across.y());
    const double top = centre.y() - height;
    const double bottom = centre.y() + height;
    const double left = rect.left();
    const double right = rect.right() + 1.0;
    // Rows are taken to the rectangle before they become ints: an end may lie far away.
    const double rows = rect.bottom() + 1.0;
    const int firstRow = static_cast<int>(std::floor(std::clamp(top, double(rect.top()), rows)));
    const int lastRow
        = static_cast<int>(std::ceil(std::clamp(bottom, double(rect.top()), rows))) - 1;
    constexpr float share = 1.0f / RowSamples;
    for (int row = firstRow; row <= lastRow; ++row) {
        int first = rect.right() + 1;
        int last = rect.left() - 1;
        for (int s = 0; s < RowSamples; ++s) {
            const double y = row + (s + 0.5) / RowSamples;
            double from = left;
            double to = right;
            lengthwise.cross(y, from, to);
            crosswise.cross(y, from, to);
            if (from >= to)
                continue;
            const int i0 = static_cast<int>(from);
            const int i1 = static_cast<int>(to);
            if (i0 == i1) {
                coverage[i0] += static_cast<float>(to - from) * share;
            } else {
                coverage[i0] += static_cast<float>(i0 + 1 - from) * share;
                for (int i = i0 + 1; i < i1; ++i)
                    coverage[i] += share;
                if (to > i1)
                    coverage[i1] += static_cast<float>(to - i1) * share;
            }
            first = std::min(first, i0);
            last = std::max(last, std::min(i1, rect.right()));
        }
        auto *pixel = reinterpret_cast<uint *>(bits + row * stride);
        for (int i = first; i <= last; ++i) {
            // Coverage is never negative, and this is the rounding the pixel tests hold the
            // strips to.
            // NOLINTNEXTLINE(bugprone-incorrect-roundings)
            const int alpha = std::min(255, static_cast<int>(coverage[i] * 255.0f + 0.5f));
            coverage[i] = 0;
            if (alpha > 0)
                blend(pixel[i], source, static_cast<uint>(alpha));
        }
    }
}

} // namespace

QImage *RasterTarget(QPainter *painter)
{
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter->hasClipping()
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || painter->opacity() != 1.0)
        return nullptr;
    auto *image = dynamic_cast<QImage *>(engine->paintDevice());
    if (!image
        || (image->format() != QImage::Format_ARGB32_Premultiplied
            && image->format() != QImage::Format_RGB32))
        return nullptr;
    return image;
}

SquareCorners::SquareCorners(const QTransform &toDevice, int side, const QRect &bounds,
                             int capacity, QVector<QPoint> &corners)
    : m_sx(toDevice.m11())
    , m_sy(toDevice.m22())
    , m_dx(toDevice.dx())
    , m_dy(toDevice.dy())
    , m_half(side / 2.0)
    // A corner rounds from at most half a pixel away; a square from beyond these cannot
    // reach bounds, and every kept corner is far inside the int range.
    , m_left(bounds.left() - side - 1.0)
    , m_top(bounds.top() - side - 1.0)
    , m_right(bounds.right() + 2.0)
    , m_bottom(bounds.bottom() + 2.0)
{
    if (corners.size() < capacity)
        corners.resize(capacity);
    m_next = corners.data();
    m_first = m_next;
}

void FillSquares(QImage &image, const QRegion &clip, const QColor &colour, int side,
                 const QPoint *corners, int count)
{
    const uint source = qPremultiply(colour.rgba64()).toArgb32();
    // Neighbouring points often land on the same pixel; an opaque square there again changes
    // nothing, while a translucent one darkens it as the engine's second square would.
    const bool opaque = qAlpha(source) == 255;
    const qsizetype stride = image.bytesPerLine();
    uchar *bits = image.bits();
    for (const QRect &rect : clip) {
        const int right = rect.right() + 1;
        const int bottom = rect.bottom() + 1;
        // Nearly every square lies wholly inside the rectangle; an opaque one is then plain
        // stores, without clamping or blending.
        const int innerRight = right - side;
        const int innerBottom = bottom - side;
        for (int i = 0; i < count; ++i) {
            const QPoint &corner = corners[i];
            if (opaque) {
                if (i > 0 && corner == corners[i - 1])
                    continue;
                if (corner.x() >= rect.left() && corner.x() <= innerRight
                    && corner.y() >= rect.top() && corner.y() <= innerBottom) {
                    uchar *line = bits + corner.y() * stride;
                    for (int y = 0; y < side; ++y, line += stride)
                        std::fill_n(reinterpret_cast<uint *>(line) + corner.x(), side, source);
                    continue;
                }
            }
            const int x0 = std::max(corner.x(), rect.left());
            const int x1 = std::min(corner.x() + side, right);
            const int y0 = std::max(corner.y(), rect.top());
            const int y1 = std::min(corner.y() + side, bottom);
            for (int y = y0; y < y1; ++y) {
                auto *pixel = reinterpret_cast<uint *>(bits + y * stride);
                for (int x = x0; x < x1; ++x)
                    blend(pixel[x], source, 255);
            }
        }
    }
}

void StrokeSegments(QImage &image, const QRegion &clip, const QColor &colour, double width,
                    const QLineF *segments, int count)
{
    const uint source = qPremultiply(colour.rgba64()).toArgb32();
    const qsizetype stride = image.bytesPerLine();
    uchar *bits = image.bits();
    std::vector<float> coverage(static_cast<size_t>(image.width()) + 1, 0.0f);
    for (const QRect &rect : clip) {
        for (int i = 0; i < count; ++i)
            fillStroke(segments[i].p1(), segments[i].p2(), width / 2, rect, source, bits, stride,
                       coverage.data());
    }
}
