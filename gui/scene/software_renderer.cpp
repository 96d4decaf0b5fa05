#include "scene/software_renderer.h"

bool isSoftwareRenderer(const QByteArray &renderer)
{
    // Mesa's processor drivers, and the fallbacks Windows offers without a graphics driver.
    static const char *const names[] = {"llvmpipe",    "softpipe",
                                        "swrast",      "software rasterizer",
                                        "gdi generic", "microsoft basic render"};
    const QByteArray name = renderer.toLower();
    if (name.trimmed().isEmpty())
        return true;
    for (const char *software : names) {
        if (name.contains(software))
            return true;
    }
    return false;
}
