#pragma once

// The settings the window stores between runs (language, window layout, last folder), in the
// test's own configuration folder.

#include <QSettings>

QSettings storedSettings();
