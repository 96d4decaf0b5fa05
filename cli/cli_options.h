#pragma once

// What the command line asks for, read strictly: anything unknown or malformed is a usage
// error (exit status 2) before any sensor is contacted.

#include <QString>
#include <QStringList>

struct SensorTarget
{
    // Exactly one of host and serialDevice is set.
    QString host;
    bool udp = false;
    quint16 port = 8080;
    QString serialDevice;
    // The serial dialog's default.
    qint32 baud = 576000;

    // How the sensor is named in output lines and file names.
    QString name() const { return serialDevice.isEmpty() ? host : serialDevice; }
};

struct CliOptions
{
    QString command;
    QList<SensorTarget> targets;
    // The positional project, report or recording file.
    QString file;
    QString output;
    int deviceType = -1;
    int replyTimeoutMs = 2000;
    int discoverTimeoutMs = 2000;
    int seconds = 0;
    bool json = false;
    bool dryRun = false;
    // write: compare first, list what would change and write only what the user confirms.
    bool confirm = false;
    bool withAddress = false;
    // write: read everything back and compare, as the window's "Verify after writing" does.
    bool verifyAfterWriting = true;
    bool allowUnshown = false;
    QString backupDir = QStringLiteral("fieldmark-backup");
};

struct ParsedCommandLine
{
    enum class Outcome { Run, Help, UsageError };
    Outcome outcome = Outcome::UsageError;
    CliOptions options;
    QString text; // the help or version text, or the reason of the usage error
};

ParsedCommandLine parseCommandLine(const QStringList &arguments);

// The commands, and the options each takes besides -h/--help, as they are written on the
// command line ("--host", "-o"); for the shell's completion.
QStringList commandNames();
QStringList commandOptions(const QString &command);

// "-" as the project file: the project comes through standard input.
bool isStandardInput(const QString &fileName);
// The project file as messages name it.
QString projectFileLabel(const QString &fileName);

// Reads a hosts file's text: one address per line, "#" starts a comment, blank lines skipped.
// Returns false with the reason (and line number) for a line that is not an IPv4 address.
bool readHostsList(const QString &text, QStringList &hosts, QString *error);
