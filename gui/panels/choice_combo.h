#pragma once

// A combo whose items are the texts of a list choice (model/parameter_choices.h).

#include "model/parameter_choices.h"

class QComboBox;

// Gives the combo the choice's items in the language installed. A combo that already holds as
// many items keeps them and its current index and only has their texts replaced, without a
// signal, so the panels call it again after a language switch.
void showChoiceTexts(QComboBox *combo, Choice choice);
