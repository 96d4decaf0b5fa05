#pragma once

// The files in tests/fixtures, read in place from the source tree.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Absolute path of a file or folder below tests/fixtures.
QString fixturePath(const QString &relative);

// Names of the files in a fixture folder, sorted, without the ones ending in .expected.
QStringList fixtureInputs(const QString &folder);

// The whole content of a fixture file; a missing file ends the test program.
QByteArray readFixture(const QString &relative);
