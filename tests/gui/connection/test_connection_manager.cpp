// The connection actions follow the link: only what makes sense in each state can be chosen.

#include "connection/connection_manager.h"
#include "dialogs/ethnert_setting.h"
#include "dialogs/settings_dialog.h"
#include "model/records.h"
#include "protocol/serial_comm.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"

#include <QAction>
#include <QStatusBar>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QWidget>

// Runs one manager through a refused address, an open link and a close. After each step it checks
// the actions by group, because one action left enabled in the wrong state is the error to catch.
class TestConnectionManager : public QObject
{
    Q_OBJECT

private slots:
    void actionsFollowTheLink();
};

void TestConnectionManager::actionsFollowTheLink()
{
    RecordingPrompts prompts;
    // ScanStore and AreaProject are shared globals, so the fields this test depends on are set
    // here instead of taken as found.
    ScanStore.EthernetMode = Link::Tcp;
    AreaProject.Modified = false;
    QWidget window;
    QStatusBar statusBar(&window);
    QVector<QAction *> all;
    // Eleven actions fill ConnectionActions by position below. They are checkable because
    // setChecked() has no effect on a plain action, and the test reads isChecked() on two of them.
    for (int i = 0; i < 11; ++i) {
        all << new QAction(&window);
        all.last()->setCheckable(true);
    }
    QAction *const *a = all.constData();
    const ConnectionActions actions {a[0], a[1], a[2], a[3], a[4], a[5],
                                     a[6], a[7], a[8], a[9], a[10]};
    const QList<QAction *> needSensor {actions.DisConnection,     actions.ReadAllSetting,
                                       actions.WriteAllSetting,   actions.SoftReboot,
                                       actions.SensorInformation, actions.IOSimulation};
    const QList<QAction *> chooseLink {actions.Connection, actions.SerialConnection,
                                       actions.EthernetConnection};
    SensorParams params {};
    SettingsDialog serialDialog;
    EthnertSetting ethernetDialog;
    ConnectionManager manager(&window, &ScanStore, &AreaProject);
    SERIAL_COMM engine(nullptr, &ScanStore, &AreaProject, &params, nullptr);
    manager.attach(&engine, &serialDialog, &ethernetDialog, actions, &statusBar);
    for (QAction *action : needSensor)
        QVERIFY(!action->isEnabled());

    // An address that reaches no one is refused; its settings stay at hand.
    manager.openEthernet(QStringLiteral("0.0.0.0"));
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().icon, UserPrompts::Icon::Critical);
    QCOMPARE(statusBar.currentMessage(), QString("Open error"));
    // The refused address leaves the Ethernet choice checked and its settings open, while the
    // serial settings stay closed because that kind was not chosen.
    QVERIFY(actions.EthnernetSetting->isEnabled());
    QVERIFY(!actions.SerialSetting->isEnabled());
    QVERIFY(actions.EthernetConnection->isChecked());
    for (QAction *action : needSensor)
        QVERIFY(!action->isEnabled());

    manager.openEthernet(QStringLiteral("127.0.0.211"));
    // No wait stands between openEthernet() and this check, so the link must count as open as soon
    // as the call returns. The test itself starts no sensor at this address.
    QVERIFY(manager.linkOpen());
    for (QAction *action : needSensor)
        QVERIFY(action->isEnabled());
    for (QAction *action :
         chooseLink + QList<QAction *> {actions.SerialSetting, actions.EthnernetSetting})
        QVERIFY(!action->isEnabled());

    QSignalSpy closing(&manager, &ConnectionManager::linkClosing);
    // Checked by hand so that the later check proves close() clears it.
    actions.IOSimulation->setChecked(true);
    manager.close();
    QCOMPARE(closing.size(), 1);
    QVERIFY(!manager.linkOpen());
    QCOMPARE(statusBar.currentMessage(), QString("Disconnected"));
    for (QAction *action : needSensor)
        QVERIFY(!action->isEnabled());
    QVERIFY(!actions.IOSimulation->isChecked());
    // SerialSetting is left out: Ethernet was the last choice, so only its settings come back.
    for (QAction *action : chooseLink + QList<QAction *> {actions.EthnernetSetting})
        QVERIFY(action->isEnabled());
    QVERIFY(!actions.SerialSetting->isEnabled());
    // Still the one message from the refused address; opening and closing added none.
    QCOMPARE(prompts.messages.size(), 1);
}

FIELDMARK_TEST_MAIN(TestConnectionManager)
#include "test_connection_manager.moc"
