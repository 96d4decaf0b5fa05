// Any text handed to the project reader: it must read within bounds, never touch a case
// outside the 64, and leave cases whose outlines the field view can build.
#include "app/project_file.h"
#include "view/area_outline.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text
        = QString::fromLatin1(reinterpret_cast<const char *>(data), static_cast<int>(size));
    ProjectFileReader reader(text);
    const DeviceTypeInfo &device = deviceTypeInfo(deviceTypeOfTag(reader.readLine()));
    reader.readSettings();
    QList<CaseArea> cases;
    for (int i = 0; i < CaseCount; ++i)
        cases.append(CaseArea());
    reader.readCases(cases);
    if (cases.size() != CaseCount)
        __builtin_trap();
    // What opening a project does next: every case is drawn (field view, thumbnails).
    for (const CaseArea &c : cases) {
        QPainterPath previous;
        for (int k = 0; k < OutputCount; ++k) {
            const AreaOutline outline = BuildAreaOutline(k, c.shape(k), c.coords(k), previous,
                                                         device.fieldExtent, device.fieldExtent);
            previous = outline.passedOn;
        }
    }
    return 0;
}
