// fieldmark-sensor-sim: the simulated scanner on loopback, for tests, the demo and newcomers.

#include "quit_on_signal.h"
#include "sensor_simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

using namespace fmsim;

namespace {

// Reports to stderr, so stdout carries only the served lines and the closing count. The status
// comes back as a value so that main can write "return fail(...)" and stop in one statement, with
// its local objects still destroyed in the normal way.
int fail(const QString &message)
{
    std::fprintf(stderr, "fieldmark-sensor-sim: %s\n", qPrintable(message));
    return 2;
}

// Both bounds are inclusive. The variable passed as out is written only on success, so whatever
// the caller left in it serves as the default. With "--reject-writes 3" and bounds 0 to 2, out
// stays as it was and error names the option, the range and the text given.
bool readNumber(const QCommandLineParser &parser, const QString &name, int lo, int hi, int &out,
                QString *error)
{
    // An absent option keeps the caller's value and never reaches the parser's own default. The
    // "8080" in the option table is therefore not what takes effect without --port: the initial
    // value of config.port is, and the two have to agree.
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    // A failed conversion yields 0, which lies inside many of the ranges used below, so ok has to
    // be tested as well as the bounds.
    if (!ok || value < lo || value > hi) {
        *error = QStringLiteral("--%1 needs a whole number from %2 to %3, not \"%4\"")
                     .arg(name)
                     .arg(lo)
                     .arg(hi)
                     .arg(parser.value(name));
        return false;
    }
    out = value;
    return true;
}

// Takes numeric addresses only; a host name such as "localhost" is refused because nothing is
// looked up. On failure out may already have been overwritten, so callers must give up rather than
// go on with it.
bool readAddress(const QString &text, QHostAddress &out, QString *error)
{
    // setAddress also accepts IPv6 text such as "::1", hence the separate protocol test.
    if (!out.setAddress(text) || out.protocol() != QAbstractSocket::IPv4Protocol) {
        *error = QStringLiteral("\"%1\" is not an IPv4 address").arg(text);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fieldmark-sensor-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FIELDMARK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated laser area scanner. Serves the sensor protocol over TCP and UDP (same "
        "address and port), optionally a pseudo-terminal and discovery replies. Prints one "
        "line per served transport, then runs until SIGTERM or SIGINT."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Entries with two strings are plain switches; a third string names a value and makes the
    // option take one. A fourth is the default that value() returns when the option is absent.
    // Without it value() gives an empty string, which the code below treats as "not given".
    const QList<QCommandLineOption> options = {
        {"host", "Address for TCP and UDP (default 127.0.0.1).", "address", "127.0.0.1"},
        {"port", "Port for TCP and UDP; 0 picks a free one (default 8080).", "port", "8080"},
        {"ssdp", "Answer discovery searches arriving at address:port.", "address:port"},
        {"mode", "Ethernet mode the sensor announces: tcp or udp (default tcp).", "mode", "tcp"},
        {"pty", "Also serve a serial line on a pseudo-terminal."},
        {"state", "Keep the sensor's settings in this file across restarts.", "file"},
        {"scene", "What the sensor sees: moving (default) or room-static.", "name", "moving"},
        {"replay", "Serve this Fieldmark recording as the live data, looping.", "file"},
        {"scan-rate", "Revolutions per second of the point-cloud stream (default 25).", "n"},
        {"points-per-degree", "Samples per degree in point-cloud packets (default 4).", "n"},
        {"sectors", "Point-cloud packets per revolution: 4, 8, 12, 20, 24, 36, ... (default 4).",
         "n"},
        {"reboot-ms", "How long the sensor is away after a restart request (default 500).", "ms"},
        {"allow-any-address", "Allow --host and --ssdp addresses outside 127.0.0.0/8."},
        {"drop-every", "Fault: leave out every Nth reply.", "n"},
        {"corrupt-every", "Fault: damage the CRC of every Nth reply.", "n"},
        {"split-bytes", "Fault: send replies in pieces of N bytes.", "n"},
        {"split-pause-ms", "Fault: pause between reply pieces (default 20).", "ms"},
        {"noise-bytes", "Fault: send N garbage bytes before every reply.", "n"},
        {"delay-ms", "Fault: wait before every reply.", "ms"},
        {"reject-writes",
         "Fault: answer every write with result 1 (setting error) or 2 (flash "
         "error) and store nothing.",
         "result"},
        {"disconnect-every", "Fault: send half of every Nth reply, then drop the connection.", "n"},
        {"alter-write",
         "Fault: store the first write of a corner, a channel value or a parameter with that "
         "value changed (the first corner's y + 100 mm, case 0's steering maximum, the scan "
         "frequency) and answer it as accepted.",
         "corner|channel|parameter"},
        {"late",
         "Fault: hold the Nth reply of TAG (for case CASE, if given) back for MS ms while the "
         "replies after it go out; may be given more than once.",
         "TAG[@CASE]:N:MS"},
        {"duplicate",
         "Fault: send the Nth reply of TAG (for case CASE, if given) twice; may be given more "
         "than once.",
         "TAG[@CASE]:N"},
        {"log", "Append one line per request received to this file: time, transport, tag, length.",
         "file"},
        {"pty-link", "With --pty: also make this symbolic link to the pseudo-terminal.", "path"},
    };
    parser.addOptions(options);
    // Ends the program itself for --help, --version and unknown options, so nothing below runs in
    // those cases.
    parser.process(app);
    // Catches a value given to a switch: in "--pty /tmp/line" the path is a stray argument, not
    // part of --pty.
    if (!parser.positionalArguments().isEmpty())
        return fail(
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));

    SimulatorConfig config;
    QString error;
    if (!readAddress(parser.value("host"), config.host, &error))
        return fail(error);
    // readNumber needs an int to write to. Starting from config.port keeps the default, and the
    // limit of 65535 makes the narrowing cast below lossless.
    int port = config.port;
    if (!readNumber(parser, "port", 0, 65535, port, &error))
        return fail(error);
    config.port = static_cast<quint16>(port);
    if (parser.isSet("ssdp")) {
        const QString text = parser.value("ssdp");
        const int colon = text.lastIndexOf(':');
        bool ok = false;
        const uint ssdpPort = text.mid(colon + 1).toUInt(&ok);
        if (colon <= 0 || !ok || ssdpPort > 65535)
            return fail(QStringLiteral("--ssdp needs address:port, not \"%1\"").arg(text));
        if (!readAddress(text.left(colon), config.ssdpHost, &error))
            return fail(error);
        config.ssdp = true;
        config.ssdpPort = static_cast<quint16>(ssdpPort);
    }
    // Runs once both addresses are parsed. ssdpHost is checked even without --ssdp, so its initial
    // value has to pass checkLoopback too, or every start without this switch would fail.
    if (!parser.isSet("allow-any-address")) {
        for (const QHostAddress &address : {config.host, config.ssdpHost}) {
            const QString why = checkLoopback(address);
            if (!why.isEmpty())
                return fail(why + QStringLiteral("; pass --allow-any-address to use it anyway"));
        }
    }
    const QString mode = parser.value("mode").toLower();
    if (mode != "tcp" && mode != "udp")
        return fail(QStringLiteral("--mode must be tcp or udp, not \"%1\"").arg(mode));
    config.device.etherMode = mode == "udp" ? 1 : 0;
    config.pty = parser.isSet("pty");
    config.device.stateFile = parser.value("state");
    config.device.replayFile = parser.value("replay");

    if (!sceneLayoutNamed(parser.value("scene"), config.device.scene))
        return fail(QStringLiteral("--scene must be moving or room-static, not \"%1\"")
                        .arg(parser.value("scene")));
    config.requestLog = parser.value("log");
    config.ptyLink = parser.value("pty-link");
    // Can only be tested once both options have been read. An empty link path counts as none.
    if (!config.ptyLink.isEmpty() && !config.pty)
        return fail(QStringLiteral("--pty-link needs --pty"));

    StreamSettings &stream = config.device.stream;
    FaultSwitches &f = config.faults;
    // The chain stops at the first failure, so error describes the first bad option in this order,
    // not in command-line order. Each value is checked only against its own range here; the stream
    // settings are checked together further down.
    if (!readNumber(parser, "scan-rate", 1, 100, stream.revolutionsPerSecond, &error)
        || !readNumber(parser, "points-per-degree", 1, 80, stream.pointsPerDegree, &error)
        || !readNumber(parser, "sectors", 4, 360, stream.sectors, &error)
        || !readNumber(parser, "reboot-ms", 0, 60000, config.rebootMs, &error)
        || !readNumber(parser, "drop-every", 0, 1000000, f.dropEvery, &error)
        || !readNumber(parser, "corrupt-every", 0, 1000000, f.corruptEvery, &error)
        || !readNumber(parser, "split-bytes", 0, 100000, f.splitBytes, &error)
        || !readNumber(parser, "split-pause-ms", 0, 60000, f.splitPauseMs, &error)
        || !readNumber(parser, "noise-bytes", 0, 100000, f.noiseBytes, &error)
        || !readNumber(parser, "delay-ms", 0, 60000, f.delayMs, &error)
        || !readNumber(parser, "reject-writes", 0, 2, f.rejectWrites, &error)
        || !readNumber(parser, "disconnect-every", 0, 1000000, f.disconnectEvery, &error))
        return fail(error);
    for (const QString &text : parser.values("late")) {
        // A fresh object for each occurrence, so a case or count from one --late cannot carry over
        // into the next.
        PickedReply picked;
        if (!parsePickedReply(text, true, picked, &error))
            return fail(QStringLiteral("--late: ") + error);
        f.late.append(picked);
    }
    for (const QString &text : parser.values("duplicate")) {
        PickedReply picked;
        // False because this form has no MS part, unlike --late.
        if (!parsePickedReply(text, false, picked, &error))
            return fail(QStringLiteral("--duplicate: ") + error);
        f.duplicate.append(picked);
    }
    // Empty when the option is absent; no branch then applies and alterWrite keeps its initial
    // value.
    const QString altered = parser.value("alter-write").toLower();
    if (altered == "corner")
        f.alterWrite = AlteredValue::Corner;
    else if (altered == "channel")
        f.alterWrite = AlteredValue::Channel;
    else if (altered == "parameter")
        f.alterWrite = AlteredValue::Parameter;
    else if (!altered.isEmpty())
        return fail(QStringLiteral("--alter-write must be corner, channel or parameter, not "
                                   "\"%1\"")
                        .arg(altered));
    // Has to follow the readNumber calls, which fill stream through the reference. An empty answer
    // means the settings are accepted.
    const QString streamProblem = checkStreamSettings(stream);
    if (!streamProblem.isEmpty())
        return fail(streamProblem);

    // Installed before the simulator starts, so a signal is already handled by the time a reader
    // of stdout sees the served lines. Declared first, it is also destroyed after the simulator.
    QuitOnSignal quitter;
    if (!quitter.install())
        return fail(QStringLiteral("cannot install the signal handlers"));

    SensorSimulator simulator(config);
    if (!simulator.start(&error))
        return fail(error);
    // Printed only after a successful start, so a program waiting on stdout can take these lines
    // as the sign to connect.
    for (const QString &line : simulator.servedLines())
        std::printf("%s\n", qPrintable(line));
    // Stdout is block-buffered when it is a pipe, and exec() does not return until shutdown.
    // Without the flush a waiting parent process would see nothing.
    std::fflush(stdout);
    const int result = app.exec();
    // Reached only when the event loop ends in an orderly way, so the count is final. The cast
    // makes the argument match %lld whatever integer type the count has.
    std::printf("revolutions-sent %lld\n",
                static_cast<long long>(simulator.device()->revolutionsSent()));
    return result;
}
