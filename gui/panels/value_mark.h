#pragma once

// How the panels mark a value the sensor would not take as it is, or the window cannot show:
// a pale red ground, with the reason as the tip.

#include <QColor>

class QString;
class QWidget;

// The ground of a marked value; table cells take it as their background.
QColor markedValueGround();

// Marks the control with the reason; an empty reason takes the mark away.
void markValue(QWidget *control, const QString &reason);
