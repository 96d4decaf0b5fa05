#include "sensor_job.h"

#include "cli_reporter.h"
#include "model/project_file.h"
#include "protocol/serial_comm.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QLocale>
#include <QSaveFile>
#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>

namespace {

// Indices of the 24 project settings that are not plain parameters.
enum : int {
    SettingEtherMode = 16,
    SettingScanAngle = 18,
    SettingIP1 = 20,
};

// The members of SensorParams in record order, as the lines of a dry run name them.
constexpr const char *SensorParamNames[SensorParamCount] = {
    "ControlMode",         "RS232BaudRate",       "RS232CommVerify",   "RS232StopBit",
    "RS485IDAddress",      "RS485BaudRate",       "RS485CommVerify",   "RS485StopBit",
    "CANIDAddress",        "CANBaudRate",         "SensorOutputLogic", "ScanfMotorSpeed",
    "ScanfMotorSyncMode",  "ScanfMotorSyncAngle", "SensorInstallDir",  "SensorZeroValue",
    "SensorEtherMode",     "SensorScanFerq",      "SensorScanAngle",   "ScanFilterLevel",
    "SensorIPAddressHigh", "SensorIPAddressLow",
};

// The 24 values the window's settings dock shows after a read all: the first twenty
// parameters one to one, then the four octets of the sensor's IP address.
QVector<int> settingsOfParameters(const SensorParams &params)
{
    QVector<int> values;
    values.reserve(ProjectSettingCount);
    for (int index = 0; index < 20; ++index)
        values.append(params.*SensorParamMembers[index]);
    values.append(params.SensorIPAddressHigh >> 8);
    values.append(params.SensorIPAddressHigh & 0xFF);
    values.append(params.SensorIPAddressLow >> 8);
    values.append(params.SensorIPAddressLow & 0xFF);
    return values;
}

// Written beside the target and renamed over it only when complete, like the window's save,
// with the same bytes.
QString saveText(const QString &fileName, const QString &text)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return file.errorString();
    const QByteArray bytes = text.toLocal8Bit();
    if (file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return {};
    return file.errorString();
}

} // namespace

SensorJob::SensorJob(const CliOptions &options, const SensorTarget &target, bool severalSensors,
                     const StrictProject &project)
    : m_options(options)
    , m_target(target)
    , m_severalSensors(severalSensors)
    , m_file(project)
{
    m_result.sensor = target.name();
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this,
            [this] { fail(tr("no connection within %1 ms").arg(m_options.replyTimeoutMs)); });
}

SensorJob::~SensorJob() = default;

void SensorJob::start()
{
    openLink();
}

void SensorJob::openLink()
{
    auto reporter = std::make_unique<CliReporter>(
        m_target.name(),
        [this](EngineReporter::Kind kind, const QString &title, const QString &text) {
            engineMessage(kind, title, text);
        });
    if (!m_target.serialDevice.isEmpty()) {
        m_store.ConnectType = Link::Serial;
        m_serialPort = std::make_unique<QSerialPort>(m_target.serialDevice);
        m_serialPort->setBaudRate(m_target.baud);
        m_comm = std::make_unique<SERIAL_COMM>(m_serialPort.get(), &m_store, &m_project, &m_params,
                                               nullptr, nullptr, std::move(reporter));
        if (!m_serialPort->open(QIODevice::ReadWrite)) {
            fail(tr("cannot open %1: %2").arg(m_target.serialDevice, m_serialPort->errorString()));
            return;
        }
        linkOpened();
        return;
    }
    m_store.ConnectType = Link::Ethernet;
    const QHostAddress address(m_target.host);
    if (m_target.udp) {
        m_store.EthernetMode = Link::Udp;
        m_udp = std::make_unique<QUdpSocket>();
        m_comm = std::make_unique<SERIAL_COMM>(nullptr, &m_store, &m_project, &m_params, nullptr,
                                               m_udp.get(), std::move(reporter));
        m_udp->connectToHost(address, m_target.port, QIODevice::ReadWrite);
        linkOpened();
        return;
    }
    m_store.EthernetMode = Link::Tcp;
    m_tcp = std::make_unique<QTcpSocket>();
    m_comm = std::make_unique<SERIAL_COMM>(nullptr, &m_store, &m_project, &m_params, m_tcp.get(),
                                           nullptr, std::move(reporter));
    connect(m_tcp.get(), &QTcpSocket::connected, this, &SensorJob::linkOpened);
    connect(m_tcp.get(), &QAbstractSocket::errorOccurred, this, [this] {
        if (m_tcp->state() != QAbstractSocket::ConnectedState)
            fail(tr("cannot connect: %1").arg(m_tcp->errorString()));
    });
    m_connectTimer.start(m_options.replyTimeoutMs);
    m_tcp->connectToHost(address, m_target.port);
}

