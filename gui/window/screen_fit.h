#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

// Where the main window opens, decided from the screens' available areas (task bars and docks
// already taken off; the first is the primary screen) and the geometry stored by the last run,
// if any. Pure, so the placement on any set of screens can be checked without them.
struct WindowPlacement
{
    // The normal (not maximised) geometry; also what a maximised window returns to.
    QRect geometry;
    bool maximised = false;
    // The available area of the screen it is placed on.
    QRect screen;
};

// The size the window opens at on screens large enough to show everything beside the field
// view without crowding it.
inline constexpr QSize RoomyScreen(1600, 1000);
// The size of the window built for such screens.
inline constexpr QSize BuiltWindowSize(1203, 752);

// Without stored geometry: maximised over the primary screen's whole available area when it is
// smaller than RoomyScreen, otherwise BuiltWindowSize centred on it. Stored geometry is kept where
// it still fits; otherwise it is moved (and shrunk if need be) into the screen it overlaps most, or
// the primary screen when it overlaps none (a monitor that is gone).
WindowPlacement fitWindowToScreens(const QList<QRect> &available, std::optional<QRect> stored);

// What the current screens leave for windows (task bars and docks taken off), the primary
// screen first.
QList<QRect> availableScreenAreas();
