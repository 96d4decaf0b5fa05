// The window against the simulated sensor while every message box stays open a while, running
// a real nested event loop as a user's box does, with the IO poll going on meanwhile: connect,
// read all, write all (verified after writing) and verify end on TCP, UDP and the serial line.

#include "support/connection_rig.h"
#include "support/test_main.h"
#include "verify/verification_dialog.h"

using rig::Window;

namespace {

constexpr int BoxOpenMs = 300;
constexpr int TransferTimeoutMs = 15000;

bool waitUntil(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, TransferTimeoutMs);
}

QStringList texts(const Window &w)
{
    QStringList all;
    for (const RecordingPrompts::Message &m : w.prompts.messages)
        all << m.text;
    return all;
}

VerificationDialog *resultWindow(Window &w)
{
    return w.window.findChild<VerificationDialog *>(QStringLiteral("VerificationDialog"));
}

} // namespace

class TestOpenBoxes : public QObject
{
    Q_OBJECT

private slots:
    void init() { rig::resetRecords(); }
    void transfersEndWhileBoxesStayOpen_data();
    void transfersEndWhileBoxesStayOpen();
};

void TestOpenBoxes::transfersEndWhileBoxesStayOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("duplicate"); // a reply the sensor sends twice
    QTest::newRow("tcp") << "tcp"
                         << "127.0.0.141" << QString();
    QTest::newRow("udp") << "udp"
                         << "127.0.0.142" << QString();
    QTest::newRow("serial") << "serial"
                            << "127.0.0.143" << QString();
    QTest::newRow("udp, an area write answered twice") << "udp"
                                                       << "127.0.0.144"
                                                       << "WArea@10:1";
}

void TestOpenBoxes::transfersEndWhileBoxesStayOpen()
{
    QFETCH(QString, kind);
    QFETCH(QString, host);
    QFETCH(QString, duplicate);
    const bool serial = kind == QLatin1String("serial");
    rig::SimOptions options = serial ? rig::withSerialLine() : rig::SimOptions();
    options.etherMode = kind == QLatin1String("udp") ? 1 : 0;
    if (!duplicate.isEmpty()) {
        fmsim::PickedReply twice;
        QVERIFY(fmsim::parsePickedReply(duplicate, false, twice, nullptr));
        options.faults.duplicate = {twice};
    }
    auto sensor = rig::startSensor(qPrintable(host), options);
    ScanStore.EthernetMode = options.etherMode;
    Window w;
    w.action("English")->trigger();
    w.prompts.openForMs = BoxOpenMs;

    if (serial) {
        w.action("SerialConnection")->trigger();
        QVERIFY(w.invoke("CreatOpenSerialPort", sensor->ptyPath()));
    } else {
        w.action("EthernetConnection")->trigger();
        QVERIFY(w.invoke("CreatEthernetPort", host));
    }
    QVERIFY(waitUntil([&] { return texts(w).contains("Parameters Read OK"); }));
    QCOMPARE(AreaProject.Cases[63].OpenDelay, 7);

    AreaProject.Cases[12].OpenDelay = 4;
    AreaProject.Cases[12].shape(0) = Polygon;
    AreaProject.Cases[12].coords(0) = {QPoint(-1000, 2000), QPoint(1200, 3400), QPoint(2000, 0)};
    w.action("WriteAllSetting")->trigger();
    QVERIFY(waitUntil([&] { return texts(w).contains("Parameters Write Complete"); }));
    // Verified after writing: the result window comes up with a match.
    QVERIFY(waitUntil([&] { return resultWindow(w) && resultWindow(w)->isVisible(); }));
    QCOMPARE(sensor->device()->state().cases[12].openDelay, 4);
    QCOMPARE(sensor->device()->state().cases[12].outputs[0].table.size(), 3);

    resultWindow(w)->hide();
    w.action("Verify")->trigger();
    QVERIFY(waitUntil([&] { return resultWindow(w)->isVisible(); }));
    // Still talking after all that: product information comes back.
    w.action("SensorInformation")->trigger();
    QVERIFY(waitUntil([&] { return w.prompts.messages.last().title == "Product Message"; }));

    QCOMPARE(texts(w).filter("Connect OverTimer").size(), 0);
    QCOMPARE(texts(w).count("Parameters Read OK"), 1);
    QCOMPARE(texts(w).count("Parameters Write Complete"), 1);
    QCOMPARE(w.count(RecordingPrompts::Icon::Warning), 0);
    QVERIFY(w.action("DisConnection")->isEnabled());
}

FIELDMARK_TEST_MAIN(TestOpenBoxes)
#include "test_open_boxes.moc"
