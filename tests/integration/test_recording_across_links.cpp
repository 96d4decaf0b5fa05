// A recording made in the window while the technician moves from the serial line to Ethernet:
// each file's header describes the link its items came over, so every part replays.

#include "recording/recording.h"
#include "recording/recording_summary.h"
#include "support/connection_rig.h"
#include "support/test_main.h"

#include <QTemporaryDir>

namespace {

Recording::Contents recordingAt(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Recording::readRecording(file.readAll())
                                          : Recording::Contents();
}

// Revolutions are counted with the header's link type, as a replay does.
bool holdsRevolutions(const QString &path, int n)
{
    return Recording::summarize(recordingAt(path)).revolutions >= n;
}

// Long enough for a few revolutions over the serial line on a loaded machine.
constexpr int LiveDataTimeoutMs = 10000;

} // namespace

class TestRecordingAcrossLinks : public QObject
{
    Q_OBJECT

private slots:
    void init() { rig::resetRecords(); }
    void anEthernetLinkAfterASerialOneRecordsIntoANewFile();
};

void TestRecordingAcrossLinks::anEthernetLinkAfterASerialOneRecordsIntoANewFile()
{
    auto sensor = rig::startSensor("127.0.0.246", rig::withSerialLine());
    rig::Window w;
    w.action("English")->trigger();
    QTemporaryDir dir;
    const QString first = dir.filePath("site.fmrec");
    const QString second = dir.filePath("site-2.fmrec");
    w.prompts.saveNames << first;

    QVERIFY(w.invoke("CreatOpenSerialPort", sensor->ptyPath()));
    QVERIFY(w.waitForReadAll(1));
    w.action("Record")->trigger();
    QVERIFY(w.action("Record")->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(holdsRevolutions(first, 2), LiveDataTimeoutMs);

    w.action("DisConnection")->trigger();
    ScanStore.EthernetMode = Link::Tcp;
    QVERIFY(w.invoke("CreatEthernetPort", QStringLiteral("127.0.0.246")));
    QCOMPARE(w.status(),
             QStringLiteral("The new link is Ethernet over TCP: the recording continues in "
                            "site-2.fmrec (up to now: site.fmrec)"));
    QVERIFY(w.waitForReadAll(2));
    QTRY_VERIFY_WITH_TIMEOUT(holdsRevolutions(second, 2), LiveDataTimeoutMs);
    w.action("Record")->trigger();
    QVERIFY(!w.action("Record")->isChecked());

    const Recording::Contents serial = recordingAt(first);
    QCOMPARE(serial.status, Recording::Status::Complete);
    QCOMPARE(serial.header.connectType, Link::Serial);
    const Recording::Contents ethernet = recordingAt(second);
    QCOMPARE(ethernet.status, Recording::Status::Complete);
    QCOMPARE(ethernet.header.connectType, Link::Ethernet);
    QCOMPARE(ethernet.header.ethernetMode, Link::Tcp);
    // Nothing that came over Ethernet went into the serial file.
    for (const Recording::Item &item : serial.items)
        QVERIFY(!serial.payload(item).startsWith("Cloud"));
    QCOMPARE(w.count(RecordingPrompts::Icon::Warning), 0);
}

FIELDMARK_TEST_MAIN(TestRecordingAcrossLinks)
#include "test_recording_across_links.moc"
