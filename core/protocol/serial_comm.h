#pragma once

// The one object that talks to the sensor. It sends at most one command at a time from a
// 20 ms scheduler tick, waits for the reply under a 2 s time-out with three silent resends,
// decodes replies from a receive buffer into the shared records, runs read all and write all
// behind a progress window and drives the polls of the live scans and the IO states.
//
// The transport is the link it is given (serial port, TCP or UDP, all alike to the engine);
// opening, closing and choosing it is the connection code's job. ScanStore's connection type
// still tells how scan replies are laid out. None of the pointers handed in is owned; the
// reporter is. Messages and the progress window
// go through the reporter, in the translator's language while MessageLanguage is 0 (English)
// or 1 (Chinese) and not at all for any other value.
//
// A reply is taken only as the answer to the request awaited (same command; for an area read
// the case asked for); anything else is dropped and counted. A time-out sends the step that
// timed out again; after its fourth unanswered send the sequence ends with a message saying
// how far it got. Nothing that can run a nested event loop (a message box, the modal progress
// window, a listener of the signals that end a transfer) runs while a receive handler does:
// those steps are kept and delivered from the event loop afterwards, one box at a time, in the
// order the engine raised them.

#include "model/records.h"
#include "protocol/comm_messages.h"
#include "protocol/engine_reporter.h"
#include "protocol/frames.h"
#include "protocol/parameter_frames.h"
#include "protocol/transfer_state.h"
#include "protocol/verification.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>

class QTimer;
class SensorLink;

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

    // A null reporter makes a silent engine; a null link one that writes nothing anywhere.
    SERIAL_COMM(SensorLink *link, SCAN_STORE *store, AREA_PROJECT *project, SensorParams *params,
                std::unique_ptr<EngineReporter> reporter);
    ~SERIAL_COMM() override;

    // From here on requests go out through link and replies are read from it; what the old
    // link still had waiting is left there.
    void setLink(SensorLink *link);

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

    // Decodes bytes as if the receive slot had just read them from the link; for
    // callers that feed the engine without a transport (fuzzing, replays).
    void receiveBytes(const QByteArray &bytes);

    // Runs the engine on the caller's clock instead of its timers, for fuzzing and fault
    // schedules that must not wait through real time: from here on the scheduler and the
    // reply time-out move only with advance(), and the caller runs no event loop meanwhile
    // (the poll timers, if started, fire only through advance() too).
    void useManualClock();
    // Moves the manual clock on by ms: the scheduler ticks, the polls and the reply time-out
    // fire when due, and whatever the engine has to show is shown after each step.
    void advance(int ms);
    // Milliseconds on the engine's clock (the manual one, or since construction).
    qint64 clockMs() const;

    // The longest a transfer of this kind can take with the present time-out and tick: every
    // step at most four sends, each waited for one time-out, the next step at the next tick;
    // 66 steps for a read all or a verification, and for a write all at most four rounds of
    // them (the writes, a read-back, a second write of what differed, its read-back). With
    // the program's 2000 ms and 20 ms: 530.6 s for a read all, 35.4 minutes for a write all.
    qint64 transferBoundMs(TransferKind kind) const;

    // Replies dropped because they were not the answer awaited: a late copy after a resend, a
    // second copy, one that came when nothing was awaited. For diagnostics.
    int droppedReplies() const { return m_droppedReplies; }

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
    bool quietGiveUp() const { return m_quietGiveUp; }
    // A read all, write all or verification is under way.
    bool transferRunning() const { return m_transfer.running(); }
    TransferKind transferKind() const { return m_transfer.kind; }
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
    // What the last verification read from the sensor, as far as it came; empty before one.
    const SensorReadback &lastReadback() const { return m_lastReadback; }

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
    // Read all, write all or a verification ended without "Complete": the sensor refused a
    // write, stopped answering, still differed after a second write, or the requests were
    // dropped from outside (ClearRequests, the link closing).
    void TransferFailed(const TransferFailure &failure);
    // A verification ended, complete or not; the records were left as they were.
    void VerificationFinished(const Verification &result);
    // Every product information reply, with the sensor's serial number.
    void productIdentified(int serial);
    // The reply did not come after the last silent resend; every request was dropped.
    void repliesStopped();
    // Every frame as it was written to the link (or would have been, with no device).
    void requestSent(const QByteArray &frame);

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
    // stay untouched, as does everything read all would show. Refused with a message while a
    // read, write or verification is running; read all and write all are refused likewise
    // while any of them runs.
    void VerifySensorSlots();

