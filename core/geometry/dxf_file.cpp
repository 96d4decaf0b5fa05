/*
 * Converts between ASCII DXF bytes and lists of straight-edged polylines. Reading runs in three
 * passes: lines are paired into groups, groups of the ENTITIES section are gathered into entities,
 * and entities become polylines, with loose LINEs joined at the very end. Any refusal goes through
 * fail, so a caller sees either a whole drawing or an empty one with an error. Writing needs no
 * reader state and produces the POLYLINE, VERTEX and SEQEND form that the reader accepts.
 */
#include "geometry/dxf_file.h"

#include "model/records.h"

#include <QByteArrayList>
#include <QTextStream>
#include <cmath>

namespace {

// Chaining LINEs compares every loose end with every other; beyond this a drawing of lines is
// no outline a technician would draw, and the search would take too long.
constexpr int MaxLines = 4000;

// One code and value pair, taken from two consecutive lines of the file. The value stays as
// trimmed bytes, since its meaning depends on the code and the entity around it.
struct Group
{
    int code;
    QByteArray value;
};

// A code 0 group together with the groups that follow it up to the next code 0. A POLYLINE, its
// VERTEX entries and its SEQEND are therefore separate entities in the list.
struct Entity
{
    QByteArray type;
    QVector<Group> groups;
    int line = 0; // of its type, counted from 1
};

bool toNumber(const QByteArray &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

bool sameEnd(const QPointF &a, const QPointF &b)
{
    // The tolerance grows with the coordinates but never falls below 1e-9: near 1,000,000 units,
    // ends up to 0.001 apart still count as the same.
    const double scale = std::max({1.0, std::abs(a.x()), std::abs(a.y())});
    return std::abs(a.x() - b.x()) <= 1e-9 * scale && std::abs(a.y() - b.y()) <= 1e-9 * scale;
}

struct Line
{
    QPointF from;
    QPointF to;
    QString layer;
};

// Joins lines end to end, whichever way each was drawn.
QList<DxfPolyline> chainLines(QList<Line> lines)
{
    QList<DxfPolyline> chains;
    while (!lines.isEmpty()) {
        const Line first = lines.takeFirst();
        QVector<QPointF> points {first.from, first.to};
        bool grew = true;
        // Each line added moves one end of the chain, so a line passed over earlier may fit now;
        // the search starts again from the first remaining line until a whole pass adds nothing.
        while (grew && !lines.isEmpty()) {
            grew = false;
            for (int i = 0; i < lines.size(); ++i) {
                const Line &l = lines[i];
                if (sameEnd(l.from, points.back()))
                    points.append(l.to);
                else if (sameEnd(l.to, points.back()))
                    points.append(l.from);
                else if (sameEnd(l.to, points.front()))
                    points.prepend(l.from);
                else if (sameEnd(l.from, points.front()))
                    points.prepend(l.to);
                else
                    continue;
                // The reference l is not valid after this, so its end point had to be copied into
                // the chain first.
                lines.removeAt(i);
                grew = true;
                break;
            }
        }
        DxfPolyline chain;
        chain.layer = first.layer;
        // Three lines of a triangle give four points with the last equal to the first, hence the
        // limit: a line drawn there and back gives only three and stays open.
        chain.closed = points.size() > 3 && sameEnd(points.front(), points.back());
        if (chain.closed)
            points.removeLast();
        chain.points = points;
        chains.append(chain);
    }
    return chains;
}

// The colour index of an output's layer: Out 1 yellow, Out 2 orange, Out 3 red, as the field
// view draws them, whichever outputs hold an area; any other layer the default colour.
int layerColour(const QString &layer)
{
    const int colours[OutputCount] = {2, 30, 1};
    for (int output = 0; output < OutputCount; ++output) {
        // Only the end of the name is compared, so any prefix before OUT1, OUT2 or OUT3 is
        // allowed.
        if (layer.endsWith(QStringLiteral("OUT%1").arg(output + 1)))
            return colours[output];
    }
    return 7;
}

} // namespace

QString exportNumberText(double value)
{
    // 12.3456 becomes 12.346. A value such as -0.0004 rounds to negative zero, which compares
    // equal to 0 and is replaced by a plain 0 below.
    const double rounded = std::round(value * 1000.0) / 1000.0;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'g', 15);
}

