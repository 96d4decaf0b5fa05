// Verification through the engine: against the simulated sensor after write all, and against
// a scripted sensor that answers out of turn or falls silent.

#include "support/test_main.h"

#include "dialogs/engine_prompts.h"
#include "engine_rig.h"
#include "loopback_sensor.h"
#include "protocol/area_frames.h"
#include "protocol/frames.h"
#include "protocol/parameter_frames.h"
#include "protocol/sensor_link.h"
#include "protocol/serial_comm.h"
#include "sensor_simulator.h"

#include <cstring>

namespace {

// Runs SERIAL_COMM's verification against a sensor on a loopback address and checks the
// Verification that arrives with the VerificationFinished signal. One test writes a project into a
// simulated sensor that stores it faithfully or with one alteration; the others use EngineRig, and
// two of them script its sensor through a callback that turns a request into reply bytes. The
// engine finishes its work in the event loop, so a test sets up its signal spies, makes the
// request and then waits.
constexpr int TransferTimeoutMs = 8000;

// Case 12 as the comparator tests know it: an arc on Out 1, a polygon on Out 2 whose corners
// are listed against the wire's angle order.
void drawCaseTwelve(AREA_PROJECT &project)
{
    // Clears every case first, so that whatever a sensor read put there is gone and case 12 is the
    // one that holds areas.
    for (CaseArea &area : project.Cases)
        area = CaseArea();
    CaseArea &twelve = project.Cases[12];
    twelve.OpenDelay = 3;
    twelve.shape(0) = Arc;
    twelve.coords(0) = {QPoint(0, 2000), QPoint(1000, 0)};
    twelve.shape(1) = Polygon;
    // By increasing angle these corners run (2000, 0), (1200, 3400), (-1000, 2000), the reverse of
    // this list. The expected text calls (2000, 0) corner 3, so corners are numbered from 1 in the
    // project's order.
    twelve.coords(1) = {QPoint(-1000, 2000), QPoint(1200, 3400), QPoint(2000, 0)};
}

// A write frame of the project turned into the reply a faithful sensor gives.
QByteArray asReply(const char *tag, const std::function<int(char *)> &build)
{
    char out[SendBufferSize];
    const int length = build(out);
    // The builder has put its own tag in the frame. The reply's tag replaces it before sealing, so
    // that the frame is sealed as it will be sent.
    putTag(out, tag);
    sealFrame(out, length);
    // The explicit length keeps zero bytes inside the frame, and QByteArray copies the data out of
    // the local buffer.
    return QByteArray(out, length);
}

} // namespace

Q_DECLARE_METATYPE(fmsim::AlteredValue)

class TestVerifyEngine : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy stores signal arguments as QVariant, so the type must be registered before a spy
    // watches VerificationFinished.
    void initTestCase() { qRegisterMetaType<Verification>(); }
    void verifyAfterWriteAllFindsWhatTheSensorStored_data();
    void verifyAfterWriteAllFindsWhatTheSensorStored();
    void areaReplyForAnotherCaseIsNotCompared();
    void silentSensorLeavesVerificationIncomplete();
    void transfersDoNotOverlapAVerification();
};

void TestVerifyEngine::verifyAfterWriteAllFindsWhatTheSensorStored_data()
{
    QTest::addColumn<fmsim::AlteredValue>("altered");
    QTest::addColumn<QString>("difference"); // %1: the project's scan frequency, %2 the sensor's
    QTest::newRow("match") << fmsim::AlteredValue::None << QString();
    QTest::newRow("corner") << fmsim::AlteredValue::Corner
                            << QStringLiteral("Case 12, Out 2: corner 3 is (2000, 0) in the "
                                              "project, (2000, 100) on the sensor");
    QTest::newRow("channel") << fmsim::AlteredValue::Channel
                             << QStringLiteral("Case 0: steering angle maximum is 0 in the "
                                               "project, 1 on the sensor");
    // Which frequency the project holds is known once the sensor has been read, so the test fills
    // in both places.
    QTest::newRow("parameter") << fmsim::AlteredValue::Parameter
                               << QStringLiteral("Scan frequency: project %1, sensor %2");
}

