/*
 * Turns the program's arguments into a filled CliOptions, a text to print or the reason of a usage
 * error. A table gives each command's needs and permitted options; parseCommandLine lets Qt split
 * the arguments, checks them against that table, then gathers targets and numbers, and stops at
 * the first fault. Helpers return false and fill an error string, which becomes the text of the
 * result. Besides the arguments, only the hosts file is read. The same table serves commandNames
 * and commandOptions.
 */
#include "cli_options.h"

#include "command_line_text.h"

#include "model/records.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>

namespace {

// The text is written by hand, not built from Commands or from the parser's options, so a new
// command, option or default has to be entered here as well.
QString helpText()
{
    return CommandLine::tr(
        "Usage: fieldmark-cli COMMAND [TARGET] [OPTIONS]\n"
        "\n"
        "Commands:\n"
        "  discover [--timeout MS]               list the sensors that answer a search\n"
        "  info TARGET                           model, firmware, serial number, date\n"
        "  read TARGET --type T -o FILE          read all and save a project file\n"
        "  write TARGET FILE [--dry-run | --confirm] [--no-verify] [--with-address]\n"
        "                    [--allow-unshown] [--backup-dir DIR]\n"
        "                                        back up, write all from a project file, then\n"
        "                                        read back and compare\n"
        "  verify TARGET FILE [--with-address]   read back and compare with a project file\n"
        "  reboot TARGET                         restart the sensor\n"
        "  report FILE -o PDF                    the configuration report of a project file\n"
        "  record TARGET --seconds N -o FILE [--type T]\n"
        "                                        record the live data (.fmrec)\n"
        "  replay-info FILE                      duration, revolutions, points, gaps\n"
        "The project FILE of write, verify and report may be -: read from standard input.\n"
        "\n"
        "TARGET:\n"
        "  --host ADDR         a sensor over Ethernet; repeat for several sensors\n"
        "  --hosts FILE        one address per line, # starts a comment\n"
        "  --udp               with --host/--hosts: use UDP instead of TCP\n"
        "  --port N            with --host/--hosts: the sensor's port (default 8080)\n"
        "  --serial DEVICE     a sensor on a serial line\n"
        "  --baud N            with --serial: the line's speed (default 576000)\n"
        "\n"
        "Options (an option a command does not take is refused):\n"
        "  --type T            measuring range in metres: 5, 10, 20, 30 or 50\n"
        "                      read: the type of the file saved (required)\n"
        "                      record: the range of the recording (default 50)\n"
        "  --dry-run           write: read and compare, list what would change, write nothing\n"
        "  --confirm           write: compare first, list what would change and ask before\n"
        "                      writing (y writes); the answer is a line of standard input,\n"
        "                      or of the terminal when the project comes from standard input\n"
        "  --no-verify         write: do not read back and compare after writing\n"
        "  --with-address      write/verify: also the file's IP address and Ethernet mode\n"
        "  --allow-unshown     write: also values the window's controls cannot show and\n"
        "                      ranges whose minimum is above their maximum\n"
        "  --backup-dir DIR    write: where the backups go (default fieldmark-backup)\n"
        "  --seconds N         record: how long\n"
        "  --timeout MS        discover: how long to wait for answers (default 2000)\n"
        "  -o PATH             read/report/record: the output file; a folder when there are\n"
        "                      several sensors; read keeps a name ending in the extension of\n"
        "                      --type and refuses one of another type\n"
        "  --reply-timeout MS  commands with a TARGET: how long to wait for each reply\n"
        "                      (default 2000)\n"
        "  --json              one JSON object per sensor instead of plain lines\n"
        "  -h, --help          this text\n"
        "  --version           the program's version\n"
        "\n"
        "Several sensors are handled in parallel; each ends with one summary line.\n"
        "Progress goes to standard error when it is a terminal, one line per sensor;\n"
        "results go to standard output.\n"
        "\n"
        "Exit status: 0 all succeeded, 1 a sensor failed, timed out, refused or differed,\n"
        "or its write was not confirmed; 2 bad usage, a bad file or a report that cannot be\n"
        "written (nothing was sent).\n"
        "\n"
        "Examples:\n"
        "  fieldmark-cli discover\n"
        "  fieldmark-cli info --host 192.168.1.20\n"
        "  fieldmark-cli read --host 192.168.1.20 --type 20 -o hall.QZ20\n"
        "  fieldmark-cli write --hosts fleet.txt hall.QZ20 --dry-run\n"
        "  fieldmark-cli write --host 192.168.1.20 hall.QZ20 --confirm\n"
        "  fieldmark-cli verify --host 192.168.1.20 --udp hall.QZ20 --json\n"
        "  fieldmark-cli reboot --serial /dev/ttyUSB0 --baud 115200\n"
        "  fieldmark-cli report hall.QZ20 -o hall.pdf\n"
        "  fieldmark-cli record --host 192.168.1.20 --seconds 30 -o run1.fmrec\n"
        "  fieldmark-cli replay-info run1.fmrec\n"
        "  ssh site cat hall.QZ20 | fieldmark-cli verify --host 192.168.1.20 -\n"
        "\n"
        "Ctrl+C during a command: the exchange in flight is finished, nothing more is sent,\n"
        "and the summary says how far a write got (exit status 1).\n");
}

// An option that was not given counts as success and leaves value alone, so the caller puts the
// default there beforehand. A given one must be a whole number from minimum to maximum, both
// included; on failure value is unchanged too and error, which must not be null, holds the reason.
bool readNumber(const QCommandLineParser &parser, const QString &name, int minimum, int maximum,
                int &value, QString *error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int number = parser.value(name).toInt(&ok);
    // toInt clears ok for an empty text, for trailing letters as in 80x and for a number too large
    // for int. The user's text goes into the message last, so a %1 inside it is not taken for a
    // place marker.
    if (!ok || number < minimum || number > maximum) {
        *error = CommandLine::tr("--%1 needs a whole number from %2 to %3, not \"%4\"")
                     .arg(name)
                     .arg(minimum)
                     .arg(maximum)
                     .arg(parser.value(name));
        return false;
    }
    value = number;
    return true;
}

bool isIpv4(const QString &text)
{
    // setAddress parses a literal address and looks up no name, so a host name is refused. An IPv6
    // literal does parse, which is why the protocol is tested too.
    QHostAddress address;
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol;
}

// The --type values are the measuring ranges in metres.
int deviceTypeOfRange(int metres)
{
    // The loop steps through the integers from LASER_05 to LASER_50, so the device types have to
    // stay consecutive with these two as the ends.
    for (int type = LASER_05; type <= LASER_50; ++type) {
        if (deviceTypeInfo(type).rangeMetres == metres)
            return type;
    }
    return -1;
}

// The device type whose project extension the file name ends in, in any case, or -1.
int deviceTypeOfExtension(const QString &fileName)
{
    for (int type = LASER_05; type <= LASER_50; ++type) {
        if (fileName.endsWith(QLatin1String(deviceTypeInfo(type).fileExtension),
                              Qt::CaseInsensitive))
            return type;
    }
    return -1;
}

// Each value is a bit of its own, so needs combine with | and are tested with &: write has
// NeedsTarget | NeedsFile, which is 1 + 2 = 3.
enum Need : unsigned {
    NeedsTarget = 1,
    NeedsFile = 2,
    NeedsOutput = 4,
};

struct CommandShape
{
    const char *name;
    unsigned needs;
    // The options the command takes besides -h/--help, and besides the target's options and
    // --reply-timeout for a command that needs a target; separated by spaces.
    const char *options;
};

// commandNames returns the commands in this order. Option names have to be spelt as in
// parseCommandLine's addOptions; one that is listed only there is parsed but then refused as not
// applying to the command.
constexpr CommandShape Commands[] = {
    {"discover", 0, "timeout json"},
    {"info", NeedsTarget, "json"},
    {"read", NeedsTarget | NeedsOutput, "type o json"},
    {"write", NeedsTarget | NeedsFile,
     "dry-run confirm no-verify with-address allow-unshown backup-dir json"},
    {"verify", NeedsTarget | NeedsFile, "with-address json"},
    {"reboot", NeedsTarget, "json"},
    {"report", NeedsFile | NeedsOutput, "o json"},
    {"record", NeedsTarget | NeedsOutput, "seconds type o json"},
    {"replay-info", NeedsFile, "json"},
};

constexpr char TargetOptions[] = "host hosts udp port serial baud reply-timeout";

// The match is case-sensitive, and an unknown command gives nullptr. The pointer leads into the
// constant table, so it stays valid and is not to be freed.
const CommandShape *shapeOf(const QString &command)
{
    for (const CommandShape &candidate : Commands) {
        if (command == QLatin1String(candidate.name))
            return &candidate;
    }
    return nullptr;
}

QStringList optionNamesOf(const CommandShape &shape)
{
    QString names = QLatin1String(shape.options);
    // The space keeps the two lists apart: info gives json, then host, hosts, udp, port, serial,
    // baud and reply-timeout, eight names in all. discover needs no target and keeps just timeout
    // and json.
    if (shape.needs & NeedsTarget)
        names += QLatin1Char(' ') + QLatin1String(TargetOptions);
    return names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// How an option is written on the command line.
QString spelt(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Only outcome and text are filled; options keeps its defaults, even when part of the command line
// had already been read.
ParsedCommandLine usageError(const QString &reason)
{
    ParsedCommandLine parsed;
    parsed.outcome = ParsedCommandLine::Outcome::UsageError;
    parsed.text = reason;
    return parsed;
}

// Appends one SensorTarget per address, or a single one for a serial device. It also runs for
// commands that take no target: parseCommandLine has by then refused their link options, so it
// adds nothing and succeeds. Whether a target is required is left to the caller.
bool readTargets(const QCommandLineParser &parser, CliOptions &options, QString *error)
{
    QStringList hosts = parser.values(QStringLiteral("host"));
    if (parser.isSet(QStringLiteral("hosts"))) {
        const QString name = parser.value(QStringLiteral("hosts"));
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            *error = CommandLine::tr("cannot read the hosts file \"%1\": %2")
                         .arg(name, file.errorString());
            return false;
        }
        QString reason;
        // Addresses from the file are added behind those given with --host, so the two options can
        // be combined.
        if (!readHostsList(QString::fromUtf8(file.readAll()), hosts, &reason)) {
            *error = QStringLiteral("%1: %2").arg(name, reason);
            return false;
        }
    }
    const bool serial = parser.isSet(QStringLiteral("serial"));
    if (serial && !hosts.isEmpty()) {
        *error = CommandLine::tr("give either --serial or --host/--hosts, not both");
        return false;
    }
    // An option of the other kind of link would be ignored without a word.
    for (const QString &name : {QStringLiteral("udp"), QStringLiteral("port")}) {
        if (serial && parser.isSet(name)) {
            *error = CommandLine::tr("%1 applies to --host and --hosts, not to --serial")
                         .arg(spelt(name));
            return false;
        }
    }
    if (!serial && parser.isSet(QStringLiteral("baud"))) {
        *error = CommandLine::tr("--baud applies to --serial only");
        return false;
    }
    // Both numbers are checked before any target is built, and the upper limit of 65535 makes the
    // cast to quint16 below lossless.
    int port = 8080;
    if (!readNumber(parser, QStringLiteral("port"), 1, 65535, port, error))
        return false;
    int baud = SensorTarget().baud;
    if (!readNumber(parser, QStringLiteral("baud"), 1, 4000000, baud, error))
        return false;
    if (serial) {
        SensorTarget target;
        target.serialDevice = parser.value(QStringLiteral("serial"));
        target.baud = baud;
        options.targets.append(target);
        return true;
    }
    // Two links to one sensor would write it twice at once: every address is given once, in
    // whatever spelling the socket would resolve to the same address.
    QHash<QString, QString> spellingOfAddress;
    for (const QString &host : qAsConst(hosts)) {
        if (!isIpv4(host)) {
            *error = CommandLine::tr("\"%1\" is not an IPv4 address").arg(host);
            return false;
        }
        // Parsing the text and writing it back gives one standard form, which serves as the key;
        // the spelling given first is kept as the value for the message. An address given with
        // --host and again in the hosts file is therefore refused here.
        const QString address = QHostAddress(host).toString();
        if (spellingOfAddress.contains(address)) {
            *error = CommandLine::tr("the sensor %1 is given twice (\"%2\" and \"%3\"); name "
                                     "each sensor once")
                         .arg(address, spellingOfAddress.value(address), host);
            return false;
        }
        spellingOfAddress.insert(address, host);
        SensorTarget target;
        // The target keeps the user's spelling, which name() returns. --udp and --port apply to
        // every address of the run.
        target.host = host;
        target.udp = parser.isSet(QStringLiteral("udp"));
        target.port = static_cast<quint16>(port);
        options.targets.append(target);
    }
    return true;
}

} // namespace

QStringList commandNames()
{
    QStringList names;
    for (const CommandShape &shape : Commands)
        names.append(QLatin1String(shape.name));
    return names;
}

// An unknown command gives an empty list, not an error. The names come from the same optionNamesOf
// that parseCommandLine checks against, so both agree on what a command takes.
QStringList commandOptions(const QString &command)
{
    QStringList options;
    if (const CommandShape *shape = shapeOf(command)) {
        for (const QString &name : optionNamesOf(*shape))
            options.append(spelt(name));
    }
    return options;
}

// Addresses are appended to what hosts already holds. On a bad line the ones before it have been
// added already, so the list is incomplete after false. Duplicates are left for readTargets to
// find.
bool readHostsList(const QString &text, QStringList &hosts, QString *error)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        const QString line = lines[index].section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        if (!isIpv4(line)) {
            *error = CommandLine::tr("line %1: \"%2\" is not an IPv4 address")
                         .arg(index + 1)
                         .arg(line);
            return false;
        }
        hosts.append(line);
    }
    return true;
}

