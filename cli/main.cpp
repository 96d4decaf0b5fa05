// fieldmark-cli: the window's sensor work from a script, one engine per sensor, all sensors in
// parallel on one event loop. Results go to standard output, progress and usage errors to
// standard error; exit status 0 all succeeded, 1 a sensor failed, 2 bad usage, a bad file or a
// report that cannot be written.

#include "cli_options.h"
#include "command_line_text.h"
#include "confirmations.h"
#include "model/language.h"
#include "progress_board.h"
#include "protocol/discovery.h"
#include "protocol/setting_range.h"
#include "recording/recording.h"
#include "recording/recording_summary.h"
#include "report/config_report.h"
#include "sensor_discovery.h"
#include "sensor_job.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// These values are the exit status of the process: the functions below return them and main passes
// them on.
enum ExitStatus { AllSucceeded = 0, SensorFailed = 1, BadUsage = 2 };

// A signal handler may portably write little more than this type. The handler just sets the flag,
// and a timer in runOnSensors acts on it from the event loop.
volatile std::sig_atomic_t interruptRequested = 0;

// The first Ctrl+C asks every sensor to stop after its exchange in flight; a second one ends
// the program at once.
void onInterrupt(int)
{
    interruptRequested = 1;
    // Restoring the default action is what lets the second Ctrl+C end the program.
    std::signal(SIGINT, SIG_DFL);
}

// Often enough that the exchange in flight is the last one.
constexpr int InterruptPollMs = 20;

// The text is an argument and not the format, so a percent sign in it is printed as it is.
void printOut(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
}

// The keys every JSON object has, whatever the command: outcome is a fixed English code
// ("ok", "differs", "refused", "timed_out", "interrupted", "declined", "failed", "bad_usage",
// "bad_file"), message the human text in the current language (empty for a plain success).
QJsonObject jsonResult(const QString &command, const QString &outcome, const QString &message)
{
    return {{QStringLiteral("command"), command},
            {QStringLiteral("ok"), outcome == QLatin1String("ok")},
            {QStringLiteral("outcome"), outcome},
            {QStringLiteral("message"), message}};
}

