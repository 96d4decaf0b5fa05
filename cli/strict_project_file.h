#pragma once

// A project file read for writing to sensors: whole, as the window reads it, and more: its
// end line there, shapes each output can have, no more corners than the sensor keeps and only
// values the wire can carry. The window lets the user look at such values and mend them; a
// fleet must never receive them.

#include "model/records.h"

#include <QList>
#include <QString>
#include <QVector>

struct StrictProject
{
    int deviceType = -1;
    QVector<int> settings; // the 24 values
    QList<CaseArea> cases; // all 64
};

// False with "line N: reason" (in the current language) for the first fault found.
bool readProjectStrictly(const QString &text, StrictProject &project, QString *error);
