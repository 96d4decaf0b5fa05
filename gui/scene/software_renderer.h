#pragma once

#include <QByteArray>

// True when an OpenGL renderer name (GL_RENDERER) belongs to a driver that draws on the
// processor. Such a driver paints the field view far slower than Qt's raster engine.
bool isSoftwareRenderer(const QByteArray &renderer);