void SensorJob::linkOpened()
{
    m_connectTimer.stop();
    if (QLocale().language() == QLocale::Chinese)
        m_comm->UseChinese();
    m_comm->setReplyTimeout(m_options.replyTimeoutMs);
    // The give-up is reported here, as this sensor's failure, not as a message.
    m_comm->setQuietGiveUp(true);
    connect(m_comm.get(), &SERIAL_COMM::repliesStopped, this, [this] {
        fail(tr("the sensor stopped answering (no reply within %1 ms after the resends)")
                 .arg(m_options.replyTimeoutMs));
    });
    // A give-up also ends the transfer, and its own signal follows at once: the reason is
    // chosen once the engine has said everything.
    connect(
        m_comm.get(), &SERIAL_COMM::TransferFailed, this,
        [this] { fail(m_lastWarning.isEmpty() ? tr("the transfer ended early") : m_lastWarning); },
        Qt::QueuedConnection);
    runCommand();
}

void SensorJob::runCommand()
{
    if (m_options.command == QLatin1String("reboot")) {
        m_comm->SensorRebootSlots();
        return;
    }
    connect(m_comm.get(), &SERIAL_COMM::productIdentified, this, &SensorJob::identified);
    m_comm->requestIdentity();
}

void SensorJob::identified()
{
    const ProductInfo info = *m_comm->productInfo();
    const QString firmware = QString::number(info.firmware / 100.0, 'f', 2);
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(info.year, 4, 10, QLatin1Char('0'))
                             .arg(info.month, 2, 10, QLatin1Char('0'))
                             .arg(info.day, 2, 10, QLatin1Char('0'));
    m_result.json.insert(QStringLiteral("serial"), info.serial);
    if (m_options.command == QLatin1String("info")) {
        m_result.lines.append(tr("model %1 firmware %2 serial %3 date %4")
                                  .arg(info.modelCode)
                                  .arg(firmware)
                                  .arg(info.serial)
                                  .arg(date));
        m_result.json.insert(QStringLiteral("model"), info.modelCode);
        m_result.json.insert(QStringLiteral("firmware"), firmware);
        m_result.json.insert(QStringLiteral("date"), date);
        succeed();
        return;
    }
    // write and verify read first: the backup, the sensor's own address and what would change.
    if (m_options.command != QLatin1String("read"))
        m_options.deviceType = m_file.deviceType;
    m_comm->ApplyDeviceType(m_options.deviceType);
    // The engine ends read all after this signal: what follows is started once it has.
    connect(m_comm.get(), &SERIAL_COMM::ReceiveParameters, this, &SensorJob::readAllEnded,
            Qt::QueuedConnection);
    m_comm->ReadSensorAllDataSlots();
}

void SensorJob::readAllEnded()
{
    disconnect(m_comm.get(), &SERIAL_COMM::ReceiveParameters, this, &SensorJob::readAllEnded);
    if (m_options.command == QLatin1String("read")) {
        saveRead();
        return;
    }
    const SensorParams toSend = parametersToSend();
    if (m_options.command == QLatin1String("verify")) {
        verify(toSend);
        return;
    }
    if (!saveBackup())
        return;
    if (m_options.dryRun) {
        listChanges(toSend);
        succeed();
        return;
    }
    writeAll(toSend);
}

void SensorJob::saveRead()
{
    const QString path = readOutputPath();
    const QString text
        = writeProjectFile(m_options.deviceType, settingsOfParameters(m_params), m_project.Cases);
    const QString failure = saveText(path, text);
    if (!failure.isEmpty()) {
        fail(tr("cannot save %1: %2").arg(QDir::toNativeSeparators(path), failure));
        return;
    }
    m_result.lines.append(tr("saved %1").arg(QDir::toNativeSeparators(path)));
    m_result.json.insert(QStringLiteral("file"), path);
    succeed();
}

bool SensorJob::saveBackup()
{
    const QDir folder(m_options.backupDir);
    if (!folder.mkpath(QStringLiteral("."))) {
        fail(tr("cannot make the backup folder %1")
                 .arg(QDir::toNativeSeparators(m_options.backupDir)));
        return false;
    }
    const QString serial = QString::number(m_result.json.value(QStringLiteral("serial")).toInt());
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString extension = QLatin1String(deviceTypeInfo(m_options.deviceType).fileExtension);
    QString path = folder.filePath(QStringLiteral("%1_%2%3").arg(serial, time, extension));
    // Sensors with the same serial number (a replaced board, simulators) keep a backup each.
    if (QFile::exists(path)) {
        path = folder.filePath(
            QStringLiteral("%1_%2_%3%4")
                .arg(serial, time, QFileInfo(m_target.name()).fileName(), extension));
    }
    const QString failure = saveText(
        path,
        writeProjectFile(m_options.deviceType, settingsOfParameters(m_params), m_project.Cases));
    if (!failure.isEmpty()) {
        fail(tr("cannot save the backup %1: %2").arg(QDir::toNativeSeparators(path), failure));
        return false;
    }
    m_result.lines.append(tr("backup %1").arg(QDir::toNativeSeparators(path)));
    m_result.json.insert(QStringLiteral("backup"), path);
    return true;
}

