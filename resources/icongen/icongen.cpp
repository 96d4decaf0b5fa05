// Draws every picture of the program into a folder as PNG files. The PNGs are committed; run
// this again only when a picture changes:
//   cmake --build build --target fieldmark-icongen
//   build/resources/icongen/fieldmark-icongen resources/images
// With --app-icon it draws instead the icons the desktop shows: the program's own (the about
// dialog's "radar") and those of its two file types, at the sizes of the desktop's icon theme
// as FOLDER/<size>x<size>/<context>/<name>.png and scalable as FOLDER/scalable/<context>/
// <name>.svg; the build does that for the installation (packaging/CMakeLists.txt).

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The colours shared by the pictures. Changing one recolours whatever uses its name, including the
// outlines and shades derived from it with darker() and lighter().
const QColor Ink(0x30, 0x36, 0x40);
const QColor Blue(0x2a, 0x6f, 0xc9);
const QColor Green(0x2e, 0xa0, 0x43);
const QColor Red(0xd2, 0x33, 0x2b);
const QColor Amber(0xf0, 0xa8, 0x1c);
const QColor Paper(0xfa, 0xfa, 0xf5);
// The lamp colours serve beyond the lamps: LampGray also fills the gears and draws the text lines
// on several pages, so a change shows there too.
const QColor LampGray(0x9a, 0x9e, 0xa4);
const QColor LampGreen(0x2c, 0xc0, 0x3c);
const QColor LampYellow(0xf2, 0xd0, 0x1e);
const QColor LampOrange(0xf2, 0x8a, 0x1e);
const QColor LampRed(0xe0, 0x2a, 0x24);

using Painter = std::function<void(QPainter &)>;

// One picture as a recipe rather than pixels. The painter function draws in units from 0 to size
// on both axes, and draw() or saveSvg() scales those units to the output, so one recipe serves
// each resolution.
struct Picture
{
    // Becomes the file's base name, so two pictures of the same name would overwrite each other's
    // files.
    QString name;
    // Edge of the square canvas in drawing units. With size 32, an image of 64 pixels is painted
    // at scale 2 and one of 16 pixels at scale 0.5.
    int size;
    Painter paint;
};

// The width is in drawing units and grows with the painter's scale: the default of 2 covers 4
// pixels in a picture drawn at twice its size. Round caps and joins keep the ends of short strokes
// soft.
QPen pen(const QColor &c, qreal w = 2.0)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws s centred both ways in r. The pixel size counts in drawing units because the painter's
// scale applies to fonts as well. Where the named font is not installed Qt substitutes another,
// and the letters then look different. The font and pen stay set on the painter afterwards.
void text(QPainter &p, const QRectF &r, const QString &s, const QColor &c, int pixelSize,
          bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, s);
}

// A round indicator lamp; the text names the port so that lamps read alike in every place.
Painter lamp(const QColor &c, const QString &label)
{
    // Colour and label are captured by value, since the painter function runs long after lamp()
    // has returned.
    return [c, label](QPainter &p) {
        // The gradient's centre lies up and to the left of the lamp's own centre at (16, 16),
        // which puts the highlight there and lets the colour darken towards the lower right.
        QRadialGradient g(QPointF(12, 11), 18);
        g.setColorAt(0, c.lighter(150));
        g.setColorAt(1, c.darker(115));
        p.setPen(pen(c.darker(160), 1.5));
        p.setBrush(g);
        p.drawEllipse(QRectF(2, 2, 28, 28));
        text(p, QRectF(2, 2, 28, 28), label, Qt::white, 16);
    };
}

// A plain rounded field of colour, 24 by 20 units around the canvas centre (16, 16). The colour is
// captured by value for the same reason as in lamp().
Painter swatch(const QColor &c)
{
    return [c](QPainter &p) {
        p.setPen(pen(c.darker(150), 1.5));
        p.setBrush(c);
        p.drawRoundedRect(QRectF(4, 6, 24, 20), 4, 4);
    };
}

// Draws a sheet whose upper right corner is cut off by 6 units each way, so r has to be wider and
// higher than that. For a rectangle at (6, 3) of 19 by 26 the cut runs from (19, 3) to (25, 9).
void page(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Paper);
    p.drawPath(path);
}

// The head is two strokes of 7 units that run back from the tip, 0.6 radians (about 34 degrees) to
// either side of the shaft. For an arrow from (9, 18) down to (9, 29) they end near (5.0, 23.2)
// and (13.0, 23.2). The head keeps its size however short the shaft is, so very short arrows would
// be mostly head.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &c, qreal w = 3)
{
    p.setPen(pen(c, w));
    p.drawLine(from, to);
    const qreal a = qAtan2(to.y() - from.y(), to.x() - from.x());
    const qreal h = 7;
    p.drawLine(to, to - QPointF(h * qCos(a - 0.6), h * qSin(a - 0.6)));
    p.drawLine(to, to - QPointF(h * qCos(a + 0.6), h * qSin(a + 0.6)));
}

// An outline drawn in CAD: a pentagon with a dot on every corner.
void cornerOutline(QPainter &p, QPointF offset, const QColor &fill)
{
    // Both pen and fill are set here, so the caller's painter state does not matter. The fill may
    // be translucent; the dots come last and stay opaque on top of it.
    p.setPen(pen(Ink, 2));
    p.setBrush(fill);
    // Without an offset the corners span 4 to 24 across and 4 to 22 down. The offset (4, 2) moves
    // them to 8 to 28 and 6 to 24, still inside a canvas of 32.
    const QPolygonF outline
        = QPolygonF({{4, 22}, {4, 8}, {14, 4}, {24, 8}, {24, 22}}).translated(offset);
    p.drawPolygon(outline);
    p.setBrush(Ink);
    for (const QPointF &at : outline)
        p.drawEllipse(at, 1.8, 1.8);
}

