#include "model/project_file.h"

#include <QTextStream>

namespace {

const char *const OutStart[OutputCount] = {"Out1CoordStr", "Out2CoordStr", "Out3CoordStr"};
const char *const OutEnd[OutputCount] = {"Out1CoordEnd", "Out2CoordEnd", "Out3CoordEnd"};

int toIntOrZero(const QStringRef &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

bool isCaseIndex(int index)
{
    return index >= 0 && index < CaseCount;
}

} // namespace

QString writeProjectFile(int deviceType, const QVector<int> &settings, const QList<CaseArea> &cases)
{
    if (!isDeviceType(deviceType))
        return {};
    QString text;
    QTextStream out(&text);
    out << deviceTypeInfo(deviceType).fileTag << '\n';
    out << "SensorSetting\n";
    for (int i = 0; i < ProjectSettingCount; ++i)
        out << settings.value(i, 0) << '\n';
    out << "CoordTableData\n";
    for (int i = 0; i < cases.size() && i < CaseCount; ++i) {
        const CaseArea &c = cases[i];
        out << i << '\n';
        for (int v : {c.OpenDelay, c.CloseDelay, c.Hysteresis, c.DetectionSize, c.SteerMinDgree,
                      c.SteerMaxDgree, c.VehicleMinSpeed, c.VehicleMaxSpeed, c.VehicleOptionMode,
                      c.Out1Shape, c.Out2Shape, c.Out3Shape})
            out << v << '\n';
        for (int o = 0; o < OutputCount; ++o) {
            out << OutStart[o] << '\n';
            for (const QPoint &p : c.coords(o))
                out << p.x() << ',' << p.y() << '\n';
            out << OutEnd[o] << '\n';
        }
    }
    out << "CoordTableDataEnd\n";
    out.flush();
    return text;
}

int deviceTypeOfTag(const QString &line)
{
    for (int type = LASER_05; type <= LASER_50; ++type) {
        if (line == QLatin1String(deviceTypeInfo(type).fileTag))
            return type;
    }
    return -1;
}

ProjectFileReader::ProjectFileReader(const QString &text)
    : m_text(text)
    , m_lines(m_text.splitRef(QLatin1Char('\n')))
{
    // A final line end does not start another line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    for (QStringRef &line : m_lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
}

QString ProjectFileReader::readLine()
{
    return nextLine().toString();
}

QStringRef ProjectFileReader::nextLine()
{
    return atEnd() ? QStringRef() : m_lines[m_next++];
}

int ProjectFileReader::readInt()
{
    return toIntOrZero(nextLine());
}

void ProjectFileReader::skipTo(const QString &keyword)
{
    while (!atEnd()) {
        if (nextLine() == keyword)
            return;
    }
}

QVector<int> ProjectFileReader::readSettings()
{
    skipTo(QStringLiteral("SensorSetting"));
    QVector<int> values(ProjectSettingCount, 0);
    for (int &v : values)
        v = readInt();
    return values;
}

void ProjectFileReader::readPoints(const QString &start, const QString &end, QList<QPoint> &points)
{
    skipTo(start);
    while (true) {
        const QStringRef line = nextLine();
        // The last line of the file never holds a point: a list cut off there ends.
        if (line == end || atEnd())
            return;
        // x before the first comma, y up to a second one; no list of parts per corner, as a
        // project holds tens of thousands of them.
        const int comma = line.indexOf(QLatin1Char(','));
        if (comma < 0) {
            points.append(QPoint(toIntOrZero(line), 0));
            continue;
        }
        const int second = line.indexOf(QLatin1Char(','), comma + 1);
        const int yLength = second < 0 ? -1 : second - comma - 1;
        points.append(
            QPoint(toIntOrZero(line.left(comma)), toIntOrZero(line.mid(comma + 1, yLength))));
    }
}

void ProjectFileReader::readCases(QList<CaseArea> &cases)
{
    skipTo(QStringLiteral("CoordTableData"));
    int index = readInt();
    if (!isCaseIndex(index))
        return;
    while (!atEnd()) {
        CaseArea &c = cases[index];
        for (int o = 0; o < OutputCount; ++o)
            c.coords(o).clear();
        for (int *member :
             {&c.OpenDelay, &c.CloseDelay, &c.Hysteresis, &c.DetectionSize, &c.SteerMinDgree,
              &c.SteerMaxDgree, &c.VehicleMinSpeed, &c.VehicleMaxSpeed, &c.VehicleOptionMode})
            *member = readInt();
        const int s1 = readInt();
        const int s2 = readInt();
        const int s3 = readInt();
        for (int o = 0; o < OutputCount; ++o)
            readPoints(QLatin1String(OutStart[o]), QLatin1String(OutEnd[o]), c.coords(o));
        const QStringRef next = nextLine();
        // Out 1 has only the independent shapes; anything unknown falls back to a polygon.
        c.Out1Shape = (s1 == Arc || s1 == Rectangle) ? s1 : Polygon;
        c.Out2Shape = (s2 >= Arc && s2 <= Ratio) ? s2 : Polygon;
        c.Out3Shape = (s3 >= Arc && s3 <= Ratio) ? s3 : Polygon;
        if (next == QLatin1String("CoordTableDataEnd") || atEnd())
            return;
        index = toIntOrZero(next);
        if (!isCaseIndex(index))
            return;
    }
}
