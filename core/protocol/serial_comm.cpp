#include "protocol/serial_comm.h"

#include "model/live_stats.h"
#include "protocol/area_frames.h"
#include "protocol/parameter_frames.h"
#include "protocol/scan_frames.h"
#include "protocol/wire_range.h"

#include <QDateTime>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

namespace {

constexpr int ReplyTimeOutMs = 2000;
constexpr int TickMs = 20;
constexpr int SerialScanPollMs = 50;
constexpr int EthernetScanPollMs = 1000;
constexpr int IntensityPollMs = 50;
constexpr int SimulationPollMs = 200;
constexpr int SilentResends = 3;

using Link::Ethernet;
using Link::Serial;
using Link::Tcp;
using Link::Udp;

constexpr int CaseByteAt = 5; // of an area reply

constexpr int Accepted = 0;
constexpr int SettingError = 1;
constexpr int FlashError = 2;

} // namespace

SERIAL_COMM::SERIAL_COMM(QSerialPort *port, SCAN_STORE *store, AREA_PROJECT *project,
                         SensorParams *params, QTcpSocket *tcp, QUdpSocket *udp,
                         std::unique_ptr<EngineReporter> reporter)
    : QObject(nullptr)
    , Store(store)
    , Project(project)
    , SerialPort(port)
    , Params(params)
    , Reporter(reporter ? std::move(reporter) : std::make_unique<SilentEngineReporter>())
    , ScanTimer(std::make_unique<QTimer>())
    , IntensityTimer(std::make_unique<QTimer>())
    , SimulationTimer(std::make_unique<QTimer>())
    , OverTimer(std::make_unique<QTimer>())
    , SendTimer(std::make_unique<QTimer>())
    , TcpSocket(tcp)
    , UdpSocket(udp)
{
    Reporter->setProgressRange(0, CaseCount);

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

    if (SerialPort)
        connect(SerialPort, &QIODevice::readyRead, this, &SERIAL_COMM::SerialPortReceiveData);
    if (TcpSocket)
        connect(TcpSocket, &QIODevice::readyRead, this, &SERIAL_COMM::SerialPortReceiveData);
    if (UdpSocket)
        connect(UdpSocket, &QIODevice::readyRead, this, &SERIAL_COMM::SerialPortReceiveData);
}

SERIAL_COMM::~SERIAL_COMM() = default;

void SERIAL_COMM::UseEnglish()
{
    MessageLanguage = 0;
}

void SERIAL_COMM::UseChinese()
{
    MessageLanguage = 1;
}

void SERIAL_COMM::ApplyDeviceType(int type)
{
    if (isDeviceType(type))
        MaxDistance = deviceTypeInfo(type).distanceLimit;
}

void SERIAL_COMM::StopOverTimer()
{
    OverTimer->stop();
}

void SERIAL_COMM::setReplyTimeout(int ms)
{
    OverTimer->setInterval(ms);
}

void SERIAL_COMM::setTickInterval(int ms)
{
    SendTimer->setInterval(ms);
}

void SERIAL_COMM::ClearRequests()
{
    const bool verifying = m_verifying;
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
    // Whatever stopped the requests also ends a verification: report what came back so far.
    if (verifying)
        finishVerification();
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
    ReadCaseIndex = 0;
    WriteCaseIndex = 0;
    RetryCount = 0;
    OverTimer->stop();
    Reporter->closeProgress();
    ReceiveBuffer.clear();
    Store->PointIndex = 0;
    Store->PointCount = 0;
    Store->DistanceX.fill(0);
    Store->DistanceY.fill(0);
    Store->IntensityX.fill(0);
    Store->IntensityY.fill(0);
}

void SERIAL_COMM::SensorRebootSlots()
{
    RebootRequest = true;
}

void SERIAL_COMM::ReadSensorAllDataSlots()
{
    if (refusedWhileVerifying())
        return;
    startReadRequests();
}

void SERIAL_COMM::startReadRequests()
{
    stopAutoForTransfer();
    ReadAreasRequest = true;
    ReadCaseRequest = true;
    ReadParaRequest = true;
}

