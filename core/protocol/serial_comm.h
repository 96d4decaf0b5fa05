#pragma once

// The one object that talks to the sensor. It sends at most one command at a time from a
// 20 ms scheduler tick, waits for the reply under a 2 s time-out with three silent resends,
// decodes replies from a receive buffer into the shared records, runs read all and write all
// behind a progress window and drives the polls of the live scans and the IO states.
//
// The transport is whichever device ScanStore's connection type selects: the serial port,
// the TCP socket or the UDP socket; opening and closing them is the connection code's job.
// None of the pointers handed in is owned; the reporter is. Messages and the progress window
// go through the reporter, in the translator's language while MessageLanguage is 0 (English)
// or 1 (Chinese) and not at all for any other value.

#include "model/records.h"
#include "protocol/comm_messages.h"
#include "protocol/engine_reporter.h"
#include "protocol/frames.h"
#include "protocol/parameter_frames.h"
#include "protocol/verification.h"

#include <QByteArray>
#include <QObject>
#include <QVector>
#include <memory>

class QIODevice;
class QSerialPort;
class QTcpSocket;
class QTimer;
class QUdpSocket;

class SERIAL_COMM : public QObject
{
    Q_OBJECT

public:
    // The command whose reply is awaited (PendingCommand).
    enum Command {
        NoCommand = 0,
        InfoCommand = 1,
        ScanCommand = 3,
        IntensityCommand = 4,
        RebootCommand = 5,
        ReadAreaCommand = 6,
        WriteAreaCommand = 7,
        ReadParaCommand = 8,
        WriteParaCommand = 9,
        ReadCaseCommand = 10,
        WriteCaseCommand = 11,
        SimulationCommand = 12,
    };

    // A null reporter makes a silent engine.
    SERIAL_COMM(QSerialPort *port, SCAN_STORE *store, AREA_PROJECT *project, SensorParams *params,
                QTcpSocket *tcp, QUdpSocket *udp, std::unique_ptr<EngineReporter> reporter);
    ~SERIAL_COMM() override;

    // Called by the main window.
    void UseEnglish();
    void UseChinese();
    void ApplyDeviceType(int type);
    void StopOverTimer();
    void ClearRequests();

    // The program keeps 2000 ms and 20 ms; tests shorten them so that they need not wait
    // through real time-outs.
    void setReplyTimeout(int ms);
    void setTickInterval(int ms);

    // Decodes bytes as if the receive slot had just read them from the selected device; for
    // callers that feed the engine without a transport (fuzzing, replays).
    void receiveBytes(const QByteArray &bytes);

    // The product information of the last "Sensor Information" reply, for the configuration
    // report. The window has it forgotten when the link closes: the next link may lead to
    // another sensor.
    const std::optional<ProductInfo> &productInfo() const { return LastProductInfo; }
    void forgetProductInfo() { LastProductInfo.reset(); }
    // Asks for the product information without showing it: the answer only comes as
    // productIdentified(). A request of the user's own that is waiting still shows its box.
    void requestIdentity();
    // The parameters alone, without the areas and case channels of a read all: enough to
    // learn a sensor's own address and Ethernet mode. ReceiveParameters follows.
    void readParameters();
    // Quiet: giving up after the last silent resend shows no warning, only repliesStopped().
    // For a link whose loss the connection code reports in its own way.
    void setQuietGiveUp(bool quiet);
    // A read all, write all or verification is under way.
    bool transferRunning() const;
    // A request is out and its reply (or its time-out) has not come yet.
    bool awaitingReply() const { return !idle(); }
    // How far the write all under way has got: the areas of the first `areas` cases are on
    // the sensor, then (channels) the case channels; the parameters come last.
    struct WriteAllProgress
    {
        int areas = 0;
        bool channels = false;
    };
    WriteAllProgress writeAllProgress() const;
    // The address words of the last parameter reply stored into the record, as they came
    // (the record holds 192.168.1.x for an address outside 192..223).
    SensorAddressWords receivedAddressWords() const { return m_receivedAddress; }

signals:
    void IOPortSignals(uint Inport, uint Outport);
    void ReceiveScanfData();
    void ReceiveParameters();
    void ReceiveIntensityData();
    // The bytes of each live-data item exactly as they arrived ("Cloud" packets, "RScan" and
    // "RStre" replies, "WSimu" replies), emitted before the item is decoded, for recorders.
    void liveDataReceived(const QByteArray &bytes);
    // Write all ended with every write accepted.
    void WriteAllCompleted();
    // Write all or read all ended early: the sensor refused a write, or stopped answering and
    // the engine gave up.
    void TransferFailed();
    // A verification ended, complete or not; the records were left as they were.
    void VerificationFinished(const Verification &result);
    // Every product information reply, with the sensor's serial number.
    void productIdentified(int serial);
    // The reply did not come after the last silent resend; every request was dropped.
    void repliesStopped();

public slots:
    void OpenSendReadScanf();
    void CloseSendReadScanf();
    void OpenSendReadIntensity();
    void CloseSendReadIntensity();
    void OpenSendReadSimulation();
    void CloseSendReadSimulation();
    void CloseSerialPortSlots();
    void SensorRebootSlots();
    void ReadSensorAllDataSlots();
    void WriteSensorAllDataSlots();
    void SensorInformationSlots();
    // Reads every case's areas, the case channels and the parameters with read all's requests
    // into a readback of its own, then compares it with the project and SensorParams, which
    // stay untouched, as does everything read all would show. Each area reply must name the
    // case asked for. Refused with a message while a read, write or verification is running;
    // read all and write all are refused likewise while it runs.
    void VerifySensorSlots();

private slots:
    void ReadScanfTime();
    void ReadIntensityTime();
    void ReadSimulationTime();
    void ReadWriteOverTime();
    void SerialPortSendData();
    void SerialPortReceiveData();

private:
    QIODevice *selectedDevice() const;
    bool idle() const { return PendingCommand == NoCommand; }
    // Sets the awaited command (none for "RAuto"), seals and writes the frame the builder
    // put into SendBuffer, and restarts the time-out.
    template<typename Build> void sendFrame(Command awaited, Build build);
    void sendAuto(bool start);
    void stopAutoForTransfer();
    // The three read requests that read all and a verification share; the live stream stops
    // first, so that its packets do not sit between the replies.
    void startReadRequests();
    void readAreaStep();
    void writeAreaStep();
    void show(EngineReporter::Kind kind, const std::optional<CommMessage> &message);
    // Ends write all after the sensor refused one of its writes (result 1 or 2).
    void stopWriteAll(int result, RejectedWrite what, int caseIndex);

