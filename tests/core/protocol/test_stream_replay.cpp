#include "support/fixtures.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"

#include "dialogs/engine_prompts.h"
#include "model/language.h"
#include "model/records.h"
#include "protocol/serial_comm.h"

#include <QSignalSpy>
#include <algorithm>
#include <memory>

// Byte streams recorded in fixtures/streams, in the receive-path fuzzer's input layout so that
// either can take the other's inputs:
//   byte 0      bit 0: connection type (0 serial, 1 Ethernet); bits 1..3: device type
//               (taken modulo 5); bit 4: message language (0 English, 1 Chinese)
//   byte 1      the stream is delivered this many extra times back to back
//   byte 2      k = number of chunk-size bytes (taken modulo 8)
//   k bytes     sizes of the first deliveries, used in turn; 0 delivers all that is left
//   the rest    the stream
// The files carry their replies' correct CRCs. The engine asked for none of the replies in
// them, so it takes none: each is dropped and counted, while the cloud packets, which are no
// replies, are decoded whenever they come.
namespace {

// After this many pieces the rest of the stream comes at once, as in the fuzzer.
constexpr int PiecesAtMost = 8;

struct Recording
{
    int mode = 0;
    QByteArray stream;
    QList<int> pieces;
};

Recording parse(const QByteArray &bytes)
{
    Recording r;
    if (bytes.size() < 3)
        return r;
    r.mode = uint8_t(bytes.at(0));
    const int repeats = uint8_t(bytes.at(1));
    const int k = uint8_t(bytes.at(2)) % 8;
    const QByteArray once = bytes.mid(3 + k);
    for (int i = 0; i <= repeats; ++i)
        r.stream += once;
    for (int i = 0; i < k && i < PiecesAtMost; ++i)
        r.pieces << uint8_t(bytes.at(3 + i));
    return r;
}

struct Replay
{
    RecordingPrompts prompts; // first: the engine creates its progress window through it
    SCAN_STORE store;
    AREA_PROJECT project;
    SensorParams params;
    std::unique_ptr<SERIAL_COMM> comm;
    std::unique_ptr<QSignalSpy> revolutions;
    std::unique_ptr<QSignalSpy> parameters;
    std::unique_ptr<QSignalSpy> ioStates;

    explicit Replay(const Recording &r)
    {
        store.ConnectType = r.mode & 1;
        comm = std::make_unique<SERIAL_COMM>(nullptr, &store, &project, &params,
                                             std::make_unique<EnginePrompts>());
        comm->ApplyDeviceType((r.mode >> 1 & 7) % 5);
        // The program switches the translator and the engine's language together.
        if (r.mode & 0x10) {
            useLanguage(UiLanguage::Chinese);
            comm->UseChinese();
        } else {
            useLanguage(UiLanguage::English);
            comm->UseEnglish();
        }
        revolutions = std::make_unique<QSignalSpy>(comm.get(), &SERIAL_COMM::ReceiveScanfData);
        parameters = std::make_unique<QSignalSpy>(comm.get(), &SERIAL_COMM::ReceiveParameters);
        ioStates = std::make_unique<QSignalSpy>(comm.get(), &SERIAL_COMM::IOPortSignals);

        int at = 0;
        for (int piece = 0; at < r.stream.size(); ++piece) {
            const int wanted = r.pieces.isEmpty() || piece >= PiecesAtMost
                ? 0
                : r.pieces.at(piece % r.pieces.size());
            const int n
                = wanted == 0 ? r.stream.size() - at : std::min(wanted, r.stream.size() - at);
            comm->receiveBytes(r.stream.mid(at, n));
            at += n;
        }
        // Frames still waiting in the buffer are taken on the next delivery, bytes or not.
        comm->receiveBytes(QByteArray());
        comm->receiveBytes(QByteArray());
    }

    // The cases the stream changed, by index.
    QList<int> changedCases() const
    {
        QList<int> changed;
        const CaseArea untouched;
        for (int i = 0; i < CaseCount; ++i) {
            if (!(project.Cases.at(i) == untouched))
                changed << i;
        }
        return changed;
    }

    QStringList messageTitles() const
    {
        QStringList titles;
        for (const RecordingPrompts::Message &m : prompts.messages)
            titles << m.title;
        return titles;
    }
};

} // namespace

class TestStreamReplay : public QObject
{
    Q_OBJECT

private slots:
    void decodesRecordedStream_data();
    void decodesRecordedStream();
};

void TestStreamReplay::decodesRecordedStream_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("revolutions");
    // The whole replies with a good CRC found in the stream, however it was cut.
    QTest::addColumn<int>("dropped");

    QStringList covered;
    const auto row = [&covered](const char *description, const char *file) -> QTestData & {
        covered << QString::fromLatin1(file);
        return QTest::newRow(description) << QString::fromLatin1(file);
    };

    row("cloud packets completing one revolution", "ethernet_cloud_revolution") << 1 << 0;
    row("cloud packets that wrap, then replies", "ethernet_cloud_wrap_and_replies") << 0 << 2;
    row("cloud packets and replies with their CRCs", "ethernet_cloud_and_replies_with_crc")
        << 0 << 2;
    row("area reply split into pieces", "serial_area_in_pieces") << 0 << 1;
    row("area reply after noise", "serial_area_reply_after_noise_with_crc") << 0 << 1;
    row("garbage past the buffer limit", "serial_buffer_limit") << 0 << 0;
    row("parameter reply", "serial_parameters") << 0 << 1;
    row("every reply kind, messages in Chinese", "serial_replies_chinese") << 0 << 8;
    row("every reply kind with their CRCs", "serial_replies_with_crc") << 0 << 8;
    row("scan and intensity replies", "serial_scan_and_intensity") << 0 << 2;

    // Every recording has a row.
    covered.sort();
    QCOMPARE(covered, fixtureInputs(QStringLiteral("streams")));
}

void TestStreamReplay::decodesRecordedStream()
{
    QFETCH(QString, name);
    QFETCH(int, revolutions);
    QFETCH(int, dropped);

    const Replay replay(parse(readFixture(QStringLiteral("streams/") + name)));
    QCoreApplication::processEvents();
    QCOMPARE(replay.revolutions->count(), revolutions);
    QCOMPARE(replay.comm->droppedReplies(), dropped);
    // Nothing of what was dropped reached a record or the screen.
    QCOMPARE(replay.parameters->count(), 0);
    QCOMPARE(replay.ioStates->count(), 0);
    QCOMPARE(replay.changedCases(), QList<int>());
    QCOMPARE(replay.messageTitles(), QStringList());
    QCOMPARE(replay.params.SensorIPAddressHigh, SensorParams().SensorIPAddressHigh);
    QCOMPARE(QPoint(replay.store.Distance.at(100), replay.store.Intensity.at(100)), QPoint());
    QVERIFY(replay.store.PointCount >= 0 && replay.store.PointCount <= CloudPointCapacity);
}

FIELDMARK_TEST_MAIN(TestStreamReplay)
#include "test_stream_replay.moc"