void SERIAL_COMM::readParameters()
{
    if (refusedWhileVerifying())
        return;
    stopAutoForTransfer();
    ReadParaRequest = true;
}

void SERIAL_COMM::WriteSensorAllDataSlots()
{
    if (refusedWhileVerifying())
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
    if (!unsendable.isEmpty()) {
        Reporter->message(EngineReporter::Kind::Warning, wireRangeRefusalTitle(),
                          wireRangeRefusalText(unsendable.first()));
        return;
    }
    stopAutoForTransfer();
    WriteAreasRequest = true;
    WriteCaseRequest = true;
    WriteParaRequest = true;
}

void SERIAL_COMM::SensorInformationSlots()
{
    m_quietInfo = false;
    InfoRequest = true;
}

bool SERIAL_COMM::transferRunning() const
{
    return m_verifying || ReadAreasRequest || ReadCaseRequest || ReadParaRequest
        || WriteAreasRequest || WriteCaseRequest || WriteParaRequest;
}

SERIAL_COMM::WriteAllProgress SERIAL_COMM::writeAllProgress() const
{
    if (WriteAreasRequest)
        return {WriteCaseIndex, false};
    return {CaseCount, !WriteCaseRequest};
}

// Read all would share the verification's requests, and its late replies would land in the
// project; write all would change the sensor under the comparison.
bool SERIAL_COMM::refusedWhileVerifying()
{
    if (!m_verifying)
        return false;
    show(EngineReporter::Kind::Information, commMessage(CommText::VerifyRunning, MessageLanguage));
    return true;
}

void SERIAL_COMM::VerifySensorSlots()
{
    // Sharing the read requests with a running read all would hand its replies to the wrong
    // owner.
    if (transferRunning()) {
        show(EngineReporter::Kind::Information, commMessage(CommText::VerifyBusy, MessageLanguage));
        return;
    }
    m_verifying = true;
    m_readback = SensorReadback();
    ReadCaseIndex = 0;
    startReadRequests();
}

void SERIAL_COMM::finishVerification()
{
    m_verifying = false;
    const Verification result
        = compareWithSensor(Project->Cases, *Params, m_readback, QDateTime::currentDateTime());
    m_readback = SensorReadback();
    emit VerificationFinished(result);
}

void SERIAL_COMM::requestIdentity()
{
    if (!InfoRequest)
        m_quietInfo = true;
    InfoRequest = true;
}

void SERIAL_COMM::setQuietGiveUp(bool quiet)
{
    m_quietGiveUp = quiet;
}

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

void SERIAL_COMM::ReadWriteOverTime()
{
    ReadCaseIndex = 0;
    WriteCaseIndex = 0;
    PendingCommand = NoCommand;
    if (++RetryCount <= SilentResends)
        return;
    RetryCount = 0;
    // Only a transfer that was under way has failed; a live view that went quiet has not.
    const bool transferCut = transferRunning();
    ClearRequests();
    ScanTimer->stop();
    IntensityTimer->stop();
    SimulationTimer->stop();
    OverTimer->stop();
    Reporter->closeProgress();
    if (transferCut)
        emit TransferFailed();
    if (!m_quietGiveUp)
        show(EngineReporter::Kind::Warning, commMessage(CommText::ReplyTimeOut, MessageLanguage));
    emit repliesStopped();
}

QIODevice *SERIAL_COMM::selectedDevice() const
{
    if (Store->ConnectType == Serial)
        return SerialPort;
    if (Store->ConnectType == Ethernet && Store->EthernetMode == Tcp)
        return TcpSocket;
    if (Store->ConnectType == Ethernet && Store->EthernetMode == Udp)
        return UdpSocket;
    return nullptr;
}

template<typename Build> void SERIAL_COMM::sendFrame(Command awaited, Build build)
{
    if (awaited != NoCommand)
        PendingCommand = awaited;
    SendLength = build(SendBuffer);
    OverTimer->start();
    if (QIODevice *device = selectedDevice())
        device->write(SendBuffer, SendLength);
}

