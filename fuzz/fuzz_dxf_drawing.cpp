// Any file opened as a drawing: the reader must either refuse it with a message or hand out
// polylines within its vertex bound, and whatever it hands out must pass the import (placement,
// reduction, the star-shape test) and write back as a drawing it reads again.
#include "geometry/area_exchange.h"
#include "geometry/dxf_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DxfReader reader;
    if (!reader.read(QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size)))) {
        if (reader.error().isEmpty() || !reader.drawing().polylines.isEmpty())
            __builtin_trap();
        return 0;
    }
    int vertices = 0;
    for (const DxfPolyline &p : reader.drawing().polylines)
        vertices += p.points.size();
    if (vertices > DxfReader::MaxVertices)
        __builtin_trap();
    for (const DxfPolyline &p : reader.drawing().polylines) {
        const ImportedOutline outline = importOutline(p.points, {}, 10);
        if (outline.corners.size() > MaxPolygonPoints)
            __builtin_trap();
    }
    DxfReader again;
    if (!again.read(writeDxf(reader.drawing().polylines)))
        __builtin_trap();
    return 0;
}
