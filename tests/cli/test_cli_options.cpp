// The command line read into options: which sensors a command reaches, and which command lines
// are refused before anything is sent; the shell's completion of them and the manual page
// that describes them.

#include "cli_options.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Command lines from the data tables go through parse() into parseCommandLine(), and the tests
// check the outcome first, then the options for a line that is accepted or the text for one that
// is refused. The last two tests look outside the parser: one runs the completion script in bash,
// the other searches the source of the manual page. Both take what they expect largely from
// commandNames() and commandOptions(), so a new command or option fails here until the script and
// the page know it too. The tests share only a temporary directory and can run in any order.
class TestCliOptions : public QObject
{
    Q_OBJECT

private slots:
    void eachSensorIsNamedOnce_data();
    void eachSensorIsNamedOnce();
    void writeReadsBackUnlessTold_data();
    void writeReadsBackUnlessTold();
    void optionsACommandDoesNotTakeAreRefused_data();
    void optionsACommandDoesNotTakeAreRefused();
    void readKeepsAFullNameOfItsTypeAndRefusesAnother_data();
    void readKeepsAFullNameOfItsTypeAndRefusesAnother();
    void aSerialLineRunsAtTheSerialDialogsDefaultSpeed_data();
    void aSerialLineRunsAtTheSerialDialogsDefaultSpeed();
    void aDashIsTheProjectOnStandardInput_data();
    void aDashIsTheProjectOnStandardInput();
    void theHelpGivesReadNoDefaultType();
    void completionOffersWhatTheCommandLineTakes_data();
    void completionOffersWhatTheCommandLineTakes();
    void manualPageNamesEveryOptionAndTheVersion();

private:
    ParsedCommandLine parse(const QStringList &arguments, const QString &hostsFile = QString());

    // Holds the hosts file that parse() writes; the directory is removed together with the test
    // object.
    QTemporaryDir m_dir;
};

// Builds the full command line, program name first, as parseCommandLine() expects it. A hosts file
// is given as its text, which is written to disk and passed by its path.
ParsedCommandLine TestCliOptions::parse(const QStringList &arguments, const QString &hostsFile)
{
    QStringList line {QStringLiteral("fieldmark-cli")};
    line += arguments;
    // Tests for null, not for empty, so that a hosts file with nothing in it can still be passed.
    if (!hostsFile.isNull()) {
        const QString path = m_dir.filePath(QStringLiteral("hosts.txt"));
        // The file object ends with this block, which flushes and closes the file before
        // parseCommandLine() is called below.
        QFile file(path);
        // The same path serves each row, so the file is truncated; otherwise the end of a longer
        // earlier text would remain in it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(hostsFile.toUtf8()) != hostsFile.toUtf8().size())
            qFatal("cannot write %s", qPrintable(path));
        // Added last, so the sensors of the file are expected after those given with --host.
        line << QStringLiteral("--hosts") << path;
    }
    return parseCommandLine(line);
}