// A circular arrow, used for undo, redo, reboot and refresh.
void turn(QPainter &p, bool clockwise, const QColor &c)
{
    // Draws three quarters of a ring of radius 10 around (16, 16) and puts a filled triangle on
    // its open end. The two directions are mirror images of each other.
    p.setPen(pen(c, 3));
    p.setBrush(Qt::NoBrush);
    const QRectF r(6, 6, 20, 20);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, so a
    // clockwise turn needs a negative span. Clockwise runs from 120 to -150 degrees,
    // counterclockwise from 60 to 330.
    const int start = clockwise ? 120 * 16 : 60 * 16;
    const int span = clockwise ? -270 * 16 : 270 * 16;
    p.drawArc(r, start, span);
    const qreal end = qDegreesToRadians((start + span) / 16.0);
    // The sine is subtracted because y grows downwards on the canvas while the angles count
    // upwards. The clockwise end at -150 degrees gives (7.3, 21), the counterclockwise end at 330
    // degrees gives (24.7, 21).
    const QPointF tip(16 + 10 * qCos(end), 16 - 10 * qSin(end));
    // The direction of travel is a quarter turn from the radius, to one side or the other
    // depending on the sense of rotation. At the clockwise end it points up and to the left,
    // continuing the ring.
    const qreal tangent = end + (clockwise ? -M_PI / 2 : M_PI / 2);
    const QPointF dir(qCos(tangent), -qSin(tangent));
    const QPointF side(-dir.y(), dir.x());
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    // The triangle's tip lies 5 units ahead of the arc's end, and its base of 10 units crosses the
    // arc there, hiding the round end of the stroke.
    p.drawPolygon(QPolygonF({tip + dir * 5, tip + side * 5, tip - side * 5}));
}

// Sixteen points, 22.5 degrees apart, lie alternately on the full radius and on 0.72 of it, which
// makes eight teeth. With r = 13 the tips are at 13, the valleys at about 9.4 and the hole has a
// radius of 3.9.
void gear(QPainter &p, QPointF c, qreal r, const QColor &col)
{
    QPainterPath path;
    for (int i = 0; i < 16; ++i) {
        const qreal a = i * M_PI / 8;
        const qreal rr = (i % 2) ? r * 0.72 : r;
        const QPointF pt(c.x() + rr * qCos(a), c.y() + rr * qSin(a));
        i == 0 ? path.moveTo(pt) : path.lineTo(pt);
    }
    path.closeSubpath();
    // The circle becomes a hole because a QPainterPath fills by the odd-even rule unless told
    // otherwise: its inside is enclosed twice and stays empty. Whatever was painted before shows
    // through it.
    path.addEllipse(c, r * 0.3, r * 0.3);
    p.setPen(pen(col.darker(140), 1));
    p.setBrush(col);
    p.drawPath(path);
}

// Painted from back to front: the body, then the paler plate at its top edge, then the label at
// its bottom edge. The plate starts at y 4 and the label ends at y 28, exactly on the body's
// edges.
void floppy(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Blue);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Paper);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 17, 16, 11));
}

// An open folder, for what is opened from a file.
void folder(QPainter &p)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Amber.darker(110));
    p.drawPolygon(QPolygonF({{3, 7}, {12, 7}, {15, 10}, {27, 10}, {27, 26}, {3, 26}}));
    // The front is painted over the darker back from y 14 downwards and leans out to x 30, 3 units
    // past the back. The tab above it and a narrow wedge at the left remain visible, which makes
    // the folder look open.
    p.setBrush(Amber);
    p.drawPolygon(QPolygonF({{3, 26}, {8, 14}, {30, 14}, {27, 26}}));
}

// The minus stroke is drawn in both cases; plus adds the upright one across it at the lens centre
// (13, 13).
void magnifier(QPainter &p, bool plus)
{
    p.setPen(pen(Ink, 2.5));
    p.setBrush(QColor(0xdd, 0xee, 0xff));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(pen(Ink, 4));
    // The handle starts about 9.9 units from the lens centre, just beyond the radius of 9 and
    // within the rim's stroke, so the two join without a gap.
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
    // The handle needed a thicker pen; the sign goes back to the thinner one.
    p.setPen(pen(Ink, 2.5));
    p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
    if (plus)
        p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
}

// The scanner's field: a 270 degree fan around the sensor at the bottom centre.
void field(QPainter &p, const QRectF &r, const QColor &fill, qreal startDeg, qreal spanDeg)
{
    // Angles come in degrees and are handed to Qt in sixteenths, counterclockwise from three
    // o'clock. A start of -45 with a span of 270 ends at 225 and leaves the quarter at the bottom
    // open. The tip of the fan is the centre of r, so a scanner drawn on it has to share that
    // centre.
    p.setPen(pen(fill.darker(150), 1.5));
    p.setBrush(fill);
    p.drawPie(r, int(startDeg * 16), int(spanDeg * 16));
}

// Draws one half of a plug connection; at is the point on its mating face. The left half has its
// body and cable to the left of that point and two pins of 4 units to the right; the other half is
// mirrored and has no pins. Given the same point, the pins disappear under the right body when
// that is painted second.
void plug(QPainter &p, QPointF at, bool left)
{
    const qreal d = left ? 1 : -1;
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Ink);
    p.drawRect(QRectF(at.x() - (left ? 10 : 0), at.y() - 5, 10, 10));
    p.setPen(pen(Ink, 2));
    p.drawLine(at + QPointF(-d * 10, 0), at + QPointF(-d * 15, 0));
    if (left) {
        p.drawLine(at + QPointF(0, -3), at + QPointF(4, -3));
        p.drawLine(at + QPointF(0, 3), at + QPointF(4, 3));
    }
}

void connector(QPainter &p, const QColor &c)
{
    // A sub-D serial connector seen from the front.
    p.setPen(pen(Ink, 1.5));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({{3, 9}, {29, 9}, {25, 23}, {7, 23}}));
    p.setBrush(Ink);
    // Five contacts at x 8 to 24 and, below, four at x 10 to 22, both in steps of 4, so the lower
    // row sits midway between the upper one.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(8 + i * 4, 13.5), 1.2, 1.2);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(10 + i * 4, 18.5), 1.2, 1.2);
}

