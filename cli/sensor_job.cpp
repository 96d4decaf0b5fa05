/*
 * Runs one command against one sensor as a chain of event-driven steps that ends in finished().
 * openLink() makes the link and the engine, linkOpened() hooks up the failure signals, and
 * runCommand() picks the path; from there each engine signal starts the next step. m_stage tells
 * which step is under way, and handlers check it so that late signals do nothing. The engine works
 * on m_params and m_project through pointers: a read fills them, and the project's values must be
 * put there before a comparison or a write. The job ends only through succeed() or fail(), and the
 * first of them to be called decides the result.
 */
#include "sensor_job.h"

#include "cli_reporter.h"
#include "model/project_file.h"
#include "model/whole_file.h"
#include "protocol/comm_messages.h"
#include "protocol/sensor_link.h"
#include "protocol/serial_comm.h"
#include "protocol/setting_range.h"
#include "recording/replay_decoder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QLocale>
#include <QtGlobal>
#include <utility>

namespace {

// The project setting of the scan angle, which only an Ethernet link sends.
constexpr int SettingScanAngle = 18;

// Writes the file the window's "Save" writes after a read all; the reason it failed, or empty.
QString writeProject(const QString &path, int deviceType, const SensorParams &params,
                     const QList<CaseArea> &cases)
{
    return writeWholeFile(path, projectFileBytes(deviceType, projectSettingsOf(params), cases),
                          QIODevice::Text);
}

QString transferOutcome(TransferFailure::Cause cause)
{
    switch (cause) {
    case TransferFailure::Cause::Refused:
        return QStringLiteral("refused");
    case TransferFailure::Cause::NoReply:
        return QStringLiteral("timed_out");
    case TransferFailure::Cause::Differs:
        return QStringLiteral("differs");
    case TransferFailure::Cause::Stopped:
        // A stopped transfer has no code of its own and ends as the general "failed".
        break;
    }
    return QStringLiteral("failed");
}

// A difference for a script: its codes and values, and the line in the current language.
QJsonObject differenceObject(const VerificationDifference &difference)
{
    // A negative number means that the part does not apply to this difference, and the script gets
    // null for it.
    const auto optional = [](int value) {
        return value < 0 ? QJsonValue() : QJsonValue(value);
    };
    // Output and point are counted from 0 in the record and from 1 for the script: output 0 goes
    // out as 1, while -1 is kept at -1 and so becomes null. The case number goes out as it is
    // stored.
    return {
        {QStringLiteral("code"), difference.code},
        {QStringLiteral("case"), optional(difference.caseIndex)},
        {QStringLiteral("output"), optional(difference.output < 0 ? -1 : difference.output + 1)},
        {QStringLiteral("point"), optional(difference.point < 0 ? -1 : difference.point + 1)},
        {QStringLiteral("field"), difference.field},
        {QStringLiteral("project"), QJsonValue::fromVariant(difference.project)},
        {QStringLiteral("sensor"), QJsonValue::fromVariant(difference.sensor)},
        {QStringLiteral("message"), difference.message},
    };
}

// Poll for the end of the exchange in flight after Ctrl+C, well below any reply time.
constexpr int StopPollMs = 2;

// Longer than the engine's live-data poll interval over Ethernet.
constexpr int FirstLiveDataWaitMs = 1500;

} // namespace

// Only prepares the timers. Nothing is opened before start(), which leaves the caller time to
// connect to the signals.
SensorJob::SensorJob(const CliOptions &options, const SensorTarget &target, bool severalSensors,
                     std::function<void(const QString &)> showProgressLine,
                     const StrictProject &project)
    : m_options(options)
    , m_target(target)
    , m_severalSensors(severalSensors)
    , m_showProgressLine(std::move(showProgressLine))
    , m_file(project)
{
    m_result.sensor = target.name();
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        fail(tr("no connection within %1 ms").arg(m_options.replyTimeoutMs),
             QStringLiteral("timed_out"));
    });
    m_stopTimer.setInterval(StopPollMs);
    connect(&m_stopTimer, &QTimer::timeout, this, &SensorJob::stopAfterExchange);
    m_recordTimer.setSingleShot(true);
    connect(&m_recordTimer, &QTimer::timeout, this, &SensorJob::stopRecording);
    m_retryTimer.setInterval(ReconnectSchedule::IntervalMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &SensorJob::tryAgain);
}

