#pragma once

// One sensor's part of a command: its own link (the same link classes the window opens), records
// and engine (the same engine the window drives), run on the shared event loop beside the other
// sensors' jobs.

#include "cli_options.h"
#include "confirmations.h"
#include "model/records.h"
#include "protocol/engine_reporter.h"
#include "protocol/reconnect_schedule.h"
#include "protocol/verification.h"
#include "recording/recording.h"
#include "strict_project_file.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class SERIAL_COMM;
class SensorLink;

struct SensorResult
{
    QString sensor;
    // What a script reads: "ok", "differs", "refused", "timed_out", "interrupted", "declined"
    // or "failed"; empty while the job runs.
    QString outcome;
    QString error;
    // Plain result lines; the JSON object carries the same facts.
    QStringList lines;
    QJsonObject json;

    bool ok() const { return outcome == QLatin1String("ok"); }
};

class SensorJob : public QObject
{
    Q_OBJECT

public:
    // Several sensors write their files into the folder options.output; one writes options.output.
    // The progress line goes to showProgressLine each time it changes. write and verify take
    // the project that was read strictly beforehand.
    SensorJob(const CliOptions &options, const SensorTarget &target, bool severalSensors,
              std::function<void(const QString &)> showProgressLine,
              const StrictProject &project = {});
    ~SensorJob() override;

    void start();
    // Ctrl+C: the exchange in flight is finished, then nothing more is sent.
    void interrupt();
    const SensorResult &result() const { return m_result; }
    // write --confirm: the answer to the question of writeToBeConfirmed.
    void confirmWrite(Answer answer);

signals:
    void finished();
    // write --confirm: what would change and the question whether to write it.
    void writeToBeConfirmed(const QString &question);

private:
    void openLink();
    void linkOpened();
    void runCommand();
    void identified();
    void readAllEnded();
    void parametersRead();
    // Puts the sensor's own address words, as its parameter reply carried them, into the
    // record.
    void keepSensorAddress();
    void saveRead();
    // write --confirm: what the comparison before writing found.
    void previewed(const Verification &verification);
    bool saveBackup(const SensorParams &params, const QList<CaseArea> &cases);
    // The parameters as write all sends them: the file's, with the sensor's own address and
    // Ethernet mode unless --with-address.
    SensorParams parametersToSend() const;
    void writeAll();
    // Write all ended accepted: read back and compare, unless --no-verify.
    void written();
    void verified(const Verification &verification);
    void startRecording();
    void recordLiveData(const QByteArray &bytes);
    void linkLost();
    // A recording goes on through a short loss of the link: the stream is asked for again
    // once it is back. Nothing else is resumed after a loss.
    void recordingLinkLost();
    void tryAgain();
    void resumeRecording();
    void stopRecording();
    void stopAfterExchange();
    QString writtenSoFar() const;
    // Failures reach the job as the engine's signals; of its messages only a restart counts.
    void engineMessage(EngineReporter::Kind kind);
    void succeed();
    void fail(const QString &reason, const QString &outcome = QStringLiteral("failed"));
    QString outputPath() const;

    // Previewing and Asking come before a confirmed write, Comparing after any write.
    enum class Stage {
        Connecting,
        Identifying,
        Reading,
        Previewing,
        Asking,
        Comparing,
        Writing,
        Recording,
        Done
    };

    CliOptions m_options;
    SensorTarget m_target;
    bool m_severalSensors;
    std::function<void(const QString &)> m_showProgressLine;
    StrictProject m_file;
    SCAN_STORE m_store;
    AREA_PROJECT m_project;
    SensorParams m_params;
    std::unique_ptr<SensorLink> m_link;
    std::unique_ptr<SERIAL_COMM> m_comm;
    QTimer m_connectTimer;
    QTimer m_stopTimer;
    QTimer m_recordTimer;
    ReconnectSchedule m_reconnect;
    QTimer m_retryTimer;
    QElapsedTimer m_recordClock;
    Recording::Writer m_recording;
    int m_revolutions = 0;
    SensorResult m_result;
    Stage m_stage = Stage::Connecting;
};
