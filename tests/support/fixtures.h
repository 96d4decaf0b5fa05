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

// The whole content of any file, empty when it cannot be read (a file a test expects written).
QByteArray fileBytes(const QString &path);

// A 20 m project every simulated sensor accepts: case 5 has a triangle as Out 1 and an on
// delay of 4, the RS485 ID is 17, and the address (10.0.0.5, UDP) is one no sensor here has.
QString fleetProjectText();