SensorJob::~SensorJob()
{
    // The link goes after the timers its signals reach, and a socket torn down says it was lost.
    if (m_link)
        m_link->disconnect(this);
}

// Can end the job before it returns: a serial port that does not open emits finished() from within
// this call.
void SensorJob::start()
{
    openLink();
}

void SensorJob::interrupt()
{
    if (m_stage == Stage::Done)
        return;
    // An interrupted recording is ended like one whose time is up, so what was recorded so far is
    // kept and can still count as a success.
    if (m_stage == Stage::Recording) {
        stopRecording();
        return;
    }
    m_stopTimer.start();
}

void SensorJob::stopAfterExchange()
{
    // The timer comes round again after 2 ms. If the reply never comes, the engine's give-up
    // reaches fail(), which stops this timer.
    if (m_comm && m_comm->awaitingReply())
        return;
    m_stopTimer.stop();
    // Only a real write has something to tell here, either in the middle of it or during its
    // read-back. A verify and a dry run are in the Comparing stage too, but they sent no values
    // and just say "interrupted".
    QString written;
    if (m_stage == Stage::Writing)
        written = writtenSoFar();
    else if (m_stage == Stage::Comparing && m_options.command == QLatin1String("write")
             && !m_options.dryRun)
        written = tr("everything was written; the read-back was not finished");
    if (m_comm)
        m_comm->ClearRequests();
    fail(written.isEmpty() ? tr("interrupted") : tr("interrupted: %1").arg(written),
         QStringLiteral("interrupted"));
}

QString SensorJob::writtenSoFar() const
{
    const SERIAL_COMM::WriteAllProgress progress = m_comm->writeAllProgress();
    // The leading colons pick the free function; without them the name would find this method,
    // which takes no arguments.
    return ::writtenSoFar(progress.areas, progress.channels);
}

void SensorJob::openLink()
{
    auto reporter = std::make_unique<CliReporter>(m_target.name(), m_showProgressLine,
                                                  [this](EngineReporter::Kind kind, const QString &,
                                                         const QString &) { engineMessage(kind); });
    if (!m_target.serialDevice.isEmpty()) {
        m_store.ConnectType = Link::Serial;
        auto serial = std::make_unique<SerialLink>();
        // The reference keeps the concrete type at hand after m_link has taken ownership. Moving
        // the pointer does not move the link itself, so the reference stays valid.
        SerialLink &link = *serial;
        m_link = std::move(serial);
        link.port().setPortName(m_target.serialDevice);
        link.port().setBaudRate(m_target.baud);
        m_comm = std::make_unique<SERIAL_COMM>(&link, &m_store, &m_project, &m_params,
                                               std::move(reporter));
        if (!link.open()) {
            fail(tr("cannot open %1: %2").arg(m_target.serialDevice, link.port().errorString()));
            return;
        }
        // Called directly, and the signals are connected only afterwards, so a connected() sent
        // during open() cannot start the command a second time. Later ones follow a reopen() while
        // recording.
        linkOpened();
        connect(&link, &SensorLink::connected, this, &SensorJob::linkOpened);
        connect(&link, &SensorLink::lost, this, &SensorJob::linkLost);
        return;
    }
    m_store.ConnectType = Link::Ethernet;
    const QHostAddress address(m_target.host);
    if (m_target.udp) {
        m_store.EthernetMode = Link::Udp;
        auto udp = std::make_unique<UdpLink>();
        UdpLink &link = *udp;
        m_link = std::move(udp);
        m_comm = std::make_unique<SERIAL_COMM>(&link, &m_store, &m_project, &m_params,
                                               std::move(reporter));
        link.open(address, m_target.port);
        // UDP has no connection to wait for, so the command starts at once and the connect timer
        // is not used. A sensor that is not there shows by its missing replies.
        linkOpened();
        connect(&link, &SensorLink::connected, this, &SensorJob::linkOpened);
        return;
    }
    m_store.EthernetMode = Link::Tcp;
    auto tcp = std::make_unique<TcpLink>();
    TcpLink &link = *tcp;
    m_link = std::move(tcp);
    m_comm = std::make_unique<SERIAL_COMM>(&link, &m_store, &m_project, &m_params,
                                           std::move(reporter));
    connect(&link, &SensorLink::connected, this, &SensorJob::linkOpened);
    connect(&link, &SensorLink::lost, this, [this, &link] {
        // Only the first attempt fails the job; a sensor leaving later shows as its silence,
        // or is reconnected to while recording.
        if (m_connectTimer.isActive())
            fail(tr("cannot connect: %1").arg(link.socket().errorString()));
        else
            linkLost();
    });
    // Started before open(), because the lost handler takes a running timer as the sign that this
    // is still the first attempt.
    m_connectTimer.start(m_options.replyTimeoutMs);
    link.open(address, m_target.port);
}