// A sensor streaming its cloud over Ethernet would bury the transfer's replies.
void SERIAL_COMM::stopAutoForTransfer()
{
    if (Store->ConnectType == Ethernet && idle())
        sendAuto(false);
}

void SERIAL_COMM::sendAuto(bool start)
{
    if (start)
        ScanRequest = false;
    sendFrame(NoCommand, [start](char *out) { return buildAuto(out, start); });
}

void SERIAL_COMM::SerialPortSendData()
{
    auto tagOnly = [](const char *tag) {
        return [tag](char *out) {
            return buildTagOnlyRequest(out, tag);
        };
    };
    if (RebootRequest) {
        if (idle())
            sendFrame(RebootCommand, tagOnly(Tag::Reboot));
    } else if (ReadAreasRequest) {
        readAreaStep();
    } else if (WriteAreasRequest) {
        writeAreaStep();
    } else if (ReadCaseRequest) {
        if (idle())
            sendFrame(ReadCaseCommand, tagOnly(Tag::ReadCases));
    } else if (WriteCaseRequest) {
        if (idle())
            sendFrame(WriteCaseCommand,
                      [this](char *out) { return buildWriteCases(out, Project->Cases); });
    } else if (InfoRequest) {
        if (idle())
            sendFrame(InfoCommand, tagOnly(Tag::ProductInfo));
    } else if (ReadParaRequest) {
        if (idle())
            sendFrame(ReadParaCommand, tagOnly(Tag::ReadParameters));
    } else if (WriteParaRequest) {
        if (idle())
            sendFrame(WriteParaCommand,
                      [this](char *out) { return buildWriteParameters(out, *Params); });
    } else if (SimulationRequest) {
        if (idle())
            sendFrame(SimulationCommand,
                      [this](char *out) { return buildSimulation(out, *Project); });
    } else if (ScanRequest) {
        if (!idle())
            return;
        if (Store->ConnectType == Ethernet)
            sendAuto(true);
        else
            sendFrame(ScanCommand, tagOnly(Tag::Scan));
    } else if (IntensityRequest) {
        if (Store->ConnectType != Serial)
            IntensityRequest = false;
        else if (idle())
            sendFrame(IntensityCommand, tagOnly(Tag::Intensity));
    }
}

void SERIAL_COMM::readAreaStep()
{
    if (!idle() || ReadCaseIndex > CaseCount - 1)
        return;
    const int c = ReadCaseIndex;
    sendFrame(ReadAreaCommand, [c](char *out) { return buildReadArea(out, c); });
    Reporter->showProgress();
    if (const auto title
        = m_verifying ? verifyTitle(MessageLanguage) : uploadTitle(MessageLanguage))
        Reporter->setProgressTitle(*title);
}

void SERIAL_COMM::writeAreaStep()
{
    if (!idle())
        return;
    if (WriteCaseIndex >= CaseCount) {
        WriteCaseIndex = 0;
        return;
    }
    Reporter->showProgress();
    const int c = WriteCaseIndex;
    sendFrame(WriteAreaCommand,
              [this, c](char *out) { return buildWriteArea(out, c, Project->Cases.at(c)); });
}

void SERIAL_COMM::SerialPortReceiveData()
{
    if (QIODevice *device = selectedDevice()) {
        if (device == UdpSocket) {
            while (UdpSocket->hasPendingDatagrams()) {
                QByteArray datagram(int(UdpSocket->pendingDatagramSize()), '\0');
                const qint64 n = UdpSocket->readDatagram(datagram.data(), datagram.size());
                if (n > 0)
                    ReceiveBuffer.append(datagram.constData(), int(n));
            }
        } else {
            ReceiveBuffer.append(device->readAll());
        }
    }
    decodeReceiveBuffer();
}

void SERIAL_COMM::receiveBytes(const QByteArray &bytes)
{
    ReceiveBuffer.append(bytes);
    decodeReceiveBuffer();
}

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

    if (ReceiveBuffer.size() > ReceiveBufferLimit)
        ReceiveBuffer.clear();
}