void printJson(const QJsonObject &object)
{
    printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

// Why the command ends before any sensor's result: on standard error, and with --json as JSON
// on standard output too.
void sayWhyItEnds(const CliOptions &options, const QString &outcome, const QString &reason)
{
    if (options.json)
        printJson(jsonResult(options.command, outcome, reason));
    std::fprintf(stderr, "fieldmark-cli: %s\n", reason.toLocal8Bit().constData());
}

// Nothing was sent: a mistake in the command line (outcome "bad_usage") or a file that
// cannot be read or written ("bad_file").
int refuse(const CliOptions &options, const QString &outcome, const QString &reason)
{
    sayWhyItEnds(options, outcome, reason);
    return BadUsage;
}

int runDiscovery(QCoreApplication &app, const CliOptions &options)
{
    // A target that cannot be read is the caller's mistake, never a search of every network.
    const QString targetError = discoveryPlan().error;
    if (!targetError.isEmpty())
        return refuse(options, QStringLiteral("bad_usage"), targetError);
    SensorDiscovery discovery;
    QString error;
    if (!discovery.start(options.discoverTimeoutMs, &error)) {
        sayWhyItEnds(options, QStringLiteral("failed"),
                     CommandLine::tr("cannot search: %1").arg(error));
        return SensorFailed;
    }
    QObject::connect(&discovery, &SensorDiscovery::finished, &app, &QCoreApplication::quit);
    app.exec();
    for (const FoundSensor &sensor : discovery.found()) {
        if (options.json) {
            QJsonObject object = jsonResult(options.command, QStringLiteral("ok"), QString());
            object.insert(QStringLiteral("sensor"), sensor.address);
            object.insert(QStringLiteral("address"), sensor.address);
            object.insert(QStringLiteral("mode"), sensor.mode);
            printJson(object);
        } else {
            printOut(QStringLiteral("%1 %2").arg(sensor.address, sensor.mode).trimmed());
        }
    }
    return AllSucceeded;
}

void printResult(const CliOptions &options, const SensorResult &result, bool severalSensors)
{
    if (options.json) {
        QJsonObject object = result.json;
        const QJsonObject head = jsonResult(options.command, result.outcome, result.error);
        for (auto key = head.begin(); key != head.end(); ++key)
            object.insert(key.key(), key.value());
        object.insert(QStringLiteral("sensor"), result.sensor);
        printJson(object);
        return;
    }
    for (const QString &line : result.lines)
        printOut(severalSensors ? QStringLiteral("%1 %2").arg(result.sensor, line) : line);
    printOut(result.ok() ? CommandLine::tr("%1: ok").arg(result.sensor)
                         : CommandLine::tr("%1: failed: %2").arg(result.sensor, result.error));
}

int runOnSensors(QCoreApplication &app, const CliOptions &options, const StrictProject &project)
{
    const bool several = options.targets.size() > 1;
    if (several && !options.output.isEmpty() && !QDir().mkpath(options.output))
        return refuse(options, QStringLiteral("bad_file"),
                      CommandLine::tr("cannot make the folder %1")
                          .arg(QDir::toNativeSeparators(options.output)));
    // A file that cannot be saved is known before the sensor is read or recorded for it.
    if (!options.output.isEmpty()) {
        const QFileInfo folder(several ? options.output : QFileInfo(options.output).absolutePath());
        if (!folder.isDir() || !folder.isWritable())
            return refuse(options, QStringLiteral("bad_file"),
                          (folder.isDir() ? CommandLine::tr("cannot save into %1: not writable")
                                          : CommandLine::tr("cannot save into %1: no such folder"))
                              .arg(QDir::toNativeSeparators(folder.filePath())));
    }
    ProgressBoard progress = ProgressBoard::onStandardError();
    std::vector<std::unique_ptr<SensorJob>> jobs;
    // Destroyed before the jobs its questions answer.
    std::unique_ptr<Confirmations> confirmations;
    if (options.confirm) {
        QString error;
        confirmations = Confirmations::forProgram(isStandardInput(options.file), &error);
        if (!confirmations)
            return refuse(options, QStringLiteral("bad_usage"), error);
        QObject::connect(confirmations.get(), &Confirmations::questionOpened, &app,
                         [&progress] { progress.hold(); });
        QObject::connect(confirmations.get(), &Confirmations::questionClosed, &app,
                         [&progress] { progress.resume(); });
    }
    int running = options.targets.size();
    for (const SensorTarget &target : options.targets) {
        const int row = int(jobs.size());
        jobs.push_back(std::make_unique<SensorJob>(
            options, target, several,
            [&progress, row](const QString &line) { progress.show(row, line); }, project));
        SensorJob *job = jobs.back().get();
        QObject::connect(job, &SensorJob::finished, &app, [&running, &app] {
            if (--running == 0)
                app.quit();
        });
        if (confirmations) {
            QObject::connect(job, &SensorJob::writeToBeConfirmed, &app,
                             [&confirmations, job](const QString &question) {
                                 confirmations->ask(job, question, [job](Answer answer) {
                                     job->confirmWrite(answer);
                                 });
                             });
            QObject::connect(job, &SensorJob::finished, &app,
                             [&confirmations, job] { confirmations->withdraw(job); });
        }
    }
    QTimer interruptWatch;
    QObject::connect(&interruptWatch, &QTimer::timeout, &app, [&] {
        if (!interruptRequested)
            return;
        interruptWatch.stop();
        if (confirmations)
            confirmations->stop();
        for (const auto &job : jobs)
            job->interrupt();
    });
    std::signal(SIGINT, onInterrupt);
    interruptWatch.start(InterruptPollMs);
    for (const auto &job : jobs)
        job->start();
    if (running > 0)
        app.exec();

    bool allOk = true;
    for (const auto &job : jobs) {
        printResult(options, job->result(), several);
        allOk = allOk && job->result().ok();
    }
    return allOk ? AllSucceeded : SensorFailed;
}

bool readProjectFile(const QString &fileName, StrictProject &project, QString *error)
{
    const bool standardInput = isStandardInput(fileName);
    QFile file(standardInput ? QString() : fileName);
    const bool opened
        = standardInput ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        *error = CommandLine::tr("cannot read %1: %2")
                     .arg(projectFileLabel(fileName), file.errorString());
        return false;
    }
    QString reason;
    if (!readProjectStrictly(QString::fromLocal8Bit(file.readAll()), project, &reason)) {
        *error = QStringLiteral("%1: %2").arg(projectFileLabel(fileName), reason);
        return false;
    }
    return true;
}