void SensorJob::linkOpened()
{
    // A connection can still come up after the job has ended, for example just after the timeout;
    // the stage check below then keeps the command from being sent.
    m_connectTimer.stop();
    if (m_stage == Stage::Done)
        return;
    // A link that came back must not pass through the setup below: it would connect the signals
    // again and start the command anew.
    if (m_stage == Stage::Recording) {
        resumeRecording();
        return;
    }
    if (QLocale().language() == QLocale::Chinese)
        m_comm->UseChinese();
    m_comm->setReplyTimeout(m_options.replyTimeoutMs);
    // The give-up is reported here, as this sensor's failure, not as a message.
    m_comm->setQuietGiveUp(true);
    const QString stoppedAnswering
        = tr("the sensor stopped answering (no reply within %1 ms after the resends)")
              .arg(m_options.replyTimeoutMs);
    const QString timedOut = QStringLiteral("timed_out");
    connect(m_comm.get(), &SERIAL_COMM::repliesStopped, this,
            [this, stoppedAnswering, timedOut] { fail(stoppedAnswering, timedOut); });
    // A write cut short says what reached the sensor.
    connect(m_comm.get(), &SERIAL_COMM::TransferFailed, this,
            [this, stoppedAnswering, timedOut](const TransferFailure &failure) {
                // Causes other than a missing reply bring the engine's own message, whose line
                // breaks become spaces so that the result stays on one line. A missing reply gets
                // the text with the timeout, and during a write also what had been done by then.
                if (failure.cause != TransferFailure::Cause::NoReply)
                    fail(QString(failure.message).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                         transferOutcome(failure.cause));
                else if (m_stage == Stage::Writing)
                    fail(QStringLiteral("%1. %2").arg(stoppedAnswering, failure.done), timedOut);
                else
                    fail(stoppedAnswering, timedOut);
            });
    runCommand();
}

// reboot and record skip the identification, so their results have no serial number. The other
// commands go on in identified().
void SensorJob::runCommand()
{
    if (m_options.command == QLatin1String("reboot")) {
        // The end of this command comes through engineMessage(), not through a signal connected
        // here.
        m_comm->SensorRebootSlots();
        return;
    }
    if (m_options.command == QLatin1String("record")) {
        startRecording();
        return;
    }
    m_stage = Stage::Identifying;
    connect(m_comm.get(), &SERIAL_COMM::productIdentified, this, &SensorJob::identified);
    m_comm->requestIdentity();
}