bool SERIAL_COMM::takeCheckedReply(const char *tag, int length, QByteArray &frame)
{
    if (!takeValidFrame(tag, length, frame))
        return false;
    replyArrived();
    return true;
}

bool SERIAL_COMM::takeValidFrame(const char *tag, int length, QByteArray &frame)
{
    return takeFrame(ReceiveBuffer, tag, length, frame) && frameCrcValid(frame);
}

void SERIAL_COMM::replyArrived()
{
    OverTimer->stop();
    RetryCount = 0;
}

void SERIAL_COMM::show(EngineReporter::Kind kind, const std::optional<CommMessage> &message)
{
    if (message)
        Reporter->message(kind, message->title, message->text);
}

void SERIAL_COMM::decodeRebootReply()
{
    QByteArray frame;
    if (!takeCheckedReply(Tag::Reboot, FrameLength::Result, frame))
        return;
    show(EngineReporter::Kind::About, commMessage(CommText::RebootComplete, MessageLanguage));
    PendingCommand = NoCommand;
    RebootRequest = false;
}

void SERIAL_COMM::decodeProductReply()
{
    QByteArray frame;
    if (!takeCheckedReply(Tag::ProductInfo, FrameLength::ProductInfo, frame))
        return;
    const ProductInfo info = decodeProductInfo(frame);
    LastProductInfo = info;
    PendingCommand = NoCommand;
    InfoRequest = false;
    const bool quiet = m_quietInfo;
    m_quietInfo = false;
    if (!quiet)
        show(EngineReporter::Kind::About, productInfoMessage(info, MessageLanguage));
    emit productIdentified(info.serial);
}

void SERIAL_COMM::decodeScanReply()
{
    decodeSampleReply(Tag::Scan, Store->Distance, ScanRequest, &SERIAL_COMM::ReceiveScanfData);
}

void SERIAL_COMM::decodeIntensityReply()
{
    if (Store->ConnectType != Serial)
        return;
    decodeSampleReply(Tag::Intensity, Store->Intensity, IntensityRequest,
                      &SERIAL_COMM::ReceiveIntensityData);
}

void SERIAL_COMM::decodeSampleReply(const char *tag, QVector<uint16_t> &samples, bool &request,
                                    void (SERIAL_COMM::*stored)())
{
    QByteArray frame;
    if (!takeFrame(ReceiveBuffer, tag, FrameLength::Scan, frame))
        return;
    emit liveDataReceived(frame);
    decodeScan(frame, samples, MaxDistance);
    OverTimer->stop();
    RetryCount = 0;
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
    if (!takeValidFrame(Tag::ReadArea, FrameLength::Area, frame))
        return;
    if (m_verifying) {
        // A late reply to an earlier request is not the answer for the case asked now: drop
        // it and look at what came after it; the awaited reply's time-out keeps running.
        while (PendingCommand != ReadAreaCommand
               || byteAt(frame.constData(), CaseByteAt) != ReadCaseIndex) {
            if (!takeValidFrame(Tag::ReadArea, FrameLength::Area, frame))
                return;
        }
        m_readback.areas[ReadCaseIndex] = frame;
    } else {
        decodeArea(frame, Project->Cases);
    }
    replyArrived();
    ++ReadCaseIndex;
    Reporter->setProgressValue(ReadCaseIndex);
    PendingCommand = NoCommand;
    if (ReadCaseIndex > CaseCount - 1) {
        ReadCaseIndex = 0;
        ReadAreasRequest = false;
    }
}

