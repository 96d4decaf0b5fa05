// fieldmark-cli run as a program against simulated sensors served from this process, each on
// a loopback address of its own; the sensors' request logs show what was sent.

#include "model/project_file.h"
#include "strict_project_file.h"
#include "support/connection_rig.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Read all takes a few seconds even when several run side by side.
constexpr int ProgramTimeoutMs = 30000;

// What one run of the program left behind, already split up for comparison. A default Run stands
// for a program that did not end by itself in time: exit code -1 and no output.
struct Run
{
    // A program that ends normally reports 0 to 255 on Unix, so -1 cannot be mistaken for one of
    // the codes 0, 1 and 2 that the tests expect.
    int exitCode = -1;
    QStringList out;
    QString err;
};

// Runs the program while this process's event loop keeps the simulated sensors answering;
// beforeStart may set up its channels, whileRunning is called once it has started.
Run runCli(const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
           const std::function<void(QProcess &)> &whileRunning = {},
           const std::function<void(QProcess &)> &beforeStart = {})
{
    // The simulated sensors live in this process, so waiting for the program must keep the event
    // loop turning. A blocking waitForFinished in place of the spy would leave the sensors mute
    // and the program waiting for replies.
    QProcess process;
    process.setProgram(QStringLiteral(FIELDMARK_CLI_PROGRAM));
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    // Runs before start, the last moment at which channels, program and arguments can still be
    // changed.
    if (beforeStart)
        beforeStart(process);
    // Connected before start, so that an end that comes while whileRunning is turning the event
    // loop is still counted.
    QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    process.start();
    Run run;
    // whileRunning is skipped when the program cannot be started. The finished signal does not
    // come in that case either, so the wait below runs out and the caller gets exit code -1.
    if (whileRunning && process.waitForStarted())
        whileRunning(process);
    // The count is looked at first because wait looks for a further signal. If the program had
    // already ended during whileRunning, waiting would last the full 30 seconds and then report a
    // time-out.
    if (!finished.count() && !finished.wait(ProgramTimeoutMs)) {
        process.kill();
        // Collects the killed process before the QProcess goes out of scope. What it had printed
        // is dropped, since run still has its default values.
        process.waitForFinished();
        return run;
    }
    // After a crash or a deadly signal the exit code has no meaning of its own, so it becomes -1
    // as with a time-out.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Skipping empty parts drops the piece after the final newline, so out.last() is the last line
    // with text on it. Blank lines inside the output vanish too, and the tests therefore cannot
    // see them.
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput())
                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Kept as one string, unlike the output, because the tests compare prompts and line ends in it
    // exactly.
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// A sensor with the rig's recognisable state that logs every request it receives.
// With ptyLink set, it also serves a serial line on a pseudo-terminal reached by that path.
std::unique_ptr<fmsim::SensorSimulator> startLoggedSensor(const char *host, const QString &log,
                                                          const fmsim::FaultSwitches &faults = {},
                                                          const QString &ptyLink = {})
{
    fmsim::SimulatorConfig config;
    config.host = QHostAddress(QString::fromLatin1(host));
    // The sensors share one port number and are told apart by their loopback address, so two that
    // run at the same time need different hosts.
    config.port = rig::SensorPort;
    config.requestLog = log;
    config.faults = faults;
    // The serial line exists only when a link path was given; with the default empty path the
    // sensor is reached over the network alone.
    config.pty = !ptyLink.isEmpty();
    config.ptyLink = ptyLink;
    auto sim = std::make_unique<fmsim::SensorSimulator>(config);
    QString error;
    // The function returns a pointer, so QVERIFY, which returns nothing, cannot be used here.
    // qFatal ends the whole test program, since no test can go on without its sensor.
    if (!sim->start(&error))
        qFatal("simulated sensor on %s: %s", host, qPrintable(error));
    // state is a copy: the changes below reach the sensor only through setState. The values differ
    // from those of the fleet project, so tests can tell who a value came from: RS485 ID 42 is the
    // sensor's and 17 the project's, and an on delay of 7 in case 63 marks a file read from this
    // sensor.
    fmsim::SensorState state = sim->device()->state();
    state.cases[63].openDelay = 7;
    state.cases[63].steerMin = -33;
    state.params[fmsim::PRS485IDAddress] = 42;
    sim->device()->setState(state);
    return sim;
}

// The tag of each logged request, in the order the sensor received them, repeats included. Tests
// search this list for order, count it for volume and compare it with an empty list. A log that
// cannot be opened gives an empty list too.
QStringList requestTags(const QString &log)
{
    QFile file(log);
    QStringList tags;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return tags;
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The tag is the third field between single spaces, as section counts from 0: a line "a b
        // RArea c" gives "RArea". The empty piece after the last newline is left out, or it would
        // add an empty tag and spoil the counts.
        if (!line.isEmpty())
            tags.append(line.section(QLatin1Char(' '), 2, 2));
    }
    return tags;
}

// Replaces whatever the file held. Latin-1 turns each character into one byte, so the number of
// bytes written can be compared with the length of the text, and a short write returns false. The
// file is opened without text mode, so line ends go out as they are.
bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toLatin1()) == text.size();
}

// Picks the requests whose tag starts with W, such as WArea and WPara, keeping order and repeats.
// RBoot starts with R and so does not count as a write.
QStringList writeTags(const QStringList &tags)
{
    QStringList writes;
    for (const QString &tag : tags) {
        if (tag.startsWith(QLatin1Char('W')))
            writes.append(tag);
    }
    return writes;
}

// A pseudo-terminal for the program's standard error: what the program draws there arrives
// at the master side, which this process reads while its event loop runs.
class Terminal
{
public:
    // Opens both sides before the program exists. The program is later given path() as its
    // standard error, so the object must be made before the run and outlive it.
    Terminal()
    {
        // Without O_NONBLOCK the last read in drain would wait for more bytes instead of
        // returning, and the event loop would stand still. O_NOCTTY keeps the pseudo-terminal from
        // becoming this process's controlling terminal.
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        // The slave side can be opened only after grantpt and unlockpt, so both come before the
        // open below.
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            qFatal("cannot open a pseudo-terminal");
        // ptsname may return a buffer that its next call overwrites, so the path is copied into a
        // string.
        m_path = QString::fromLocal8Bit(ptsname(m_master));
        // Held open, so that the master side stays readable after the program has ended; raw,
        // so that the bytes arrive as written.
        m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
        termios mode {};
        if (m_slave < 0 || tcgetattr(m_slave, &mode) != 0)
            qFatal("cannot open %s", qPrintable(m_path));
        // With output processing left on, a newline would arrive as carriage return and newline,
        // and the drawn bytes would no longer be what the program wrote.
        cfmakeraw(&mode);
        tcsetattr(m_slave, TCSANOW, &mode);
        // Reads while the event loop runs. If nobody read, a program that draws a lot could fill
        // the terminal's buffer and block in its own write.
        m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { drain(); });
    }
    ~Terminal()
    {
        // The notifier watches the master descriptor and calls back into this object, so it has to
        // go before the descriptor is closed.
        m_notifier.reset();
        ::close(m_slave);
        ::close(m_master);
    }
    const QString &path() const { return m_path; }
    // Reads once more before returning, because bytes may have come in after the event loop last
    // ran. The result is everything since construction, not just what is new.
    QByteArray received()
    {
        drain();
        return m_received;
    }

private:
    // Empties the master side as far as it goes now. Called by the notifier and by received; both
    // append to the same buffer, so the order of the bytes is kept.
    void drain()
    {
        char buffer[4096];
        ssize_t count;
        // Ends at 0 or -1. With the non-blocking descriptor, -1 is also the plain answer when
        // nothing is waiting at the moment, so it is not treated as an error.
        while ((count = ::read(m_master, buffer, sizeof buffer)) > 0)
            m_received.append(buffer, int(count));
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    // Owning the notifier through unique_ptr also makes Terminal impossible to copy, so the two
    // descriptors are closed once.
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_received;
};