// What a write would send that the window could not show: setting values outside their
// controls (the address only when it is sent) and ranges whose minimum is above their maximum.
QStringList unshownValues(const StrictProject &project, bool withAddress)
{
    QStringList texts;
    for (const SettingProblem &problem : findSettingProblems(project.settings)) {
        const bool address
            = problem.index >= SettingFirstOctet || problem.index == SettingEthernetMode;
        if (!address || withAddress)
            texts.append(settingProblemText(problem));
    }
    for (const ReversedRange &range : findReversedRanges(project.cases))
        texts.append(reversedRangeText(range) + QLatin1Char('.'));
    return texts;
}

int writeReport(const CliOptions &options)
{
    StrictProject project;
    QString error;
    if (!readProjectFile(options.file, project, &error))
        return refuse(options, QStringLiteral("bad_file"), error);
    ConfigReportInput input;
    input.projectFileName = projectFileLabel(options.file);
    input.deviceType = project.deviceType;
    input.settings = project.settings;
    input.cases = project.cases;
    input.createdAt = QDateTime::currentDateTime();
    input.language
        = QLocale().language() == QLocale::Chinese ? UiLanguage::Chinese : UiLanguage::English;
    const QString output = options.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
        ? options.output
        : options.output + QStringLiteral(".pdf");
    // No sensor is involved: an output that cannot be written is the user's to correct, like
    // a file that cannot be read.
    const QString failure = ConfigReport(input).writePdf(output);
    if (!failure.isEmpty())
        return refuse(options, QStringLiteral("bad_file"),
                      CommandLine::tr("cannot write the report %1: %2")
                          .arg(QDir::toNativeSeparators(output), failure));
    if (options.json) {
        QJsonObject object = jsonResult(options.command, QStringLiteral("ok"), QString());
        object.insert(QStringLiteral("file"), output);
        printJson(object);
    } else {
        printOut(CommandLine::tr("saved %1").arg(QDir::toNativeSeparators(output)));
    }
    return AllSucceeded;
}

// Microseconds to seconds with three decimals: 1234567 gives "1.235". The JSON output converts
// this text back to a number, so both outputs show the same rounding.
QString seconds(quint64 us)
{
    return QString::number(us / 1e6, 'f', 3);
}

