#pragma once

// One sensor's part of a command: its own link, records and engine (the same engine the window
// drives), run on the shared event loop beside the other sensors' jobs.

#include "cli_options.h"
#include "model/records.h"
#include "protocol/engine_reporter.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

class QSerialPort;
class QTcpSocket;
class QUdpSocket;
class SERIAL_COMM;

struct SensorResult
{
    QString sensor;
    bool ok = false;
    QString error;
    // Plain result lines; the JSON object carries the same facts.
    QStringList lines;
    QJsonObject json;
};

class SensorJob : public QObject
{
    Q_OBJECT

public:
    // Several sensors write their files into the folder options.output; one writes options.output.
    SensorJob(const CliOptions &options, const SensorTarget &target, bool severalSensors);
    ~SensorJob() override;

    void start();
    const SensorResult &result() const { return m_result; }

signals:
    void finished();

private:
    void openLink();
    void linkOpened();
    void runCommand();
    void identified();
    void readAllEnded();
    void engineMessage(EngineReporter::Kind kind, const QString &title, const QString &text);
    void succeed();
    void fail(const QString &reason);
    QString readOutputPath() const;

    CliOptions m_options;
    SensorTarget m_target;
    bool m_severalSensors;
    SCAN_STORE m_store;
    AREA_PROJECT m_project;
    SensorParams m_params;
    std::unique_ptr<QSerialPort> m_serialPort;
    std::unique_ptr<QTcpSocket> m_tcp;
    std::unique_ptr<QUdpSocket> m_udp;
    std::unique_ptr<SERIAL_COMM> m_comm;
    QTimer m_connectTimer;
    SensorResult m_result;
    QString m_lastWarning;
    bool m_done = false;
};
