/*
 * Runs the request and reply exchange with a sensor over a SensorLink. Callers and poll timers
 * only set request flags; a steady tick picks the first flagged request in a fixed priority, sends
 * its frame and waits for the answer. Received bytes collect in one buffer, where decoders cut out
 * frames, match them against the pending command and clear the flag or advance the index.
 * Transfers are sets of such flags sharing m_transfer, so one runs at a time. A write all with
 * doubtful answers is read back, and what differs is written once more. Boxes, progress and
 * transfer signals are queued and run after the decoding step has returned.
 */
#include "protocol/serial_comm.h"

#include "model/live_stats.h"
#include "protocol/area_frames.h"
#include "protocol/parameter_frames.h"
#include "protocol/scan_frames.h"
#include "protocol/sensor_link.h"
#include "protocol/wire_range.h"

#include <QDateTime>
#include <QMetaMethod>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>

namespace {

// How long one send waits for its answer. With SilentResends at 3, a silent sensor is sent the
// same step four times, so giving up takes about 4 x 2000 ms.
constexpr int ReplyTimeOutMs = 2000;
constexpr int TickMs = 20;
constexpr int SerialScanPollMs = 50;
// Slower than the serial poll because over Ethernet the poll does not fetch a scan: it sends the
// command that starts the stream, and the packets then come by themselves.
constexpr int EthernetScanPollMs = 1000;
constexpr int IntensityPollMs = 50;
constexpr int SimulationPollMs = 200;
constexpr int SilentResends = 3;

using Link::Ethernet;
using Link::Serial;

constexpr int CaseByteAt = 5; // of an area reply

// Results a write reply can carry. Other values count as unknown: an area write is then tried
// again a few times, while channel and parameter writes stop the write all.
constexpr int Accepted = 0;
constexpr int SettingError = 1;
constexpr int FlashError = 2;

// The parts of the sensor a read-back found other than what write all sent. What write all
// cannot send as the project holds it is the project's own: the sensor holds what was sent,
// and writing it again would change nothing.
DifferingParts differingParts(const Verification &result)
{
    DifferingParts parts;
    for (const VerificationDifference &difference : result.differenceRecords) {
        if (difference.code == QLatin1String("cannot_send")
            || difference.code == QLatin1String("beyond_wire"))
            continue;
        // Tested ahead of the case index because the channels of the whole project travel in one
        // frame: whichever case differs, that one frame is what has to be sent again.
        if (difference.code == QLatin1String("channel"))
            parts.channels = true;
        else if (difference.caseIndex < 0) // only the parameters name no case
            parts.parameters = true;
        else if (!parts.cases.contains(difference.caseIndex))
            parts.cases.append(difference.caseIndex);
    }
    // Rewriting walks this list by position, so sorting makes the areas go out in ascending order.
    // Differences in cases 7, 2 and 7 again give the list 2, 7.
    std::sort(parts.cases.begin(), parts.cases.end());
    return parts;
}

} // namespace

// The store, project and parameters are used without a null check and must outlive this object. A
// null reporter is replaced by the silent one, so later code can call Reporter unconditionally.
// The tick starts here, with or without a link.
SERIAL_COMM::SERIAL_COMM(SensorLink *link, SCAN_STORE *store, AREA_PROJECT *project,
                         SensorParams *params, std::unique_ptr<EngineReporter> reporter)
    : QObject(nullptr)
    , Store(store)
    , Project(project)
    , Params(params)
    , Reporter(reporter ? std::move(reporter) : std::make_unique<SilentEngineReporter>())
    , ScanTimer(std::make_unique<QTimer>())
    , IntensityTimer(std::make_unique<QTimer>())
    , SimulationTimer(std::make_unique<QTimer>())
    , OverTimer(std::make_unique<QTimer>())
    , SendTimer(std::make_unique<QTimer>())
{
    // Lets TransferFailed carry its argument over queued connections.
    qRegisterMetaType<TransferFailure>();
    Reporter->setProgressRange(0, CaseCount);

    // The poll timers are only connected here; the OpenSendRead methods give them an interval and
    // start them.
    connect(ScanTimer.get(), &QTimer::timeout, this, &SERIAL_COMM::ReadScanfTime);
    connect(IntensityTimer.get(), &QTimer::timeout, this, &SERIAL_COMM::ReadIntensityTime);
    connect(SimulationTimer.get(), &QTimer::timeout, this, &SERIAL_COMM::ReadSimulationTime);
    OverTimer->setInterval(ReplyTimeOutMs);
    connect(OverTimer.get(), &QTimer::timeout, this, &SERIAL_COMM::ReadWriteOverTime);
    // The tick paces whole sequences (a read all is 66 ticks), so keep it from drifting.
    SendTimer->setTimerType(Qt::PreciseTimer);
    SendTimer->setInterval(TickMs);
    SendTimer->start();
    connect(SendTimer.get(), &QTimer::timeout, this, &SERIAL_COMM::SerialPortSendData);

    // Source of clockMs(), from which reply deadlines are counted until useManualClock() switches
    // to the counted time.
    m_clock.start();
    setLink(link);
}

SERIAL_COMM::~SERIAL_COMM() = default;

// A null link is allowed: frames are then still built and their replies timed, but nothing is
// written. Requests and buffered bytes are left as they are; dropping them is the work of
// CloseSerialPortSlots().
void SERIAL_COMM::setLink(SensorLink *link)
{
    if (m_link == link)
        return;
    if (m_link)
        disconnect(m_link, nullptr, this, nullptr);
    m_link = link;
    if (m_link)
        connect(m_link, &SensorLink::readyRead, this, &SERIAL_COMM::SerialPortReceiveData);
}