void SensorJob::identified()
{
    const ProductInfo info = *m_comm->productInfo();
    // The firmware number counts hundredths: 123 is shown as "1.23".
    const QString firmware = QString::number(info.firmware / 100.0, 'f', 2);
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(info.year, 4, 10, QLatin1Char('0'))
                             .arg(info.month, 2, 10, QLatin1Char('0'))
                             .arg(info.day, 2, 10, QLatin1Char('0'));
    // Stored before the commands part ways, because saveBackup(), previewed() and outputPath()
    // read the serial number back from this object.
    m_result.json.insert(QStringLiteral("serial"), info.serial);
    if (m_options.command == QLatin1String("info")) {
        // Named as the window's product information names it; a code it has no name for is
        // shown as the number.
        const QString name = productName(info);
        const QString model
            = name.isEmpty() ? tr("unknown (model code %1)").arg(info.modelCode) : name;
        m_result.lines.append(tr("model %1 firmware %2 serial %3 date %4")
                                  .arg(model)
                                  .arg(firmware)
                                  .arg(info.serial)
                                  .arg(date));
        // The script gets an empty name for an unknown model and can tell it by the code; only the
        // text line carries the "unknown" wording.
        m_result.json.insert(QStringLiteral("model"), name);
        m_result.json.insert(QStringLiteral("model_code"), info.modelCode);
        m_result.json.insert(QStringLiteral("firmware"), firmware);
        m_result.json.insert(QStringLiteral("date"), date);
        succeed();
        return;
    }
    // Write and verify follow the device type of the project file, while read has no file and
    // keeps the one from the options. m_options is this job's own copy, so other sensors are not
    // affected, and the backup's extension follows the change.
    if (m_options.command != QLatin1String("read"))
        m_options.deviceType = m_file.deviceType;
    m_comm->ApplyDeviceType(m_options.deviceType);
    m_stage = Stage::Reading;
    // Verify, a dry run and a write to be confirmed need only the sensor's own address and
    // mode before they compare (the comparison's readback is the confirmed write's backup);
    // read and write read everything (write for its backup).
    const bool compareOnly
        = m_options.command == QLatin1String("verify") || m_options.dryRun || m_options.confirm;
    if (compareOnly) {
        connect(m_comm.get(), &SERIAL_COMM::ReceiveParameters, this, &SensorJob::parametersRead);
        m_comm->readParameters();
        return;
    }
    connect(m_comm.get(), &SERIAL_COMM::ReceiveParameters, this, &SensorJob::readAllEnded);
    m_comm->ReadSensorAllDataSlots();
}

// Has to run after a read and before m_params is saved or passed through parametersToSend(), since
// both take the address from there.
void SensorJob::keepSensorAddress()
{
    // The record holds 192.168.1.x for an address the window's controls cannot show; files
    // and writes carry the sensor's own words instead.
    const SensorAddressWords own = m_comm->receivedAddressWords();
    m_params.SensorIPAddressHigh = own.high;
    m_params.SensorIPAddressLow = own.low;
}

void SensorJob::readAllEnded()
{
    // One read is expected; disconnecting keeps a later ReceiveParameters from saving or writing a
    // second time.
    disconnect(m_comm.get(), &SERIAL_COMM::ReceiveParameters, this, &SensorJob::readAllEnded);
    if (m_stage == Stage::Done)
        return;
    keepSensorAddress();
    if (m_options.command == QLatin1String("read")) {
        saveRead();
        return;
    }
    // The backup has to come first, as writeAll() replaces the values just read with those of the
    // project. When it fails, saveBackup() has already ended the job.
    if (saveBackup(m_params, m_project.Cases))
        writeAll();
}

void SensorJob::parametersRead()
{
    disconnect(m_comm.get(), &SERIAL_COMM::ReceiveParameters, this, &SensorJob::parametersRead);
    if (m_stage == Stage::Done)
        return;
    keepSensorAddress();
    m_project.Cases = m_file.cases;
    // Built on the values just read, so that settings which would not be sent equal the sensor's
    // own and do not show up as differences.
    m_params = parametersToSend();
    // With a confirmation, the comparison only supplies the text of the question, and verified()
    // hands it on to previewed().
    m_stage = m_options.confirm ? Stage::Previewing : Stage::Comparing;
    connect(m_comm.get(), &SERIAL_COMM::VerificationFinished, this, &SensorJob::verified);
    m_comm->VerifySensorSlots();
}