void jack(QPainter &p, const QColor &c)
{
    // An RJ45 socket.
    p.setPen(pen(Ink, 1.5));
    p.setBrush(c);
    p.drawPolygon(
        QPolygonF({{5, 6}, {27, 6}, {27, 22}, {21, 22}, {21, 27}, {11, 27}, {11, 22}, {5, 22}}));
    p.setPen(pen(Qt::white, 1.2));
    // The contacts run from x 9.5 to 22.5 in steps of 2.6, which centres the six of them on x 16,
    // the middle of the socket.
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(9.5 + i * 2.6, 8), QPointF(9.5 + i * 2.6, 13));
}

// The circle is centred in r and its radius is a quarter of the width alone. A scanner of 16 by 20
// at (3, 8) gets a radius of 4 around (11, 18). Callers rely on the centre when they align arcs or
// fans with it.
void scanner(QPainter &p, const QRectF &r)
{
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Amber);
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(Ink);
    p.drawEllipse(r.center(), r.width() / 4, r.width() / 4);
}

// Builds the list anew on each call. The painter functions run after this function has returned,
// so they capture its local colours by value and never by reference. drawAppIcon() looks one entry
// up by name.
std::vector<Picture> pictures()
{
    std::vector<Picture> list;
    // Gives Gray1 to Gray6 and Green1 to Green6, each lamp labelled with its own number.
    for (int i = 1; i <= 6; ++i) {
        list.push_back({QStringLiteral("Gray%1").arg(i), 32, lamp(LampGray, QString::number(i))});
        list.push_back({QStringLiteral("Green%1").arg(i), 32, lamp(LampGreen, QString::number(i))});
    }
    list.push_back({"Yellow1", 32, lamp(LampYellow, QStringLiteral("1"))});
    list.push_back({"Orange2", 32, lamp(LampOrange, QStringLiteral("2"))});
    list.push_back({"Red3", 32, lamp(LampRed, QStringLiteral("3"))});
    list.push_back({"GrayFault", 32, lamp(LampGray, QStringLiteral("!"))});
    list.push_back({"GreenFault", 32, lamp(LampGreen, QStringLiteral("!"))});
    list.push_back({"Yellow", 32, swatch(LampYellow)});
    list.push_back({"Orange", 32, swatch(LampOrange)});
    list.push_back({"Red", 32, swatch(LampRed)});

    // The plus sign is centred on (22, 23), over the page's lower right corner, and is painted
    // after the page so that it stays on top.
    list.push_back({"newFile", 32, [](QPainter &p) {
                        page(p, QRectF(6, 3, 19, 26));
                        p.setPen(pen(Green, 3));
                        p.drawLine(QPointF(22, 18), QPointF(22, 28));
                        p.drawLine(QPointF(17, 23), QPointF(27, 23));
                    }});
    // The field's outer arc pulled out to another range, for "Change Range".
    list.push_back({"ChangeRange", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(Blue.lighter(170));
                        // Fan and outer arc share the centre (16, 22) with radii of 12 and 16, so
                        // the arc stays parallel to the fan's edge. The arrow starts at that
                        // centre and ends at y 4, 2 units beyond the arc's top at y 6.
                        p.drawPie(QRectF(4, 10, 24, 24), -45 * 16, 270 * 16);
                        p.setBrush(Qt::NoBrush);
                        p.setPen(pen(Blue, 2));
                        p.drawArc(QRectF(0, 6, 32, 32), 20 * 16, 140 * 16);
                        arrow(p, QPointF(16, 22), QPointF(16, 4), Green, 2.5);
                    }});
    list.push_back({"openFile", 32, [](QPainter &p) {
                        folder(p);
                    }});
    list.push_back({"Save", 32, [](QPainter &p) {
                        floppy(p);
                    }});
    list.push_back({"Save_as", 32, [](QPainter &p) {
                        floppy(p);
                        p.setPen(pen(Red, 3));
                        p.drawLine(QPointF(17, 27), QPointF(29, 15));
                    }});
    list.push_back({"application-exit", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 2));
                        p.setBrush(Paper);
                        p.drawRect(QRectF(4, 4, 14, 24));
                        arrow(p, QPointF(12, 16), QPointF(29, 16), Red);
                    }});
    // The frame is an open polyline without a right side, so the arrow leaves through the gap
    // instead of crossing a line.
    list.push_back({"signout", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 2));
                        p.setBrush(Qt::NoBrush);
                        p.drawPolyline(QPolygonF({{16, 5}, {5, 5}, {5, 27}, {16, 27}}));
                        arrow(p, QPointF(11, 16), QPointF(28, 16), Blue);
                    }});
    // This picture and the next differ only in the direction of rotation, as a pair of opposites;
    // "reboot" and "Refresh" are told apart from the latter by colour.
    list.push_back({"Undo", 32, [](QPainter &p) {
                        turn(p, false, Blue);
                    }});
    list.push_back({"Redot", 32, [](QPainter &p) {
                        turn(p, true, Blue);
                    }});
    list.push_back({"reboot", 32, [](QPainter &p) {
                        turn(p, true, Red);
                    }});
    list.push_back({"Refresh", 32, [](QPainter &p) {
                        turn(p, true, Green);
                    }});
    // The second page is painted over the first, offset to the lower right, and hides the part
    // where they overlap.
    list.push_back({"copy", 32, [](QPainter &p) {
                        page(p, QRectF(4, 3, 16, 20));
                        page(p, QRectF(12, 9, 16, 20));
                    }});
    list.push_back({"cut", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 2.5));
                        p.drawLine(QPointF(9, 4), QPointF(21, 21));
                        p.drawLine(QPointF(23, 4), QPointF(11, 21));
                        // Without a brush the finger rings stay hollow and the background shows
                        // through them. The blades, drawn before, cross near (16, 13.9).
                        p.setBrush(Qt::NoBrush);
                        p.setPen(pen(Red, 2.5));
                        p.drawEllipse(QPointF(9, 25), 4, 4);
                        p.drawEllipse(QPointF(23, 25), 4, 4);
                    }});
    list.push_back({"paste", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(Amber.darker(120));
                        p.drawRoundedRect(QRectF(5, 5, 20, 24), 2, 2);
                        p.setBrush(Ink);
                        p.drawRect(QRectF(11, 3, 8, 5));
                        page(p, QRectF(13, 12, 15, 18));
                    }});
    list.push_back({"Delete", 32, [](QPainter &p) {
                        p.setPen(pen(Red, 4.5));
                        p.drawLine(QPointF(8, 8), QPointF(24, 24));
                        p.drawLine(QPointF(24, 8), QPointF(8, 24));
                    }});
    list.push_back({"deleteAll", 32, [](QPainter &p) {
                        page(p, QRectF(3, 3, 16, 20));
                        page(p, QRectF(8, 7, 16, 20));
                        p.setPen(pen(Red, 4));
                        p.drawLine(QPointF(14, 14), QPointF(28, 28));
                        p.drawLine(QPointF(28, 14), QPointF(14, 28));
                    }});
    list.push_back({"settings", 32, [](QPainter &p) {
                        gear(p, QPointF(16, 16), 13, LampGray);
                    }});
    // The lines start at the fan's centre (16, 18) and are 13 units long, one less than the fan's
    // radius of 14. For 45 degrees the end is (25.2, 8.8); the sine is subtracted because y grows
    // downwards.
    list.push_back({"distance", 32, [](QPainter &p) {
                        field(p, QRectF(2, 4, 28, 28), QColor(0xc8, 0xe6, 0xc9), -45, 270);
                        p.setPen(pen(Green.darker(130), 2));
                        for (int a : {0, 45, 90, 135, 180})
                            p.drawLine(QPointF(16, 18),
                                       QPointF(16 + 13 * qCos(qDegreesToRadians(qreal(a))),
                                               18 - 13 * qSin(qDegreesToRadians(qreal(a)))));
                    }});
    list.push_back({"Intensity", 32, [](QPainter &p) {
                        const int h[] = {8, 16, 24, 13, 20};
                        for (int i = 0; i < 5; ++i) {
                            p.setPen(Qt::NoPen);
                            p.setBrush(QColor(0xe0, 0x60 + i * 25, 0x20));
                            // The bars stand on y 28 and grow upwards, so the top is 28 less the
                            // height. Each is 4.5 wide in steps of 5.5, leaving a gap of 1; the
                            // last one ends at x 29.5. The green part of the colour rises from 96
                            // to 196 and so stays below the limit of 255.
                            p.drawRect(QRectF(3 + i * 5.5, 28 - h[i], 4.5, h[i]));
                        }
                    }});
    list.push_back({"dataTable", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(Paper);
                        p.drawRect(QRectF(4, 5, 24, 22));
                        p.setBrush(Blue);
                        p.drawRect(QRectF(4, 5, 24, 6));
                        for (int y : {17, 22})
                            p.drawLine(QPointF(4, y), QPointF(28, y));
                        // Drawn after the header, so the column line runs through it as well as
                        // through the rows.
                        p.drawLine(QPointF(12, 5), QPointF(12, 27));
                    }});
    list.push_back({"Edition", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(Amber);
                        p.drawPolygon(QPolygonF({{22, 4}, {28, 10}, {12, 26}, {6, 20}}));
                        p.setBrush(Ink);
                        // The point shares the edge from (6, 20) to (12, 26) with the shaft. Move
                        // the corners in both polygons together, or a gap opens.
                        p.drawPolygon(QPolygonF({{6, 20}, {12, 26}, {4, 28}}));
                    }});
    list.push_back({"monitor", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 2));
                        p.setBrush(QColor(0x20, 0x30, 0x40));
                        p.drawRoundedRect(QRectF(3, 5, 26, 18), 2, 2);
                        p.drawLine(QPointF(16, 23), QPointF(16, 27));
                        p.drawLine(QPointF(10, 28), QPointF(22, 28));
                        p.setPen(pen(LampGreen, 1.5));
                        // A polyline is never filled, so the dark brush left from the screen does
                        // not matter here.
                        p.drawPolyline(QPolygonF(
                            {{6, 16}, {11, 16}, {13, 10}, {16, 20}, {19, 13}, {21, 16}, {26, 16}}));
                    }});
    list.push_back({"SensorSetting", 32, [](QPainter &p) {
                        scanner(p, QRectF(3, 8, 16, 20));
                        gear(p, QPointF(23, 10), 8, LampGray);
                    }});
    // Three sliders at y 7, 16 and 25. The middle one is pushed to the right and lit green, the
    // other two stay left and gray.
    list.push_back({"Simulation", 32, [](QPainter &p) {
                        for (int i = 0; i < 3; ++i) {
                            const qreal y = 7 + i * 9;
                            p.setPen(pen(Ink, 2));
                            p.drawLine(QPointF(4, y), QPointF(28, y));
                            p.setBrush(i == 1 ? LampGreen : LampGray);
                            p.drawEllipse(QPointF(i == 1 ? 21 : 10, y), 4, 4);
                        }
                    }});
    list.push_back({"Serial", 32, [](QPainter &p) {
                        connector(p, QColor(0x9a, 0xb8, 0xd8));
                    }});
    list.push_back({"Ethernet", 32, [](QPainter &p) {
                        jack(p, Blue);
                    }});
    list.push_back({"Usartsettingt", 32, [](QPainter &p) {
                        connector(p, QColor(0x9a, 0xb8, 0xd8));
                        gear(p, QPointF(24, 24), 7, LampGray);
                    }});
    list.push_back({"EthernetSetting", 32, [](QPainter &p) {
                        jack(p, Blue);
                        gear(p, QPointF(24, 24), 7, LampGray);
                    }});
    // The arrow tells the direction as seen from the sensor: here it starts below the scanner and
    // leads away from it, in "download" it points up at the scanner.
    list.push_back({"upload", 32, [](QPainter &p) {
                        scanner(p, QRectF(4, 4, 10, 12));
                        arrow(p, QPointF(9, 18), QPointF(9, 29), Green);
                        p.setPen(pen(Ink, 2));
                        p.drawLine(QPointF(17, 28), QPointF(29, 28));
                        page(p, QRectF(18, 6, 10, 14));
                    }});
    list.push_back({"download", 32, [](QPainter &p) {
                        page(p, QRectF(4, 4, 10, 14));
                        arrow(p, QPointF(23, 29), QPointF(23, 18), Blue);
                        scanner(p, QRectF(18, 3, 10, 12));
                    }});
    // The sensor beside the project's page, and a tick: what one holds is what the other says.
    list.push_back(
        {"verify", 32, [](QPainter &p) {
             page(p, QRectF(3, 4, 10, 14));
             scanner(p, QRectF(18, 3, 10, 12));
             p.setPen(pen(Green, 3));
             p.drawPolyline(QPolygonF({QPointF(8, 23), QPointF(14, 29), QPointF(27, 18)}));
         }});
    // The project's page and the sensor side by side with an "unequal" between them, and the
    // download arrow below: look at what differs, then write.
    list.push_back({"compareWrite", 32, [](QPainter &p) {
                        page(p, QRectF(3, 3, 10, 14));
                        scanner(p, QRectF(19, 3, 10, 12));
                        p.setPen(pen(Red, 2));
                        p.drawLine(QPointF(14, 8), QPointF(18, 8));
                        p.drawLine(QPointF(14, 12), QPointF(18, 12));
                        p.drawLine(QPointF(17.5, 5), QPointF(14.5, 15));
                        arrow(p, QPointF(5, 25), QPointF(27, 25), Blue);
                    }});
    // The sensor with a circular arrow: back to what it held before.
    list.push_back({"restoreBackup", 32, [](QPainter &p) {
                        turn(p, false, Green);
                        // The scanner is centred on (16, 16) like the ring. Its corners lie about
                        // 7 units from there, inside the ring's inner edge at 8.5, so the two do
                        // not touch.
                        scanner(p, QRectF(11, 11, 10, 10));
                    }});
    // A red dot inside a ring, as on any recorder.
    list.push_back({"record", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 2));
                        p.setBrush(Paper);
                        p.drawEllipse(QRectF(3, 3, 26, 26));
                        // The outline is switched off so that the dot keeps exactly its radius of
                        // 7 inside the ring of 13.
                        p.setPen(Qt::NoPen);
                        p.setBrush(Red);
                        p.drawEllipse(QRectF(9, 9, 14, 14));
                    }});
    // A folder with a play triangle: a recording to replay.
    list.push_back({"openRecording", 32, [](QPainter &p) {
                        folder(p);
                        p.setPen(Qt::NoPen);
                        p.setBrush(Red);
                        p.drawPolygon(QPolygonF({{13, 16}, {23, 20.5}, {13, 25}}));
                    }});
    // The report's page with an arrow leaving it.
    list.push_back({"exportReport", 32, [](QPainter &p) {
                        page(p, QRectF(3, 3, 17, 24));
                        p.setPen(pen(LampGray, 1.5));
                        for (int y : {10, 14, 18})
                            p.drawLine(QPointF(6, y), QPointF(16, y));
                        arrow(p, QPointF(14, 23), QPointF(29, 23), Blue);
                    }});
    list.push_back({"print", 32, [](QPainter &p) {
                        page(p, QRectF(9, 3, 14, 10));
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(LampGray);
                        p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
                        page(p, QRectF(9, 19, 14, 10));
                        p.setPen(Qt::NoPen);
                        p.setBrush(Green);
                        p.drawEllipse(QPointF(25, 15.5), 1.5, 1.5);
                    }});
    // The field's grid and an area on it, with an arrow leaving the picture.
    list.push_back({"exportView", 32, [](QPainter &p) {
                        p.setPen(pen(LampGray, 1));
                        p.setBrush(Paper);
                        p.drawRect(QRectF(3, 3, 22, 22));
                        // Lines at 10 and 17 divide the frame from 3 to 25 into nearly equal
                        // thirds both ways. The area is painted afterwards and covers the grid.
                        for (int v : {10, 17}) {
                            p.drawLine(QPointF(v, 3), QPointF(v, 25));
                            p.drawLine(QPointF(3, v), QPointF(25, v));
                        }
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(LampYellow);
                        p.drawPolygon(QPolygonF({{14, 22}, {6, 9}, {22, 9}}));
                        arrow(p, QPointF(17, 27), QPointF(30, 27), Blue);
                    }});
    // The scan's points above a table's rows.
    list.push_back({"exportScan", 32, [](QPainter &p) {
                        page(p, QRectF(3, 3, 18, 25));
                        p.setPen(pen(LampGray, 1.5));
                        for (int y : {14, 18, 22})
                            p.drawLine(QPointF(6, y), QPointF(18, y));
                        // A point is drawn as the pen's cap alone, so the round cap from pen()
                        // makes each one a disc 3 units wide; a square cap would give squares.
                        p.setPen(pen(Green, 3));
                        for (const QPointF &at : {QPointF(7, 9), QPointF(11, 7), QPointF(15, 8)})
                            p.drawPoint(at);
                        arrow(p, QPointF(17, 27), QPointF(30, 27), Blue);
                    }});
    // A drawing's outline, corner by corner, leaving.
    list.push_back({"exportAreas", 32, [](QPainter &p) {
                        // The fourth colour value is the opacity, here 90 of 255, so the area
                        // looks tinted while its outline and corner dots stay solid.
                        cornerOutline(p, QPointF(0, 0), QColor(0xf2, 0x8a, 0x1e, 90));
                        arrow(p, QPointF(17, 27), QPointF(30, 27), Blue);
                    }});
    // The same outline arriving into an area.
    list.push_back({"importArea", 32, [](QPainter &p) {
                        cornerOutline(p, QPointF(4, 2), QColor(0xf2, 0xd0, 0x1e, 120));
                        arrow(p, QPointF(2, 17), QPointF(15, 17), Green);
                    }});
    // The sensor and the contour it taught: a polygon following the echoes.
    list.push_back({"teachOutput", 32, [](QPainter &p) {
                        p.setPen(pen(Blue, 2));
                        p.setBrush(QColor(0x2a, 0x6f, 0xc9, 60));
                        // Three of these corners, (7, 8), (18, 4) and (29, 18), are repeated below
                        // for the dots. Moving one here means moving its dot as well.
                        p.drawPolygon(QPolygonF(
                            {{16, 27}, {3, 16}, {7, 8}, {13, 11}, {18, 4}, {25, 9}, {29, 18}}));
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(LampGray);
                        for (const QPointF &at : {QPointF(7, 8), QPointF(18, 4), QPointF(29, 18)})
                            p.drawEllipse(at, 2, 2);
                        // Painted last, so the scanner covers the contour's lowest corner at (16,
                        // 27).
                        scanner(p, QRectF(12, 22, 8, 8));
                    }});
    list.push_back({"information", 32, [](QPainter &p) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(Blue);
                        p.drawEllipse(QRectF(3, 3, 26, 26));
                        text(p, QRectF(3, 3, 26, 26), QStringLiteral("i"), Qt::white, 20);
                    }});
    list.push_back({"about", 32, [](QPainter &p) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(Green);
                        p.drawEllipse(QRectF(3, 3, 26, 26));
                        text(p, QRectF(3, 3, 26, 26), QStringLiteral("?"), Qt::white, 20);
                    }});
    list.push_back({"China", 32, [](QPainter &p) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(QColor(0xde, 0x29, 0x10));
                        p.drawRect(QRectF(2, 6, 28, 20));
                        // DejaVu Sans has no Chinese characters, so Qt takes this one from another
                        // installed font. The machine that draws the pictures needs such a font,
                        // or a placeholder box appears instead.
                        text(p, QRectF(2, 6, 28, 20), QStringLiteral("中"), QColor(0xff, 0xde, 0),
                             15);
                    }});
    list.push_back({"English", 32, [](QPainter &p) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(QColor(0x1f, 0x3f, 0x8f));
                        p.drawRect(QRectF(2, 6, 28, 20));
                        text(p, QRectF(2, 6, 28, 20), QStringLiteral("EN"), Qt::white, 13);
                    }});
    list.push_back({"Japan", 32, [](QPainter &p) {
                        p.setPen(pen(LampGray, 1));
                        p.setBrush(Qt::white);
                        p.drawRect(QRectF(2, 6, 28, 20));
                        p.setPen(Qt::NoPen);
                        p.setBrush(QColor(0xbc, 0x00, 0x2d));
                        p.drawEllipse(QPointF(16, 16), 6, 6);
                    }});
    list.push_back({"Manual", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(Blue);
                        p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
                        p.setBrush(Paper);
                        // The paper starts 3 units in from the cover's left edge, which leaves a
                        // blue strip as the spine.
                        p.drawRect(QRectF(9, 3, 17, 23));
                        p.setPen(pen(LampGray, 1.5));
                        for (int y : {9, 13, 17, 21})
                            p.drawLine(QPointF(12, y), QPointF(23, y));
                    }});
    list.push_back({"connected", 32, [](QPainter &p) {
                        plug(p, QPointF(16, 16), true);
                        plug(p, QPointF(16, 16), false);
                        p.setPen(Qt::NoPen);
                        p.setBrush(LampGreen);
                        p.drawEllipse(QPointF(26, 7), 4, 4);
                    }});
    list.push_back({"disconnected", 32, [](QPainter &p) {
                        plug(p, QPointF(12, 16), true);
                        plug(p, QPointF(21, 16), false);
                        p.setPen(Qt::NoPen);
                        p.setBrush(LampRed);
                        p.drawEllipse(QPointF(26, 7), 4, 4);
                    }});
    list.push_back({"connect", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 3));
                        p.setBrush(Qt::NoBrush);
                        // A corner radius of 5 is half the height of 10, so the ends become half
                        // circles. The two links overlap from x 14 to 18 and look joined.
                        p.drawRoundedRect(QRectF(3, 11, 15, 10), 5, 5);
                        p.drawRoundedRect(QRectF(14, 11, 15, 10), 5, 5);
                    }});
    list.push_back({"view", 32, [](QPainter &p) {
                        QPainterPath eye;
                        eye.moveTo(2, 16);
                        // A quadratic curve passes halfway between its control point and the line
                        // joining its ends: with controls at y 2 and y 30 the lids reach y 9 and y
                        // 23. The iris of radius 5 around (16, 16) fits between them.
                        eye.quadTo(16, 2, 30, 16);
                        eye.quadTo(16, 30, 2, 16);
                        p.setPen(pen(Ink, 2));
                        p.setBrush(Qt::white);
                        p.drawPath(eye);
                        p.setBrush(Blue);
                        p.drawEllipse(QPointF(16, 16), 5, 5);
                    }});
    // drawAppIcon() finds this entry by its name and reuses it for the program's icon and,
    // reduced, for both file types. Renaming it makes that run fail; a change to the drawing shows
    // in those icons too.
    list.push_back({"radar", 32, [](QPainter &p) {
                        field(p, QRectF(2, 4, 28, 28), QColor(0xbb, 0xde, 0xfb), -45, 270);
                        // The sector from 60 to 90 degrees uses the same rectangle as the wide
                        // fan, so it reaches exactly to the fan's edge. The scanner is centred on
                        // their common tip at (16, 18).
                        field(p, QRectF(2, 4, 28, 28), Blue.lighter(130), 60, 30);
                        scanner(p, QRectF(13, 15, 6, 6));
                    }});
    // "DispLine" below draws the same six corners without a fill and "DispCloud" places its dots
    // roughly along them, so the three show one scene in three ways. Change them together.
    list.push_back(
        {"DispGraph", 32, [](QPainter &p) {
             p.setPen(pen(Green.darker(140), 1.5));
             p.setBrush(QColor(0x7c, 0xcf, 0x86));
             p.drawPolygon(QPolygonF({{16, 28}, {3, 14}, {8, 8}, {14, 11}, {20, 4}, {29, 12}}));
         }});
    list.push_back({"DispCloud", 32, [](QPainter &p) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(Green.darker(120));
                        const QPointF pts[] = {{4, 14}, {6, 11},  {8, 8},   {11, 9},  {14, 11},
                                               {17, 7}, {20, 4},  {23, 6},  {26, 9},  {29, 12},
                                               {7, 18}, {11, 22}, {15, 26}, {20, 23}, {25, 18}};
                        for (const QPointF &pt : pts)
                            p.drawEllipse(pt, 1.6, 1.6);
                    }});
    list.push_back(
        {"DispLine", 32, [](QPainter &p) {
             p.setPen(pen(Green.darker(120), 2));
             p.setBrush(Qt::NoBrush);
             p.drawPolygon(QPolygonF({{16, 28}, {3, 14}, {8, 8}, {14, 11}, {20, 4}, {29, 12}}));
         }});
    list.push_back({"ParametersSet", 32, [](QPainter &p) {
                        for (int i = 0; i < 3; ++i) {
                            const qreal y = 8 + i * 8;
                            p.setPen(pen(Ink, 2));
                            p.drawLine(QPointF(4, y), QPointF(28, y));
                            p.setBrush(Blue);
                            // The knobs start at x 8, 18 and 14 from top to bottom: the middle one
                            // is set apart, the others follow 8 + i * 3.
                            p.drawRect(QRectF(i == 1 ? 18 : 8 + i * 3, y - 3, 5, 6));
                        }
                    }});
    list.push_back({"CaseChannel", 32, [](QPainter &p) {
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(Paper);
                        p.drawRect(QRectF(3, 4, 26, 24));
                        text(p, QRectF(3, 4, 26, 24), QStringLiteral("64"), Blue, 13);
                    }});
    const QColor area(0xff, 0xd5, 0x4f);
    list.push_back({"Polygon", 32, [area](QPainter &p) {
                        p.setPen(pen(Ink, 2));
                        p.setBrush(area);
                        p.drawPolygon(QPolygonF({{5, 26}, {3, 12}, {14, 4}, {28, 9}, {24, 27}}));
                    }});
    list.push_back({"round", 32, [area](QPainter &p) {
                        // field() outlines in a darker shade of the fill. The same pie is drawn
                        // again in Ink without a fill, so this shape matches the borders of the
                        // other two.
                        field(p, QRectF(2, 4, 28, 28), area, 20, 140);
                        p.setPen(pen(Ink, 2));
                        p.setBrush(Qt::NoBrush);
                        p.drawPie(QRectF(2, 4, 28, 28), 20 * 16, 140 * 16);
                    }});
    list.push_back({"Rectangle", 32, [area](QPainter &p) {
                        p.setPen(pen(Ink, 2));
                        p.setBrush(area);
                        p.drawRect(QRectF(4, 8, 24, 16));
                    }});
    // The derived shapes show the previous output's area in gray under the new one.
    const QColor base(0xd0, 0xd0, 0xd0);
    const QColor derived(0xff, 0x8a, 0x3d);
    // Both rectangles end at y 28 and have the same sides; the new one only starts lower, at y 15
    // instead of 6.
    list.push_back({"Straight", 32, [base, derived](QPainter &p) {
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(base);
                        p.drawRect(QRectF(4, 6, 24, 22));
                        p.setBrush(derived);
                        p.drawRect(QRectF(4, 15, 24, 13));
                    }});
    // Both half discs are centred on (16, 19), with radii of 15 and 9, so the gray border has the
    // same width all along the curve.
    list.push_back({"Fan", 32, [base, derived](QPainter &p) {
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(base);
                        p.drawPie(QRectF(1, 4, 30, 30), 0, 180 * 16);
                        p.setBrush(derived);
                        p.drawPie(QRectF(7, 10, 18, 18), 0, 180 * 16);
                    }});
    list.push_back({"Ratio", 32, [base, derived](QPainter &p) {
                        const QPolygonF shape({{16, 28}, {3, 14}, {10, 4}, {22, 4}, {29, 14}});
                        p.setPen(pen(Ink, 1.5));
                        p.setBrush(base);
                        p.drawPolygon(shape);
                        QTransform half;
                        // QTransform applies the last call first: the corner (16, 28) is moved to
                        // the origin, the shape is scaled there and then moved back. That corner
                        // therefore stays in place, while (3, 14) goes to (8.85, 20.3). In another
                        // order the shape would drift away from it.
                        half.translate(16, 28).scale(0.55, 0.55).translate(-16, -28);
                        p.setBrush(derived);
                        p.drawPolygon(half.map(shape));
                    }});
    list.push_back({"Zoom_in", 32, [](QPainter &p) {
                        magnifier(p, true);
                    }});
    list.push_back({"Zoom_out", 32, [](QPainter &p) {
                        magnifier(p, false);
                    }});
    // The one picture with a canvas of 64. The scale of 2 lets it use the same 32 unit coordinates
    // as the others.
    list.push_back({"ConnectSensor", 64, [](QPainter &p) {
                        p.scale(2, 2);
                        scanner(p, QRectF(3, 10, 12, 16));
                        p.setPen(pen(Blue, 2));
                        p.setBrush(Qt::NoBrush);
                        // The arcs are centred on (9, 18), the scanner's centre, and open 40
                        // degrees to either side of the direction to the right.
                        for (int r : {6, 11, 16})
                            p.drawArc(QRectF(9 - r, 18 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
                    }});
    return list;
}

// Renders one picture to a square image of any size. It is painted afresh from its shapes rather
// than resized, so edges are as sharp as the size allows.
QImage draw(const Picture &picture, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the background has to be cleared before painting.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is returned; a QImage should not be handed
        // on while a painter is still active on it.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The cast keeps the fraction: 48 pixels for a size of 32 must give 1.5, where an integer
        // division would give 1.
        p.scale(qreal(pixels) / picture.size, qreal(pixels) / picture.size);
        picture.paint(p);
    }
    return image;
}