    // Runs every reply decoder once, then applies the buffer limit.
    void decodeReceiveBuffer();
    // Reply decoders, run in this order on every delivery; each takes at most one frame.
    bool takeCheckedReply(const char *tag, int length, QByteArray &frame);
    // The parts of takeCheckedReply: a whole frame with a good CRC, and the bookkeeping of
    // every reply that is taken (time-out stopped, resends counted from zero).
    bool takeValidFrame(const char *tag, int length, QByteArray &frame);
    void replyArrived();
    // Tells the user and returns true while a verification runs.
    bool refusedWhileVerifying();
    // Compares what the verification collected and reports it; the readback starts afresh.
    void finishVerification();
    void decodeRebootReply();
    void decodeProductReply();
    void decodeScanReply();
    void decodeCloudPacket();
    void decodeIntensityReply();
    // The two serial scan replies: no CRC, 540 samples into samples, then stored is emitted.
    void decodeSampleReply(const char *tag, QVector<uint16_t> &samples, bool &request,
                           void (SERIAL_COMM::*stored)());
    void decodeReadAreaReply();
    void decodeWriteAreaReply();
    void decodeReadParaReply();
    void decodeWriteParaReply();
    void decodeReadCaseReply();
    void decodeWriteCaseReply();
    void decodeSimulationReply();

    QByteArray ReceiveBuffer;
    SCAN_STORE *Store;
    AREA_PROJECT *Project;
    QSerialPort *SerialPort;
    SensorParams *Params;
    std::unique_ptr<EngineReporter> Reporter;
    int MaxDistance = 6000;
    std::unique_ptr<QTimer> ScanTimer;
    std::unique_ptr<QTimer> IntensityTimer;
    std::unique_ptr<QTimer> SimulationTimer;
    std::unique_ptr<QTimer> OverTimer;
    std::unique_ptr<QTimer> SendTimer;
    QTcpSocket *TcpSocket;
    QUdpSocket *UdpSocket;
    int ReadCaseIndex = 0;
    int WriteCaseIndex = 0;
    int RetryCount = 0;
    int MessageLanguage = 0;
    std::optional<ProductInfo> LastProductInfo;
    int PendingCommand = NoCommand;
    bool InfoRequest = false;
    bool ScanRequest = false;
    bool IntensityRequest = false;
    bool RebootRequest = false;
    bool ReadAreasRequest = false;
    bool WriteAreasRequest = false;
    bool ReadParaRequest = false;
    bool WriteParaRequest = false;
    bool ReadCaseRequest = false;
    bool WriteCaseRequest = false;
    bool SimulationRequest = false;
    int SendLength = 0;
    char SendBuffer[SendBufferSize] = {};

    // While set, the replies of the read requests go to m_readback instead of the records.
    bool m_verifying = false;
    SensorReadback m_readback;
    SensorAddressWords m_receivedAddress;
    bool m_quietInfo = false;
    bool m_quietGiveUp = false;
    // Area write answers in a row with a result that is neither acceptance nor a refusal.
    int m_unknownResults = 0;
};