void SERIAL_COMM::UseEnglish()
{
    MessageLanguage = 0;
}

void SERIAL_COMM::UseChinese()
{
    MessageLanguage = 1;
}

// An unknown type leaves the former limit in force. The limit goes into the decoding of scans and
// cloud packets, so a change applies from the next frame.
void SERIAL_COMM::ApplyDeviceType(int type)
{
    if (isDeviceType(type))
        MaxDistance = deviceTypeInfo(type).distanceLimit;
}

// The wait is kept twice: OverTimer for real time and the deadline for advance(). Both must end
// together, and -1 stands for no deadline.
void SERIAL_COMM::StopOverTimer()
{
    OverTimer->stop();
    m_transfer.deadline = -1;
}

// The interval is also what armTimeOut() and transferBoundMs() calculate with. A deadline already
// set keeps its old time; the new length applies from the next send.
void SERIAL_COMM::setReplyTimeout(int ms)
{
    OverTimer->setInterval(ms);
}

// Must be above 0 where advance() is used, which finds the ticks by dividing the time by this
// interval.
void SERIAL_COMM::setTickInterval(int ms)
{
    SendTimer->setInterval(ms);
}

// Leaves the case indices, the retry count and the reply time-out alone; callers that need them
// reset do so afterwards. If a transfer was still running, its listeners get TransferFailed with
// the cause Stopped.
void SERIAL_COMM::ClearRequests()
{
    // How far the transfer got is read from the requests still set.
    const bool cut = m_transfer.running();
    const QString done = cut ? transferStopped() : QString();
    PendingCommand = NoCommand;
    m_unknownResults = 0;
    InfoRequest = false;
    m_quietInfo = false;
    ScanRequest = false;
    IntensityRequest = false;
    RebootRequest = false;
    ReadAreasRequest = false;
    WriteAreasRequest = false;
    ReadParaRequest = false;
    WriteParaRequest = false;
    ReadCaseRequest = false;
    WriteCaseRequest = false;
    SimulationRequest = false;
    // Whatever stopped the requests also ends the transfer they belonged to.
    if (cut)
        cutTransfer({TransferFailure::Cause::Stopped, done, done});
}

void SERIAL_COMM::OpenSendReadScanf()
{
    ScanTimer->setInterval(Store->ConnectType == Ethernet ? EthernetScanPollMs : SerialScanPollMs);
    ScanTimer->start();
}

void SERIAL_COMM::CloseSendReadScanf()
{
    ScanTimer->stop();
}

// Serial only: over Ethernet the completed revolution of the cloud stream announces the
// intensities as well.
void SERIAL_COMM::OpenSendReadIntensity()
{
    if (Store->ConnectType != Serial)
        return;
    IntensityTimer->setInterval(IntensityPollMs);
    IntensityTimer->start();
}

void SERIAL_COMM::CloseSendReadIntensity()
{
    IntensityTimer->stop();
}

void SERIAL_COMM::OpenSendReadSimulation()
{
    SimulationTimer->setInterval(SimulationPollMs);
    SimulationTimer->start();
}

void SERIAL_COMM::CloseSendReadSimulation()
{
    SimulationTimer->stop();
}

void SERIAL_COMM::CloseSerialPortSlots()
{
    // Nothing of an exchange cut off by the disconnect may carry over into the next
    // connection: a write all would otherwise resume in the middle and report success.
    ClearRequests();
    // Reset only after ClearRequests(), which reads the indices to say how far the transfer got.
    // The other way round, a read cut after 12 areas would be reported as cut after none.
    ReadCaseIndex = 0;
    WriteCaseIndex = 0;
    RetryCount = 0;
    StopOverTimer();
    laterProgress([this] { Reporter->closeProgress(); });
    ReceiveBuffer.clear();
    // The point arrays keep their size and are only zeroed, so a view drawing them shows nothing
    // of the former connection.
    Store->PointIndex = 0;
    Store->PointCount = 0;
    Store->DistanceX.fill(0);
    Store->DistanceY.fill(0);
    Store->IntensityX.fill(0);
    Store->IntensityY.fill(0);
}

// Not refused during a transfer: the reboot has the highest priority in the tick and goes out
// between two steps of it.
void SERIAL_COMM::SensorRebootSlots()
{
    RebootRequest = true;
}

void SERIAL_COMM::ReadSensorAllDataSlots()
{
    if (refusedWhileBusy())
        return;
    startTransfer(TransferKind::ReadAll);
    startReadRequests();
}

// Shared by read all, verify and the read-back of a write all. The tick sends the areas first,
// then the channels, then the parameters. The parameters have to stay last, because their reply is
// what ends the transfer or starts the comparison.
void SERIAL_COMM::startReadRequests()
{
    stopAutoForTransfer();
    ReadCaseIndex = 0;
    ReadAreasRequest = true;
    ReadCaseRequest = true;
    ReadParaRequest = true;
}

// The transfer of a single step. It ends in decodeReadParaReply() like a read all, with the same
// box and signal.
void SERIAL_COMM::readParameters()
{
    if (refusedWhileBusy())
        return;
    startTransfer(TransferKind::ReadParameters);
    stopAutoForTransfer();
    ReadParaRequest = true;
}