void SensorJob::saveRead()
{
    const QString path = outputPath();
    const QString failure = writeProject(path, m_options.deviceType, m_params, m_project.Cases);
    if (!failure.isEmpty()) {
        fail(tr("cannot save %1: %2").arg(QDir::toNativeSeparators(path), failure));
        return;
    }
    m_result.lines.append(tr("saved %1").arg(QDir::toNativeSeparators(path)));
    m_result.json.insert(QStringLiteral("file"), path);
    succeed();
}

// Returns false only after it has called fail(), so callers simply stop. writeAll() is called only
// after a true, which means that no write starts without a saved backup.
bool SensorJob::saveBackup(const SensorParams &params, const QList<CaseArea> &cases)
{
    const QDir folder(m_options.backupDir);
    // Creates the folder itself along with missing parents, and also succeeds when it already
    // exists.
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
        // Only the last part of the name is used, because a slash would point into another folder:
        // /dev/ttyUSB0 becomes ttyUSB0.
        path = folder.filePath(
            QStringLiteral("%1_%2_%3%4")
                .arg(serial, time, QFileInfo(m_target.name()).fileName(), extension));
    }
    const QString failure = writeProject(path, m_options.deviceType, params, cases);
    if (!failure.isEmpty()) {
        fail(tr("cannot save the backup %1: %2").arg(QDir::toNativeSeparators(path), failure));
        return false;
    }
    m_result.lines.append(tr("backup %1").arg(QDir::toNativeSeparators(path)));
    m_result.json.insert(QStringLiteral("backup"), path);
    return true;
}

// Lays the project's settings over the values in m_params, so whatever is skipped here goes back
// to the sensor as it was read. Applying it twice gives the same values, which a confirmed write
// relies on: it comes here once for the preview and once for the write.
SensorParams SensorJob::parametersToSend() const
{
    SensorParams toSend = m_params;
    const QVector<int> &settings = m_file.settings;
    const bool serialLink = !m_target.serialDevice.isEmpty();
    // Stops before the address octets, which have no member each but are packed in pairs further
    // down.
    for (int index = 0; index < SettingFirstOctet; ++index) {
        // Like the window, a serial link leaves the Ethernet-only values as the sensor has them.
        const bool ethernetOnly = index == SettingEthernetMode || index == SettingScanAngle;
        if (ethernetOnly && serialLink)
            continue;
        // The mode belongs to the address and is sent only along with it.
        if (index == SettingEthernetMode && !m_options.withAddress)
            continue;
        // SensorParamMembers holds pointers to members, so its order has to match the order of the
        // settings in the project file.
        toSend.*SensorParamMembers[index] = settings[index];
    }
    if (m_options.withAddress) {
        // Set here as well because the loop passes over the mode on a serial link even when the
        // address is to be sent.
        toSend.SensorEtherMode = settings[SettingEthernetMode];
        // Two octets go into one word, the first in the upper byte: 10 and 20 give 10 * 256 + 20 =
        // 2580.
        toSend.SensorIPAddressHigh
            = (settings[SettingFirstOctet] << 8) | settings[SettingFirstOctet + 1];
        toSend.SensorIPAddressLow
            = (settings[SettingFirstOctet + 2] << 8) | settings[SettingFirstOctet + 3];
    }
    return toSend;
}

void SensorJob::writeAll()
{
    m_params = parametersToSend();
    m_project.Cases = m_file.cases;
    m_stage = Stage::Writing;
    // Queued: the read-back starts once the engine has finished the write all it reports.
    connect(m_comm.get(), &SERIAL_COMM::WriteAllCompleted, this, &SensorJob::written,
            Qt::QueuedConnection);
    m_comm->WriteSensorAllDataSlots();
}