private slots:
    void ReadScanfTime();
    void ReadIntensityTime();
    void ReadSimulationTime();
    void ReadWriteOverTime();
    void SerialPortSendData();
    void SerialPortReceiveData();

private:
    bool idle() const { return PendingCommand == NoCommand; }
    // Sets the awaited command and its case (none for "RAuto", which awaits nothing and starts
    // no time-out), seals and writes the frame the builder put into SendBuffer, and restarts
    // the time-out.
    template<typename Build> void sendFrame(Command awaited, int stepCase, Build build);
    void armTimeOut();
    void sendAuto(bool start);
    void stopAutoForTransfer();
    // Tells the user and returns true while a transfer runs.
    bool refusedWhileBusy();
    void startTransfer(TransferKind kind);
    // The three read requests that read all and a verification share; the live stream stops
    // first, so that its packets do not sit between the replies.
    void startReadRequests();
    void readAreaStep();
    void writeAreaStep();
    // The cases the areas step of the write all under way goes through.
    int areaStepCount() const;
    int areaStepCase(int index) const;
    // After an accepted write: once nothing is left to write, the write all is complete, or
    // what it wrote is read back first.
    void writeRequestAnswered();
    void startReadBack(WritePhase phase);
    // The read-back of a write all is in: complete, write what differs once more, or give up.
    void readBackFinished();
    void completeWriteAll();
    // How far the transfer under way got, as the sentence the messages end with.
    QString transferStopped() const;
    // Ends the transfer under way without "Complete" and tells whoever listens.
    void cutTransfer(TransferFailure failure);
    void endTransfer();
    void show(EngineReporter::Kind kind, const std::optional<CommMessage> &message);
    // Ends write all after the sensor refused one of its writes (result 1 or 2).
    void stopWriteAll(int result, RejectedWrite what, int caseIndex);

    // Keeps a step that may open a window (a box, or a listener's) or the progress window
    // until the receive handler has returned; the progress steps go ahead of a box that is
    // open, the others wait for it to close.
    void later(std::function<void()> step);
    void laterProgress(std::function<void()> step);
    void postDelivery();
    void deliverDeferred();
    void applyProgress();

    // Runs every reply decoder once, then applies the buffer limit.
    void decodeReceiveBuffer();
    // Takes the next frame of tag that is the reply awaited; frames on the way that are not
    // (damaged, unasked for, a late or second copy) are dropped, the undamaged ones counted.
    // checked: the frame carries a CRC.
    bool takeAwaitedReply(const char *tag, int length, Command command, QByteArray &frame,
                          bool checked = true);
    bool awaits(Command reply, int replyCase) const;
    void dropReply(Command reply);
    void replyArrived();
    // Compares what the verification collected and reports it; the readback starts afresh.
    void finishVerification();
    void decodeRebootReply();
    void decodeProductReply();
    void decodeScanReply();
    void decodeCloudPacket();
    void decodeIntensityReply();
    // The two serial scan replies: no CRC, 540 samples into samples, then stored is emitted.
    void decodeSampleReply(const char *tag, Command command, QVector<uint16_t> &samples,
                           bool &request, void (SERIAL_COMM::*stored)());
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
    SensorParams *Params;
    std::unique_ptr<EngineReporter> Reporter;
    int MaxDistance = 6000;
    std::unique_ptr<QTimer> ScanTimer;
    std::unique_ptr<QTimer> IntensityTimer;
    std::unique_ptr<QTimer> SimulationTimer;
    std::unique_ptr<QTimer> OverTimer;
    std::unique_ptr<QTimer> SendTimer;
    SensorLink *m_link = nullptr;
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

    TransferState m_transfer;
    // What a verification or a write all's read-back collected.
    SensorReadback m_readback;
    SensorReadback m_lastReadback;
    SensorAddressWords m_receivedAddress;
    bool m_quietInfo = false;
    bool m_quietGiveUp = false;
    // Area write answers in a row with a result that is neither acceptance nor a refusal.
    int m_unknownResults = 0;
    int m_droppedReplies = 0;

    QElapsedTimer m_clock;
    bool m_manualClock = false;
    qint64 m_manualNow = 0;

    std::deque<std::function<void()>> m_progressSteps;
    std::deque<std::function<void()>> m_laterSteps;
    bool m_deliveryPosted = false;
    bool m_applyingProgress = false;
    bool m_showingMessage = false;
};