void TestCliOptions::eachSensorIsNamedOnce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("hostsFile"); // null: no --hosts
    QTest::addColumn<QStringList>("targets"); // empty: refused
    QTest::addColumn<QString>("reason");

    const QString none;
    // The order counts too: the two --host addresses first, then the one from the file.
    QTest::newRow("three distinct") << QStringList({"--host", "127.0.0.2", "--host", "127.0.0.3"})
                                    << QStringLiteral("127.0.0.4\n")
                                    << QStringList({"127.0.0.2", "127.0.0.3", "127.0.0.4"}) << none;
    QTest::newRow("--host twice")
        << QStringList({"--host", "127.0.0.2", "--host", "127.0.0.2"}) << none << QStringList()
        << QStringLiteral("the sensor 127.0.0.2 is given twice (\"127.0.0.2\" and \"127.0.0.2\")");
    QTest::newRow("--host twice, spelt with leading zeros")
        << QStringList({"--host", "127.0.0.2", "--host", "127.000.000.002"}) << none
        << QStringList()
        << QStringLiteral(
               "the sensor 127.0.0.2 is given twice (\"127.0.0.2\" and \"127.000.000.002\")");
    // In the short form the last number fills the remaining bytes, so 127.2 is 127.0.0.2.
    QTest::newRow("--host twice, spelt short")
        << QStringList({"--host", "127.2", "--host", "127.0.0.2"}) << none << QStringList()
        << QStringLiteral("the sensor 127.0.0.2 is given twice (\"127.2\" and \"127.0.0.2\")");
    // The blanks and the "# again" are dropped before the comparison, so the message quotes the
    // bare address for both lines.
    QTest::newRow("a hosts file line repeated")
        << QStringList() << QStringLiteral("127.0.0.2\n127.0.0.3\n  127.0.0.2   # again\n")
        << QStringList()
        << QStringLiteral("the sensor 127.0.0.2 is given twice (\"127.0.0.2\" and \"127.0.0.2\")");
    QTest::newRow("--host and the hosts file")
        << QStringList({"--host", "127.0.0.5"}) << QStringLiteral("# fleet\n127.0.0.05\n")
        << QStringList()
        << QStringLiteral("the sensor 127.0.0.5 is given twice (\"127.0.0.5\" and \"127.0.0.05\")");
}

void TestCliOptions::eachSensorIsNamedOnce()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, hostsFile);
    QFETCH(QStringList, targets);
    QFETCH(QString, reason);
    // The info command needs nothing besides its sensors, so a refusal can only come from the
    // addresses.
    const ParsedCommandLine parsed = parse(QStringList({"info"}) + arguments, hostsFile);
    if (targets.isEmpty()) {
        QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::UsageError);
        // Only the beginning is compared, which leaves the message free to go on after the reason.
        QVERIFY2(parsed.text.startsWith(reason), qPrintable(parsed.text));
        return;
    }
    QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::Run);
    QStringList hosts;
    for (const SensorTarget &target : parsed.options.targets)
        hosts.append(target.host);
    QCOMPARE(hosts, targets);
}

void TestCliOptions::writeReadsBackUnlessTold_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("verifyAfterWriting");
    QTest::newRow("write") << QStringList({"write", "--host", "127.0.0.2", "a.QZ20"}) << true;
    // The option comes after the file name here, so options are also read behind a positional
    // argument.
    QTest::newRow("write --no-verify")
        << QStringList({"write", "--host", "127.0.0.2", "a.QZ20", "--no-verify"}) << false;
}

void TestCliOptions::writeReadsBackUnlessTold()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, verifyAfterWriting);
    const ParsedCommandLine parsed = parse(arguments);
    QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::Run);
    QCOMPARE(parsed.options.verifyAfterWriting, verifyAfterWriting);
}