void SERIAL_COMM::decodeWriteAreaReply()
{
    QByteArray frame;
    if (!takeCheckedReply(Tag::WriteArea, FrameLength::Result, frame))
        return;
    PendingCommand = NoCommand;
    const int result = writeResult(frame);
    if (result == Accepted) {
        ++WriteCaseIndex;
        if (const auto title = downloadTitle(MessageLanguage))
            Reporter->setProgressTitle(*title);
        Reporter->setProgressValue(WriteCaseIndex);
        if (WriteCaseIndex > CaseCount - 1) {
            WriteCaseIndex = 0;
            WriteAreasRequest = false;
        }
        m_unknownResults = 0;
    } else if (result == SettingError || result == FlashError
               || ++m_unknownResults > SilentResends) {
        // A result the program does not know is sent again like a lost reply, but not forever.
        stopWriteAll(result, RejectedWrite::Areas, WriteCaseIndex);
    }
}

void SERIAL_COMM::decodeReadParaReply()
{
    QByteArray frame;
    if (!takeCheckedReply(Tag::ReadParameters, FrameLength::Parameters, frame))
        return;
    if (m_verifying) {
        m_readback.parameters = frame;
        Reporter->closeProgress();
        PendingCommand = NoCommand;
        ReadParaRequest = false;
        finishVerification();
        return;
    }
    decodeParameters(frame, *Params);
    m_receivedAddress = ::receivedAddressWords(frame);
    Reporter->closeProgress();
    PendingCommand = NoCommand;
    ReadParaRequest = false;
    show(EngineReporter::Kind::About, commMessage(CommText::ParametersRead, MessageLanguage));
    // Read all has ended by now: whoever listens may start the next transfer at once.
    emit ReceiveParameters();
}

void SERIAL_COMM::decodeWriteParaReply()
{
    QByteArray frame;
    if (!takeCheckedReply(Tag::WriteParameters, FrameLength::Result, frame))
        return;
    const int result = writeResult(frame);
    // Whatever the result, the parameter write is not repeated.
    PendingCommand = NoCommand;
    WriteParaRequest = false;
    if (result == Accepted) {
        Reporter->closeProgress();
        show(EngineReporter::Kind::About,
             commMessage(CommText::ParametersWritten, MessageLanguage));
        emit WriteAllCompleted();
    } else {
        stopWriteAll(result, RejectedWrite::Parameters, 0);
    }
}

void SERIAL_COMM::decodeReadCaseReply()
{
    QByteArray frame;
    if (!takeCheckedReply(Tag::ReadCases, FrameLength::Cases, frame))
        return;
    if (m_verifying)
        m_readback.cases = frame;
    else
        decodeCases(frame, Project->Cases);
    PendingCommand = NoCommand;
    ReadCaseRequest = false;
}

void SERIAL_COMM::decodeWriteCaseReply()
{
    QByteArray frame;
    if (!takeCheckedReply(Tag::WriteCases, FrameLength::Result, frame))
        return;
    const int result = writeResult(frame);
    PendingCommand = NoCommand;
    WriteCaseRequest = false;
    // The channel write is not repeated: going on to the parameters after a result the
    // program does not know would report write all complete without knowing.
    if (result != Accepted)
        stopWriteAll(result, RejectedWrite::Cases, 0);
}

void SERIAL_COMM::decodeSimulationReply()
{
    QByteArray frame;
    if (!takeCheckedReply(Tag::Simulation, FrameLength::SimulationReply, frame))
        return;
    SimulationRequest = false;
    emit liveDataReceived(frame);
    const IoStates states = ::decodeSimulationReply(frame);
    emit IOPortSignals(states.inputs, states.outputs);
    PendingCommand = NoCommand;
}

// A sensor that refused one write of the set would refuse it again, and what follows belongs
// with it: stop, and say what did not reach the sensor, rather than loop or call the set
// complete. Everything is settled before the box opens, since the scheduler runs on meanwhile.
void SERIAL_COMM::stopWriteAll(int result, RejectedWrite what, int caseIndex)
{
    WriteAreasRequest = false;
    WriteCaseRequest = false;
    WriteParaRequest = false;
    WriteCaseIndex = 0;
    m_unknownResults = 0;
    Reporter->closeProgress();
    emit TransferFailed();
    show(EngineReporter::Kind::About,
         writeRejectedMessage(result, what, caseIndex, MessageLanguage));
}
