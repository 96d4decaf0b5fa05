// Any text handed to the command line's strict reader: what it accepts must read the same
// through the window's reader, be written to a file and read strictly again unchanged, and
// travel in area frames that the sensor would send back as the same frames.
#include "geometry/geometry.h"
#include "model/project_file.h"
#include "protocol/area_frames.h"
#include "protocol/frames.h"
#include "protocol/send_marks.h"
#include "strict_project_file.h"

#include <cstddef>
#include <cstdint>

namespace {

bool sameProject(const StrictProject &a, const StrictProject &b)
{
    return a.deviceType == b.deviceType && a.settings == b.settings && a.cases == b.cases;
}

bool tinyArc(const CaseArea &area)
{
    for (int k = 0; k < OutputCount; ++k) {
        const QList<QPoint> &p = area.coords(k);
        if (area.shape(k) == Arc && p.size() == 2
            && truncatedToInt(CartesianToPolar(p[0].x(), p[0].y()).r) < 100)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    StrictProject strict;
    QString error;
    if (!readProjectStrictly(QString::fromLatin1(bytes), strict, &error))
        return 0;

    ProjectFileReader reader(bytes);
    StrictProject lenient;
    lenient.deviceType = deviceTypeOfTag(reader.readLine());
    lenient.settings = reader.readSettings();
    lenient.cases = QVector<CaseArea>(CaseCount).toList();
    reader.readCases(lenient.cases);
    if (!sameProject(strict, lenient))
        __builtin_trap();

    const QString written = writeProjectFile(strict.deviceType, strict.settings, strict.cases);
    StrictProject again;
    if (!readProjectStrictly(written, again, &error) || !sameProject(strict, again))
        __builtin_trap();

    // Sent, stored by the sensor and read back: the frames the sensor answers with are sent
    // again unchanged, wherever the output is not marked as sent changed. An arc below 100 mm
    // is left out: a degree there spans less than a millimetre, and no integer corner may
    // give its words back.
    char sent[SendBufferSize];
    char resent[SendBufferSize];
    QList<CaseArea> read = QVector<CaseArea>(CaseCount).toList();
    for (int c = 0; c < CaseCount; ++c) {
        if (!sendAsDrawnProblems({strict.cases.at(c)}).isEmpty() || tinyArc(strict.cases.at(c)))
            continue;
        const int length = buildWriteArea(sent, c, strict.cases.at(c));
        decodeArea(QByteArray(sent, length), read);
        buildWriteArea(resent, c, read.at(c));
        if (QByteArray(sent + 5, FrameLength::Area - 7)
            != QByteArray(resent + 5, FrameLength::Area - 7))
            __builtin_trap();
    }
    return 0;
}