// True for a name made of lower-case ASCII letters, digits and underscores that starts with a
// letter. "output_value" passes, while "Output", "2nd" and a Chinese word do not. Used for JSON
// keys and field names, which must not change with the language.
bool isEnglishName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z][a-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// One character from U+4E00 to U+9FFF, the main block of Chinese characters, is enough. Chinese
// punctuation alone lies outside it and does not count, and an empty text gives false.
bool hasChinese(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

// What every object the program prints with --json must hold; empty when it does, else what
// is wrong.
QString schemaViolation(const QJsonObject &object, const QString &command, bool chinese)
{
    // The complete set of outcomes; a new one in the program has to be added here, or its objects
    // count as violations. Callers then compare the outcome with the one they expect.
    static const QStringList outcomes {"ok",        "differs",     "refused",
                                       "timed_out", "interrupted", "declined",
                                       "failed",    "bad_usage",   "bad_file"};
    static const QStringList codes {"shape",        "corner_count",   "corner",
                                    "output_value", "area_parameter", "channel",
                                    "parameter",    "cannot_send",    "beyond_wire"};
    // In alphabetical order because QJsonObject::keys returns the keys sorted and the two lists
    // are compared as a whole. A new key must go in at its sorted place, and a key left out or
    // added in the program is a violation.
    static const QStringList differenceKeys {"case",   "code",  "field",   "message",
                                             "output", "point", "project", "sensor"};
    // Looks at the keys of the outer object. Those of the differences are covered below by the
    // comparison with differenceKeys.
    for (const QString &key : object.keys()) {
        if (!isEnglishName(key))
            return QStringLiteral("key %1").arg(key);
    }
    if (object.value("command").toString() != command)
        return QStringLiteral("command");
    const QString outcome = object.value("outcome").toString();
    // ok has to be a real boolean and agree with the outcome: true with "ok", false with anything
    // else. An object with "ok": true and "outcome": "differs" is reported as a violation.
    if (!outcomes.contains(outcome) || !object.value("ok").isBool()
        || object.value("ok").toBool() != (outcome == QLatin1String("ok")))
        return QStringLiteral("outcome %1").arg(outcome);
    if (!object.value("message").isString())
        return QStringLiteral("message");
    // On success the message may be empty and its language is not checked. For other outcomes
    // there must be text, with Chinese characters exactly when a Chinese run is being checked.
    const QString message = object.value("message").toString();
    if (outcome != QLatin1String("ok") && (message.isEmpty() || hasChinese(message) != chinese))
        return QStringLiteral("message %1").arg(message);
    // The list of differences is optional, but where it appears "matched" must come with it as a
    // boolean.
    if (object.contains("differences")) {
        if (!object.value("differences").isArray() || !object.value("matched").isBool())
            return QStringLiteral("differences");
        for (const QJsonValue &value : object.value("differences").toArray()) {
            const QJsonObject difference = value.toObject();
            // The code must be a known one and the field an English name in either language; the
            // message alone follows the language of the run. The whole difference is returned as
            // JSON, so a failing test shows what was wrong.
            if (difference.keys() != differenceKeys
                || !codes.contains(difference.value("code").toString())
                || !isEnglishName(difference.value("field").toString())
                || hasChinese(difference.value("message").toString()) != chinese)
                return QStringLiteral("difference %1")
                    .arg(QString::fromUtf8(QJsonDocument(difference).toJson()));
            // These say where a difference lies. A number or null is accepted and a string is not.
            // As the key list was compared above, a position that does not apply has to be present
            // as null, not left out.
            for (const char *where : {"case", "output", "point"}) {
                if (!difference.value(where).isNull() && !difference.value(where).isDouble())
                    return QStringLiteral("difference %1").arg(where);
            }
        }
    }
    return {};
}

// The object with every "message" taken out, at any depth.
QJsonObject withoutMessages(QJsonObject object)
{
    // object was passed by value, so the caller's own object keeps its messages.
    object.remove(QStringLiteral("message"));
    for (auto value = object.begin(); value != object.end(); ++value) {
        if (!value->isArray())
            continue;
        // toArray hands out a copy, so the changed array has to be put back into the object after
        // the loop. Elements are taken as objects: one of another type would become an empty
        // object, which suits a list like "differences".
        QJsonArray items = value->toArray();
        for (auto item = items.begin(); item != items.end(); ++item)
            *item = withoutMessages(item->toObject());
        *value = items;
    }
    return object;
}

// Gives the program's standard input the text and closes it.
std::function<void(QProcess &)> feeding(const QByteArray &text)
{
    // The text is captured by value because the function runs later, when feeding has long
    // returned. Closing the channel gives the program the end of its input once the text is
    // delivered; with an empty text, the end is all it sees.
    return [text](QProcess &process) {
        process.write(text);
        process.closeWriteChannel();
    };
}

// Replies slow enough that a write is surely under way when Ctrl+C comes.
fmsim::FaultSwitches slowReplies()
{
    fmsim::FaultSwitches slow;
    // The delay stretches each exchange, so that many requests are still to come when the test
    // sees the chosen one in the log and sends the signal.
    slow.delayMs = 20;
    return slow;
}

// Sends Ctrl+C once the sensor's log holds count requests tagged tag.
std::function<void(QProcess &)> interruptingAfter(const QString &log, const QString &tag, int count)
{
    // The log is polled with the event loop running, so the sensor goes on answering meanwhile.
    // When the count is not reached in time the macro fails the test and leaves this function
    // without sending the signal. The captures are copies, as the caller's temporary strings are
    // gone by then.
    return [log, tag, count](QProcess &process) {
        QTRY_VERIFY_WITH_TIMEOUT(requestTags(log).count(tag) >= count, ProgramTimeoutMs);
        ::kill(pid_t(process.processId()), SIGINT);
    };
}

// The object of the first line the program printed with --json.
QJsonObject firstObject(const Run &run)
{
    // Needs at least one line of output, because first() must not be called on an empty list. A
    // line that is not a JSON object gives an empty object, and the comparisons that follow then
    // see missing values.
    return QJsonDocument::fromJson(run.out.first().toUtf8()).object();
}

} // namespace

// Each test starts its sensors as local objects, runs the program through runCli and then looks at
// three things: exit code and output, the state inside the simulated sensor, and the request log.
// The sensors stop when the test function returns, so their addresses are free again. Slots ending
// in _data supply rows for the test of the same name, which Qt Test runs once per row.
class TestCliProgram : public QObject
{
    Q_OBJECT

private slots:
    // The spy in runCli records the arguments of the finished signal, and for that the type
    // ExitStatus has to be registered. Qt Test calls this once, before the first test.
    void initTestCase() { qRegisterMetaType<QProcess::ExitStatus>(); }
    // Called by Qt Test before each test function and before each row of a data-driven one.
    void init() { rig::resetRecords(); }

    void discoverListsTheSensorsThatAnswer();
    void discoverRefusesAnUnreadableTarget_data();
    void discoverRefusesAnUnreadableTarget();
    void readSavesTheFileTheWindowSavesAfterReadAll();
    void readSavesAFullNameAsGiven();
    void progressOnATerminalKeepsOneLinePerSensor();
    void aProjectComesFromStandardInput();
    void infoPrintsTheProductInformation();
    void rebootSendsTheRestartRequest();
    void aSilentSensorFailsWhileTheOthersSucceed();
    void writeKeepsTheSensorsOwnAddressAfterABackup();
    void dryRunListsTheChangesAndWritesNothing();
    void confirmWritesOnlyWhenTheAnswerIsYes_data();
    void confirmWritesOnlyWhenTheAnswerIsYes();
    void confirmAsksEachSensorInTurn();
    void confirmWritesOverUdpAndTheSerialLine_data();
    void confirmWritesOverUdpAndTheSerialLine();
    void confirmEndedWhileAskingWritesNothing_data();
    void confirmEndedWhileAskingWritesNothing();
    void confirmWithTheProjectOnStandardInputNeedsATerminal();
    void anAddressTheWindowCannotShowIsKeptAsTheSensorHasIt();
    void unshownValuesAreWrittenOnlyWhenAllowed_data();
    void unshownValuesAreWrittenOnlyWhenAllowed();
    void readVerifyAndWriteBackLeaveTheSensorUnchangedOverEachLink_data();
    void readVerifyAndWriteBackLeaveTheSensorUnchangedOverEachLink();
    void aRefusedWriteNamesTheCaseAndIsNotRepeated();
    void aSensorFallingSilentDuringWriteSaysWhatWasWritten();
    void interruptFinishesTheExchangeAndSaysWhatWasWritten();
    void interruptDuringTheReadBackSaysEverythingWasWritten();
    void recordingIsDescribedByReplayInfo();
    void recordingGoesOnPastShortReplyTimeOuts();
    void recordingGoesOnAfterTheSensorWasShortlyGone();
    void reportIsWrittenWithoutADisplay();
    void aReportThatCannotBeWrittenExitsWithTwo();
    void verifyComparesWhatTheSensorStored_data();
    void verifyComparesWhatTheSensorStored();
    void writeReadsBackWhatTheSensorStored_data();
    void writeReadsBackWhatTheSensorStored();
    void writeWithoutVerifySendsNoReadAfterTheWrites();
    void badProjectFileExitsWithTwoAndSendsNothing_data();
    void badProjectFileExitsWithTwoAndSendsNothing();
    void badUsageExitsWithTwoAndSendsNothing_data();
    void badUsageExitsWithTwoAndSendsNothing();
    void jsonHasOneShapeAndEnglishCodesInEveryLanguage_data();
    void jsonHasOneShapeAndEnglishCodesInEveryLanguage();
    void anInterruptedWriteSaysSoInJson();
    void jsonDiffersBetweenLanguagesOnlyInItsMessages();

private:
    // Shared by the tests and removed with the test object, so files stay in place from one test
    // to the next. Tests that count the files in a folder therefore use a folder or a
    // QTemporaryDir of their own.
    QTemporaryDir m_dir;
};

void TestCliProgram::discoverListsTheSensorsThatAnswer()
{
    // The simulated sensor stops when this pointer goes out of scope, so it is held in a variable
    // although nothing reads it.
    auto sensor = rig::startSensor("127.0.0.175", rig::searchable(Link::Udp));
    const Run run = runCli({"discover", "--timeout", "1000"});
    QCOMPARE(run.exitCode, 0);
    // Compares the whole list, so a sensor listed twice, or one under another address, would fail
    // the test as well.
    QCOMPARE(run.out, QStringList("127.0.0.175 udp"));
}

void TestCliProgram::discoverRefusesAnUnreadableTarget_data()
{
    // The target has to be a numeric address and a port. Each row breaks one part of that: a name
    // instead of an address, no port at all, and a port of 0.
    QTest::addColumn<QString>("target");
    QTest::newRow("host name") << "localhost:1900";
    QTest::newRow("no port") << "127.0.0.175";
    QTest::newRow("port zero") << "127.0.0.175:0";
}

void TestCliProgram::discoverRefusesAnUnreadableTarget()
{
    QFETCH(QString, target);
    // The same sensor as in the plain discover test is running, so the empty output below comes
    // from the refusal and not from a network where nobody answers.
    auto sensor = rig::startSensor("127.0.0.175", rig::searchable(Link::Udp));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable sets where the search is sent. It goes into the copy of the environment that
    // the program gets, so this process and the other tests are not affected.
    environment.insert(QStringLiteral("FIELDMARK_DISCOVERY_TARGET"), target);

    const Run run = runCli({"discover", "--timeout", "1000"}, environment);

    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    // The message must quote the value as it was given, so that a user can find the wrong setting.
    QVERIFY2(run.err.contains(QStringLiteral("\"%1\"").arg(target)), qPrintable(run.err));
}

void TestCliProgram::readSavesTheFileTheWindowSavesAfterReadAll()
{
    auto sensor = rig::startSensor("127.0.0.161");
    const QString windowFile = m_dir.filePath(QStringLiteral("window"));
    int deviceType = -1;
    {
        // The window has a scope of its own and is gone before the program connects, so the two do
        // not talk to the sensor at the same time.
        rig::Window w;
        QVERIFY(w.invoke("CreatEthernetPort", QStringLiteral("127.0.0.161")));
        QVERIFY(w.waitForReadAll());
        // Queued before Save is triggered, so that the name is ready when the save prompt asks for
        // it.
        w.prompts.saveNames.enqueue(windowFile);
        w.action("Save")->trigger();
        // The window adds an ending that depends on the device type, so the test looks for
        // "window.*" and waits for it to appear.
        QTRY_VERIFY(!QDir(m_dir.path()).entryList({QStringLiteral("window.*")}).isEmpty());
        w.action("DisConnection")->trigger();
    }
    const QString saved
        = m_dir.filePath(QDir(m_dir.path()).entryList({QStringLiteral("window.*")}).constFirst());
    const QByteArray expected = fileBytes(saved);
    // The first line of a project file is the device tag. It tells which type the window worked
    // with, and the program has to be given the same one for the files to be equal.
    deviceType = deviceTypeOfTag(QString::fromLatin1(expected.left(expected.indexOf('\n'))));
    QVERIFY(isDeviceType(deviceType));

    // --type takes the range in metres, so the number comes from the type table instead of being
    // written here.
    const QString metres = QString::number(deviceTypeInfo(deviceType).rangeMetres);
    const Run run = runCli({"read", "--host", "127.0.0.161", "--type", metres, "-o",
                            m_dir.filePath(QStringLiteral("cli"))});
    QCOMPARE(run.exitCode, 0);
    // The program was given "cli" without an ending and adds that of the device type, just as the
    // window does.
    const QString cliFile
        = m_dir.filePath(QStringLiteral("cli") + deviceTypeInfo(deviceType).fileExtension);
    QCOMPARE(run.out.last(), QStringLiteral("127.0.0.161: ok"));
    // Byte for byte, so order, number format and line ends have to agree as well as the values.
    QCOMPARE(fileBytes(cliFile), expected);
    // Standard error is no terminal here: no progress.
    QCOMPARE(run.err, QString());
}

void TestCliProgram::readSavesAFullNameAsGiven()
{
    auto sensor = rig::startSensor("127.0.0.182");
    // A folder of its own, so that the listing below shows exactly what this run created.
    const QString folder = m_dir.filePath(QStringLiteral("named"));
    QVERIFY(QDir().mkpath(folder));
    const Run run = runCli({"read", "--host", "127.0.0.182", "--type", "20", "-o",
                            QDir(folder).filePath(QStringLiteral("hall.qz20"))});
    QCOMPARE(run.exitCode, 0);
    // The lower-case ending already names the type. It must be neither turned into ".QZ20" nor
    // followed by a second ending.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList("hall.qz20"));
}

void TestCliProgram::progressOnATerminalKeepsOneLinePerSensor()
{
    auto first = startLoggedSensor("127.0.0.183", m_dir.filePath(QStringLiteral("183.log")));
    auto second = startLoggedSensor("127.0.0.184", m_dir.filePath(QStringLiteral("184.log")));
    // With several sensors, -o names a folder that has to exist, and the program makes up a file
    // name for each sensor.
    const QString folder = m_dir.filePath(QStringLiteral("progress"));
    QVERIFY(QDir().mkpath(folder));
    Terminal terminal;
    const Run run = runCli(
        {"read", "--host", "127.0.0.183", "--host", "127.0.0.184", "--type", "20", "-o", folder},
        QProcessEnvironment::systemEnvironment(), {},
        [&terminal](QProcess &process) { process.setStandardErrorFile(terminal.path()); });
    QCOMPARE(run.exitCode, 0);
    const QByteArray drawn = terminal.received();
    // Two lines, each drawn again and again in place; the last drawing of each is complete.
    QCOMPARE(drawn.count('\n'), 2);
    // Later drawings of a sensor replace earlier ones under the same key, so the last one remains.
    // A QMap also sorts its keys, so the comparison below does not depend on which sensor was
    // drawn first.
    QMap<QByteArray, QByteArray> lastOfSensor;
    for (const QByteArray &drawing : drawn.split('\x1b')) {
        if (!drawing.startsWith("[2K"))
            continue;
        const QByteArray line = drawing.mid(3).split('\r').first();
        lastOfSensor.insert(line.left(line.indexOf(' ')), line);
    }
    QCOMPARE(lastOfSensor.keys(), QList<QByteArray>({"127.0.0.183", "127.0.0.184"}));
    for (const QByteArray &line : lastOfSensor)
        QVERIFY2(line.endsWith("] 64/64"), line.constData());
    // More than 64 drawings for two sensors, or over 32 each on average: the lines really moved
    // along with the reading and were not drawn just at the start and the end.
    QVERIFY(drawn.count("\x1b[2K") > 2 * 32);
}

void TestCliProgram::aProjectComesFromStandardInput()
{
    const QString log = m_dir.filePath(QStringLiteral("185.log"));
    auto sensor = startLoggedSensor("127.0.0.185", log);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // "-" in place of a file name means standard input. --no-verify leaves out the read-back, so
    // the test asks the simulated sensor itself what was stored.
    const Run write = runCli({"write", "--host", "127.0.0.185", "-", "--no-verify", "--backup-dir",
                              m_dir.filePath(QStringLiteral("backups185"))},
                             environment, feeding(fleetProjectText().toLatin1()));
    QCOMPARE(write.exitCode, 0);
    // 4 is the on delay that the fleet project gives case 5, so the piped text was read and sent.
    QCOMPARE(sensor->device()->state().cases[5].openDelay, 4);

    const QString pdf = m_dir.filePath(QStringLiteral("piped.pdf"));
    const Run report
        = runCli({"report", "-", "-o", pdf}, environment, feeding(fleetProjectText().toLatin1()));
    QCOMPARE(report.exitCode, 0);
    // PDF files begin with this mark; the contents of the report are not examined here.
    QVERIFY(fileBytes(pdf).startsWith("%PDF-"));

    // The write above has already filled the log, so the number of requests before and after the
    // bad file is compared, not the log with an empty list.
    const int requests = requestTags(log).size();
    const Run bad
        = runCli({"verify", "--host", "127.0.0.185", "-"}, environment, feeding("KVT_LASER_25\n"));
    QCOMPARE(bad.exitCode, 2);
    // Where a file would be named by its path, the message says "standard input". Line numbers
    // still count from 1.
    QVERIFY2(bad.err.startsWith(QStringLiteral(
                 "fieldmark-cli: standard input: line 1: \"KVT_LASER_25\" is not a device tag")),
             qPrintable(bad.err));
    QCOMPARE(requestTags(log).size(), requests);
}

void TestCliProgram::infoPrintsTheProductInformation()
{
    auto sensor = startLoggedSensor("127.0.0.162", m_dir.filePath(QStringLiteral("162.log")));
    const Run run = runCli({"info", "--host", "127.0.0.162", "--udp", "--json"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.size(), 1);
    const QJsonObject object = firstObject(run);
    QCOMPARE(object.value("sensor").toString(), QStringLiteral("127.0.0.162"));
    QCOMPARE(object.value("ok").toBool(), true);
    QCOMPARE(object.value("serial").toInt(), sensor->device()->state().product.serial);
    // One request is enough for the product information. This is checked before the second run
    // below, which adds requests to the same log.
    QCOMPARE(requestTags(m_dir.filePath(QStringLiteral("162.log"))), QStringList("RPrda"));
    // Named as the window's product information names it.
    QCOMPARE(object.value("model").toString(), QStringLiteral("TV-XXXX"));
    QCOMPARE(object.value("model_code").toInt(), 10);
    // The same command without --udp and --json, so it covers the default connection and the plain
    // text.
    const Run plain = runCli({"info", "--host", "127.0.0.162"});
    QCOMPARE(plain.exitCode, 0);
    QVERIFY2(plain.out.first().startsWith(QStringLiteral("model TV-XXXX firmware ")),
             qPrintable(plain.out.first()));
}

void TestCliProgram::rebootSendsTheRestartRequest()
{
    const QString log = m_dir.filePath(QStringLiteral("163.log"));
    auto sensor = startLoggedSensor("127.0.0.163", log);
    const Run run = runCli({"reboot", "--host", "127.0.0.163"});
    QCOMPARE(run.exitCode, 0);
    // The whole log is compared: the restart request goes out once and nothing is read before or
    // after it.
    QCOMPARE(requestTags(log), QStringList("RBoot"));
}

void TestCliProgram::aSilentSensorFailsWhileTheOthersSucceed()
{
    fmsim::FaultSwitches silent;
    // With every reply dropped the sensor still receives and logs requests but looks dead to the
    // program.
    silent.dropEvery = 1;
    auto first = startLoggedSensor("127.0.0.164", m_dir.filePath(QStringLiteral("164.log")));
    auto mute = startLoggedSensor("127.0.0.165", m_dir.filePath(QStringLiteral("165.log")), silent);
    auto third = startLoggedSensor("127.0.0.166", m_dir.filePath(QStringLiteral("166.log")));
    const QString folder = m_dir.filePath(QStringLiteral("fleet"));
    QVERIFY(QDir().mkpath(folder));

    const Run run = runCli({"read", "--host", "127.0.0.164", "--host", "127.0.0.165", "--host",
                            "127.0.0.166", "--type", "20", "-o", folder, "--reply-timeout", "200"});
    // One failure is enough for exit code 1, even though two sensors were read and saved.
    QCOMPARE(run.exitCode, 1);
    // The filter keeps the closing line of each sensor and drops other output. These lines come in
    // the order of the --host options, so the silent sensor in the middle does not hold back or
    // hide the third.
    QCOMPARE(run.out.filter(QRegularExpression("^127\\.0\\.0\\.16[456]: ")),
             QStringList({"127.0.0.164: ok",
                          "127.0.0.165: failed: the sensor stopped answering (no reply within "
                          "200 ms after the resends)",
                          "127.0.0.166: ok"}));
    // The simulated sensors start with the same serial number, so the first one's also serves for
    // the name of the third. The address in the file name is what keeps the two files apart.
    const int serial = first->device()->state().product.serial;
    QVERIFY(
        QFile::exists(QDir(folder).filePath(QStringLiteral("127.0.0.164_%1.QZ20").arg(serial))));
    QVERIFY(
        QFile::exists(QDir(folder).filePath(QStringLiteral("127.0.0.166_%1.QZ20").arg(serial))));
    // Exactly two files: a sensor that failed leaves no empty or partial file behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
}

void TestCliProgram::writeKeepsTheSensorsOwnAddressAfterABackup()
{
    const QString log = m_dir.filePath(QStringLiteral("169.log"));
    auto sensor = startLoggedSensor("127.0.0.169", log);
    // A copy taken before the write, to compare the address and mode that must survive it.
    const fmsim::SensorState before = sensor->device()->state();
    const QString project = m_dir.filePath(QStringLiteral("fleet.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));
    const QString backups = m_dir.filePath(QStringLiteral("backups169"));

    const Run run = runCli({"write", "--host", "127.0.0.169", project, "--backup-dir", backups});
    QCOMPARE(run.exitCode, 0);
    const fmsim::SensorState after = sensor->device()->state();
    // The ID comes from the project, 17 in place of the sensor's 42, which shows that the
    // parameters were written. The address and Ethernet mode below are the exceptions: writing
    // them could cut the sensor off from the connection in use.
    QCOMPARE(after.params[fmsim::PRS485IDAddress], 17);
    QCOMPARE(after.params[fmsim::PSensorIPAddressHigh], before.params[fmsim::PSensorIPAddressHigh]);
    QCOMPARE(after.params[fmsim::PSensorIPAddressLow], before.params[fmsim::PSensorIPAddressLow]);
    QCOMPARE(after.params[fmsim::PSensorEtherMode], before.params[fmsim::PSensorEtherMode]);
    QCOMPARE(after.cases[5].openDelay, 4);
    QCOMPARE(after.cases[5].outputs[0].table,
             QVector<QPoint>({QPoint(1000, 0), QPoint(0, 1000), QPoint(-1000, 0)}));

    // The backup holds what the sensor had: case 63's on delay of the rig's state.
    const QStringList saved = QDir(backups).entryList(QDir::Files);
    QCOMPARE(saved.size(), 1);
    // The backup's name starts with the serial number of the sensor, 4711 in the simulation, so
    // backups from several sensors can share a folder.
    QVERIFY(saved.first().startsWith(QStringLiteral("4711_")));
    StrictProject backup;
    QString error;
    // Read with the strict reader, so the backup also has to be a valid project file that could be
    // written back.
    QVERIFY2(
        readProjectStrictly(QString::fromLatin1(fileBytes(QDir(backups).filePath(saved.first()))),
                            backup, &error),
        qPrintable(error));
    QCOMPARE(backup.cases[63].OpenDelay, 7);
    // Reading comes before any write.
    const QStringList tags = requestTags(log);
    // Parameters are read before the first area is written. A backup made after that point would
    // hold some of the new values.
    QVERIFY(tags.indexOf(QStringLiteral("RPara")) < tags.indexOf(QStringLiteral("WArea")));
}

void TestCliProgram::dryRunListsTheChangesAndWritesNothing()
{
    const QString log = m_dir.filePath(QStringLiteral("170.log"));
    auto sensor = startLoggedSensor("127.0.0.170", log);
    const QString project = m_dir.filePath(QStringLiteral("dry.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));

    const Run run = runCli({"write", "--host", "127.0.0.170", project, "--dry-run", "--backup-dir",
                            m_dir.filePath(QStringLiteral("backups170"))});
    // A dry run succeeds even when it finds changes, unlike verify, which exits with 1 for the
    // same differences.
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!run.out.filter(QRegularExpression("^would change: Case 5, Out 1")).isEmpty());
    // A value picked from a list is named by its item, as the form shows it.
    QVERIFY(
        !run.out
             .filter(QRegularExpression(
                 "^would change: Case 5: On Delay is 80ms in the project, \\d+ms on the sensor$"))
             .isEmpty());
    // 17 is in the project text and 42 was set by startLoggedSensor.
    QVERIFY(run.out.contains(QStringLiteral("would change: RS485 ID: project 17, sensor 42")));
    // The sensor's own address and mode are kept, so they would not change.
    QVERIFY(run.out.filter(QStringLiteral("IP Address")).isEmpty());
    QVERIFY(run.out.filter(QStringLiteral("Ethernet Mode")).isEmpty());
    const QStringList tags = requestTags(log);
    QCOMPARE(writeTags(tags), QStringList());
    // The areas are read once, for the comparison.
    QCOMPARE(tags.count(QStringLiteral("RArea")), CaseCount);
}

void TestCliProgram::confirmWritesOnlyWhenTheAnswerIsYes_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("declined"); // empty: written
    QTest::newRow("y") << QByteArray("y\n") << QString();
    // Leading space, capitals and an end of input in place of the newline are accepted together.
    QTest::newRow("yes in capitals, no end of line") << QByteArray(" YES") << QString();
    QTest::newRow("n") << QByteArray("n\n") << QStringLiteral("not confirmed; nothing was written");
    QTest::newRow("anything else")
        << QByteArray("write it\n") << QStringLiteral("not confirmed; nothing was written");
    // An empty answer makes feeding close the input at once. That is reported differently from a
    // no, because nobody answered.
    QTest::newRow("the input ends")
        << QByteArray() << QStringLiteral("no answer (the input ended); nothing was written");
}

void TestCliProgram::confirmWritesOnlyWhenTheAnswerIsYes()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, declined);
    // The row's name is part of the log's name, so the requests of one row do not mix with those
    // of another.
    const QString log = m_dir.filePath(QStringLiteral("186-%1.log").arg(QTest::currentDataTag()));
    auto sensor = startLoggedSensor("127.0.0.186", log);
    // A new folder for each row, since the test counts the files in its backup folder.
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("fleet.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));
    // What the sensor held before the write, saved by the program itself. It is compared with the
    // backup further down.
    const QString held = dir.filePath(QStringLiteral("held.QZ20"));
    QCOMPARE(runCli({"read", "--host", "127.0.0.186", "--type", "20", "-o", held}).exitCode, 0);
    const Run dryRun = runCli({"write", "--host", "127.0.0.186", project, "--dry-run"});
    QCOMPARE(dryRun.exitCode, 0);
    // The dry run and the question have to agree, so the expected text of the question is built
    // from the dry run's output and not from fixed strings.
    const QStringList wouldChange = dryRun.out.filter(QRegularExpression("^would change: "));
    QVERIFY(wouldChange.size() >= 3);
    // The read and the dry run above are in the log already. Counting them here lets the checks
    // below look at the confirmed write alone.
    const int requestsBefore = requestTags(log).size();
    const QString backups = dir.filePath(QStringLiteral("backups"));

    const Run run
        = runCli({"write", "--host", "127.0.0.186", project, "--confirm", "--backup-dir", backups},
                 QProcessEnvironment::systemEnvironment(), feeding(answer));

    // The question lists what the dry run lists, names the sensor and its serial number.
    QString expected = QStringLiteral("Comparing %1 with 127.0.0.186 (serial number 4711):\n")
                           .arg(QDir::toNativeSeparators(project));
    for (const QString &line : wouldChange)
        expected += QStringLiteral("  ") + line + QLatin1Char('\n');
    expected += QStringLiteral("Write %1 to 127.0.0.186? [y/N] ").arg(project);
    // Just the start is compared, since the program prints more after the answer.
    QVERIFY2(run.err.startsWith(expected), qPrintable(run.err));
    const QStringList tags = requestTags(log).mid(requestsBefore);
    // The areas are read once before the question.
    QCOMPARE(tags.mid(0, tags.indexOf(QStringLiteral("WArea"))).count(QStringLiteral("RArea")),
             CaseCount);
    if (!declined.isEmpty()) {
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out.last(), QStringLiteral("127.0.0.186: failed: %1").arg(declined));
        QCOMPARE(writeTags(tags), QStringList());
        // A declined write makes no backup either. A folder that was never created lists as empty
        // too, so both cases pass.
        QVERIFY(QDir(backups).entryList(QDir::Files).isEmpty());
        return;
    }
    QCOMPARE(run.exitCode, 0);
    // A confirmed write is read back afterwards like any other, and "matches" is the result of
    // that comparison.
    QVERIFY(run.out.contains(QStringLiteral("matches")));
    QCOMPARE(sensor->device()->state().params[fmsim::PRS485IDAddress], 17);
    // The backup is what the sensor held before, as a read saves it.
    const QStringList saved = QDir(backups).entryList(QDir::Files);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(fileBytes(QDir(backups).filePath(saved.first())), fileBytes(held));

    // The sensor holds the project now: nothing is asked, nothing written.
    const int requestsAfter = requestTags(log).size();
    // No answer is supplied this time. If the program asked all the same, it would meet the end of
    // its input, decline and exit with 1.
    const Run again
        = runCli({"write", "--host", "127.0.0.186", project, "--confirm", "--backup-dir", backups},
                 QProcessEnvironment::systemEnvironment(), feeding(QByteArray()));
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(!again.err.contains(QStringLiteral("[y/N]")), qPrintable(again.err));
    QVERIFY(again.out.contains(QStringLiteral("nothing to change; nothing was written")));
    QCOMPARE(writeTags(requestTags(log).mid(requestsAfter)), QStringList());
    // Still the one backup from the first write: with nothing to change, none is added.
    QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 1);
}

void TestCliProgram::confirmAsksEachSensorInTurn()
{
    const QString firstLog = m_dir.filePath(QStringLiteral("187.log"));
    const QString secondLog = m_dir.filePath(QStringLiteral("188.log"));
    auto first = startLoggedSensor("127.0.0.187", firstLog);
    auto second = startLoggedSensor("127.0.0.188", secondLog);
    const QString project = m_dir.filePath(QStringLiteral("turns.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));

    // Both answers are given at once, "y" for the first question and "n" for the second. Each
    // question must take one line of the input and leave the rest for the next.
    const Run run = runCli({"write", "--host", "127.0.0.187", "--host", "127.0.0.188", project,
                            "--confirm", "--backup-dir", m_dir.filePath(QStringLiteral("turns"))},
                           QProcessEnvironment::systemEnvironment(), feeding("y\nn\n"));

    QCOMPARE(run.exitCode, 1);
    // One question after the other, each with its answer.
    const QRegularExpression question("Write \\S+ to (127\\.0\\.0\\.18[78])\\? \\[y/N\\] ([yn])\n");
    QStringList asked;
    for (auto match = question.globalMatch(run.err); match.hasNext();) {
        const QRegularExpressionMatch next = match.next();
        asked.append(next.captured(1) + QLatin1Char(' ') + next.captured(2));
    }
    // Has to come before the two accesses by index below.
    QCOMPARE(asked.size(), 2);
    // Which sensor is asked first is not fixed, so the address that got the yes is taken from the
    // output and not assumed.
    const QString yes = asked[0].section(QLatin1Char(' '), 0, 0);
    const QString no = asked[1].section(QLatin1Char(' '), 0, 0);
    QCOMPARE(QStringList({asked[0].right(1), asked[1].right(1)}), QStringList({"y", "n"}));
    QVERIFY(yes != no);
    // The two addresses end in 7 and 8, so the last digit is enough to find the log of each
    // sensor.
    const QString yesLog = yes.endsWith(QLatin1Char('7')) ? firstLog : secondLog;
    const QString noLog = yes.endsWith(QLatin1Char('7')) ? secondLog : firstLog;
    QVERIFY(!writeTags(requestTags(yesLog)).isEmpty());
    // Its neighbour's yes must not carry over: the declined sensor receives no write at all.
    QCOMPARE(writeTags(requestTags(noLog)), QStringList());
    QVERIFY(run.out.contains(QStringLiteral("%1: ok").arg(yes)));
    QVERIFY(
        run.out.contains(QStringLiteral("%1: failed: not confirmed; nothing was written").arg(no)));
}

void TestCliProgram::confirmWritesOverUdpAndTheSerialLine_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("link");
    QTest::newRow("udp") << QStringLiteral("127.0.0.195")
                         << QStringList({"--host", "127.0.0.195", "--udp"});
    // The path of the serial line is added by the test, which builds it from the host name. The
    // host is needed here too, as the simulated sensor has a network address even when it is
    // reached by the serial line.
    QTest::newRow("serial") << QStringLiteral("127.0.0.196") << QStringList({"--serial"});
}

void TestCliProgram::confirmWritesOverUdpAndTheSerialLine()
{
    QFETCH(QString, host);
    QFETCH(QStringList, link);
    const QString tty = m_dir.filePath(host + QStringLiteral(".tty"));
    const QString log = m_dir.filePath(host + QStringLiteral(".log"));
    const bool serial = link.first() == QLatin1String("--serial");
    // The pseudo-terminal is created just for the serial row; an empty link path leaves it out.
    auto sensor = startLoggedSensor(qPrintable(host), log, {}, serial ? tty : QString());
    if (serial)
        link.append(tty);
    const QString project = m_dir.filePath(host + QStringLiteral(".QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));

    const Run run = runCli(QStringList({"write", project, "--confirm", "--backup-dir",
                                        m_dir.filePath(host + QStringLiteral("-backups"))})
                               + link,
                           QProcessEnvironment::systemEnvironment(), feeding("y\n"));

    QVERIFY2(run.exitCode == 0, qPrintable(run.out.join('\n') + run.err));
    QVERIFY(run.err.contains(QStringLiteral("  would change: RS485 ID: project 17, sensor 42\n")));
    QVERIFY(run.out.contains(QStringLiteral("matches")));
    QCOMPARE(sensor->device()->state().params[fmsim::PRS485IDAddress], 17);
    // Every area was compared before the first was written.
    const QStringList tags = requestTags(log);
    const int firstWrite = tags.indexOf(QStringLiteral("WArea"));
    // Also fails when nothing was written, because indexOf then gives -1.
    QVERIFY(firstWrite > 0);
    QCOMPARE(tags.mid(0, firstWrite).count(QStringLiteral("RArea")), CaseCount);
}

void TestCliProgram::confirmEndedWhileAskingWritesNothing_data()
{
    // The two rows end the wait from different sides, and the message must tell them apart.
    QTest::addColumn<bool>("interrupt"); // Ctrl+C, or else the sensor goes
    QTest::addColumn<QString>("said");
    QTest::newRow("Ctrl+C") << true << QStringLiteral("interrupted");
    QTest::newRow("the sensor goes")
        << false
        << QStringLiteral("the connection was lost while the question waited; nothing was written");
}

void TestCliProgram::confirmEndedWhileAskingWritesNothing()
{
    QFETCH(bool, interrupt);
    QFETCH(QString, said);
    const QString log = m_dir.filePath(QStringLiteral("189-%1.log").arg(QTest::currentDataTag()));
    auto sensor = startLoggedSensor("127.0.0.189", log);
    const QString project = m_dir.filePath(QStringLiteral("asking.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));

    // No answer comes: the program ends by itself.
    const Run run = runCli({"write", "--host", "127.0.0.189", project, "--confirm", "--backup-dir",
                            m_dir.filePath(QStringLiteral("asking"))},
                           QProcessEnvironment::systemEnvironment(), [&](QProcess &process) {
                               // peek looks at the current read channel, so that is switched to
                               // standard error while waiting for the question and back
                               // afterwards. Peeking leaves the bytes where they are, so runCli
                               // still finds the complete text in err.
                               process.setReadChannel(QProcess::StandardError);
                               QTRY_VERIFY_WITH_TIMEOUT(process.peek(1 << 16).contains("[y/N]"),
                                                        ProgramTimeoutMs);
                               process.setReadChannel(QProcess::StandardOutput);
                               // Standard input is left open on purpose: closing it would count as
                               // an answer that ended, which is another case. Destroying the
                               // simulated sensor closes its connection from the far side.
                               if (interrupt)
                                   ::kill(pid_t(process.processId()), SIGINT);
                               else
                                   sensor.reset();
                           });

    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out.last(), QStringLiteral("127.0.0.189: failed: %1").arg(said));
    // The program ends the line of the unanswered question itself, so that what follows on the
    // terminal starts on a new line.
    QVERIFY(run.err.endsWith(QStringLiteral("[y/N] \n")));
    QCOMPARE(writeTags(requestTags(log)), QStringList());
}

void TestCliProgram::confirmWithTheProjectOnStandardInputNeedsATerminal()
{
    const QString log = m_dir.filePath(QStringLiteral("194.log"));
    auto sensor = startLoggedSensor("127.0.0.194", log);
    // In a session of its own the program has no terminal to ask on.
    const Run run = runCli(
        {"write", "--host", "127.0.0.194", "-", "--confirm"},
        QProcessEnvironment::systemEnvironment(), feeding(fleetProjectText().toLatin1()),
        [](QProcess &process) {
            // setsid starts the program in a session without a controlling terminal; -w makes it
            // wait and pass on the exit code, which would otherwise be its own. The arguments are
            // set first because they include the current program name, which the next call
            // replaces.
            process.setArguments(QStringList({"-w", process.program()}) + process.arguments());
            process.setProgram(QStringLiteral("setsid"));
        });
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err,
             QStringLiteral("fieldmark-cli: --confirm asks on the terminal when the project "
                            "comes from standard input, and there is no terminal\n"));
    // The refusal comes before any contact with the sensor.
    QCOMPARE(requestTags(log), QStringList());
}

void TestCliProgram::anAddressTheWindowCannotShowIsKeptAsTheSensorHasIt()
{
    // 10.1.2.7: its first octet is outside what the address decodes to (192.168.1.7).
    auto sensor = startLoggedSensor("127.0.0.181", m_dir.filePath(QStringLiteral("181.log")));
    fmsim::SensorState state = sensor->device()->state();
    // Each word carries two octets, the earlier one in the high byte: 0x0A01 is 10 and 1, 0x0207
    // is 2 and 7, together 10.1.2.7.
    state.params[fmsim::PSensorIPAddressHigh] = 0x0A01;
    state.params[fmsim::PSensorIPAddressLow] = 0x0207;
    sensor->device()->setState(state);
    const QString read = m_dir.filePath(QStringLiteral("own-address"));
    QCOMPARE(runCli({"read", "--host", "127.0.0.181", "--type", "20", "-o", read}).exitCode, 0);
    StrictProject saved;
    QString error;
    QVERIFY2(readProjectStrictly(QString::fromLatin1(fileBytes(read + ".QZ20")), saved, &error),
             qPrintable(error));
    // The four octets are the last settings of the file, from index 20 on. The comparison also
    // fixes the number of settings at 24.
    QCOMPARE(saved.settings.mid(20), QVector<int>({10, 1, 2, 7}));

    // The address is left out of a comparison unless --with-address is given. Here both ways must
    // match, since the file was read from this very sensor.
    for (const char *flag : {"", "--with-address"}) {
        const Run verify = runCli(QStringList({"verify", "--host", "127.0.0.181", read + ".QZ20"})
                                  + QStringList(flag).filter(QRegularExpression(".")));
        QCOMPARE(verify.exitCode, 0);
    }
    const QString project = m_dir.filePath(QStringLiteral("other-address.QZ20"));
    QVERIFY(writeText(project, fleetProjectText())); // says 10.0.0.5
    const Run differs = runCli({"verify", "--host", "127.0.0.181", project, "--with-address"});
    QCOMPARE(differs.exitCode, 1);
    QVERIFY(differs.out.contains(QStringLiteral("IP Address: project 10.0.0.5, sensor 10.1.2.7")));

    const Run write = runCli({"write", "--host", "127.0.0.181", project, "--backup-dir",
                              m_dir.filePath(QStringLiteral("backups181"))});
    QCOMPARE(write.exitCode, 0);
    const fmsim::SensorState after = sensor->device()->state();
    QCOMPARE(after.params[fmsim::PSensorIPAddressHigh], 0x0A01);
    QCOMPARE(after.params[fmsim::PSensorIPAddressLow], 0x0207);
}

void TestCliProgram::unshownValuesAreWrittenOnlyWhenAllowed_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("line"); // 0: case 5's steering maximum
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    QTest::newRow("control mode without an item")
        << "127.0.0.182" << 3 << "7"
        << "Control Mode = 7 is outside 0 to 4, the range its control offers.";
    QTest::newRow("steering minimum above its maximum")
        << "127.0.0.183" << 0 << "-20"
        << "Case 5: steering angle minimum 0 is above steering angle maximum -20.";
}

void TestCliProgram::unshownValuesAreWrittenOnlyWhenAllowed()
{
    QFETCH(QString, host);
    QFETCH(int, line);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    const QString log = m_dir.filePath(host + QStringLiteral(".log"));
    auto sensor = startLoggedSensor(qPrintable(host), log);
    QStringList lines = fleetProjectText().split(QLatin1Char('\n'));
    if (line == 0)
        line = lines.indexOf(QStringLiteral("5"), lines.indexOf("CoordTableData")) + 7;
    lines[line - 1] = value;
    const QString project = m_dir.filePath(host + QStringLiteral(".QZ20"));
    QVERIFY(writeText(project, lines.join(QLatin1Char('\n'))));
    const QString backups = m_dir.filePath(host + QStringLiteral("backups"));

    const Run refused = runCli({"write", "--host", host, project, "--backup-dir", backups});
    // Exit code 2, as for a bad file, and the message names the option that would let the value
    // through.
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains(reason), qPrintable(refused.err));
    QVERIFY(refused.err.contains(QStringLiteral("--allow-unshown")));
    // Checked before the second run, which does send requests.
    QCOMPARE(requestTags(log), QStringList());

    const Run written
        = runCli({"write", "--host", host, project, "--allow-unshown", "--backup-dir", backups});
    // The parameters are the last thing a write sends, so both rows got through the areas with the
    // value allowed.
    QVERIFY(writeTags(requestTags(log)).contains(QStringLiteral("WPara")));
    if (line == 3) {
        // The simulated sensor knows no such control mode either and refuses it.
        QCOMPARE(written.exitCode, 1);
        QVERIFY2(written.out.join(' ').contains(QStringLiteral("Parameters Setting Error")),
                 qPrintable(written.out.join('\n')));
    } else {
        QCOMPARE(written.exitCode, 0);
        // Stored as it was given, below the minimum of 0, and not clipped or swapped.
        QCOMPARE(sensor->device()->state().cases[5].steerMax, -20);
    }
}

void TestCliProgram::readVerifyAndWriteBackLeaveTheSensorUnchangedOverEachLink_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("link");
    QTest::newRow("tcp") << QStringLiteral("127.0.0.176") << QStringList({"--host", "127.0.0.176"});
    QTest::newRow("udp") << QStringLiteral("127.0.0.177")
                         << QStringList({"--host", "127.0.0.177", "--udp"});
    QTest::newRow("serial") << QStringLiteral("127.0.0.178") << QStringList({"--serial"});
}

void TestCliProgram::readVerifyAndWriteBackLeaveTheSensorUnchangedOverEachLink()
{
    QFETCH(QString, host);
    QFETCH(QStringList, link);
    const QString tty = m_dir.filePath(host + QStringLiteral(".tty"));
    auto sensor = startLoggedSensor(qPrintable(host), m_dir.filePath(host + ".log"), {},
                                    link.first() == QLatin1String("--serial") ? tty : QString());
    if (link.first() == QLatin1String("--serial"))
        link.append(tty);
    // Every shape in every case: what is read is verified as matching and written back
    // unchanged.
    fmsim::SensorState dense = rig::denseSensorState(sensor->device()->state());
    // Set again after the dense state was built, because the file read below is recognised by this
    // value.
    dense.cases[63].openDelay = 7;
    sensor->device()->setState(dense);
    // Without an ending: the read adds ".QZ20", and the later commands name the file with it.
    const QString file = m_dir.filePath(host);

    const Run read = runCli(QStringList({"read", "--type", "20", "-o", file}) + link);
    QCOMPARE(read.exitCode, 0);
    StrictProject project;
    QString error;
    QVERIFY2(readProjectStrictly(QString::fromLatin1(fileBytes(file + ".QZ20")), project, &error),
             qPrintable(error));
    QCOMPARE(project.cases[63].OpenDelay, 7);

    const Run verify = runCli(QStringList({"verify", file + ".QZ20"}) + link);
    QVERIFY2(verify.exitCode == 0, qPrintable(verify.out.join('\n')));
    QVERIFY(verify.out.contains(QStringLiteral("matches")));

    // Writing includes a backup and a read-back, so this covers the dense state in both directions
    // over the link.
    const Run write = runCli(
        QStringList({"write", file + ".QZ20", "--backup-dir", file + QStringLiteral("-backups")})
        + link);
    QVERIFY2(write.exitCode == 0, qPrintable(write.out.join('\n') + write.err));
    const fmsim::SensorState after = sensor->device()->state();
    // One case at a time, so that a failure names the case that changed.
    for (int c = 0; c < fmsim::SimCaseCount; ++c)
        QVERIFY2(after.cases[c] == dense.cases[c], qPrintable(QString::number(c)));
    QVERIFY(after.params == dense.params);
}

void TestCliProgram::aRefusedWriteNamesTheCaseAndIsNotRepeated()
{
    fmsim::FaultSwitches refusing;
    refusing.rejectWrites = 2;
    const QString log = m_dir.filePath(QStringLiteral("179.log"));
    auto sensor = startLoggedSensor("127.0.0.179", log, refusing);
    const QString project = m_dir.filePath(QStringLiteral("refused.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));

    const Run run = runCli({"write", "--host", "127.0.0.179", project, "--backup-dir",
                            m_dir.filePath(QStringLiteral("backups179"))});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.last().contains(QStringLiteral("refused the areas of case 0")),
             qPrintable(run.out.last()));
    // Exactly one write request: the refused one is neither sent again nor followed by the next
    // case.
    QCOMPARE(writeTags(requestTags(log)), QStringList("WArea"));
}

void TestCliProgram::aSensorFallingSilentDuringWriteSaysWhatWasWritten()
{
    const QString firstLog = m_dir.filePath(QStringLiteral("183.log"));
    auto sensor = startLoggedSensor("127.0.0.183", firstLog);
    const QString project = m_dir.filePath(QStringLiteral("silent.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));
    // The sensor stores the areas of cases 0 to 4, then answers nothing more (not even that).
    int written = 0;
    // The signal is used as a counter of stored writes. The fifth one, for case 4, switches the
    // sensor to silence from inside the handler, so the program does not get the reply to it.
    connect(sensor->device(), &fmsim::SensorDevice::stateWritten, this, [&] {
        if (++written != 5)
            return;
        fmsim::FaultSwitches silent;
        silent.dropEvery = 1;
        sensor->shaper()->setFaults(silent);
    });

    const Run run = runCli({"write", "--host", "127.0.0.183", project, "--reply-timeout", "200",
                            "--backup-dir", m_dir.filePath(QStringLiteral("backups183"))});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out.last(),
             QStringLiteral("127.0.0.183: failed: the sensor stopped answering (no reply within "
                            "200 ms after the resends). Write all stopped: the areas of cases 0 "
                            "to 3 were written; the other cases, the case channels and the "
                            "parameters were not."));
}

void TestCliProgram::interruptFinishesTheExchangeAndSaysWhatWasWritten()
{
    const QString log = m_dir.filePath(QStringLiteral("180.log"));
    auto sensor = startLoggedSensor("127.0.0.180", log, slowReplies());
    const QString project = m_dir.filePath(QStringLiteral("interrupted.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));

    const Run run = runCli({"write", "--host", "127.0.0.180", project, "--backup-dir",
                            m_dir.filePath(QStringLiteral("backups180"))},
                           QProcessEnvironment::systemEnvironment(),
                           interruptingAfter(log, QStringLiteral("WArea"), 5));
    QCOMPARE(run.exitCode, 1);
    // How far the write gets before the signal takes effect varies from run to run, so the case
    // number is read from the message.
    const QRegularExpressionMatch match
        = QRegularExpression("interrupted: the areas of cases 0 to (\\d+) were written")
              .match(run.out.last());
    QVERIFY2(match.hasMatch(), qPrintable(run.out.join('\n')));
    // Every area it names was answered, and nothing was sent after the last of them.
    QCOMPARE(writeTags(requestTags(log)),
             QVector<QString>(match.captured(1).toInt() + 1, QStringLiteral("WArea")).toList());
}

void TestCliProgram::interruptDuringTheReadBackSaysEverythingWasWritten()
{
    const QString log = m_dir.filePath(QStringLiteral("247.log"));
    auto sensor = startLoggedSensor("127.0.0.247", log, slowReplies());
    const QString project = m_dir.filePath(QStringLiteral("readback.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));

    // The backup reads every area once; the read-back after the writes reads them again.
    const Run run = runCli({"write", "--host", "127.0.0.247", project, "--backup-dir",
                            m_dir.filePath(QStringLiteral("backups247"))},
                           QProcessEnvironment::systemEnvironment(),
                           interruptingAfter(log, QStringLiteral("RArea"), CaseCount + 3));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out.last(),
             QStringLiteral("127.0.0.247: failed: interrupted: everything was written; the "
                            "read-back was not finished"));
    const QStringList tags = requestTags(log);
    // Two complete readings would give 2 * CaseCount, so a smaller number shows that the read-back
    // stopped early.
    QVERIFY(tags.count(QStringLiteral("RArea")) < 2 * CaseCount);
    // After the signal the program sends nothing more, not even the request that would follow the
    // areas.
    QCOMPARE(tags.last(), QStringLiteral("RArea"));
}

void TestCliProgram::recordingIsDescribedByReplayInfo()
{
    auto sensor = startLoggedSensor("127.0.0.181", m_dir.filePath(QStringLiteral("181.log")));
    const QString recording = m_dir.filePath(QStringLiteral("run.fmrec"));
    const Run record
        = runCli({"record", "--host", "127.0.0.181", "--seconds", "1", "-o", recording});
    QVERIFY2(record.exitCode == 0, qPrintable(record.out.join('\n') + record.err));

    const Run info = runCli({"replay-info", recording, "--json"});
    QCOMPARE(info.exitCode, 0);
    const QJsonObject object = firstObject(info);
    // Lower bounds, since the number of revolutions that fit into a second depends on timing. The
    // number of points below is fixed by the simulated sensor and compared exactly.
    QVERIFY(object.value("revolutions").toInt() >= 5);
    QVERIFY(object.value("duration_s").toDouble() > 0.5);
    // The simulated sensor's default: 4 samples per degree over 270 degrees.
    QCOMPARE(object.value("points_per_revolution").toInt(), 1080);
    QCOMPARE(object.value("gaps").toArray().size(), 0);

    // Overwrites the recording with plain text, and the same path is then refused as a bad file.
    QVERIFY(writeText(recording, QStringLiteral("not a recording")));
    QCOMPARE(runCli({"replay-info", recording}).exitCode, 2);
}

void TestCliProgram::recordingGoesOnPastShortReplyTimeOuts()
{
    // The stream is asked for once a second and answers with packets, not replies: nothing
    // awaits a reply that could time out, however short the time-out.
    auto sensor = startLoggedSensor("127.0.0.182", m_dir.filePath(QStringLiteral("182.log")));
    const QString recording = m_dir.filePath(QStringLiteral("short-timeout.fmrec"));
    // 900 ms is shorter than the second between two requests for the stream, so a time-out wrongly
    // started by such a request would run out before the next one. Five seconds leave room for
    // several of them.
    const Run record = runCli({"record", "--host", "127.0.0.182", "--seconds", "5",
                               "--reply-timeout", "900", "-o", recording});
    QVERIFY2(record.exitCode == 0, qPrintable(record.out.join('\n') + record.err));
    const Run info = runCli({"replay-info", recording, "--json"});
    const QJsonObject object = firstObject(info);
    // Somewhat below the five seconds asked for, to leave time for connecting and for the stream
    // to begin.
    QVERIFY(object.value("duration_s").toDouble() > 4.0);
}

void TestCliProgram::recordingGoesOnAfterTheSensorWasShortlyGone()
{
    const QString recording = m_dir.filePath(QStringLiteral("short-loss.fmrec"));
    const QString secondLog = m_dir.filePath(QStringLiteral("183-back.log"));
    const QString firstLog = m_dir.filePath(QStringLiteral("183.log"));
    auto sensor = startLoggedSensor("127.0.0.183", firstLog);
    const Run record = runCli(
        {"record", "--host", "127.0.0.183", "--seconds", "5", "-o", recording},
        QProcessEnvironment::systemEnvironment(), [&](QProcess &) {
            // Gone once the stream has begun to fill the recording.
            QTRY_VERIFY_WITH_TIMEOUT(requestTags(firstLog).contains(QStringLiteral("RAuto")), 5000);
            // The size at this moment may be no more than what is written at the start, so growth
            // beyond it is the sign that stream data is being stored.
            const qint64 header = QFileInfo(recording).size();
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(recording).size() > header, 5000);
            // The connection ends with the sensor; another one answers at the same
            // address.
            sensor.reset();
            sensor = startLoggedSensor("127.0.0.183", secondLog);
        });
    QVERIFY2(record.exitCode == 0, qPrintable(record.out.join('\n') + record.err));
    // The second log belongs to the new sensor alone, so this request shows that the program
    // connected again and asked for the stream anew.
    QVERIFY(requestTags(secondLog).contains(QStringLiteral("RAuto")));
    const Run info = runCli({"replay-info", recording, "--json"});
    const QJsonObject object = firstObject(info);
    // The loss in the middle must not end the recording: it still covers most of the five seconds.
    QVERIFY(object.value("duration_s").toDouble() > 4.0);
}

void TestCliProgram::reportIsWrittenWithoutADisplay()
{
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    // This process may itself run with a platform setting or a display. Removing all three
    // variables makes the program draw its report without help from the environment.
    bare.remove(QStringLiteral("QT_QPA_PLATFORM"));
    bare.remove(QStringLiteral("DISPLAY"));
    bare.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString project = m_dir.filePath(QStringLiteral("report.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));
    const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));

    const Run run = runCli({"report", project, "-o", pdf}, bare);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(fileBytes(pdf).startsWith("%PDF-"));

    // The first 200 characters are an incomplete project, which has to end with code 2 and not
    // with a report of half the data.
    QVERIFY(writeText(project, fleetProjectText().left(200)));
    QCOMPARE(runCli({"report", project, "-o", pdf}, bare).exitCode, 2);
}

void TestCliProgram::aReportThatCannotBeWrittenExitsWithTwo()
{
    const QString project = m_dir.filePath(QStringLiteral("unwritten.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));
    // The folder in this path does not exist, so the file cannot be created although the project
    // is good.
    const QString pdf = m_dir.filePath(QStringLiteral("no such folder/report.pdf"));
    const Run run = runCli({"report", project, "-o", pdf});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(
        run.err.contains(QStringLiteral("fieldmark-cli: cannot write the report %1: ").arg(pdf)),
        qPrintable(run.err));
}

void TestCliProgram::verifyComparesWhatTheSensorStored_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("altering");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("stored as sent") << QStringLiteral("127.0.0.171") << false << 0;
    QTest::newRow("a corner stored changed") << QStringLiteral("127.0.0.172") << true << 1;
}

void TestCliProgram::verifyComparesWhatTheSensorStored()
{
    QFETCH(QString, host);
    QFETCH(bool, altering);
    QFETCH(int, exitCode);
    fmsim::FaultSwitches faults;
    // The sensor stores a corner other than the one it was sent but answers the write as usual, so
    // the change shows up only when the areas are read.
    if (altering)
        faults.alterWrite = fmsim::AlteredValue::Corner;
    auto sensor = startLoggedSensor(qPrintable(host), m_dir.filePath(host + ".log"), faults);
    const QString project = m_dir.filePath(QStringLiteral("verify.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));
    QCOMPARE(
        runCli({"write", "--host", host, project, "--backup-dir", m_dir.filePath(host)}).exitCode,
        exitCode);

    const Run run = runCli({"verify", "--host", host, project});
    QCOMPARE(run.exitCode, exitCode);
    // Either exactly one line for the changed corner or none, so a difference reported twice would
    // fail too.
    QCOMPARE(run.out.filter(QStringLiteral("Case 5, Out 1: corner 1")).size(), altering ? 1 : 0);
}

void TestCliProgram::writeReadsBackWhatTheSensorStored_data()
{
    QTest::addColumn<QString>("host");
    // Held as an int because a test data column needs a type known to Qt's meta-type system; the
    // test converts it back.
    QTest::addColumn<int>("altered"); // fmsim::AlteredValue
    QTest::addColumn<QString>("difference"); // empty: none expected
    QTest::newRow("stored as sent")
        << QStringLiteral("127.0.0.241") << int(fmsim::AlteredValue::None) << QString();
    QTest::newRow("a corner stored changed")
        << QStringLiteral("127.0.0.242") << int(fmsim::AlteredValue::Corner)
        << QStringLiteral("Case 5, Out 1: corner 1");
    QTest::newRow("a case channel stored changed")
        << QStringLiteral("127.0.0.243") << int(fmsim::AlteredValue::Channel)
        << QStringLiteral("Case 0: ");
    QTest::newRow("a parameter stored changed")
        << QStringLiteral("127.0.0.244") << int(fmsim::AlteredValue::Parameter)
        << QStringLiteral("Scan frequency: ");
}

void TestCliProgram::writeReadsBackWhatTheSensorStored()
{
    QFETCH(QString, host);
    QFETCH(int, altered);
    QFETCH(QString, difference);
    fmsim::FaultSwitches faults;
    faults.alterWrite = fmsim::AlteredValue(altered);
    const QString log = m_dir.filePath(host + ".log");
    auto sensor = startLoggedSensor(qPrintable(host), log, faults);
    const QString project = m_dir.filePath(host + QStringLiteral(".QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));
    const QStringList write {"write", "--host",       host,
                             project, "--backup-dir", m_dir.filePath(host)};

    const Run run = runCli(write);
    const bool differs = !difference.isEmpty();
    QCOMPARE(run.exitCode, differs ? 1 : 0);
    QVERIFY(run.out.contains(QStringLiteral("written")));
    // With no difference expected the pattern is just "^" and matches every line, so listed is
    // used only where differs is true.
    const QStringList listed = run.out.filter(QRegularExpression("^" + difference));
    if (differs) {
        QCOMPARE(listed.size(), 1);
        // The closing line counts the differences, while the difference itself is listed above it.
        QCOMPARE(run.out.last(),
                 QStringLiteral("%1: failed: read back after writing: 1 difference(s) between "
                                "the project and the sensor.")
                     .arg(host));
    } else {
        QCOMPARE(run.out.mid(run.out.size() - 2),
                 QStringList({"matches", QStringLiteral("%1: ok").arg(host)}));
    }
    // The areas are read twice: for the backup, and after the last write.
    const QStringList tags = requestTags(log);
    QCOMPARE(tags.count(QStringLiteral("RArea")), 2 * CaseCount);
    // The last area read comes after the last parameter write, so the second reading really is a
    // read-back and not part of the backup.
    QVERIFY(tags.lastIndexOf(QStringLiteral("RArea")) > tags.lastIndexOf(QStringLiteral("WPara")));

    // The same once more as JSON: the differences are data there.
    sensor->device()->setAlterWrite(faults.alterWrite);
    const Run json = runCli(write + QStringList({"--json"}));
    QCOMPARE(json.exitCode, differs ? 1 : 0);
    const QJsonObject object = firstObject(json);
    QCOMPARE(object.value("ok").toBool(), !differs);
    QCOMPARE(object.value("matched").toBool(), !differs);
    const QJsonArray differences = object.value("differences").toArray();
    QCOMPARE(differences.size(), differs ? 1 : 0);
    if (differs)
        QCOMPARE(differences.first().toObject().value("message").toString(), listed.first());
}

void TestCliProgram::writeWithoutVerifySendsNoReadAfterTheWrites()
{
    fmsim::FaultSwitches faults;
    // The sensor changes a corner, yet the run below ends with 0. Without the read-back the
    // program does not notice, which shows that the option has its effect.
    faults.alterWrite = fmsim::AlteredValue::Corner;
    const QString log = m_dir.filePath(QStringLiteral("245.log"));
    auto sensor = startLoggedSensor("127.0.0.245", log, faults);
    const QString project = m_dir.filePath(QStringLiteral("unverified.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));

    const Run run = runCli({"write", "--host", "127.0.0.245", project, "--no-verify",
                            "--backup-dir", m_dir.filePath(QStringLiteral("backups245"))});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.mid(run.out.size() - 2), QStringList({"written", "127.0.0.245: ok"}));
    const QStringList tags = requestTags(log);
    // The single reading is the backup, which --no-verify does not switch off.
    QCOMPARE(tags.count(QStringLiteral("RArea")), CaseCount);
    QCOMPARE(tags.last(), QStringLiteral("WPara"));
}

void TestCliProgram::badProjectFileExitsWithTwoAndSendsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    const QString good = fleetProjectText();
    QStringList lines = good.split(QLatin1Char('\n'));
    // The text ends with a newline, so split leaves an empty last piece. Without it, lines.size()
    // is the number of lines in the file, and the expected line numbers below are counted from
    // that.
    lines.removeLast();
    // Gives the whole text with one line replaced. Lines count from 1 here, as in the program's
    // messages, hence line - 1 for the index. The work is done on a copy, so lines stays good for
    // the other rows.
    const auto with = [&lines](int line, const QString &replacement) {
        QStringList changed = lines;
        changed[line - 1] = replacement;
        return changed.join(QLatin1Char('\n')) + QLatin1Char('\n');
    };
    // Line number of the case's opening line, counted from 1. The search starts at the table,
    // since a setting before it could also be a 5. The rows below reach into the case by adding to
    // this number.
    const int case5 = lines.indexOf(QStringLiteral("5"), lines.indexOf("CoordTableData")) + 1;
    const int case63 = lines.lastIndexOf(QStringLiteral("63")) + 1;
    QTest::newRow("unknown tag") << with(1, QStringLiteral("KVT_LASER_25"))
                                 << QStringLiteral("line 1: \"KVT_LASER_25\" is not a device tag");
    QTest::newRow("setting not a number")
        << with(7, QStringLiteral("17x"))
        << QStringLiteral("line 7: \"17x\" is not a whole number");
    QTest::newRow("case out of order")
        << with(case5, QStringLiteral("6"))
        << QStringLiteral("line %1: case 5 expected, found \"6\"").arg(case5);
    QTest::newRow("shape Out 1 cannot have")
        << with(case5 + 10, QStringLiteral("3"))
        << QStringLiteral("line %1: 3 is not a shape Out 1 can have").arg(case5 + 10);
    QTest::newRow("not a point")
        << with(case5 + 14, QStringLiteral("1000;0"))
        << QStringLiteral("line %1: \"1000;0\" is neither a point \"x,y\" nor \"Out1CoordEnd\"")
               .arg(case5 + 14);
    // A word ends at 65535. Cut to 16 bits, 65537 would arrive as 1, so it has to be refused
    // instead of sent.
    QTest::newRow("setting beyond a word")
        << with(3, QStringLiteral("65537"))
        << QStringLiteral(
               "line 3: Control Mode = 65537 cannot be sent: the sensor carries 0 to 65535.");
    QTest::newRow("octet beyond a byte")
        << with(25, QStringLiteral("300"))
        << QStringLiteral("line 25: IP address, third octet = 300 cannot be sent: the sensor "
                          "carries 0 to 255.");
    QTest::newRow("steering beyond the wire") << with(case5 + 5, QStringLiteral("500"))
                                              << QStringLiteral("line %1: Case 5").arg(case5 + 5);
    QTest::newRow("without the last case")
        << (lines.mid(0, case63 - 1) + QStringList(QStringLiteral("CoordTableDataEnd")))
               .join(QLatin1Char('\n'))
        << QStringLiteral("line %1: case 63 expected, found \"CoordTableDataEnd\"").arg(case63);
    QTest::newRow("cut off")
        << lines.mid(0, lines.size() - 1).join(QLatin1Char('\n'))
        << QStringLiteral("line %1: the file ends too early").arg(lines.size());
    QTest::newRow("more after the end")
        << good + QStringLiteral("0\n")
        << QStringLiteral("line %1: \"0\" after the end").arg(lines.size() + 1);
    QStringList tooMany = lines;
    // The polygon already has 3 points. Adding MaxPolygonPoints - 2, which is 98, makes 101, one
    // more than allowed. The x,y lines go in among the existing points, so the only thing wrong is
    // their number.
    for (int point = 0; point < MaxPolygonPoints - 2; ++point)
        tooMany.insert(case5 + 14, QStringLiteral("500,%1").arg(point));
    QTest::newRow("101 corners") << tooMany.join(QLatin1Char(
        '\n')) << QStringLiteral("line %1: Out 1 of case 5 has 101 points").arg(case5 + 13);
}

void TestCliProgram::badProjectFileExitsWithTwoAndSendsNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const QString log = m_dir.filePath(QStringLiteral("173.log"));
    auto sensor = startLoggedSensor("127.0.0.173", log);
    const QString project = m_dir.filePath(QStringLiteral("bad.QZ20"));
    QVERIFY(writeText(project, text));

    // Both commands take the project through the same checks, and they must do so before
    // contacting the sensor; the log is compared after both have run.
    for (const char *command : {"write", "verify"}) {
        const Run run = runCli({command, "--host", "127.0.0.173", project});
        QCOMPARE(run.exitCode, 2);
        // The message starts with the path, followed by the line and the reason, so the place can
        // be found without further searching.
        QVERIFY2(run.err.startsWith(QStringLiteral("fieldmark-cli: %1: %2").arg(project, reason)),
                 qPrintable(run.err));
    }
    QCOMPARE(requestTags(log), QStringList());
}

void TestCliProgram::badUsageExitsWithTwoAndSendsNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A sensor runs at this address during the test, so a request sent in spite of the mistake
    // would show in its log.
    const QString host = QStringLiteral("127.0.0.167");
    // In general a row is a command line with one mistake in it, so that the refusal can be put
    // down to that mistake.
    QTest::newRow("no command") << QStringList();
    QTest::newRow("unknown command") << QStringList({"erase", "--host", host});
    QTest::newRow("unknown option") << QStringList({"info", "--host", host, "--fast"});
    QTest::newRow("no target") << QStringList({"info"});
    QTest::newRow("not an address") << QStringList({"info", "--host", "sensor-1"});
    QTest::newRow("port out of range") << QStringList({"info", "--host", host, "--port", "0"});
    QTest::newRow("serial and host") << QStringList({"info", "--host", host, "--serial", "/dev/x"});
    QTest::newRow("read without type") << QStringList({"read", "--host", host, "-o", "f"});
    QTest::newRow("read with unknown type")
        << QStringList({"read", "--host", host, "--type", "15", "-o", "f"});
    QTest::newRow("read without output") << QStringList({"read", "--host", host, "--type", "20"});
    QTest::newRow("discover with a target") << QStringList({"discover", "--host", host});
    QTest::newRow("one sensor named twice")
        << QStringList({"info", "--host", host, "--host", "127.000.000.167"});
    QTest::newRow("zero reply time-out")
        << QStringList({"info", "--host", host, "--reply-timeout", "0"});
    QTest::newRow("an option the command does not take")
        << QStringList({"read", "--host", host, "--type", "20", "-o", "f", "--dry-run"});
    QTest::newRow("read into a file of another type")
        << QStringList({"read", "--host", host, "--type", "50", "-o", "f.QZ20"});
    QTest::newRow("a serial speed over Ethernet")
        << QStringList({"reboot", "--host", host, "--baud", "115200"});
    QTest::newRow("read into a folder that does not exist")
        << QStringList({"read", "--host", host, "--type", "20", "-o", "no-such-folder/hall"});
    QTest::newRow("record into a folder that does not exist")
        << QStringList({"record", "--host", host, "--seconds", "1", "-o", "no-such-folder/run"});
    QTest::newRow("a dry run to be confirmed")
        << QStringList({"write", "--host", host, "f.QZ20", "--dry-run", "--confirm"});
}

void TestCliProgram::badUsageExitsWithTwoAndSendsNothing()
{
    QFETCH(QStringList, arguments);
    const QString log = m_dir.filePath(QStringLiteral("167.log"));
    auto sensor = startLoggedSensor("127.0.0.167", log);
    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    // Usage errors go to standard error alone, so a script that reads the output gets nothing to
    // misread.
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.startsWith(QStringLiteral("fieldmark-cli: ")));
    QCOMPARE(requestTags(log), QStringList());
}

void TestCliProgram::jsonHasOneShapeAndEnglishCodesInEveryLanguage_data()
{
    // {dir} is the test's folder; {project} a copy of the fleet project; {recording} a
    // recording made beforehand. 127.0.0.221 answers, .222 is silent, .223 refuses writes.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("exitCode");
    // One table of runs, combined below with each language. The texts in braces are filled in by
    // the test, since the folder is made anew for each row.
    const struct
    {
        const char *name;
        QStringList arguments;
        const char *outcome;
        int exitCode;
    } runs[] = {
        {"discover", {"discover", "--timeout", "1000"}, "ok", 0},
        {"info", {"info", "--host", "127.0.0.221", "--udp"}, "ok", 0},
        {"info silent",
         {"info", "--host", "127.0.0.222", "--udp", "--reply-timeout", "200"},
         "timed_out",
         1},
        {"read", {"read", "--host", "127.0.0.221", "--type", "20", "-o", "{dir}/read"}, "ok", 0},
        {"dry run", {"write", "--host", "127.0.0.221", "--dry-run", "{project}"}, "ok", 0},
        {"verify before writing", {"verify", "--host", "127.0.0.221", "{project}"}, "differs", 1},
        {"write",
         {"write", "--host", "127.0.0.221", "{project}", "--backup-dir", "{dir}"},
         "ok",
         0},
        {"write refused",
         {"write", "--host", "127.0.0.223", "{project}", "--backup-dir", "{dir}"},
         "refused",
         1},
        {"write not confirmed",
         {"write", "--host", "127.0.0.221", "{project}", "--confirm", "--backup-dir", "{dir}"},
         "declined",
         1},
        {"write no file", {"write", "--host", "127.0.0.221", "{dir}/none.QZ20"}, "bad_file", 2},
        {"write no sensor", {"write", "{project}"}, "bad_usage", 2},
        {"reboot", {"reboot", "--host", "127.0.0.221"}, "ok", 0},
        {"report", {"report", "{project}", "-o", "{dir}/report.pdf"}, "ok", 0},
        {"report unwritable",
         {"report", "{project}", "-o", "{dir}/none/report.pdf"},
         "bad_file",
         2},
        {"record",
         {"record", "--host", "127.0.0.221", "--seconds", "1", "-o", "{dir}/run"},
         "ok",
         0},
        {"replay-info", {"replay-info", "{recording}"}, "ok", 0},
        {"replay-info damaged", {"replay-info", "{project}"}, "bad_file", 2},
    };
    // Makes two rows from each run, named like "info, C". Outcome and exit code are the same in
    // both, because they must not depend on the language.
    for (const char *language : {"C", "zh_CN.UTF-8"}) {
        for (const auto &run : runs)
            QTest::addRow("%s, %s", run.name, language)
                << language << run.arguments << run.outcome << run.exitCode;
    }
}

void TestCliProgram::jsonHasOneShapeAndEnglishCodesInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(QString, outcome);
    QFETCH(int, exitCode);
    fmsim::FaultSwitches silent;
    silent.dropEvery = 1;
    fmsim::FaultSwitches refusing;
    refusing.rejectWrites = 2;
    // Started afresh for each row, so what one row writes is gone in the next, and "verify before
    // writing" finds differences whatever ran earlier. This sensor also answers the search of the
    // discover row.
    auto answering = rig::startSensor("127.0.0.221", rig::searchable(Link::Udp));
    auto mute = startLoggedSensor("127.0.0.222", m_dir.filePath(QStringLiteral("222.log")), silent);
    auto refuser
        = startLoggedSensor("127.0.0.223", m_dir.filePath(QStringLiteral("223.log")), refusing);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("fleet.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));
    QString recording;
    // Making a recording takes at least a second, so it is done just for the row that needs one.
    if (arguments.contains(QStringLiteral("{recording}"))) {
        recording = dir.filePath(QStringLiteral("made.fmrec"));
        QCOMPARE(
            runCli({"record", "--host", "127.0.0.221", "--seconds", "1", "-o", recording}).exitCode,
            0);
    }
    // arguments is this test's own copy of the row, so it can be changed in place. Placeholders
    // may be part of a longer argument, as in "{dir}/read".
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("{dir}"), dir.path())
            .replace(QStringLiteral("{project}"), project)
            .replace(QStringLiteral("{recording}"), recording);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the single LC_ settings, so the language of the surrounding system
    // has no say.
    environment.insert(QStringLiteral("LC_ALL"), language);

    // Nothing to answer with: a write to be confirmed is declined.
    const Run run
        = runCli(arguments + QStringList("--json"), environment, {},
                 [](QProcess &process) { process.setStandardInputFile(QProcess::nullDevice()); });

    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(!run.out.isEmpty(), qPrintable(run.err));
    const bool chinese = language.startsWith(QLatin1String("zh"));
    // Every line of output has to be an object that can be parsed by itself; a stray line of plain
    // text fails here.
    for (const QString &line : run.out) {
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(line));
        // After the replacements the first argument is still the command, which each object must
        // repeat.
        const QString violation = schemaViolation(object, arguments.first(), chinese);
        QVERIFY2(violation.isEmpty(), qPrintable(violation + QStringLiteral(": ") + line));
        QCOMPARE(object.value("outcome").toString(), outcome);
    }
    // A comparison names each difference by its code, however the message reads.
    if (outcome == QLatin1String("differs")) {
        const QJsonObject object = firstObject(run);
        QVERIFY(!object.value("differences").toArray().isEmpty());
        QVERIFY(!object.value("matched").toBool());
    }
}

void TestCliProgram::anInterruptedWriteSaysSoInJson()
{
    const QString log = m_dir.filePath(QStringLiteral("224.log"));
    auto sensor = startLoggedSensor("127.0.0.224", log, slowReplies());
    const QString project = m_dir.filePath(QStringLiteral("interrupted-json.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));

    const Run run = runCli({"write", "--host", "127.0.0.224", project, "--backup-dir",
                            m_dir.filePath(QStringLiteral("backups224")), "--json"},
                           QProcessEnvironment::systemEnvironment(),
                           interruptingAfter(log, QStringLiteral("WArea"), 5));

    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out.size(), 1);
    const QJsonObject object = firstObject(run);
    // false asks for a message without Chinese characters, as this run takes the language of the
    // environment.
    const QString violation = schemaViolation(object, QStringLiteral("write"), false);
    QVERIFY2(violation.isEmpty(), qPrintable(violation + QStringLiteral(": ") + run.out.first()));
    QCOMPARE(object.value("outcome").toString(), QStringLiteral("interrupted"));
    // The outcome alone says that the run was interrupted. How much reached the sensor is told by
    // the message, so that part is checked too.
    QVERIFY2(object.value("message").toString().contains(QStringLiteral("were written")),
             qPrintable(run.out.first()));
}

void TestCliProgram::jsonDiffersBetweenLanguagesOnlyInItsMessages()
{
    auto sensor = startLoggedSensor("127.0.0.225", m_dir.filePath(QStringLiteral("225.log")));
    const QString project = m_dir.filePath(QStringLiteral("languages.QZ20"));
    QVERIFY(writeText(project, fleetProjectText()));
    QList<QJsonObject> objects;
    QStringList messages;
    for (const char *language : {"C", "zh_CN.UTF-8"}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(language));
        // verify changes nothing on the sensor, so the second language meets the same state as the
        // first and the two objects can be compared.
        const Run run = runCli({"verify", "--host", "127.0.0.225", project, "--json"}, environment);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out.size(), 1);
        const QJsonObject object = firstObject(run);
        QVERIFY(!object.value("differences").toArray().isEmpty());
        // Kept without the messages, which are collected separately: the rest must be equal, the
        // messages must not.
        objects.append(withoutMessages(object));
        messages.append(object.value("message").toString());
    }
    QCOMPARE(objects.first(), objects.last());
    // Shows that the language really changed. If both runs had used the same one, the equality
    // above would prove nothing.
    QVERIFY(messages.first() != messages.last());
}

// Supplies main with an application object, which the event loop needs for the sensors, the window
// and the spies. The moc file included after it holds the code for Q_OBJECT, as the class is
// declared in a source file and not in a header.
QTEST_MAIN(TestCliProgram)
#include "test_cli_program.moc"