bool isStandardInput(const QString &fileName)
{
    return fileName == QLatin1String("-");
}

// The label is for display only: a dash becomes words and separators may change, so a file has to
// be opened under its original name.
QString projectFileLabel(const QString &fileName)
{
    return isStandardInput(fileName) ? CommandLine::tr("standard input")
                                     : QDir::toNativeSeparators(fileName);
}

// The order of the steps matters: help and version need no command, options are checked against
// the command before their values are interpreted, and the targets must be known before the file
// name rule that depends on their number. arguments has to start with the program name, which Qt's
// parser skips.
ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // In this mode -json is read as --json, not as the short options j, s, o and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // A value name as the third element makes an option take a value; without it the option is a
    // plain switch, and the word after it would count as a positional argument.
    parser.addOptions({
        {{QStringLiteral("h"), QStringLiteral("help")}, QString()},
        {QStringLiteral("version"), QString()},
        {QStringLiteral("host"), QString(), QStringLiteral("addr")},
        {QStringLiteral("hosts"), QString(), QStringLiteral("file")},
        {QStringLiteral("udp"), QString()},
        {QStringLiteral("port"), QString(), QStringLiteral("n")},
        {QStringLiteral("serial"), QString(), QStringLiteral("device")},
        {QStringLiteral("baud"), QString(), QStringLiteral("n")},
        {QStringLiteral("reply-timeout"), QString(), QStringLiteral("ms")},
        {QStringLiteral("timeout"), QString(), QStringLiteral("ms")},
        {QStringLiteral("type"), QString(), QStringLiteral("t")},
        {QStringLiteral("o"), QString(), QStringLiteral("path")},
        {QStringLiteral("seconds"), QString(), QStringLiteral("n")},
        {QStringLiteral("json"), QString()},
        {QStringLiteral("dry-run"), QString()},
        {QStringLiteral("confirm"), QString()},
        {QStringLiteral("no-verify"), QString()},
        {QStringLiteral("with-address"), QString()},
        {QStringLiteral("allow-unshown"), QString()},
        {QStringLiteral("backup-dir"), QString(), QStringLiteral("dir")},
    });
    // parse just reports a fault, whereas process would print it and end the program. An unknown
    // option or a missing value fails here, so it wins over --help on the same line.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());

    if (parser.isSet(QStringLiteral("help"))) {
        ParsedCommandLine parsed;
        parsed.outcome = ParsedCommandLine::Outcome::Help;
        parsed.text = helpText();
        return parsed;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        ParsedCommandLine parsed;
        parsed.outcome = ParsedCommandLine::Outcome::Help;
        parsed.text = QStringLiteral("fieldmark-cli " FIELDMARK_VERSION "\n");
        return parsed;
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(CommandLine::tr("no command given (see --help)"));
    CliOptions options;
    options.command = positional.takeFirst();
    const CommandShape *shape = shapeOf(options.command);
    if (!shape)
        return usageError(
            CommandLine::tr("unknown command \"%1\" (see --help)").arg(options.command));
    const QStringList taken = optionNamesOf(*shape);
    // The parser knows one set of options for all commands, so info --seconds 5 gets past it and
    // is refused here. The code below relies on this and reads switches such as --dry-run without
    // asking which command was given.
    for (const QString &name : parser.optionNames()) {
        if (!taken.contains(name))
            return usageError(CommandLine::tr("%1 does not apply to %2 (see --help)")
                                  .arg(spelt(name), options.command));
    }

    // The file is taken off before the test for leftovers, so whatever then remains is one
    // argument too many. Qt treats a lone - as a positional argument, which lets it stand for
    // standard input.
    if (shape->needs & NeedsFile) {
        if (positional.isEmpty())
            return usageError(CommandLine::tr("%1 needs a file").arg(options.command));
        options.file = positional.takeFirst();
    }
    if (!positional.isEmpty())
        return usageError(CommandLine::tr("unexpected argument \"%1\"").arg(positional.first()));

    QString error;
    if (!readTargets(parser, options, &error))
        return usageError(error);
    if ((shape->needs & NeedsTarget) && options.targets.isEmpty())
        return usageError(
            CommandLine::tr("%1 needs --host, --hosts or --serial").arg(options.command));

    options.output = parser.value(QStringLiteral("o"));
    if ((shape->needs & NeedsOutput) && options.output.isEmpty())
        return usageError(CommandLine::tr("%1 needs -o").arg(options.command));

    // The fields hold their defaults from CliOptions and keep them when the option is absent; ||
    // stops at the first bad number, so error describes that one.
    if (!readNumber(parser, QStringLiteral("reply-timeout"), 1, 600000, options.replyTimeoutMs,
                    &error)
        || !readNumber(parser, QStringLiteral("timeout"), 1, 600000, options.discoverTimeoutMs,
                       &error)
        || !readNumber(parser, QStringLiteral("seconds"), 1, 86400, options.seconds, &error))
        return usageError(error);
    // A given --seconds is at least 1, so 0 can only mean that it was left out.
    if (options.command == QLatin1String("record") && options.seconds == 0)
        return usageError(CommandLine::tr("record needs --seconds"));

    const bool reads = options.command == QLatin1String("read");
    const bool records = options.command == QLatin1String("record");
    if (reads && !parser.isSet(QStringLiteral("type")))
        return usageError(CommandLine::tr("read needs --type 5, 10, 20, 30 or 50"));
    // The default for record is set first so that --type can replace it below. For commands other
    // than read and record, deviceType stays -1.
    if (records)
        options.deviceType = LASER_50;
    if ((reads || records) && parser.isSet(QStringLiteral("type"))) {
        int metres = 0;
        if (!readNumber(parser, QStringLiteral("type"), 5, 50, metres, &error))
            return usageError(error);
        // The range test alone is not enough: 4 fails it, but 15 passes and is refused only
        // because deviceTypeOfRange finds no such type and returns -1.
        options.deviceType = deviceTypeOfRange(metres);
        if (options.deviceType < 0)
            return usageError(CommandLine::tr("--type must be 5, 10, 20, 30 or 50"));
    }
    // A project's extension names its type; one sensor's file is saved under the name given.
    const int typeOfName = deviceTypeOfExtension(options.output);
    // With --type 10, a name ending in the 20 m type's extension is refused, while one without a
    // known extension passes. With several targets the output is a folder, so its name is not
    // tested.
    if (reads && options.targets.size() == 1 && typeOfName >= 0 && typeOfName != options.deviceType)
        return usageError(CommandLine::tr("-o %1 names a project of %2 m, but --type is %3")
                              .arg(options.output)
                              .arg(deviceTypeInfo(typeOfName).rangeMetres)
                              .arg(deviceTypeInfo(options.deviceType).rangeMetres));

    options.json = parser.isSet(QStringLiteral("json"));
    options.dryRun = parser.isSet(QStringLiteral("dry-run"));
    options.confirm = parser.isSet(QStringLiteral("confirm"));
    if (options.dryRun && options.confirm)
        return usageError(CommandLine::tr("--dry-run writes nothing, so there is nothing to "
                                          "--confirm; give one of them"));
    options.withAddress = parser.isSet(QStringLiteral("with-address"));
    options.verifyAfterWriting = !parser.isSet(QStringLiteral("no-verify"));
    options.allowUnshown = parser.isSet(QStringLiteral("allow-unshown"));
    // Assigned only when given, since value would otherwise return an empty string and replace the
    // default folder name.
    if (parser.isSet(QStringLiteral("backup-dir")))
        options.backupDir = parser.value(QStringLiteral("backup-dir"));

    ParsedCommandLine parsed;
    parsed.outcome = ParsedCommandLine::Outcome::Run;
    parsed.options = options;
    return parsed;
}