int describeRecording(const CliOptions &options)
{
    QFile file(options.file);
    if (!file.open(QIODevice::ReadOnly)) {
        return refuse(options, QStringLiteral("bad_file"),
                      CommandLine::tr("cannot read %1: %2")
                          .arg(QDir::toNativeSeparators(options.file), file.errorString()));
    }
    const Recording::Contents contents = Recording::readRecording(file.readAll());
    if (!contents.usable())
        return refuse(options, QStringLiteral("bad_file"),
                      QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(options.file),
                                                   Recording::statusMessage(contents)));
    const Recording::Summary summary = Recording::summarize(contents);
    const QString damage = Recording::statusMessage(contents);
    if (options.json) {
        QJsonArray gaps;
        for (const Recording::Gap &gap : summary.gaps)
            gaps.append(
                QJsonObject {{QStringLiteral("start_s"), seconds(gap.startUs).toDouble()},
                             {QStringLiteral("length_s"), seconds(gap.lengthUs).toDouble()}});
        // A damaged recording is still described: what it says of the damage is the message.
        QJsonObject object = jsonResult(options.command, QStringLiteral("ok"), damage);
        object.insert(QStringLiteral("file"), options.file);
        object.insert(QStringLiteral("duration_s"), seconds(summary.durationUs).toDouble());
        object.insert(QStringLiteral("revolutions"), summary.revolutions);
        object.insert(QStringLiteral("points_per_revolution"), summary.pointsPerRevolution);
        object.insert(QStringLiteral("gaps"), gaps);
        object.insert(QStringLiteral("damaged"), !damage.isEmpty());
        printJson(object);
        return AllSucceeded;
    }
    printOut(CommandLine::tr("duration %1 s").arg(seconds(summary.durationUs)));
    printOut(CommandLine::tr("revolutions %1").arg(summary.revolutions));
    printOut(CommandLine::tr("points per revolution %1").arg(summary.pointsPerRevolution));
    printOut(CommandLine::tr("gaps %1").arg(summary.gaps.size()));
    for (const Recording::Gap &gap : summary.gaps)
        printOut(CommandLine::tr("gap at %1 s for %2 s")
                     .arg(seconds(gap.startUs), seconds(gap.lengthUs)));
    if (!damage.isEmpty())
        printOut(damage);
    return AllSucceeded;
}

// The report paints with QtGui; it needs no screen, so without a choice of the user's it is
// made off-screen.
bool wantsReport(int argc, char *argv[])
{
    // Looks at each argument because options may stand before the command. A file named "report"
    // also matches, which only means that the GUI application class is used.
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "report") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    std::unique_ptr<QCoreApplication> application;
    if (wantsReport(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("fieldmark-cli"));
    // Chinese for a Chinese locale, like the engine's messages; English otherwise.
    if (QLocale().language() == QLocale::Chinese)
        useLanguage(UiLanguage::Chinese);

    const ParsedCommandLine parsed = parseCommandLine(QCoreApplication::arguments());
    if (parsed.outcome == ParsedCommandLine::Outcome::Help) {
        std::fprintf(stdout, "%s", parsed.text.toLocal8Bit().constData());
        return AllSucceeded;
    }
    if (parsed.outcome == ParsedCommandLine::Outcome::UsageError) {
        // The options could not be read, so --json is looked for among the arguments.
        CliOptions asked;
        const QStringList arguments = QCoreApplication::arguments().mid(1);
        asked.json = arguments.contains(QStringLiteral("--json"));
        for (const QString &argument : arguments) {
            if (commandNames().contains(argument)) {
                asked.command = argument;
                break;
            }
        }
        return refuse(asked, QStringLiteral("bad_usage"), parsed.text);
    }

    const CliOptions &options = parsed.options;
    if (options.command == QLatin1String("discover"))
        return runDiscovery(app, options);
    if (options.command == QLatin1String("report"))
        return writeReport(options);
    if (options.command == QLatin1String("replay-info"))
        return describeRecording(options);
    StrictProject project;
    if (options.command == QLatin1String("write") || options.command == QLatin1String("verify")) {
        QString error;
        if (!readProjectFile(options.file, project, &error))
            return refuse(options, QStringLiteral("bad_file"), error);
    }
    if (options.command == QLatin1String("write") && !options.allowUnshown) {
        const QStringList unshown = unshownValues(project, options.withAddress);
        if (!unshown.isEmpty())
            return refuse(
                options, QStringLiteral("bad_usage"),
                CommandLine::tr("%1: %2 Nothing was sent; --allow-unshown writes it as it is.")
                    .arg(projectFileLabel(options.file), unshown.join(QLatin1Char(' '))));
    }
    return runOnSensors(app, options, project);
}