// The rows give their commands the other arguments they need, so that the misplaced option is what
// gets refused. The record row, for example, has a sensor, --seconds and -o, and only --backup-dir
// does not belong.
void TestCliOptions::optionsACommandDoesNotTakeAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    const QString host = QStringLiteral("127.0.0.2");
    QTest::newRow("read --dry-run")
        << QStringList({"read", "--host", host, "--type", "20", "-o", "a", "--dry-run"})
        << QStringLiteral("--dry-run does not apply to read");
    QTest::newRow("info -o") << QStringList({"info", "--host", host, "-o", "a"})
                             << QStringLiteral("-o does not apply to info");
    QTest::newRow("verify --no-verify")
        << QStringList({"verify", "--host", host, "a.QZ20", "--no-verify"})
        << QStringLiteral("--no-verify does not apply to verify");
    QTest::newRow("write --type") << QStringList(
        {"write", "--host", host, "a.QZ20", "--type", "20"})
                                  << QStringLiteral("--type does not apply to write");
    QTest::newRow("discover --host") << QStringList({"discover", "--host", host})
                                     << QStringLiteral("--host does not apply to discover");
    QTest::newRow("discover --reply-timeout")
        << QStringList({"discover", "--reply-timeout", "100"})
        << QStringLiteral("--reply-timeout does not apply to discover");
    QTest::newRow("info --timeout") << QStringList({"info", "--host", host, "--timeout", "100"})
                                    << QStringLiteral("--timeout does not apply to info");
    QTest::newRow("report --with-address")
        << QStringList({"report", "a.QZ20", "-o", "a.pdf", "--with-address"})
        << QStringLiteral("--with-address does not apply to report");
    QTest::newRow("record --backup-dir")
        << QStringList({"record", "--host", host, "--seconds", "1", "-o", "a", "--backup-dir", "b"})
        << QStringLiteral("--backup-dir does not apply to record");
    QTest::newRow("replay-info --type") << QStringList({"replay-info", "a.fmrec", "--type", "20"})
                                        << QStringLiteral("--type does not apply to replay-info");
    QTest::newRow("reboot --seconds") << QStringList({"reboot", "--host", host, "--seconds", "3"})
                                      << QStringLiteral("--seconds does not apply to reboot");
    // From here on the option does suit the command, but not the kind of connection: info takes
    // --udp and --port with a network address and --baud with a serial line.
    QTest::newRow("--udp on a serial line")
        << QStringList({"info", "--serial", "/dev/ttyUSB0", "--udp"})
        << QStringLiteral("--udp applies to --host and --hosts, not to --serial");
    QTest::newRow("--port on a serial line")
        << QStringList({"info", "--serial", "/dev/ttyUSB0", "--port", "8081"})
        << QStringLiteral("--port applies to --host and --hosts, not to --serial");
    QTest::newRow("--baud over Ethernet") << QStringList({"info", "--host", host, "--baud", "9600"})
                                          << QStringLiteral("--baud applies to --serial only");
}

void TestCliOptions::optionsACommandDoesNotTakeAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const ParsedCommandLine parsed = parse(arguments);
    QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::UsageError);
    QVERIFY2(parsed.text.startsWith(reason), qPrintable(parsed.text));
}

// A project file's extension carries its range, so .QZ20 stands for 20 m. The rows set that range
// against --type.
void TestCliOptions::readKeepsAFullNameOfItsTypeAndRefusesAnother_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason"); // empty: taken
    const QStringList one {"read", "--host", "127.0.0.2"};
    const QStringList two {"read", "--host", "127.0.0.2", "--host", "127.0.0.3"};
    QTest::newRow("the extension of the type")
        << one + QStringList({"--type", "20", "-o", "hall.QZ20"}) << QString();
    // Case makes no difference to the extension.
    QTest::newRow("the extension of the type in small letters")
        << one + QStringList({"--type", "50", "-o", "hall.qz50"}) << QString();
    QTest::newRow("no extension") << one + QStringList({"--type", "50", "-o", "hall"}) << QString();
    // An extension that names no range cannot contradict --type, so the name is taken as it is.
    QTest::newRow("another extension")
        << one + QStringList({"--type", "50", "-o", "hall.txt"}) << QString();
    QTest::newRow("the extension of another type")
        << one + QStringList({"--type", "50", "-o", "x.QZ20"})
        << QStringLiteral("-o x.QZ20 names a project of 20 m, but --type is 50");
    // The message repeats the name as it was typed, in small letters, and gives the range read
    // from it: 10 from qz10, against a --type of 5.
    QTest::newRow("the extension of another type in small letters")
        << one + QStringList({"--type", "5", "-o", "x.qz10"})
        << QStringLiteral("-o x.qz10 names a project of 10 m, but --type is 5");
    // With two sensors -o names a folder, so its ending says nothing about a type, and fleet.QZ20
    // is accepted with --type 50.
    QTest::newRow("a folder for several sensors")
        << two + QStringList({"--type", "50", "-o", "fleet.QZ20"}) << QString();
}

void TestCliOptions::readKeepsAFullNameOfItsTypeAndRefusesAnother()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const ParsedCommandLine parsed = parse(arguments);
    if (reason.isEmpty()) {
        QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::Run);
        // Relies on each accepted row ending with the value of -o. The name has to come through
        // unchanged: "hall" is not given an extension at this stage.
        QCOMPARE(parsed.options.output, arguments.last());
        return;
    }
    QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::UsageError);
    // The whole text is compared here, not just its beginning.
    QCOMPARE(parsed.text, reason);
}

