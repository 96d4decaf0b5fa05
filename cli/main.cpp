// fieldmark-cli: the window's sensor work from a script, one engine per sensor, all sensors in
// parallel on one event loop. Results go to standard output, progress and usage errors to
// standard error; exit status 0 all succeeded, 1 a sensor failed, 2 bad usage, a bad file or a
// report that cannot be written.

#include "cli_options.h"
#include "command_line_text.h"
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

enum ExitStatus { AllSucceeded = 0, SensorFailed = 1, BadUsage = 2 };

volatile std::sig_atomic_t interruptRequested = 0;

// The first Ctrl+C asks every sensor to stop after its exchange in flight; a second one ends
// the program at once.
void onInterrupt(int)
{
    interruptRequested = 1;
    std::signal(SIGINT, SIG_DFL);
}

// Often enough that the exchange in flight is the last one.
constexpr int InterruptPollMs = 20;

void printOut(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
}

int usageError(const QString &reason)
{
    std::fprintf(stderr, "fieldmark-cli: %s\n", reason.toLocal8Bit().constData());
    return BadUsage;
}

int runDiscovery(QCoreApplication &app, const CliOptions &options)
{
    // A target that cannot be read is the caller's mistake, never a search of every network.
    const QString targetError = discoveryPlan().error;
    if (!targetError.isEmpty())
        return usageError(targetError);
    SensorDiscovery discovery;
    QString error;
    if (!discovery.start(options.discoverTimeoutMs, &error)) {
        std::fprintf(stderr, "fieldmark-cli: %s\n",
                     CommandLine::tr("cannot search: %1").arg(error).toLocal8Bit().constData());
        return SensorFailed;
    }
    QObject::connect(&discovery, &SensorDiscovery::finished, &app, &QCoreApplication::quit);
    app.exec();
    for (const FoundSensor &sensor : discovery.found()) {
        if (options.json) {
            const QJsonObject object {{QStringLiteral("address"), sensor.address},
                                      {QStringLiteral("mode"), sensor.mode}};
            printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        } else {
            printOut(QStringLiteral("%1 %2").arg(sensor.address, sensor.mode).trimmed());
        }
    }
    return AllSucceeded;
}

void printResult(const SensorResult &result, bool severalSensors, bool json)
{
    if (json) {
        QJsonObject object = result.json;
        object.insert(QStringLiteral("sensor"), result.sensor);
        object.insert(QStringLiteral("ok"), result.ok);
        if (!result.ok)
            object.insert(QStringLiteral("error"), result.error);
        printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        return;
    }
    for (const QString &line : result.lines)
        printOut(severalSensors ? QStringLiteral("%1 %2").arg(result.sensor, line) : line);
    printOut(result.ok ? CommandLine::tr("%1: ok").arg(result.sensor)
                       : CommandLine::tr("%1: failed: %2").arg(result.sensor, result.error));
}

int runOnSensors(QCoreApplication &app, const CliOptions &options, const StrictProject &project)
{
    const bool several = options.targets.size() > 1;
    if (several && !options.output.isEmpty() && !QDir().mkpath(options.output))
        return usageError(CommandLine::tr("cannot make the folder %1")
                              .arg(QDir::toNativeSeparators(options.output)));
    ProgressBoard progress = ProgressBoard::onStandardError();
    std::vector<std::unique_ptr<SensorJob>> jobs;
    int running = options.targets.size();
    for (const SensorTarget &target : options.targets) {
        const int row = int(jobs.size());
        jobs.push_back(std::make_unique<SensorJob>(
            options, target, several,
            [&progress, row](const QString &line) { progress.show(row, line); }, project));
        QObject::connect(jobs.back().get(), &SensorJob::finished, &app, [&running, &app] {
            if (--running == 0)
                app.quit();
        });
    }
    QTimer interruptWatch;
    QObject::connect(&interruptWatch, &QTimer::timeout, &app, [&] {
        if (!interruptRequested)
            return;
        interruptWatch.stop();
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
        printResult(job->result(), several, options.json);
        allOk = allOk && job->result().ok;
    }
    return allOk ? AllSucceeded : SensorFailed;
}

// "-" as the project file: the project comes through standard input.
bool isStandardInput(const QString &fileName)
{
    return fileName == QLatin1String("-");
}

QString projectFileLabel(const QString &fileName)
{
    return isStandardInput(fileName) ? CommandLine::tr("standard input")
                                     : QDir::toNativeSeparators(fileName);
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
        return usageError(error);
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
        return usageError(CommandLine::tr("cannot write the report %1: %2")
                              .arg(QDir::toNativeSeparators(output), failure));
    if (options.json) {
        const QJsonObject object {{QStringLiteral("file"), output}, {QStringLiteral("ok"), true}};
        printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    } else {
        printOut(CommandLine::tr("saved %1").arg(QDir::toNativeSeparators(output)));
    }
    return AllSucceeded;
}

QString seconds(quint64 us)
{
    return QString::number(us / 1e6, 'f', 3);
}

int describeRecording(const CliOptions &options)
{
    QFile file(options.file);
    if (!file.open(QIODevice::ReadOnly)) {
        return usageError(CommandLine::tr("cannot read %1: %2")
                              .arg(QDir::toNativeSeparators(options.file), file.errorString()));
    }
    const Recording::Contents contents = Recording::readRecording(file.readAll());
    if (!contents.usable())
        return usageError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(options.file),
                                                       Recording::statusMessage(contents)));
    const Recording::Summary summary = Recording::summarize(contents);
    const QString damage = Recording::statusMessage(contents);
    if (options.json) {
        QJsonArray gaps;
        for (const Recording::Gap &gap : summary.gaps)
            gaps.append(
                QJsonObject {{QStringLiteral("start_s"), seconds(gap.startUs).toDouble()},
                             {QStringLiteral("length_s"), seconds(gap.lengthUs).toDouble()}});
        QJsonObject object {
            {QStringLiteral("file"), options.file},
            {QStringLiteral("duration_s"), seconds(summary.durationUs).toDouble()},
            {QStringLiteral("revolutions"), summary.revolutions},
            {QStringLiteral("points_per_revolution"), summary.pointsPerRevolution},
            {QStringLiteral("gaps"), gaps},
        };
        if (!damage.isEmpty())
            object.insert(QStringLiteral("damage"), damage);
        printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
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
    if (parsed.outcome == ParsedCommandLine::Outcome::UsageError)
        return usageError(parsed.text);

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
            return usageError(error);
    }
    if (options.command == QLatin1String("write") && !options.allowUnshown) {
        const QStringList unshown = unshownValues(project, options.withAddress);
        if (!unshown.isEmpty())
            return usageError(
                CommandLine::tr("%1: %2 Nothing was sent; --allow-unshown writes it as it is.")
                    .arg(QDir::toNativeSeparators(options.file), unshown.join(QLatin1Char(' '))));
    }
    return runOnSensors(app, options, project);
}