void SensorJob::written()
{
    // The queued call can arrive after a failure or an interruption has ended the job; it must not
    // start a read-back then.
    if (m_stage != Stage::Writing)
        return;
    m_result.lines.append(tr("written"));
    if (!m_options.verifyAfterWriting) {
        succeed();
        return;
    }
    // m_params and m_project still hold what was sent, so the read-back is compared with exactly
    // that.
    m_stage = Stage::Comparing;
    connect(m_comm.get(), &SERIAL_COMM::VerificationFinished, this, &SensorJob::verified);
    m_comm->VerifySensorSlots();
}

// Receives the end of every comparison: the preview before a question, a dry run, a verify and the
// read-back after a write. The stage and the options tell them apart.
void SensorJob::verified(const Verification &verification)
{
    if (m_stage == Stage::Done)
        return;
    // Cut short: the reason (a sensor that stopped answering) follows at once.
    if (!verification.complete) {
        const QString summary = verificationSummary(verification);
        // Put off until control is back in the event loop, so that a more exact reason reported in
        // the meantime ends the job first and this call then does nothing. The summary is copied
        // because the verification is only a reference.
        QTimer::singleShot(0, this,
                           [this, summary] { fail(summary, QStringLiteral("timed_out")); });
        return;
    }
    QJsonArray differences;
    for (const VerificationDifference &difference : verification.differenceRecords)
        differences.append(differenceObject(difference));
    // Stored before the cases part, so the script gets the differences whatever the verdict. After
    // a confirmed write, the read-back replaces the entries of the preview.
    m_result.json.insert(QStringLiteral("differences"), differences);
    m_result.json.insert(QStringLiteral("matched"), verification.matched());
    if (m_stage == Stage::Previewing) {
        previewed(verification);
        return;
    }
    // Differences are what a dry run is asked for, so they do not make it fail.
    if (m_options.dryRun) {
        for (const QString &difference : verification.differences)
            m_result.lines.append(tr("would change: %1").arg(difference));
        if (verification.differences.isEmpty())
            m_result.lines.append(tr("nothing would change"));
        succeed();
        return;
    }
    m_result.lines.append(verification.differences);
    if (verification.matched()) {
        m_result.lines.append(tr("matches"));
        succeed();
        return;
    }
    const QString summary = verificationSummary(verification);
    // A failed verify and a failed read-back share the code "differs"; the text of the latter
    // makes clear that the values had already been sent.
    fail(m_options.command == QLatin1String("write")
             ? tr("read back after writing: %1").arg(summary)
             : summary,
         QStringLiteral("differs"));
}

void SensorJob::previewed(const Verification &verification)
{
    // A sensor that already holds the project's values is neither asked about nor written, and no
    // backup is made.
    if (verification.matched()) {
        m_result.lines.append(tr("nothing to change; nothing was written"));
        succeed();
        return;
    }
    const QString serial = QString::number(m_result.json.value(QStringLiteral("serial")).toInt());
    QStringList question;
    question.append(tr("Comparing %1 with %2 (serial number %3):")
                        .arg(projectFileLabel(m_options.file), m_target.name(), serial));
    for (const QString &difference : verification.differences)
        question.append(QStringLiteral("  ") + tr("would change: %1").arg(difference));
    question.append(
        tr("Write %1 to %2? [y/N] ").arg(projectFileLabel(m_options.file), m_target.name()));
    // Set before the signal, because the answer can come while it is still being emitted: if the
    // input has already ended, Confirmations answers from within ask(), and confirmWrite() accepts
    // an answer only in this stage.
    m_stage = Stage::Asking;
    emit writeToBeConfirmed(question.join(QLatin1Char('\n')));
}

void SensorJob::confirmWrite(Answer answer)
{
    if (m_stage != Stage::Asking)
        return;
    // Only a clear yes writes. A no and an ended input both count as declined and differ just in
    // the text.
    if (answer != Answer::Yes) {
        fail(answer == Answer::No ? tr("not confirmed; nothing was written")
                                  : tr("no answer (the input ended); nothing was written"),
             QStringLiteral("declined"));
        return;
    }
    // The backup is decoded from the readback of the comparison, because m_params and m_project
    // have held the project's values since parametersRead() and no longer show what the sensor
    // had.
    const std::optional<SensorContents> held = decodeReadback(m_comm->lastReadback());
    if (!held) {
        fail(tr("what the sensor holds could not be read completely; nothing was written"));
        return;
    }
    if (saveBackup(held->params, held->cases))
        writeAll();
}

