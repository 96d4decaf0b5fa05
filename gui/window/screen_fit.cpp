/*
 * Computes the main window's opening rectangle from plain screen rectangles; only the last
 * function asks Qt for the real screens. Stored geometry goes to the screen it overlaps most and
 * is clamped there, while a first start is centred or fills the primary screen.
 */
#include "screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

namespace {

// On a 1920 x 1040 screen at the origin, a 1203 x 752 window lands at (358, 144).
QRect centredIn(const QRect &screen, QSize size)
{
    QRect placed(QPoint(0, 0), size.boundedTo(screen.size()));
    placed.moveCenter(screen.center());
    return placed;
}

// The screen showing the largest part of the rectangle; the primary one when none shows any.
QRect screenShowing(const QList<QRect> &screens, const QRect &rect)
{
    QRect best = screens.first();
    qint64 bestArea = 0;
    for (const QRect &screen : screens) {
        // Rectangles that do not meet give an empty intersection of area 0, which cannot win; ties
        // keep the earlier screen.
        const QRect common = screen.intersected(rect);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    return best;
}

QRect movedInside(const QRect &screen, const QRect &rect)
{
    // Shrinking first keeps the upper bounds below from falling under the lower ones. With a
    // screen 1920 wide and a window 800 wide, a stored left of 1500 becomes 1919 - 800 + 1 = 1120.
    QRect placed(rect.topLeft(), rect.size().boundedTo(screen.size()));
    placed.moveLeft(qBound(screen.left(), placed.left(), screen.right() - placed.width() + 1));
    placed.moveTop(qBound(screen.top(), placed.top(), screen.bottom() - placed.height() + 1));
    return placed;
}

} // namespace

WindowPlacement fitWindowToScreens(const QList<QRect> &available, std::optional<QRect> stored)
{
    if (available.isEmpty()) {
        const QRect anywhere = stored.value_or(QRect(QPoint(0, 0), BuiltWindowSize));
        return {anywhere, false, anywhere};
    }
    if (stored && stored->isValid()) {
        const QRect screen = screenShowing(available, *stored);
        return {movedInside(screen, *stored), false, screen};
    }
    const QRect primary = available.first();
    const bool small
        = primary.width() < RoomyScreen.width() || primary.height() < RoomyScreen.height();
    // Filling the screen in the normal state too keeps the window whole where no window manager
    // maximises it, and un-maximising leaves nothing off the screen.
    if (small)
        return {primary, true, primary};
    return {centredIn(primary, BuiltWindowSize), false, primary};
}

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    // The primary goes first because fitWindowToScreens takes the first entry as its default.
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.append(screen->availableGeometry());
    }
    return areas;
}