// The checks come before startTransfer(), so a refused write leaves no transfer behind and no
// request set. Once started, the three flags are worked off as areas, channels and parameters, and
// writeRequestAnswered() notices when the last one is cleared.
void SERIAL_COMM::WriteSensorAllDataSlots()
{
    if (refusedWhileBusy())
        return;
    // The sensor keeps at most MaxPolygonPoints per output (a project file may carry more).
    // Sending part of a project would leave the sensor half old, half new: send nothing.
    const OversizeOutput oversize = findOversizeOutput(Project->Cases);
    if (oversize.caseIndex >= 0) {
        show(EngineReporter::Kind::Warning, oversizeMessage(oversize, MessageLanguage));
        return;
    }
    // A value cut to its low 16 bits would arrive as a different one.
    const QList<WireRangeProblem> unsendable = findWireRangeProblems(Project->Cases);
    // Only the first problem found is named in the box.
    if (!unsendable.isEmpty()) {
        show(EngineReporter::Kind::Warning,
             CommMessage {wireRangeRefusalTitle(), wireRangeRefusalText(unsendable.first())});
        return;
    }
    startTransfer(TransferKind::WriteAll);
    stopAutoForTransfer();
    WriteCaseIndex = 0;
    WriteAreasRequest = true;
    WriteCaseRequest = true;
    WriteParaRequest = true;
}

// Clears the quiet mark, so a box appears even if a quiet identity request was already waiting for
// its answer.
void SERIAL_COMM::SensorInformationSlots()
{
    m_quietInfo = false;
    InfoRequest = true;
}

// Areas and channels that have reached the sensor. With the areas still requested and
// WriteCaseIndex at 12 the answer is 12 areas and no channels. After the first phase the whole set
// has been sent once, so the full count stands, although WriteCaseIndex may by then count through
// a shorter rewrite list.
SERIAL_COMM::WriteAllProgress SERIAL_COMM::writeAllProgress() const
{
    if (m_transfer.writing() && m_transfer.phase != WritePhase::Writing)
        return {CaseCount, true};
    if (WriteAreasRequest)
        return {WriteCaseIndex, false};
    return {CaseCount, !WriteCaseRequest};
}

// Two transfers would share the requests, and the replies of the one would land in the other.
bool SERIAL_COMM::refusedWhileBusy()
{
    if (!m_transfer.running())
        return false;
    show(EngineReporter::Kind::Information,
         commMessage(m_transfer.kind == TransferKind::Verify ? CommText::VerifyRunning
                                                             : CommText::TransferBusy,
                     MessageLanguage));
    return true;
}

// Ending first clears what the previous transfer left, such as an unsure mark that would force a
// needless read-back.
void SERIAL_COMM::startTransfer(TransferKind kind)
{
    endTransfer();
    m_transfer.kind = kind;
}

// The last step sent and the deadline are kept: they belong to the exchange with the sensor, which
// may still be waiting for a reply.
void SERIAL_COMM::endTransfer()
{
    m_transfer.kind = TransferKind::None;
    m_transfer.phase = WritePhase::Writing;
    m_transfer.unsure = false;
    m_transfer.rewriteCases.clear();
}

void SERIAL_COMM::VerifySensorSlots()
{
    if (m_transfer.running()) {
        show(EngineReporter::Kind::Information, commMessage(CommText::VerifyBusy, MessageLanguage));
        return;
    }
    startTransfer(TransferKind::Verify);
    // Emptied so that frames of an earlier read-back cannot be compared as if they had just
    // arrived.
    m_readback = SensorReadback();
    startReadRequests();
}

// Reached from the last reply and from cutTransfer(). In the second case the comparison runs on
// the frames received so far. The frames move on to m_lastReadback, which leaves m_readback empty
// for the next use.
void SERIAL_COMM::finishVerification()
{
    endTransfer();
    const Verification result
        = compareWithSensor(Project->Cases, *Params, m_readback, QDateTime::currentDateTime());
    m_lastReadback = std::exchange(m_readback, SensorReadback());
    later([this, result] { emit VerificationFinished(result); });
}

// Reads the request flags and indices, so it must be called before they are cleared. A read with
// ReadAreasRequest set and ReadCaseIndex at 5 counts as 5 areas and no channels.
QString SERIAL_COMM::transferStopped() const
{
    if (m_transfer.writing()) {
        const WriteAllProgress progress = writeAllProgress();
        return transferStoppedText(m_transfer.kind, m_transfer.phase, progress.areas,
                                   progress.channels);
    }
    return transferStoppedText(m_transfer.kind, m_transfer.phase,
                               ReadAreasRequest ? ReadCaseIndex : CaseCount, !ReadCaseRequest);
}

// A cut verify still delivers its partial result: VerificationFinished is queued first and
// TransferFailed follows it.
void SERIAL_COMM::cutTransfer(TransferFailure failure)
{
    if (m_transfer.kind == TransferKind::Verify)
        finishVerification();
    endTransfer();
    later([this, failure] { emit TransferFailed(failure); });
}

void SERIAL_COMM::requestIdentity()
{
    // A request someone made with SensorInformationSlots() and still waits for must keep its box,
    // so only a fresh request is marked quiet.
    if (!InfoRequest)
        m_quietInfo = true;
    InfoRequest = true;
}

// Holds back only the warning box after the last resend; TransferFailed and repliesStopped are
// emitted all the same.
void SERIAL_COMM::setQuietGiveUp(bool quiet)
{
    m_quietGiveUp = quiet;
}

// Polls set a flag and do not queue: several time-outs during a long transfer end in one request
// once the transfer is through.
void SERIAL_COMM::ReadScanfTime()
{
    ScanRequest = true;
}

void SERIAL_COMM::ReadIntensityTime()
{
    IntensityRequest = true;
}