void TestVerifyEngine::verifyAfterWriteAllFindsWhatTheSensorStored()
{
    QFETCH(fmsim::AlteredValue, altered);
    QFETCH(QString, difference);
    fmsim::SimulatorConfig config;
    config.host = QHostAddress(QStringLiteral("127.0.0.81"));
    config.port = 8080;
    config.udp = false;
    config.faults.alterWrite = altered;
    fmsim::SensorSimulator sensor(config);
    QString error;
    QVERIFY2(sensor.start(&error), qPrintable(error));

    RecordingPrompts prompts;
    SCAN_STORE store;
    store.ConnectType = Link::Ethernet;
    store.EthernetMode = Link::Tcp;
    AREA_PROJECT project;
    SensorParams params;
    TcpLink tcp;
    tcp.socket().connectToHost(config.host, config.port);
    QVERIFY(tcp.socket().waitForConnected(TransferTimeoutMs));
    // comm keeps using these objects through pointers; they are declared before it and so outlive
    // it.
    SERIAL_COMM comm(&tcp, &store, &project, &params, std::make_unique<EnginePrompts>());
    comm.setTickInterval(2);
    QSignalSpy read(&comm, &SERIAL_COMM::ReceiveParameters);
    QSignalSpy written(&comm, &SERIAL_COMM::WriteAllCompleted);
    QSignalSpy verified(&comm, &SERIAL_COMM::VerificationFinished);

    // The sensor's own parameters are ones it accepts back.
    comm.ReadSensorAllDataSlots();
    QVERIFY(read.wait(TransferTimeoutMs));
    drawCaseTwelve(project);
    comm.WriteSensorAllDataSlots();
    QVERIFY(written.wait(TransferTimeoutMs));

    // Set by hand so that the check below can show that verifying leaves the flag alone. The
    // copies that follow do the same for cases, parameters and messages.
    project.Modified = true;
    const QList<CaseArea> cases = project.Cases;
    const SensorParams before = params;
    const int messages = prompts.messages.size();
    comm.VerifySensorSlots();
    QVERIFY(verified.wait(TransferTimeoutMs));

    const auto result = verified.first().first().value<Verification>();
    const int frequency = params.SensorScanFerq;
    // With frequency 0 the parameter row becomes "Scan frequency: project 72KHz, sensor 144KHz";
    // any other value gives the reverse. The match row needs its own branch, as a list holding one
    // empty string is not an empty list.
    const QStringList expected = difference.isEmpty()
        ? QStringList()
        : QStringList(difference.arg(frequency == 0 ? "72KHz" : "144KHz")
                          .arg(frequency == 0 ? "144KHz" : "72KHz"));
    QCOMPARE(result.differences, expected);
    QVERIFY(result.complete);
    QCOMPARE(result.matched(), expected.isEmpty());

    QCOMPARE(project.Cases, cases);
    QVERIFY(std::memcmp(&params, &before, sizeof params) == 0);
    QVERIFY(project.Modified);
    QCOMPARE(prompts.messages.size(), messages);
    // The one signal is from the read at the start; verification fetches the sensor's data without
    // announcing it as a read.
    QCOMPARE(read.count(), 1);
    QCOMPARE(prompts.progress->titles.last(), QStringLiteral("Verify"));
    QVERIFY(!prompts.progress->visible);
}

