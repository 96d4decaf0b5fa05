// The window's smaller promises, each through the widgets a technician uses and the prompts
// the tests stand in for.

#include "dialogs/create.h"
#include "mainwindow.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

namespace {

void trigger(QObject *window, const char *action)
{
    child<QAction>(window, action)->trigger();
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

} // namespace

class TestWindowDetails : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newProjectShowsTheShapesOfTheClearedCase();
    void startUpDialogEndsOnlyByItsOwnButtons();
    void unreadableDiscoveryTargetIsToldNotSearched();
};

void TestWindowDetails::init()
{
    AreaProject = AREA_PROJECT();
}

void TestWindowDetails::newProjectShowsTheShapesOfTheClearedCase()
{
    RecordingPrompts prompts;
    MainWindow w;
    child<QAbstractButton>(&w, "ButtonArcOut1")->click();
    child<QAbstractButton>(&w, "ButtonFanOut2")->click();
    QCOMPARE(AreaProject.currentCase().Out1Shape, int(Arc));

    AreaProject.Modified = false;
    trigger(&w, "Laser10");

    QVERIFY(child<QAbstractButton>(&w, "ButtonPolygonOut1")->isChecked());
    QVERIFY(!child<QAbstractButton>(&w, "ButtonArcOut1")->isChecked());
    QVERIFY(child<QAbstractButton>(&w, "ButtonPolygonOut2")->isChecked());
    QVERIFY(!child<QAbstractButton>(&w, "ButtonFanOut2")->isChecked());
}

void TestWindowDetails::startUpDialogEndsOnlyByItsOwnButtons()
{
    RecordingPrompts prompts;
    MainWindow w;
    Create *startUp = w.startUpDialog();
    startUp->show();
    QVERIFY(QTest::qWaitForWindowExposed(startUp));
    QSignalSpy quit(startUp, &Create::QuitSignal);

    QTest::keyClick(startUp, Qt::Key_Escape);
    QVERIFY(startUp->isVisible());
    // What the window manager's close button does.
    QVERIFY(!startUp->close());
    QVERIFY(startUp->isVisible());
    QCOMPARE(quit.count(), 0);

    child<QPushButton>(startUp, "Button_Quit")->click();
    QCOMPARE(quit.count(), 1);
    QVERIFY(!startUp->isVisible());
}

void TestWindowDetails::unreadableDiscoveryTargetIsToldNotSearched()
{
    const ScopedEnvironment target("FIELDMARK_DISCOVERY_TARGET", "localhost:1900");
    RecordingPrompts prompts;
    MainWindow w;
    QVERIFY(prompts.messages.isEmpty());

    w.startUpDialog()->show();
    QTRY_COMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].icon, UserPrompts::Icon::Warning);
    QVERIFY2(prompts.messages[0].text.contains("\"localhost:1900\""),
             qPrintable(prompts.messages[0].text));

    child<QPushButton>(w.startUpDialog(), "Button_Refresh_ETH")->click();
    QCOMPARE(prompts.messages.size(), 2);
    w.startUpDialog()->hide();
    trigger(&w, "EthernetConnection");
    trigger(&w, "EthnernetSetting");
    QCOMPARE(prompts.messages.size(), 3);
}

FIELDMARK_TEST_MAIN(TestWindowDetails)
#include "test_window_details.moc"