void SERIAL_COMM::ReadSimulationTime()
{
    SimulationRequest = true;
}

// The request flags and the indices stand, so the next tick sends the step that timed out
// once more; whatever reply comes for an earlier send is then taken as its answer.
void SERIAL_COMM::ReadWriteOverTime()
{
    m_transfer.deadline = clockMs() + OverTimer->interval();
    // With no command pending, a late reply that comes before the resend is dropped by awaits();
    // one that comes after it is taken.
    PendingCommand = NoCommand;
    // After a second send the answer cannot be tied to one of the two writes, so the write all has
    // to end with a read-back.
    if (m_transfer.writing())
        m_transfer.unsure = true;
    // The first three time-outs return here and lead to a resend; the fourth gives up.
    if (++RetryCount <= SilentResends)
        return;
    RetryCount = 0;
    const std::optional<CommMessage> warning = commMessage(CommText::ReplyTimeOut, MessageLanguage);
    if (m_transfer.running()) {
        const QString done = transferStopped();
        const QString text = warning ? warning->text + QLatin1Char('\n') + done : done;
        // Must run before ClearRequests(), which would otherwise find the transfer still running
        // and report it as stopped instead of unanswered.
        cutTransfer({TransferFailure::Cause::NoReply, done, text});
        if (warning && !m_quietGiveUp)
            show(EngineReporter::Kind::Warning, CommMessage {warning->title, text});
    } else if (!m_quietGiveUp) {
        show(EngineReporter::Kind::Warning, warning);
    }
    ClearRequests();
    // Without this the polls would set new requests and start the same round of time-outs again.
    ScanTimer->stop();
    IntensityTimer->stop();
    SimulationTimer->stop();
    StopOverTimer();
    laterProgress([this] { Reporter->closeProgress(); });
    later([this] { emit repliesStopped(); });
}

// Builds the frame into the shared SendBuffer and sends it at once. NoCommand as the awaited reply
// means that none is expected: no time-out is armed and the step on record stays. A stepCase of -1
// marks frames that concern no single case.
template<typename Build> void SERIAL_COMM::sendFrame(Command awaited, int stepCase, Build build)
{
    SendLength = build(SendBuffer);
    if (awaited != NoCommand) {
        // The sends are counted for one step: another step starts its count afresh.
        if (awaited != m_transfer.stepCommand || stepCase != m_transfer.stepCase)
            RetryCount = 0;
        m_transfer.stepCommand = awaited;
        m_transfer.stepCase = stepCase;
        // Set before the write, so that a reply delivered while the write is still running already
        // finds its command pending.
        PendingCommand = awaited;
        armTimeOut();
    }
    if (m_link)
        m_link->write(SendBuffer, SendLength);
    // Spares the copy of the frame when nobody listens.
    if (isSignalConnected(QMetaMethod::fromSignal(&SERIAL_COMM::requestSent)))
        emit requestSent(QByteArray(SendBuffer, SendLength));
}

// The deadline is what advance() checks; in real time OverTimer fires instead.
void SERIAL_COMM::armTimeOut()
{
    m_transfer.deadline = clockMs() + OverTimer->interval();
    if (!m_manualClock)
        OverTimer->start();
}

// A sensor streaming its cloud over Ethernet would bury the transfer's replies.
void SERIAL_COMM::stopAutoForTransfer()
{
    // Sent straight away and not through a flag, so the stop is out before the first request of
    // the transfer.
    if (Store->ConnectType == Ethernet && idle())
        sendAuto(false);
}

void SERIAL_COMM::sendAuto(bool start)
{
    // The start command awaits no reply, so no decoder would clear the flag and the tick would
    // send the start again and again.
    if (start)
        ScanRequest = false;
    sendFrame(NoCommand, -1, [start](char *out) { return buildAuto(out, start); });
}

// One tick serves at most one request, the first one set in this order. A request that is set
// blocks those below it even while it only waits for its reply, so polls rest during a transfer.
// Apart from the scan start over Ethernet and a dropped intensity poll, the flags are cleared by
// the decoders: a step without an answer stays set and is sent again.
void SERIAL_COMM::SerialPortSendData()
{
    auto tagOnly = [](const char *tag) {
        return [tag](char *out) {
            return buildTagOnlyRequest(out, tag);
        };
    };
    if (RebootRequest) {
        if (idle())
            sendFrame(RebootCommand, -1, tagOnly(Tag::Reboot));
    } else if (ReadAreasRequest) {
        readAreaStep();
    } else if (WriteAreasRequest) {
        writeAreaStep();
    } else if (ReadCaseRequest) {
        if (idle())
            sendFrame(ReadCaseCommand, -1, tagOnly(Tag::ReadCases));
    } else if (WriteCaseRequest) {
        if (idle())
            sendFrame(WriteCaseCommand, -1,
                      [this](char *out) { return buildWriteCases(out, Project->Cases); });
    } else if (InfoRequest) {
        if (idle())
            sendFrame(InfoCommand, -1, tagOnly(Tag::ProductInfo));
    } else if (ReadParaRequest) {
        if (idle())
            sendFrame(ReadParaCommand, -1, tagOnly(Tag::ReadParameters));
    } else if (WriteParaRequest) {
        if (idle())
            sendFrame(WriteParaCommand, -1,
                      [this](char *out) { return buildWriteParameters(out, *Params); });
    } else if (SimulationRequest) {
        if (idle())
            sendFrame(SimulationCommand, -1,
                      [this](char *out) { return buildSimulation(out, *Project); });
    } else if (ScanRequest) {
        if (!idle())
            return;
        if (Store->ConnectType == Ethernet)
            sendAuto(true);
        else
            sendFrame(ScanCommand, -1, tagOnly(Tag::Scan));
    } else if (IntensityRequest) {
        // The flag may date from a serial connection; no request would go out for it here, so it
        // is dropped.
        if (Store->ConnectType != Serial)
            IntensityRequest = false;
        else if (idle())
            sendFrame(IntensityCommand, -1, tagOnly(Tag::Intensity));
    }
}