SensorParams SensorJob::parametersToSend() const
{
    SensorParams toSend = m_params;
    const QVector<int> &settings = m_file.settings;
    const bool serialLink = !m_target.serialDevice.isEmpty();
    for (int index = 0; index < 20; ++index) {
        // Like the window, a serial link leaves the Ethernet-only values as the sensor has them.
        const bool ethernetOnly = index == SettingEtherMode || index == SettingScanAngle;
        if (ethernetOnly && serialLink)
            continue;
        if (index == SettingEtherMode && !m_options.withAddress)
            continue;
        toSend.*SensorParamMembers[index] = settings[index];
    }
    if (m_options.withAddress) {
        toSend.SensorEtherMode = settings[SettingEtherMode];
        toSend.SensorIPAddressHigh = (settings[SettingIP1] << 8) | settings[SettingIP1 + 1];
        toSend.SensorIPAddressLow = (settings[SettingIP1 + 2] << 8) | settings[SettingIP1 + 3];
    }
    return toSend;
}

void SensorJob::listChanges(const SensorParams &toSend)
{
    QJsonArray changes;
    for (int index = 0; index < CaseCount; ++index) {
        if (m_project.Cases[index] != m_file.cases[index]) {
            m_result.lines.append(tr("would change case %1").arg(index));
            changes.append(QStringLiteral("case %1").arg(index));
        }
    }
    for (int index = 0; index < SensorParamCount; ++index) {
        const int32_t now = m_params.*SensorParamMembers[index];
        const int32_t then = toSend.*SensorParamMembers[index];
        if (now != then) {
            m_result.lines.append(tr("would change parameter %1 from %2 to %3")
                                      .arg(QLatin1String(SensorParamNames[index]))
                                      .arg(now)
                                      .arg(then));
            changes.append(QLatin1String(SensorParamNames[index]));
        }
    }
    if (changes.isEmpty())
        m_result.lines.append(tr("nothing would change"));
    m_result.json.insert(QStringLiteral("changes"), changes);
}

void SensorJob::writeAll(const SensorParams &toSend)
{
    m_project.Cases = m_file.cases;
    m_params = toSend;
    connect(m_comm.get(), &SERIAL_COMM::WriteAllCompleted, this, [this] {
        m_result.lines.append(tr("written"));
        succeed();
    });
    m_comm->WriteSensorAllDataSlots();
}

void SensorJob::verify(const SensorParams &toSend)
{
    m_project.Cases = m_file.cases;
    m_params = toSend;
    connect(m_comm.get(), &SERIAL_COMM::VerificationFinished, this, &SensorJob::verified);
    m_comm->VerifySensorSlots();
}

void SensorJob::verified(const Verification &verification)
{
    m_result.lines.append(verification.differences);
    m_result.json.insert(QStringLiteral("differences"),
                         QJsonArray::fromStringList(verification.differences));
    m_result.json.insert(QStringLiteral("matched"), verification.matched());
    if (verification.matched()) {
        m_result.lines.append(tr("matches"));
        succeed();
        return;
    }
    fail(verificationSummary(verification));
}

QString SensorJob::readOutputPath() const
{
    const QString extension = QLatin1String(deviceTypeInfo(m_options.deviceType).fileExtension);
    if (m_severalSensors) {
        const QString base = QStringLiteral("%1_%2%3")
                                 .arg(QFileInfo(m_target.name()).fileName())
                                 .arg(m_result.json.value(QStringLiteral("serial")).toInt())
                                 .arg(extension);
        return QDir(m_options.output).filePath(base);
    }
    return m_options.output.endsWith(extension) ? m_options.output : m_options.output + extension;
}

void SensorJob::engineMessage(EngineReporter::Kind kind, const QString &title, const QString &text)
{
    switch (kind) {
    case EngineReporter::Kind::Warning:
    case EngineReporter::Kind::Critical:
        m_lastWarning = QStringLiteral("%1: %2").arg(
            title, QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        break;
    case EngineReporter::Kind::About:
        if (m_options.command == QLatin1String("reboot")) {
            m_result.lines.append(tr("restarted"));
            succeed();
        }
        break;
    case EngineReporter::Kind::Information:
        break;
    }
}

void SensorJob::succeed()
{
    if (m_done)
        return;
    m_done = true;
    m_result.ok = true;
    emit finished();
}

void SensorJob::fail(const QString &reason)
{
    if (m_done)
        return;
    m_done = true;
    m_connectTimer.stop();
    m_result.ok = false;
    m_result.error = reason;
    if (m_comm)
        m_comm->ClearRequests();
    emit finished();
}