void TestVerifyEngine::areaReplyForAnotherCaseIsNotCompared()
{
    EngineRig rig("127.0.0.82");
    QVERIFY(rig.connected);
    drawCaseTwelve(rig.project);
    const AREA_PROJECT &project = rig.project;
    const SensorParams &params = rig.params;
    // Every area reply is preceded by a late one for the next case, which differs from the
    // project in its on delay.
    rig.sensor.answer = [&](const QByteArray &request) -> QByteArray {
        if (request.startsWith("RArea")) {
            // The case number is the byte after the five-letter tag.
            const int c = uchar(request.at(5));
            // For case 11 the first frame is case 12 with an on delay of 9 where the project has
            // 3, and case 11 follows in the same answer. The modulo gives the last case a late
            // reply for case 0.
            CaseArea other = project.Cases.at((c + 1) % CaseCount);
            other.OpenDelay = 9;
            return asReply(
                       "RArea",
                       [&](char *out) { return buildWriteArea(out, (c + 1) % CaseCount, other); })
                + asReply("RArea",
                          [&](char *out) { return buildWriteArea(out, c, project.Cases.at(c)); });
        }
        if (request.startsWith("RCase"))
            return asReply("RCase", [&](char *out) { return buildWriteCases(out, project.Cases); });
        if (request.startsWith("RPara"))
            return asReply("RPara", [&](char *out) { return buildWriteParameters(out, params); });
        return {};
    };
    QSignalSpy verified(rig.comm.get(), &SERIAL_COMM::VerificationFinished);

    rig.comm->VerifySensorSlots();
    QVERIFY(verified.wait(TransferTimeoutMs));

    const auto result = verified.first().first().value<Verification>();
    QCOMPARE(result.differences, QStringList());
    QVERIFY(result.matched());
}

void TestVerifyEngine::silentSensorLeavesVerificationIncomplete()
{
    EngineRig rig("127.0.0.83");
    QVERIFY(rig.connected);
    // Short, so that the engine gives up on the silent sensor well within TransferTimeoutMs.
    rig.comm->setReplyTimeout(30);
    // Ten area replies, then nothing more.
    int answered = 0;
    rig.sensor.answer = [&](const QByteArray &request) -> QByteArray {
        // The count is tested before it is raised, so ten area requests are answered and the
        // eleventh, like anything after it, gets nothing.
        if (!request.startsWith("RArea") || answered == 10)
            return {};
        ++answered;
        const int c = uchar(request.at(5));
        return asReply("RArea",
                       [&](char *out) { return buildWriteArea(out, c, rig.project.Cases.at(c)); });
    };
    QSignalSpy verified(rig.comm.get(), &SERIAL_COMM::VerificationFinished);
    QSignalSpy failed(rig.comm.get(), &SERIAL_COMM::TransferFailed);

    rig.comm->VerifySensorSlots();
    QVERIFY(verified.wait(TransferTimeoutMs));

    const auto result = verified.first().first().value<Verification>();
    QVERIFY(!result.complete);
    QVERIFY(!result.matched());
    QCOMPARE(result.casesCompared, 10);
    QVERIFY(verificationSummary(result).startsWith(QStringLiteral("Verification incomplete")));
    QCOMPARE(failed.count(), 1);
}

void TestVerifyEngine::transfersDoNotOverlapAVerification()
{
    EngineRig rig("127.0.0.84");
    QVERIFY(rig.connected);
    QSignalSpy verified(rig.comm.get(), &SERIAL_COMM::VerificationFinished);
    const QString running
        = QStringLiteral("The sensor is being verified. Try again when the verification has "
                         "finished.");
    const QString busy = QStringLiteral("The sensor is still busy with a transfer. Verify again "
                                        "when it has finished.");

    // These calls follow one another without a return to the event loop, so the verification is
    // still running when the others arrive.
    rig.comm->VerifySensorSlots();
    rig.comm->ReadSensorAllDataSlots();
    rig.comm->WriteSensorAllDataSlots();
    rig.comm->VerifySensorSlots();

    QTRY_COMPARE(rig.prompts.messages.size(), 3);
    QStringList texts;
    for (const RecordingPrompts::Message &m : rig.prompts.messages)
        texts << m.text;
    QCOMPARE(texts, QStringList({running, running, busy}));
    // The link goes: what was asked is dropped, and the verification ends without a verdict.
    rig.comm->ClearRequests();
    QTRY_COMPARE(verified.count(), 1);
    QVERIFY(!verified.first().first().value<Verification>().complete);

    rig.comm->WriteSensorAllDataSlots();
    // The write before this call is accepted without a message, which shows that the verification
    // is over. This call then meets the write in progress and brings the fourth message.
    rig.comm->VerifySensorSlots();
    QTRY_COMPARE(rig.prompts.messages.size(), 4);
    QCOMPARE(rig.prompts.messages.last().text, busy);
}

FIELDMARK_TEST_MAIN(TestVerifyEngine)
#include "test_verify_engine.moc"