// Asks for the area at ReadCaseIndex. Only decodeReadAreaReply() moves the index on, so after a
// time-out the same area is asked for again.
void SERIAL_COMM::readAreaStep()
{
    if (!idle() || ReadCaseIndex > CaseCount - 1)
        return;
    const int c = ReadCaseIndex;
    sendFrame(ReadAreaCommand, c, [c](char *out) { return buildReadArea(out, c); });
    const auto title
        = m_transfer.readingBack() ? verifyTitle(MessageLanguage) : uploadTitle(MessageLanguage);
    laterProgress([this, title] {
        Reporter->showProgress();
        if (title)
            Reporter->setProgressTitle(*title);
    });
}

// During a rewrite WriteCaseIndex is a position in rewriteCases and not a case number. With cases
// 2 and 7 to rewrite there are two steps, and index 1 means case 7.
int SERIAL_COMM::areaStepCount() const
{
    return m_transfer.phase == WritePhase::Rewriting ? m_transfer.rewriteCases.size() : CaseCount;
}

// The index must be below areaStepCount(), or the list access fails during a rewrite.
int SERIAL_COMM::areaStepCase(int index) const
{
    return m_transfer.phase == WritePhase::Rewriting ? m_transfer.rewriteCases.at(index) : index;
}

void SERIAL_COMM::writeAreaStep()
{
    if (!idle())
        return;
    // Keeps the list access below within its range.
    if (WriteCaseIndex >= areaStepCount()) {
        WriteCaseIndex = 0;
        return;
    }
    laterProgress([this] { Reporter->showProgress(); });
    const int c = areaStepCase(WriteCaseIndex);
    // The frame is built from the project as it stands at this moment, a resend included.
    sendFrame(WriteAreaCommand, c,
              [this, c](char *out) { return buildWriteArea(out, c, Project->Cases.at(c)); });
}

void SERIAL_COMM::SerialPortReceiveData()
{
    if (m_link)
        ReceiveBuffer.append(m_link->takeReceived());
    decodeReceiveBuffer();
}

// Feeds bytes into the same decoding as SerialPortReceiveData(), without a link.
void SERIAL_COMM::receiveBytes(const QByteArray &bytes)
{
    ReceiveBuffer.append(bytes);
    decodeReceiveBuffer();
}

// Longest time a transfer can take when the last permitted send of a step is the one answered.
// With the preset times a step may last 4 x 2000 + 2 x 20 = 8040 ms, and the 66 steps of a read
// all 530640 ms. A write all counts four rounds: write, read back, rewrite, read back.
qint64 SERIAL_COMM::transferBoundMs(TransferKind kind) const
{
    constexpr int StepsPerRound = CaseCount + 2;
    const int rounds = kind == TransferKind::WriteAll ? 4 : 1;
    const qint64 perStep
        = qint64(SilentResends + 1) * OverTimer->interval() + 2 * SendTimer->interval();
    return rounds * StepsPerRound * perStep;
}

// From here on time passes only in advance(), which also takes over the ticks, the reply deadline
// and the queued steps.
void SERIAL_COMM::useManualClock()
{
    m_manualClock = true;
    m_manualNow = 0;
    SendTimer->stop();
    OverTimer->stop();
}

qint64 SERIAL_COMM::clockMs() const
{
    return m_manualClock ? m_manualNow : m_clock.elapsed();
}

// Goes forward one millisecond at a time. The deadline is checked before the tick, so a time-out
// can be followed by its resend in the same millisecond: a frame sent at 20 ms times out at 2020
// ms, which is also a tick. Polls fall on multiples of their interval since the start of the
// clock, not since the timer was started: a 50 ms poll opened at 30 ms comes at 50 ms.
void SERIAL_COMM::advance(int ms)
{
    auto due = [this](const QTimer &timer) {
        return timer.isActive() && timer.interval() > 0 && m_manualNow % timer.interval() == 0;
    };
    for (int step = 0; step < ms; ++step) {
        ++m_manualNow;
        if (m_transfer.deadline >= 0 && m_manualNow >= m_transfer.deadline)
            ReadWriteOverTime();
        if (due(*ScanTimer))
            ReadScanfTime();
        if (due(*IntensityTimer))
            ReadIntensityTime();
        if (due(*SimulationTimer))
            ReadSimulationTime();
        if (m_manualNow % SendTimer->interval() == 0)
            SerialPortSendData();
        deliverDeferred();
    }
}

// For boxes and signals: they run one after the other in the order queued, and a box holds up
// those behind it until it closes.
void SERIAL_COMM::later(std::function<void()> step)
{
    m_laterSteps.push_back(std::move(step));
    postDelivery();
}

// Kept apart from the other steps so that the progress display still moves while a box is open.
void SERIAL_COMM::laterProgress(std::function<void()> step)
{
    m_progressSteps.push_back(std::move(step));
    postDelivery();
}

// One posted call empties both queues, so a second is not posted while the first is outstanding.
// With the manual clock, advance() delivers.
void SERIAL_COMM::postDelivery()
{
    if (m_deliveryPosted || m_manualClock)
        return;
    m_deliveryPosted = true;
    QMetaObject::invokeMethod(this, &SERIAL_COMM::deliverDeferred, Qt::QueuedConnection);
}

