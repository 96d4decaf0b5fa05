// Any text handed to the project readers: they must read within bounds, never touch a case
// outside the 64, and leave cases that can be drawn and edited further.
#include "geometry/area_outline.h"
#include "geometry/coord_math.h"
#include "geometry/geometry.h"
#include "model/project_file.h"
#include "protocol/area_frames.h"
#include "protocol/frames.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

// What follows the reader depends only on the device and the case's content, and a mutated
// input mostly repeats the cases of the one it came from: each distinct case is followed
// through once, which keeps a long run at several times the pace (painting dominates).
bool firstTimeSeen(const DeviceTypeInfo &device, const CaseArea &c)
{
    static std::unordered_set<size_t> seen;
    if (seen.size() > 1000000)
        seen.clear();
    std::string key;
    const auto add = [&key](int value) {
        key.append(reinterpret_cast<const char *>(&value), sizeof value);
    };
    add(static_cast<int>(device.fieldExtent));
    for (int value : {c.OpenDelay, c.CloseDelay, c.Hysteresis, c.DetectionSize, c.SteerMinDgree,
                      c.SteerMaxDgree, c.VehicleMinSpeed, c.VehicleMaxSpeed, c.VehicleOptionMode})
        add(value);
    for (int k = 0; k < OutputCount; ++k) {
        add(c.shape(k));
        add(c.coords(k).size());
        for (const QPoint &p : c.coords(k)) {
            add(p.x());
            add(p.y());
        }
    }
    return seen.insert(std::hash<std::string_view>()(key)).second;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text
        = QString::fromLatin1(reinterpret_cast<const char *>(data), static_cast<int>(size));
    // The window's and the command line's reader: a file it takes as whole writes back to one
    // that reads as the same project, and a refusal names a line.
    ProjectFileReader whole(text);
    ProjectFileContent content;
    ProjectFileError fault;
    if (whole.readWhole(content, fault)) {
        ProjectFileReader again(
            projectFileBytes(content.deviceType, content.settings, content.cases));
        ProjectFileContent reread;
        if (content.cases.size() != CaseCount || !again.readWhole(reread, fault)
            || reread.cases != content.cases || reread.settings != content.settings)
            __builtin_trap();
    } else if (fault.line < 1 || fault.reason.isEmpty()) {
        __builtin_trap();
    }

    ProjectFileReader reader(text);
    const DeviceTypeInfo &device = deviceTypeInfo(deviceTypeOfTag(reader.readLine()));
    reader.readSettings();
    QList<CaseArea> cases;
    for (int i = 0; i < CaseCount; ++i)
        cases.append(CaseArea());
    reader.readCases(cases);
    if (cases.size() != CaseCount)
        __builtin_trap();
    // What the program does next with every case the file filled: draw its thumbnail,
    // scaled to the farthest corner as the case table does; send it with write all; confirm
    // each row again in the coordinate tables.
    const CaseArea untouched;
    static QImage thumbnail(64, 64, QImage::Format_ARGB32_Premultiplied);
    char frame[SendBufferSize];
    for (int i = 0; i < CaseCount; ++i) {
        const CaseArea &c = cases.at(i);
        if (c == untouched || !firstTimeSeen(device, c))
            continue;
        float reach = 0.0f;
        for (int k = 0; k < OutputCount; ++k) {
            for (const QPoint &p : c.coords(k))
                reach = std::max(reach, CartesianToPolar(p.x(), p.y()).r);
        }
        if (reach > 0.0f) {
            QPainter painter(&thumbnail);
            painter.translate(32, 32);
            painter.scale(25.0f / reach, 25.0f / reach);
            QPainterPath previous;
            for (int k = 0; k < OutputCount; ++k) {
                const AreaOutline outline = BuildAreaOutline(
                    k, c.shape(k), c.coords(k), previous, device.fieldExtent, device.fieldExtent);
                PaintAreaOutline(painter, outline, AreaFillColour(k, CurrentOutputAlpha));
                previous = outline.passedOn;
            }
        }
        buildWriteArea(frame, i, c);
        for (int k = 0; k < OutputCount; ++k) {
            QList<QPoint> edited = c.coords(k);
            for (int row = 0; row < edited.size(); ++row) {
                applyShapeConstraint(edited, c.shape(k), row);
                polarEditedPoint(edited.at(row), 2, 45.0f);
            }
        }
    }
    return 0;
}
