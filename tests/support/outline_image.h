#pragma once

// An area outline painted as the field view paints it, at 1/20 scale into a 600 x 600 image
// centred on the sensor: scene point (x, y) lands on pixel (300 + x/20, 300 + y/20), so a model
// point (x, y) on (300 + x/20, 300 - y/20).

#include "geometry/area_outline.h"

#include <QImage>
#include <QPainter>

inline QImage renderOutline(const AreaOutline &outline)
{
    QImage image(600, 600, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(300, 300);
    painter.scale(0.05, 0.05);
    PaintAreaOutline(painter, outline, QColor(255, 0, 0, 255));
    return image;
}
