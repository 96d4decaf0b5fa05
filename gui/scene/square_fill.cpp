/*
 * Fills many equal squares by writing into a QImage's pixels rather than through QPainter calls.
 * RasterTarget() decides from the painter's state whether that is possible and yields the image,
 * SquareCorners prepares a reusable corner buffer and the limits for corners, and FillSquares()
 * blends the squares inside a clip region.
 */
#include "scene/square_fill.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>

namespace {

// Each of the four 8-bit channels of x times a / 255, rounded as the raster engine does it.
uint byteMul(uint x, uint a)
{
    // Two channels are multiplied at once in 16-bit lanes. Adding the high byte and 0x80 before
    // the shift divides by 255 rather than 256, so 255 times 255 gives 255 again.
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

} // namespace

QImage *RasterTarget(QPainter *painter)
{
    // Null is returned for painter states the direct blend does not reproduce, such as reduced
    // opacity or another composition mode.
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
    // The buffer only grows, so later frames can reuse it; data() is taken after the resize, which
    // may move the storage.
    if (corners.size() < capacity)
        corners.resize(capacity);
    m_next = corners.data();
    m_first = m_next;
}

void FillSquares(QImage &image, const QRegion &clip, const QColor &colour, int side,
                 const QPoint *corners, int count)
{
    const uint source = qPremultiply(colour.rgba64()).toArgb32();
    // This is 255 minus the source alpha: alpha 80 keeps 175/255 of the old pixel, and an opaque
    // colour gives 0.
    const uint keep = qAlpha(~source);
    const qsizetype stride = image.bytesPerLine();
    uchar *bits = image.bits();
    // A region's rectangles do not overlap, so no pixel gets the same square blended twice.
    for (const QRect &rect : clip) {
        // QRect's right and bottom are inclusive; adding one makes the ranges half-open, and a
        // square outside the rectangle gives empty loops.
        const int right = rect.right() + 1;
        const int bottom = rect.bottom() + 1;
        for (int i = 0; i < count; ++i) {
            const int x0 = std::max(corners[i].x(), rect.left());
            const int x1 = std::min(corners[i].x() + side, right);
            const int y0 = std::max(corners[i].y(), rect.top());
            const int y1 = std::min(corners[i].y() + side, bottom);
            for (int y = y0; y < y1; ++y) {
                auto *pixel = reinterpret_cast<uint *>(bits + y * stride);
                for (int x = x0; x < x1; ++x)
                    pixel[x] = keep == 0 ? source : source + byteMul(pixel[x], keep);
            }
        }
    }
}
