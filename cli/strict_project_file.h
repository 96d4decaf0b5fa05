#pragma once

// A project file read for writing to sensors: every part the writer always writes must be
// there, in its order and form, and every value must be one the wire can carry. The window
// reads leniently and lets the user look; a fleet must never receive half a project.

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