double dxfUnitMillimetres(int code)
{
    // The result 0 means "not offered", so a caller must test for it before scaling coordinates
    // with it.
    for (const DxfUnit &unit : DxfUnits)
        if (unit.code == code)
            return unit.millimetres;
    return 0;
}

// Drops whatever was read so far, so no partial drawing stays behind. The argument may be m_error
// itself, as readVertices fills it before the caller comes here; m_error must therefore not be
// cleared before the assignment.
bool DxfReader::fail(const QString &error)
{
    m_drawing = DxfDrawing();
    m_error = error;
    return false;
}

bool DxfReader::read(const QByteArray &bytes)
{
    // Starting clean lets one reader be used for several files in turn.
    m_drawing = DxfDrawing();
    m_error.clear();
    if (bytes.startsWith("AutoCAD Binary DXF"))
        return fail(tr("The file is a binary DXF; save the drawing as ASCII DXF."));

    QVector<Group> groups;
    QVector<int> groupLines;
    // Lines end in LF or CR LF (the CR is trimmed below), or in a lone CR from an old Mac.
    const QByteArrayList lines = bytes.split(bytes.contains('\n') ? '\n' : '\r');
    // Steps over pairs; a single line left at the end, such as the empty piece after the last line
    // break, is ignored.
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        bool ok = false;
        const int code = lines[i].trimmed().toInt(&ok);
        if (!ok)
            return fail(tr("Line %1: a group code was expected, the file is damaged.").arg(i + 1));
        groups.append({code, lines[i + 1].trimmed()});
        // Keeps the 1-based file line of each group's code, which the error messages quote.
        groupLines.append(i + 1);
    }

    QByteArray section;
    QList<Entity> entities;
    for (int g = 0; g < groups.size(); ++g) {
        const Group &group = groups[g];
        if (group.code == 0 && group.value == "EOF")
            break;
        if (group.code == 0 && group.value == "SECTION") {
            // A section without a name group gets an empty name, so its contents are skipped like
            // those of any section not handled here.
            section = g + 1 < groups.size() && groups[g + 1].code == 2 ? groups[g + 1].value
                                                                       : QByteArray();
            continue;
        }
        if (group.code == 0 && group.value == "ENDSEC") {
            section.clear();
            continue;
        }
        if (section == "HEADER" && group.code == 9 && group.value == "$INSUNITS"
            && g + 1 < groups.size() && groups[g + 1].code == 70) {
            // Text that is not an integer gives 0 here, a code for which dxfUnitMillimetres also
            // returns 0.
            m_drawing.insUnits = groups[g + 1].value.toInt();
            continue;
        }
        if (section != "ENTITIES")
            continue;
        // Code 0 opens a new entity and later groups belong to it. The name group of the first
        // ENTITIES section arrives while the list is still empty and is dropped.
        if (group.code == 0)
            entities.append({group.value, {}, groupLines[g]});
        else if (!entities.isEmpty())
            entities.last().groups.append(group);
    }

    // Counted over all polylines of the drawing, not for each one, because readVertices captures
    // it by reference.
    int vertices = 0;
    QList<Line> looseLines;
    for (int e = 0; e < entities.size(); ++e) {
        const Entity &entity = entities[e];
        // The first code 8 group names the layer; without one the entity lies on "0", the default
        // layer of DXF.
        const QString layerOf = [&entity] {
            for (const Group &g : entity.groups)
                if (g.code == 8)
                    return QString::fromUtf8(g.value);
            return QStringLiteral("0");
        }();
        auto flags = [](const Entity &of) {
            for (const Group &g : of.groups)
                if (g.code == 70)
                    return g.value.toInt();
            return 0;
        };
        // The x (10) and y (20) of one vertex, in that order; a bulge (42) would make the edge
        // an arc, which the areas cannot follow.
        auto readVertices = [&](const Entity &of, QVector<QPointF> &into) {
            // An x waits here until its y arrives. A y without a waiting x is dropped, and a
            // second x replaces the first. On failure only m_error is set, so the caller still has
            // to call fail to empty the drawing.
            double x = 0;
            bool haveX = false;
            for (const Group &g : of.groups) {
                double value = 0;
                if (g.code != 10 && g.code != 20 && g.code != 42)
                    continue;
                if (!toNumber(g.value, value)) {
                    m_error = tr("Line %1: the %2 holds a number that cannot be read.")
                                  .arg(of.line)
                                  .arg(QString::fromLatin1(of.type));
                    return false;
                }
                if (g.code == 42 && value != 0) {
                    m_error = tr("Line %1: the %2 has curved edges (bulges), which cannot be "
                                 "imported; explode the arcs into straight edges first.")
                                  .arg(of.line)
                                  .arg(QString::fromLatin1(of.type));
                    return false;
                }
                if (g.code == 10) {
                    x = value;
                    haveX = true;
                } else if (g.code == 20 && haveX) {
                    into.append(QPointF(x, value));
                    haveX = false;
                    if (++vertices > MaxVertices) {
                        m_error = tr("The drawing holds more than %1 vertices.").arg(MaxVertices);
                        return false;
                    }
                }
            }
            return true;
        };

        if (entity.type == "LWPOLYLINE") {
            DxfPolyline polyline {layerOf, {}, (flags(entity) & 1) != 0};
            if (!readVertices(entity, polyline.points))
                return fail(m_error);
            m_drawing.polylines.append(polyline);
        } else if (entity.type == "POLYLINE") {
            const int polylineFlags = flags(entity);
            // Flag bits 16 and 64 mark polygon and polyface meshes, whose vertices do not form one
            // outline.
            if (polylineFlags & (16 | 64))
                return fail(tr("Line %1: the POLYLINE is a mesh, which cannot be imported.")
                                .arg(entity.line));
            DxfPolyline polyline {layerOf, {}, (polylineFlags & 1) != 0};
            // Advances the outer index past the vertices, leaving it on SEQEND, which the outer
            // loop then steps over. The entity reference still names the POLYLINE, so the messages
            // give its line. The POLYLINE's own 10 and 20 groups are not read as a vertex.
            for (++e; e < entities.size() && entities[e].type == "VERTEX"; ++e)
                if (!readVertices(entities[e], polyline.points))
                    return fail(m_error);
            if (e >= entities.size() || entities[e].type != "SEQEND")
                return fail(tr("Line %1: the POLYLINE does not end with SEQEND, the file is "
                               "damaged.")
                                .arg(entity.line));
            m_drawing.polylines.append(polyline);
        } else if (entity.type == "LINE") {
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            bool ends[4] = {false, false, false, false};
            for (const Group &g : entity.groups) {
                // Maps the codes for x and y of the start (10, 20) and the end (11, 21) to
                // positions 0 to 3; other codes, such as the z values, are skipped.
                const int at = g.code == 10 ? 0
                    : g.code == 20          ? 1
                    : g.code == 11          ? 2
                    : g.code == 21          ? 3
                                            : -1;
                if (at < 0)
                    continue;
                double *target[] = {&x0, &y0, &x1, &y1};
                if (!toNumber(g.value, *target[at]))
                    return fail(tr("Line %1: the LINE holds a number that cannot be read.")
                                    .arg(entity.line));
                ends[at] = true;
            }
            // Without this check a missing coordinate would stay 0 and quietly pull the line to an
            // axis.
            if (!(ends[0] && ends[1] && ends[2] && ends[3]))
                return fail(tr("Line %1: the LINE lacks an end point, the file is damaged.")
                                .arg(entity.line));
            if (looseLines.size() >= MaxLines)
                return fail(tr("The drawing holds more than %1 LINEs.").arg(MaxLines));
            looseLines.append({QPointF(x0, y0), QPointF(x1, y1), layerOf});
        } else {
            // The type comes straight from the file and can be of any length, so the message shows
            // at most 40 bytes of it.
            return fail(tr("Line %1: the drawing holds a %2, which cannot be imported. Only "
                           "closed polylines (LWPOLYLINE, POLYLINE) and chains of LINEs can.")
                            .arg(entity.line)
                            .arg(QString::fromLatin1(entity.type.left(40))));
        }
    }
    // Lines can be joined only once all are known, so their chains follow the polylines whatever
    // the order in the file.
    m_drawing.polylines.append(chainLines(looseLines));
    return true;
}