void SERIAL_COMM::deliverDeferred()
{
    m_deliveryPosted = false;
    // A progress step has run the event loop and led back here; the loop in applyProgress()
    // further up the stack takes the remaining steps.
    if (m_applyingProgress)
        return;
    applyProgress();
    // A box is open: its nested event loop brought us here; the rest waits until it closes.
    if (m_showingMessage)
        return;
    while (!m_laterSteps.empty()) {
        // Taken out of the queue before it runs, because the step may queue further steps or come
        // back here through a nested event loop.
        const std::function<void()> step = std::move(m_laterSteps.front());
        m_laterSteps.pop_front();
        m_showingMessage = true;
        step();
        m_showingMessage = false;
        applyProgress();
    }
}

void SERIAL_COMM::applyProgress()
{
    m_applyingProgress = true;
    while (!m_progressSteps.empty()) {
        const std::function<void()> step = std::move(m_progressSteps.front());
        m_progressSteps.pop_front();
        step();
    }
    m_applyingProgress = false;
}

// The decoders run in this fixed order, not in the order the replies came. Bytes that make no
// whole frame yet stay in the buffer for the next call.
void SERIAL_COMM::decodeReceiveBuffer()
{
    decodeRebootReply();
    decodeProductReply();
    if (Store->ConnectType == Serial)
        decodeScanReply();
    else if (Store->ConnectType == Ethernet)
        decodeCloudPacket();
    decodeIntensityReply();
    decodeReadAreaReply();
    decodeWriteAreaReply();
    decodeReadParaReply();
    decodeWriteParaReply();
    decodeReadCaseReply();
    decodeWriteCaseReply();
    decodeSimulationReply();

    // Discards everything left, a half-received reply included; the step it belonged to then times
    // out and is sent again.
    if (ReceiveBuffer.size() > ReceiveBufferLimit)
        ReceiveBuffer.clear();
}

// Only the reply to an area read is matched by its case too: while area 6 is awaited, a late copy
// of area 5 is refused instead of being stored as area 6. Other replies are matched by the command
// alone.
bool SERIAL_COMM::awaits(Command reply, int replyCase) const
{
    if (PendingCommand == NoCommand || PendingCommand != reply)
        return false;
    return reply != ReadAreaCommand || replyCase == m_transfer.stepCase;
}

// Takes frames with this tag until one is the awaited answer. Frames with a wrong checksum are
// skipped without being counted, unexpected ones go to dropReply(). On success the time-out is
// already stopped, but PendingCommand is still set and the calling decoder has to clear it.
bool SERIAL_COMM::takeAwaitedReply(const char *tag, int length, Command command, QByteArray &frame,
                                   bool checked)
{
    while (takeFrame(ReceiveBuffer, tag, length, frame)) {
        if (checked && !frameCrcValid(frame))
            continue;
        const int replyCase
            = command == ReadAreaCommand ? byteAt(frame.constData(), CaseByteAt) : -1;
        if (awaits(command, replyCase)) {
            replyArrived();
            return true;
        }
        dropReply(command);
    }
    return false;
}

void SERIAL_COMM::dropReply(Command reply)
{
    ++m_droppedReplies;
    // A write reply names no case: this one may have been a copy, and the one taken before it
    // the answer to another write.
    const bool writeReply
        = reply == WriteAreaCommand || reply == WriteCaseCommand || reply == WriteParaCommand;
    // The mark makes writeRequestAnswered() read the sensor back before it calls the write all
    // complete. Extra replies to reads do no such harm.
    if (m_transfer.writing() && writeReply)
        m_transfer.unsure = true;
}

void SERIAL_COMM::replyArrived()
{
    StopOverTimer();
    RetryCount = 0;
}

// Without a message nothing is queued. The text is copied into the step, which runs after the
// caller has returned.
void SERIAL_COMM::show(EngineReporter::Kind kind, const std::optional<CommMessage> &message)
{
    if (!message)
        return;
    later([this, kind, shown = *message] { Reporter->message(kind, shown.title, shown.text); });
}

// The request stays set until this reply, so a lost answer makes the tick send the reboot again.
void SERIAL_COMM::decodeRebootReply()
{
    QByteArray frame;
    if (!takeAwaitedReply(Tag::Reboot, FrameLength::Result, RebootCommand, frame))
        return;
    show(EngineReporter::Kind::About, commMessage(CommText::RebootComplete, MessageLanguage));
    PendingCommand = NoCommand;
    RebootRequest = false;
}

void SERIAL_COMM::decodeProductReply()
{
    QByteArray frame;
    if (!takeAwaitedReply(Tag::ProductInfo, FrameLength::ProductInfo, InfoCommand, frame))
        return;
    const ProductInfo info = decodeProductInfo(frame);
    LastProductInfo = info;
    PendingCommand = NoCommand;
    InfoRequest = false;
    // The mark holds for one answer only; the signal below is emitted for quiet and shown requests
    // alike.
    const bool quiet = m_quietInfo;
    m_quietInfo = false;
    if (!quiet)
        show(EngineReporter::Kind::About, productInfoMessage(info, MessageLanguage));
    later([this, serial = info.serial] { emit productIdentified(serial); });
}

void SERIAL_COMM::decodeScanReply()
{
    decodeSampleReply(Tag::Scan, ScanCommand, Store->Distance, ScanRequest,
                      &SERIAL_COMM::ReceiveScanfData);
}