void SensorJob::startRecording()
{
    Recording::Header header;
    header.deviceType = m_options.deviceType;
    header.connectType = m_store.ConnectType;
    header.ethernetMode = m_store.EthernetMode;
    header.startTime = QDateTime::currentDateTimeUtc();
    header.programVersion = QStringLiteral(FIELDMARK_VERSION);
    header.cases = m_project.Cases;
    const QString path = outputPath();
    // The file is opened before live data is asked for, so a path that cannot be written ends the
    // job without starting the stream.
    if (!m_recording.open(path, header)) {
        fail(m_recording.errorText());
        return;
    }
    // From here on a lost link is reconnected to, and linkOpened() resumes the recording instead
    // of starting a command.
    m_stage = Stage::Recording;
    m_comm->ApplyDeviceType(m_options.deviceType);
    connect(m_comm.get(), &SERIAL_COMM::liveDataReceived, this, &SensorJob::recordLiveData);
    // The engine asks an Ethernet sensor for its stream only after a poll interval: the
    // seconds count from the first item, and a sensor that sends none ends the wait.
    m_recordTimer.start(FirstLiveDataWaitMs + m_options.replyTimeoutMs);
    m_comm->OpenSendReadScanf();
}

void SensorJob::recordLiveData(const QByteArray &bytes)
{
    if (!m_recording.isOpen())
        return;
    // The first item starts the clock and turns the timer from the wait for data into the length
    // of the recording, so 10 seconds become 10000 ms. Neither is restarted after a reconnection:
    // the time without a link counts towards the length and shows as a jump in the time stamps.
    if (!m_recordClock.isValid()) {
        m_recordClock.start();
        m_recordTimer.start(m_options.seconds * 1000);
    }
    // Time stamps are in microseconds: 1500000 ns are stored as 1500.
    if (!m_recording.append(Recording::ItemKind::WireBytes,
                            quint64(m_recordClock.nsecsElapsed() / 1000), bytes)) {
        const QString failure = m_recording.errorText();
        m_recording.close();
        fail(failure);
        return;
    }
    // Items are stored whether or not they end a revolution; the count decides in stopRecording()
    // if the recording was a success.
    if (ReplayDecoder::endsRevolution(bytes, m_store.ConnectType))
        ++m_revolutions;
}

void SensorJob::linkLost()
{
    // Nothing is in flight while the user decides: the loss is said at once, not after the
    // write's resends once the answer has come.
    if (m_stage == Stage::Asking) {
        fail(tr("the connection was lost while the question waited; nothing was written"));
        return;
    }
    // In stages other than Asking and Recording this does nothing, and the loss shows through the
    // replies that stay away.
    recordingLinkLost();
}

void SensorJob::recordingLinkLost()
{
    // A running retry timer means that reconnecting is under way. A further loss reported
    // meanwhile must not start the schedule again, or its time limit would never be reached.
    if (m_stage != Stage::Recording || m_retryTimer.isActive())
        return;
    m_comm->CloseSendReadScanf();
    m_comm->CloseSerialPortSlots();
    m_link->close();
    m_showProgressLine(tr("%1 connection lost, reconnecting").arg(m_target.name()));
    m_reconnect.start();
    // The first attempt comes one interval after the loss, not at once.
    m_retryTimer.start();
}

void SensorJob::tryAgain()
{
    // Zero means that the schedule has no attempt left. The limit is turned into minutes for the
    // text, so 120000 ms would read as 2.
    if (m_reconnect.nextAttempt() == 0) {
        m_retryTimer.stop();
        fail(tr("the connection was lost and did not come back within %1 minutes")
                 .arg(ReconnectSchedule::LimitMs / 60000));
        return;
    }
    // Success is not known here; it comes back as connected(), through linkOpened() to
    // resumeRecording(). Until then the timer keeps trying.
    m_link->reopen();
}