QByteArray writeDxf(const QList<DxfPolyline> &polylines)
{
    QString text;
    QTextStream out(&text);
    auto group = [&out](int code, const QString &value) {
        out << code << '\n' << value << '\n';
    };
    // Each layer is listed once, in order of first use, so the table below declares every layer
    // the entities refer to.
    QStringList layers;
    for (const DxfPolyline &p : polylines)
        if (!layers.contains(p.layer))
            layers.append(p.layer);

    group(0, QStringLiteral("SECTION"));
    group(2, QStringLiteral("HEADER"));
    group(9, QStringLiteral("$ACADVER"));
    group(1, QStringLiteral("AC1009"));
    group(9, QStringLiteral("$INSUNITS"));
    group(70, QString::number(DxfMillimetres));
    group(0, QStringLiteral("ENDSEC"));

    group(0, QStringLiteral("SECTION"));
    group(2, QStringLiteral("TABLES"));
    group(0, QStringLiteral("TABLE"));
    group(2, QStringLiteral("LAYER"));
    group(70, QString::number(layers.size()));
    for (int i = 0; i < layers.size(); ++i) {
        group(0, QStringLiteral("LAYER"));
        group(2, layers[i]);
        group(70, QStringLiteral("0"));
        group(62, QString::number(layerColour(layers[i])));
        group(6, QStringLiteral("CONTINUOUS"));
    }
    group(0, QStringLiteral("ENDTAB"));
    group(0, QStringLiteral("ENDSEC"));

    group(0, QStringLiteral("SECTION"));
    group(2, QStringLiteral("ENTITIES"));
    for (const DxfPolyline &p : polylines) {
        group(0, QStringLiteral("POLYLINE"));
        group(8, p.layer);
        // Announces that VERTEX entities follow. The zero point after it is a placeholder and not
        // a corner.
        group(66, QStringLiteral("1"));
        group(10, QStringLiteral("0"));
        group(20, QStringLiteral("0"));
        group(30, QStringLiteral("0"));
        // The closing edge is carried by this flag alone, since a closed polyline does not repeat
        // its first point.
        group(70, p.closed ? QStringLiteral("1") : QStringLiteral("0"));
        for (const QPointF &v : p.points) {
            group(0, QStringLiteral("VERTEX"));
            group(8, p.layer);
            group(10, exportNumberText(v.x()));
            group(20, exportNumberText(v.y()));
            group(30, QStringLiteral("0"));
        }
        // Ends the vertex list; read refuses a POLYLINE without it.
        group(0, QStringLiteral("SEQEND"));
        group(8, p.layer);
    }
    group(0, QStringLiteral("ENDSEC"));
    group(0, QStringLiteral("EOF"));
    out.flush();
    // Layer names are encoded as UTF-8, the same encoding read uses to decode them.
    return text.toUtf8();
}