// Creates missing parent folders first; mkpath() also succeeds when the folder is already there.
// If it fails, writing is not tried. QImage takes the format from the file name's suffix.
bool save(const QImage &image, const QString &file)
{
    if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

// A sheet of paper with a folded corner and the program's picture on it: a file of Fieldmark.
Painter document(const Painter &radar, const QColor &mark)
{
    // The result keeps its own copies of the inner painter and the colour, so it can be used after
    // the arguments are gone.
    return [radar, mark](QPainter &p) {
        QPainterPath sheet;
        sheet.moveTo(6, 1.5);
        sheet.lineTo(20, 1.5);
        sheet.lineTo(27, 8.5);
        sheet.lineTo(27, 30.5);
        sheet.lineTo(6, 30.5);
        sheet.closeSubpath();
        p.setPen(pen(Ink, 1.2));
        p.setBrush(Paper);
        p.drawPath(sheet);
        p.setBrush(Paper.darker(112));
        // The triangle fills the cut corner's fold, 7 units each way, and is painted after the
        // sheet with the same pen so that the edges meet.
        p.drawPolygon(QPolygonF({{20, 1.5}, {20, 8.5}, {27, 8.5}}));
        // Saving the state confines the shift and the scale to the inner picture; without it the
        // mark below would be moved and shrunk too.
        p.save();
        p.translate(7.5, 11);
        // The 32 units shrink to about 17.9, so the inner canvas covers x 7.5 to 25.4 and y 11 to
        // 28.9, within the sheet's 6 to 27 and 1.5 to 30.5.
        p.scale(0.56, 0.56);
        radar(p);
        p.restore();
        // A default-constructed QColor is invalid and means no mark; the project's icon uses that,
        // the recording's passes Red.
        if (mark.isValid()) {
            p.setPen(pen(mark.darker(140), 1));
            p.setBrush(mark);
            p.drawEllipse(QPointF(11, 7), 3, 3);
        }
    };
}

bool saveSvg(const Picture &picture, const QString &file)
{
    if (!QDir().mkpath(QFileInfo(file).path()))
        return false;
    // Size, view box and painter scale have to use the same factor. With 8 a picture of 32 units
    // becomes a drawing of 256 by 256; changing one of them alone would crop it or fill only part
    // of it.
    const int units = 8;
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setTitle(picture.name);
    svg.setSize(QSize(picture.size * units, picture.size * units));
    svg.setViewBox(QRect(0, 0, picture.size * units, picture.size * units));
    QPainter p;
    // The painter is started here rather than in its constructor so that a file that cannot be
    // opened is noticed.
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(units, units);
    picture.paint(p);
    // The generator writes the document out when painting ends, so the result of end() belongs to
    // the success of the save.
    return p.end();
}

// Returns the program's exit code: 0 when each icon was written, 1 at the first failure, leaving
// what was written before in place.
int drawAppIcon(const QDir &dir)
{
    Painter radar;
    for (const Picture &picture : pictures()) {
        if (picture.name == QLatin1String("radar"))
            radar = picture.paint;
    }
    // An empty std::function means the name was not found; calling it later would throw.
    if (!radar)
        return 1;
    // The first text is the folder for the icon's kind, the picture's name becomes the file name.
    // Both file types use the same folder, so this is a list of pairs and not a map with unique
    // keys.
    const QList<QPair<QString, Picture>> icons = {
        {QStringLiteral("apps"), {QStringLiteral("fieldmark"), 32, radar}},
        {QStringLiteral("mimetypes"),
         {QStringLiteral("application-x-fieldmark-project"), 32, document(radar, QColor())}},
        {QStringLiteral("mimetypes"),
         {QStringLiteral("application-x-fieldmark-recording"), 32, document(radar, Red)}},
    };
    for (const auto &[context, picture] : icons) {
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            // For size 48 and the first entry this gives 48x48/apps/fieldmark.png. The first arg()
            // fills both places of %1, the second fills %2 and %3 together.
            const QString file = dir.filePath(
                QStringLiteral("%1x%1/%2/%3.png").arg(size).arg(context, picture.name));
            if (!save(draw(picture, size), file))
                return 1;
        }
        if (!saveSvg(picture,
                     dir.filePath(QStringLiteral("scalable/%1/%2.svg").arg(context, picture.name))))
            return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    // Has to be set before the application object exists, because its constructor loads the
    // platform plugin. "offscreen" lets the tool run on a build machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object has to live while text is painted, since Qt's font handling depends
    // on it.
    QGuiApplication app(argc, argv);
    // The count is tested first, so argv[1] is only read when it is there. Three arguments with
    // another first option fall through to the usage message and exit code 2.
    const bool appIcon = argc == 3 && qstrcmp(argv[1], "--app-icon") == 0;
    if (argc != 2 && !appIcon) {
        std::fprintf(stderr, "usage: %s [--app-icon] OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // The folder is the last argument in both forms of the call.
    const QDir dir(QString::fromLocal8Bit(argv[argc - 1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[argc - 1]);
        return 1;
    }
    if (appIcon)
        return drawAppIcon(dir);
    // Each picture at its size and, named with "@2x", at twice its size: Qt picks the second
    // on screens scaled to 150 % and more, so icons stay sharp there.
    for (const Picture &picture : pictures()) {
        for (const int scale : {1, 2}) {
            const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
            if (!save(draw(picture, picture.size * scale), dir.filePath(picture.name + suffix)))
                return 1;
        }
    }
    return 0;
}