void TestCliOptions::aSerialLineRunsAtTheSerialDialogsDefaultSpeed_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("baud");
    // This number has to change together with the default speed of a serial target.
    QTest::newRow("default") << QStringList({"info", "--serial", "/dev/ttyUSB0"}) << 576000;
    QTest::newRow("--baud") << QStringList({"info", "--serial", "/dev/ttyUSB0", "--baud", "115200"})
                            << 115200;
}

void TestCliOptions::aSerialLineRunsAtTheSerialDialogsDefaultSpeed()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, baud);
    const ParsedCommandLine parsed = parse(arguments);
    QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::Run);
    // Checked before first() is called, which must not be used on an empty list.
    QCOMPARE(parsed.options.targets.size(), 1);
    QCOMPARE(parsed.options.targets.first().baud, baud);
}

void TestCliOptions::aDashIsTheProjectOnStandardInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("write") << QStringList({"write", "--host", "127.0.0.2", "-"});
    // The dash stands before the options here and after them in the write row; in both places it
    // has to be read as the file, not as an option.
    QTest::newRow("verify") << QStringList({"verify", "-", "--host", "127.0.0.2"});
    QTest::newRow("report") << QStringList({"report", "-", "-o", "a.pdf"});
}

void TestCliOptions::aDashIsTheProjectOnStandardInput()
{
    QFETCH(QStringList, arguments);
    const ParsedCommandLine parsed = parse(arguments);
    QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::Run);
    // The parser only passes the dash on; nothing is read from standard input here.
    QCOMPARE(parsed.options.file, QStringLiteral("-"));
}

void TestCliOptions::theHelpGivesReadNoDefaultType()
{
    const ParsedCommandLine parsed = parse({"--help"});
    QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::Help);
    const QStringList lines = parsed.text.split(QLatin1Char('\n'));
    // indexOf() with a regular expression wants the whole line to match, hence the ".*" at the
    // end.
    int line = lines.indexOf(QRegularExpression("^  --type T .*"));
    QVERIFY(line >= 0);
    // The empty body is intended: the condition does the work. It steps past the heading of the
    // option, then on to the first line that starts with "read:", or to the end of the help.
    while (++line < lines.size() && !lines[line].trimmed().startsWith(QLatin1String("read:"))) { }
    // Guards the indexing below in case no such line was found.
    QVERIFY(line < lines.size());
    QVERIFY2(lines[line].contains(QLatin1String("required")), qPrintable(lines[line]));
    QVERIFY2(!lines[line].contains(QLatin1String("default")), qPrintable(lines[line]));
}

void TestCliOptions::completionOffersWhatTheCommandLineTakes_data()
{
    QTest::addColumn<QStringList>("words"); // the last one is completed
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("a command") << QStringList({""}) << commandNames();
    // Completion works by prefix: five commands start with "re", and discover, info, verify and
    // write must not be offered.
    QTest::newRow("a command starting re")
        << QStringList({"re"})
        << QStringList({"read", "reboot", "report", "record", "replay-info"});
    // One row for each command, with the expected options taken from the parser's own lists. The
    // two help options are added by hand because commandOptions() is not expected to list them.
    for (const QString &command : commandNames()) {
        QTest::addRow("the options of %s", qPrintable(command))
            << QStringList({command, "-"})
            << commandOptions(command) + QStringList({"-h", "--help"});
    }
    // The address is the value of --host and must not be mistaken for the command. The script has
    // to find reboot behind it to know which options to offer.
    QTest::newRow("the options after a target's address")
        << QStringList({"--host", "127.0.0.2", "reboot", "--j"}) << QStringList({"--json"});
    QTest::newRow("the ranges") << QStringList({"read", "--type", ""})
                                << QStringList({"5", "10", "20", "30", "50"});
    // Of the speeds offered, only 576000 starts with a 5.
    QTest::newRow("the serial dialog's speeds")
        << QStringList({"info", "--serial", "/dev/ttyUSB0", "--baud", "5"})
        << QStringList({"576000"});
}