void SERIAL_COMM::decodeIntensityReply()
{
    if (Store->ConnectType != Serial)
        return;
    decodeSampleReply(Tag::Intensity, IntensityCommand, Store->Intensity, IntensityRequest,
                      &SERIAL_COMM::ReceiveIntensityData);
}

// Common to scans and intensities, whose frames are taken without a checksum test. The signals are
// emitted directly and not through later(), so live data goes on while a box is open.
void SERIAL_COMM::decodeSampleReply(const char *tag, Command command, QVector<uint16_t> &samples,
                                    bool &request, void (SERIAL_COMM::*stored)())
{
    QByteArray frame;
    if (!takeAwaitedReply(tag, FrameLength::Scan, command, frame, false))
        return;
    emit liveDataReceived(frame);
    decodeScan(frame, samples, MaxDistance);
    emit(this->*stored)();
    PendingCommand = NoCommand;
    request = false;
}

void SERIAL_COMM::decodeCloudPacket()
{
    // A streaming sensor's packets arrive faster than the notifications: one notification
    // often brings several. Taking only the first would leave the rest to pile up until the
    // buffer limit throws them all away.
    QByteArray packet;
    for (;;) {
        const CloudTake take = takeCloudPacket(ReceiveBuffer, packet);
        if (take == CloudTake::None)
            return;
        if (take == CloudTake::Taken)
            emit liveDataReceived(packet);
        // Most packets only add points to the store; listeners are told once a packet completes
        // the revolution.
        if (take != CloudTake::Taken
            || decodeCloud(packet.constData(), *Store, MaxDistance)
                != CloudResult::RevolutionComplete)
            continue;
        LiveStats::revolutionReceived();
        emit ReceiveScanfData();
        emit ReceiveIntensityData();
    }
}

void SERIAL_COMM::decodeReadAreaReply()
{
    QByteArray frame;
    if (!takeAwaitedReply(Tag::ReadArea, FrameLength::Area, ReadAreaCommand, frame))
        return;
    // A read-back keeps the raw frame for comparison and leaves the project alone. A plain read
    // replaces the project area by area, so one cut halfway leaves the areas read so far in it.
    // awaits() has already made sure that the frame is for the case asked for.
    if (m_transfer.readingBack())
        m_readback.areas[ReadCaseIndex] = frame;
    else
        decodeArea(frame, Project->Cases);
    ++ReadCaseIndex;
    laterProgress([this, value = ReadCaseIndex] { Reporter->setProgressValue(value); });
    PendingCommand = NoCommand;
    if (ReadCaseIndex > CaseCount - 1) {
        ReadCaseIndex = 0;
        // Clearing the flag lets the tick go on to the channels.
        ReadAreasRequest = false;
    }
}

void SERIAL_COMM::decodeWriteAreaReply()
{
    QByteArray frame;
    if (!takeAwaitedReply(Tag::WriteArea, FrameLength::Result, WriteAreaCommand, frame))
        return;
    PendingCommand = NoCommand;
    // An unknown result leaves the index where it is, so the tick sends the same area again. Since
    // a reply did arrive, RetryCount starts over and cannot end this; m_unknownResults does. Three
    // unknown results in a row are tolerated and the fourth stops the write all, while a known
    // refusal stops it at once.
    const int result = writeResult(frame);
    if (result == Accepted) {
        ++WriteCaseIndex;
        const auto title = downloadTitle(MessageLanguage);
        laterProgress([this, title, value = WriteCaseIndex] {
            if (title)
                Reporter->setProgressTitle(*title);
            Reporter->setProgressValue(value);
        });
        m_unknownResults = 0;
        if (WriteCaseIndex > areaStepCount() - 1) {
            WriteCaseIndex = 0;
            WriteAreasRequest = false;
            // Called after the flag is cleared, because it looks at the flags to see whether a
            // write is still due.
            writeRequestAnswered();
        }
    } else if (result == SettingError || result == FlashError
               || ++m_unknownResults > SilentResends) {
        // A result the program does not know is sent again like a lost reply, but not forever.
        stopWriteAll(result, RejectedWrite::Areas, areaStepCase(WriteCaseIndex));
    }
}

void SERIAL_COMM::decodeReadParaReply()
{
    QByteArray frame;
    if (!takeAwaitedReply(Tag::ReadParameters, FrameLength::Parameters, ReadParaCommand, frame))
        return;
    PendingCommand = NoCommand;
    ReadParaRequest = false;
    laterProgress([this] { Reporter->closeProgress(); });
    // Settled first, as a verify only compares. The read-back of a write all, handled next, may go
    // on to write again.
    if (m_transfer.kind == TransferKind::Verify) {
        m_readback.parameters = frame;
        finishVerification();
        return;
    }
    if (m_transfer.readingBack()) {
        m_readback.parameters = frame;
        readBackFinished();
        return;
    }
    endTransfer();
    decodeParameters(frame, *Params);
    m_receivedAddress = ::receivedAddressWords(frame);
    show(EngineReporter::Kind::About, commMessage(CommText::ParametersRead, MessageLanguage));
    // Read all has ended by now: whoever listens may start the next transfer at once; the
    // dock is refreshed once the box has closed.
    later([this] { emit ReceiveParameters(); });
}

void SERIAL_COMM::decodeWriteParaReply()
{
    QByteArray frame;
    if (!takeAwaitedReply(Tag::WriteParameters, FrameLength::Result, WriteParaCommand, frame))
        return;
    const int result = writeResult(frame);
    // Whatever the result, the parameter write is not repeated.
    PendingCommand = NoCommand;
    WriteParaRequest = false;
    if (result == Accepted)
        writeRequestAnswered();
    else
        stopWriteAll(result, RejectedWrite::Parameters, 0);
}

