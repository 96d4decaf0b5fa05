#pragma once

// Picture names of the input, output and fault indicators. The IO simulation buttons and the
// main window's port labels use the same pictures for the same states.

#include <QString>

class QAbstractButton;
class QLabel;

// Dynamic property holding the resource name of the picture a widget shows, so the chosen
// state can be read back without looking at pixels.
extern const char PictureNameProperty[];

// Input 1..6: green with its number when set, gray when clear.
QString inputPicture(int input, bool on);
// Output 1..3: yellow, orange, red when set, gray when clear.
QString outputPicture(int output, bool on);
QString faultPicture(bool on);

// Loads the picture from the resources each time (the pixmap cache keeps this cheap).
void showPicture(QAbstractButton *button, const QString &name);
void showPicture(QLabel *label, const QString &name);