void SensorJob::resumeRecording()
{
    // Without a reconnection under way the stream is already running and must not be asked for
    // again.
    if (!m_retryTimer.isActive())
        return;
    m_retryTimer.stop();
    m_reconnect.stop();
    m_showProgressLine(tr("%1 connection back, recording").arg(m_target.name()));
    // The stream was closed when the link was lost, so it has to be requested anew. The items go
    // on into the same file.
    m_comm->OpenSendReadScanf();
}

// Reached when the time is up, when no first item came in time, and on an interruption.
void SensorJob::stopRecording()
{
    if (m_stage != Stage::Recording)
        return;
    m_retryTimer.stop();
    m_reconnect.stop();
    m_recordTimer.stop();
    m_comm->CloseSendReadScanf();
    const qint64 size = m_recording.size();
    const QString path = outputPath();
    m_recording.close();
    m_result.json.insert(QStringLiteral("file"), path);
    m_result.json.insert(QStringLiteral("revolutions"), m_revolutions);
    m_result.json.insert(QStringLiteral("bytes"), size);
    m_result.lines.append(tr("recorded %1 revolutions in %2 (%3 bytes)")
                              .arg(m_revolutions)
                              .arg(QDir::toNativeSeparators(path))
                              .arg(size));
    // Checked after the result is filled in, so that a failed recording still names the file it
    // left behind.
    if (m_revolutions == 0) {
        fail(tr("the sensor sent no live data"));
        return;
    }
    succeed();
}

QString SensorJob::outputPath() const
{
    const QString extension = m_options.command == QLatin1String("record")
        ? QStringLiteral(".fmrec")
        : QLatin1String(deviceTypeInfo(m_options.deviceType).fileExtension);
    // With several sensors the output option is a folder and each sensor gets a name of its own:
    // ttyUSB0 with serial number 1234 gives ttyUSB0_1234 and the extension. A recording has no
    // serial number at any time, so startRecording() and stopRecording() get the same path.
    if (m_severalSensors) {
        QString base = QFileInfo(m_target.name()).fileName();
        if (m_result.json.contains(QStringLiteral("serial")))
            base
                += QStringLiteral("_%1").arg(m_result.json.value(QStringLiteral("serial")).toInt());
        return QDir(m_options.output).filePath(base + extension);
    }
    // "run" becomes "run.fmrec" for a recording, while "run.FMREC" is kept as it is.
    return m_options.output.endsWith(extension, Qt::CaseInsensitive) ? m_options.output
                                                                     : m_options.output + extension;
}

void SensorJob::engineMessage(EngineReporter::Kind kind)
{
    // An About message ends the job only for a reboot; during other commands it has no effect.
    if (kind == EngineReporter::Kind::About && m_options.command == QLatin1String("reboot")) {
        m_result.lines.append(tr("restarted"));
        succeed();
    }
}

void SensorJob::succeed()
{
    if (m_stage == Stage::Done)
        return;
    m_stage = Stage::Done;
    m_result.outcome = QStringLiteral("ok");
    emit finished();
}

void SensorJob::fail(const QString &reason, const QString &outcome)
{
    if (m_stage == Stage::Done)
        return;
    // Set before the clean-up and before finished(), so that signals arriving in the meantime find
    // the job ended and cannot change its result.
    m_stage = Stage::Done;
    m_connectTimer.stop();
    m_stopTimer.stop();
    m_recordTimer.stop();
    m_retryTimer.stop();
    m_result.outcome = outcome;
    m_result.error = reason;
    if (m_comm) {
        // Drops the requests still queued, so that the rest of a write is not sent after the job
        // has ended.
        m_comm->ClearRequests();
        m_comm->CloseSendReadScanf();
    }
    // Comes last, when the outcome and the reason can already be read from the result.
    emit finished();
}
