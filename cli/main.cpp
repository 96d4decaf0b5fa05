// fieldmark-cli: the window's sensor work from a script, one engine per sensor, all sensors in
// parallel on one event loop. Results go to standard output, progress and usage errors to
// standard error; exit status 0 all succeeded, 1 a sensor failed, 2 bad usage or a bad file.

#include "cli_options.h"
#include "command_line_text.h"
#include "model/language.h"
#include "sensor_discovery.h"
#include "sensor_job.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

enum ExitStatus { AllSucceeded = 0, SensorFailed = 1, BadUsage = 2 };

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
    std::vector<std::unique_ptr<SensorJob>> jobs;
    int running = options.targets.size();
    for (const SensorTarget &target : options.targets) {
        jobs.push_back(std::make_unique<SensorJob>(options, target, several, project));
        QObject::connect(jobs.back().get(), &SensorJob::finished, &app, [&running, &app] {
            if (--running == 0)
                app.quit();
        });
    }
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
    if (options.targets.isEmpty() || options.command == QLatin1String("record"))
        return usageError(
            CommandLine::tr("%1 is not available in this version").arg(options.command));
    StrictProject project;
    if (options.command == QLatin1String("write") || options.command == QLatin1String("verify")) {
        QFile file(options.file);
        if (!file.open(QIODevice::ReadOnly)) {
            return usageError(CommandLine::tr("cannot read %1: %2")
                                  .arg(QDir::toNativeSeparators(options.file), file.errorString()));
        }
        QString reason;
        if (!readProjectStrictly(QString::fromLocal8Bit(file.readAll()), project, &reason))
            return usageError(
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(options.file), reason));
    }
    return runOnSensors(app, options, project);
}