// Does what bash does when the user presses Tab: sets the words and the index of the current one,
// calls the completion function and reads its COMPREPLY array, printed one entry to a line.
void TestCliOptions::completionOffersWhatTheCommandLineTakes()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    QStringList quoted;
    // The quotes keep each word a single array element, even an empty one. A word in the table
    // must therefore contain no quote, dollar sign, backquote or backslash.
    for (const QString &word : QStringList(QStringLiteral("fieldmark-cli")) + words)
        quoted.append(QLatin1Char('"') + word + QLatin1Char('"'));
    // COMP_CWORD counts from 0 with the program name at 0, so the last word has the index
    // words.size(). For read, --type and a third word the array has four elements and the index is
    // 3.
    const QString script = QStringLiteral("source \"%1\"; COMP_WORDS=(%2); COMP_CWORD=%3; "
                                          "_fieldmark_cli; printf '%s\\n' \"${COMPREPLY[@]}\"")
                               .arg(QStringLiteral(FIELDMARK_COMPLETION_FILE), quoted.join(' '))
                               .arg(words.size());
    QProcess bash;
    bash.start(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), script});
    // Also fails if bash could not be started.
    QVERIFY(bash.waitForFinished());
    QCOMPARE(bash.exitCode(), 0);
    // The exit code is that of the final printf, so an error while the script is loaded or the
    // function runs may show only here.
    QCOMPARE(QString::fromUtf8(bash.readAllStandardError()), QString());
    // With no completions printf still prints one blank line, which is skipped here so that the
    // list is empty.
    QStringList completions
        = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The order of the offers does not matter, but a duplicate would still fail. Sorting changes
    // only this row's own copy of the expected list.
    completions.sort();
    offered.sort();
    QCOMPARE(completions, offered);
}

// Searches the roff source itself, so no man program is needed to run the test.
void TestCliOptions::manualPageNamesEveryOptionAndTheVersion()
{
    QFile page(QStringLiteral(FIELDMARK_MANUAL_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList source = QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'));
    // The closing quote belongs to the pattern, so a page for version 1.20 would not pass for 1.2.
    QVERIFY2(source.first().contains(QStringLiteral(" \"Fieldmark " FIELDMARK_VERSION "\" ")),
             qPrintable(source.first()));
    // The words as they are set: no font changes, macros or quotes; roff's escaped hyphens are
    // hyphens.
    static const QRegularExpression markup(QStringLiteral("\\\\f[BIRP]|^\\.[A-Z]+ ?|\""));
    // One entry for each line of source, cleaned line by line so that "^" finds a macro at its
    // start. "\fB\-\-json\fR" becomes "--json", and a line holding only ".TP" becomes empty.
    QStringList lines;
    for (const QString &line : source)
        lines.append(
            QString(line).replace(QStringLiteral("\\-"), QStringLiteral("-")).remove(markup));
    const QString text = lines.join(QLatin1Char('\n'));
    QStringList missing;
    for (const QString &command : commandNames()) {
        // Each command has an entry of its own, headed by its name.
        bool entry = false;
        // The tag of a .TP entry is on the line after the macro, so the search starts at 1 and
        // looks back. The macro is looked up in source, as it is gone from lines; both lists share
        // their indexes.
        for (int line = 1; line < lines.size() && !entry; ++line)
            entry = source[line - 1] == QLatin1String(".TP")
                && (lines[line] == command || lines[line].startsWith(command + QLatin1Char(' ')));
        if (!entry)
            missing.append(command);
        for (const QString &option : commandOptions(command)) {
            // The option must stand alone: --host is not found inside --hosts, nor -h inside
            // --host. A line break counts as a boundary as well.
            const QRegularExpression named(
                QStringLiteral("(^|[^-\\w])%1($|[^-\\w])").arg(QRegularExpression::escape(option)));
            // Several commands can share an option, so a missing one is listed only once.
            if (!text.contains(named) && !missing.contains(option))
                missing.append(option);
        }
    }
    // Checked after the loops, so that one run reports everything that is missing.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(TestCliOptions)
#include "test_cli_options.moc"