// Does not end the transfer: the parameters are still to come and their reply does.
void SERIAL_COMM::decodeReadCaseReply()
{
    QByteArray frame;
    if (!takeAwaitedReply(Tag::ReadCases, FrameLength::Cases, ReadCaseCommand, frame))
        return;
    if (m_transfer.readingBack())
        m_readback.cases = frame;
    else
        decodeCases(frame, Project->Cases);
    PendingCommand = NoCommand;
    ReadCaseRequest = false;
}

void SERIAL_COMM::decodeWriteCaseReply()
{
    QByteArray frame;
    if (!takeAwaitedReply(Tag::WriteCases, FrameLength::Result, WriteCaseCommand, frame))
        return;
    const int result = writeResult(frame);
    PendingCommand = NoCommand;
    WriteCaseRequest = false;
    // The channel write is not repeated: going on to the parameters after a result the
    // program does not know would report write all complete without knowing.
    if (result != Accepted)
        stopWriteAll(result, RejectedWrite::Cases, 0);
    else
        writeRequestAnswered();
}

void SERIAL_COMM::decodeSimulationReply()
{
    QByteArray frame;
    if (!takeAwaitedReply(Tag::Simulation, FrameLength::SimulationReply, SimulationCommand, frame))
        return;
    // Cleared before the signals, so a request that a listener causes in response is kept.
    SimulationRequest = false;
    emit liveDataReceived(frame);
    const IoStates states = ::decodeSimulationReply(frame);
    emit IOPortSignals(states.inputs, states.outputs);
    PendingCommand = NoCommand;
}

// Called after an accepted write and does nothing until the last of the three flags is gone. A
// first pass without doubtful answers completes at once, a doubtful one is read back first. A
// rewrite is read back whether or not its answers were in doubt.
void SERIAL_COMM::writeRequestAnswered()
{
    if (!m_transfer.writing() || WriteAreasRequest || WriteCaseRequest || WriteParaRequest)
        return;
    if (m_transfer.phase == WritePhase::Writing && !m_transfer.unsure) {
        completeWriteAll();
        return;
    }
    startReadBack(m_transfer.phase == WritePhase::Writing ? WritePhase::Confirming
                                                          : WritePhase::Reconfirming);
}

void SERIAL_COMM::startReadBack(WritePhase phase)
{
    // The phase has to be set before the replies come in: it makes the decoders keep the frames
    // for comparison instead of overwriting the project.
    m_transfer.phase = phase;
    m_readback = SensorReadback();
    startReadRequests();
}

// Decides how the write all goes on. No differing parts in a complete read-back is success.
// Differences in the first read-back lead to one rewrite of just those parts; differences in the
// second, or an incomplete comparison without such parts, end the transfer as failed. If cases 2
// and 7 and the parameters differ, two area frames and one parameter frame are sent and the sensor
// is read once more.
void SERIAL_COMM::readBackFinished()
{
    const Verification result
        = compareWithSensor(Project->Cases, *Params, m_readback, QDateTime::currentDateTime());
    const DifferingParts parts = differingParts(result);
    if (result.complete && !parts.any()) {
        completeWriteAll();
        return;
    }
    if (m_transfer.phase == WritePhase::Confirming && parts.any()) {
        m_transfer.phase = WritePhase::Rewriting;
        m_transfer.unsure = false;
        m_transfer.rewriteCases = parts.cases;
        WriteCaseIndex = 0;
        // Must stay false for an empty list: writeAreaStep() would find no step to send, nothing
        // would clear the flag, and the requests below it in the tick would wait forever.
        WriteAreasRequest = !parts.cases.isEmpty();
        WriteCaseRequest = parts.channels;
        WriteParaRequest = parts.parameters;
        return;
    }
    const std::optional<CommMessage> message
        = stillDifferentMessage(parts, result.differences, MessageLanguage);
    // If there is no message to show, the listed differences serve as the text of the failure.
    const QString text = message ? message->text : result.differences.join(QLatin1Char('\n'));
    cutTransfer({TransferFailure::Cause::Differs, text, text});
    show(EngineReporter::Kind::Warning, message);
}

// The transfer has ended before the signal is delivered, and the signal waits behind the box, so a
// listener can start the next transfer from it.
void SERIAL_COMM::completeWriteAll()
{
    endTransfer();
    laterProgress([this] { Reporter->closeProgress(); });
    show(EngineReporter::Kind::About, commMessage(CommText::ParametersWritten, MessageLanguage));
    later([this] { emit WriteAllCompleted(); });
}

// A sensor that refused one write of the set would refuse it again, and what follows belongs
// with it: stop, and say what did not reach the sensor, rather than loop or call the set
// complete.
void SERIAL_COMM::stopWriteAll(int result, RejectedWrite what, int caseIndex)
{
    // Taken first, while the flags and WriteCaseIndex still tell how far the write got.
    const QString done = transferStopped();
    WriteAreasRequest = false;
    WriteCaseRequest = false;
    WriteParaRequest = false;
    WriteCaseIndex = 0;
    m_unknownResults = 0;
    laterProgress([this] { Reporter->closeProgress(); });
    const std::optional<CommMessage> message
        = writeRejectedMessage(result, what, caseIndex, MessageLanguage);
    // Queued ahead of TransferFailed, so listeners hear of the failure after the box has closed.
    show(EngineReporter::Kind::About, message);
    cutTransfer({TransferFailure::Cause::Refused, done, message ? message->text : done});
}
