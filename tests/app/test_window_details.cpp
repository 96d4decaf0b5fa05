// The window's smaller promises, each through the widgets a technician uses and the prompts
// the tests stand in for.

#include "dialogs/create.h"
#include "mainwindow.h"
#include "scene/item_types.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Operates a real MainWindow through widgets and actions looked up by object name, and reads the
// outcome from those widgets, from the global AreaProject or from the recorded prompts. Each test
// makes its prompts before its window, and init() gives it a fresh project. A triggered action
// runs its handlers before the call returns, so many checks follow directly; those that depend on
// layout, on the window system or on another process are retried or wait for the window first.
// ScopedEnvironment covers the settings that belong to the whole process, and wheelDown supplies
// wheel turns without a mouse.
void trigger(QObject *window, const char *action)
{
    child<QAction>(window, action)->trigger();
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment
{
public:
    // The old state is read in the initialiser list, before the body overwrites the variable.
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        // qgetenv gives an empty value both for an empty variable and for one that is not set. The
        // flag keeps them apart, so a variable that did not exist is removed again.
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object. The callers pass literals.
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

// A turn of the wheel over the middle of the widget, one notch towards the user.
bool wheelDown(QWidget *widget)
{
    // An angle of 120 is one notch of a common wheel, and the minus sign turns it towards the
    // user.
    const QPoint middle = widget->rect().center();
    QWheelEvent turn(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // Delivered before the call returns. A wheel event that a widget ignores goes on to its
    // parents, so an accepted turn may have been taken by the dock around the widget.
    QApplication::sendEvent(widget, &turn);
    return turn.isAccepted();
}

} // namespace

class TestWindowDetails : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newProjectShowsTheShapesOfTheClearedCase();
    void startUpDialogEndsOnlyByItsOwnButtons();
    void unreadableDiscoveryTargetIsToldNotSearched();
    void settingMenuKeepsTheProgramsOwnEntriesApart();
    void actionsBeyondTheFormCarryIconsAtBothScales_data();
    void actionsBeyondTheFormCarryIconsAtBothScales();
    void aboutOpensAtTheTopAndScrolls();
    void printoutHasTheMarginsOfTheExportedReport();
    void shapeButtonsSayWhatTheyAreAndWhyOneIsGreyed();
    void polygonHintShowsWhileItsHandlesCanBeDragged();
    void newArcStartsWithBothHandlesInSight();
    void wheelOverADocksComboScrollsTheDockUnlessTheComboHasFocus_data();
    void wheelOverADocksComboScrollsTheDockUnlessTheComboHasFocus();
    void manualThatNoViewerOpensIsReported();
};

void TestWindowDetails::init()
{
    AreaProject = AREA_PROJECT();
}

void TestWindowDetails::newProjectShowsTheShapesOfTheClearedCase()
{
    RecordingPrompts prompts;
    MainWindow w;
    // Both outputs are moved away from the polygon, so that the buttons have something to go back
    // to.
    child<QAbstractButton>(&w, "ButtonArcOut1")->click();
    child<QAbstractButton>(&w, "ButtonFanOut2")->click();
    QCOMPARE(AreaProject.currentCase().Out1Shape, int(Arc));

    AreaProject.Modified = false;
    trigger(&w, "Laser10");

    // The old button is checked as well as the new one, since the row must not show two shapes at
    // once.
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
    // Listens from before the first attempt, so a signal sent by Escape or by closing would be
    // counted.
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
    // Has to be set before the window is built and stays set until the test ends.
    const ScopedEnvironment target("FIELDMARK_DISCOVERY_TARGET", "localhost:1900");
    RecordingPrompts prompts;
    MainWindow w;
    // Building the window reports nothing yet; the message belongs to showing the dialog.
    QVERIFY(prompts.messages.isEmpty());

    w.startUpDialog()->show();
    QTRY_COMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].icon, UserPrompts::Icon::Warning);
    QVERIFY2(prompts.messages[0].text.contains("\"localhost:1900\""),
             qPrintable(prompts.messages[0].text));

    child<QPushButton>(w.startUpDialog(), "Button_Refresh_ETH")->click();
    // Refreshing by hand tells it again, so the count goes from one to two.
    QCOMPARE(prompts.messages.size(), 2);
    w.startUpDialog()->hide();
    trigger(&w, "EthernetConnection");
    trigger(&w, "EthnernetSetting");
    // The two actions together add a single message, two plus one.
    QCOMPARE(prompts.messages.size(), 3);
}

void TestWindowDetails::settingMenuKeepsTheProgramsOwnEntriesApart()
{
    RecordingPrompts prompts;
    MainWindow w;
    QStringList entries;
    // Separators are written as dashes, so one comparison covers the order of the entries and
    // their grouping.
    for (QAction *action : child<QMenu>(&w, "Setting")->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    QCOMPARE(entries,
             QStringList({"SerialSetting", "EthnernetSetting", "-", "VerifyAfterWriting",
                          "ReconnectAutomatically"}));
}

void TestWindowDetails::actionsBeyondTheFormCarryIconsAtBothScales_data()
{
    QTest::addColumn<QString>("action");
    // A column of its own because the picture's name does not always follow from the action's:
    // TeachCurrentOutput uses teachOutput.
    QTest::addColumn<QString>("picture");
    QTest::newRow("Record") << "Record"
                            << "record";
    QTest::newRow("ExportReport") << "ExportReport"
                                  << "exportReport";
    QTest::newRow("Print") << "Print"
                           << "print";
    QTest::newRow("OpenRecording") << "OpenRecording"
                                   << "openRecording";
    QTest::newRow("TeachCurrentOutput") << "TeachCurrentOutput"
                                        << "teachOutput";
    QTest::newRow("Verify") << "Verify"
                            << "verify";
}

void TestWindowDetails::actionsBeyondTheFormCarryIconsAtBothScales()
{
    QFETCH(QString, action);
    QFETCH(QString, picture);
    RecordingPrompts prompts;
    MainWindow w;
    QAction *found = nullptr;
    // Searched through the menus and not among all actions, so an action that sits in no menu is
    // not found and the test fails.
    for (QMenu *menu : w.findChildren<QMenu *>()) {
        for (QAction *entry : menu->actions())
            found = entry->objectName() == action ? entry : found;
    }
    QVERIFY(found);
    const QImage shown = found->icon().pixmap(QSize(32, 32)).toImage();
    const QImage drawn(QStringLiteral(":/images/%1.png").arg(picture));
    // Images in different pixel formats do not compare as equal, so both are brought to one format
    // first.
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
             drawn.convertToFormat(QImage::Format_ARGB32));
    // Drawn at twice the size as well, for screens scaled to 150 % and more.
    QCOMPARE(QImage(QStringLiteral(":/images/%1@2x.png").arg(picture)).size(), QSize(64, 64));
}

void TestWindowDetails::aboutOpensAtTheTopAndScrolls()
{
    RecordingPrompts prompts;
    MainWindow w;
    trigger(&w, "About");
    auto *about = topLevel("About");
    QVERIFY(QTest::qWaitForWindowExposed(about));
    auto *notes = child<QTextEdit>(about, "NoteMessage");
    // Squeezed until the text no longer fits; without something to scroll the checks below would
    // mean nothing.
    notes->setFixedHeight(80);
    // The scroll range follows only when the new height has been laid out.
    QTRY_VERIFY(notes->verticalScrollBar()->maximum() > 0);
    QCOMPARE(notes->verticalScrollBar()->value(), 0);

    // A scroll area receives its wheel events through the viewport, so the turn is sent there.
    const QPoint middle = notes->viewport()->rect().center();
    QWheelEvent down(middle, notes->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(notes->viewport(), &down);
    QVERIFY(notes->verticalScrollBar()->value() > 0);
    about->close();
}

void TestWindowDetails::printoutHasTheMarginsOfTheExportedReport()
{
    RecordingPrompts prompts;
    MainWindow w;
    QMarginsF margins;
    bool asked = false;
    // The print dialog blocks inside the trigger below. The timer is therefore started first and
    // fires in the dialog's own event loop.
    QTimer::singleShot(0, &w, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        if (!dialog) {
            // Another modal window would keep the trigger from returning. It is closed, and the
            // test then fails because nothing was asked.
            if (modal)
                modal->close();
            return;
        }
        asked = true;
        // Read while the dialog is still open, before it is rejected.
        margins = dialog->printer()->pageLayout().margins(QPageLayout::Millimeter);
        dialog->reject();
    });
    trigger(&w, "Print");
    QVERIFY(asked);
    // In the order left, top, right, bottom: 15 mm at the sides, 12 mm above and below.
    QCOMPARE(margins, QMarginsF(15, 12, 15, 12));
}

void TestWindowDetails::shapeButtonsSayWhatTheyAreAndWhyOneIsGreyed()
{
    RecordingPrompts prompts;
    MainWindow w;
    trigger(&w, "English");
    // Each word serves twice, as a part of the button's object name and as the first line of its
    // English tool tip.
    const char *const shapes[] = {"Polygon", "Arc", "Rectangle", "Straight", "Fan", "Ratio"};
    for (int output = 1; output <= 3; ++output) {
        for (const char *shape : shapes) {
            auto *button = child<QAbstractButton>(
                &w, QStringLiteral("Button%1Out%2").arg(QLatin1String(shape)).arg(output));
            // The line break belongs to the check, so the name has to fill the first line. For
            // ButtonFanOut2 the tip begins with Fan and a new line.
            QTRY_VERIFY2(button->toolTip().startsWith(QLatin1String(shape) + QLatin1Char('\n')),
                         qPrintable(button->objectName() + ": " + button->toolTip()));
            // Only a greyed button has to give a reason. On the first output it is that no output
            // comes before it.
            if (!button->isEnabled())
                QVERIFY2(button->toolTip().contains(output == 1 ? "Out 1 has no output before it"
                                                                : "cannot be chosen here"),
                         qPrintable(button->toolTip()));
        }
    }
    QVERIFY(child<QAbstractButton>(&w, "ButtonPolygonOut1")->toolTip().contains("right-click"));
    // Switched on the same window, so the tips have to be rewritten and not only set once when it
    // is built.
    trigger(&w, "Chinese");
    QTRY_VERIFY(child<QAbstractButton>(&w, "ButtonArcOut2")
                    ->toolTip()
                    .startsWith(QString::fromUtf8("圆弧")));
}

void TestWindowDetails::polygonHintShowsWhileItsHandlesCanBeDragged()
{
    RecordingPrompts prompts;
    MainWindow w;
    // isVisible() is true only when the window around the label is shown too, so the hint could
    // not be checked without this.
    w.show();
    trigger(&w, "English");
    auto *hint = child<QLabel>(&w, "EditHint");
    QVERIFY(hint->isVisible());
    QTRY_VERIFY(hint->text().contains("add a corner"));
    QVERIFY(child<QWidget>(&w, "graphicsView")->toolTip().contains("right-click a corner"));

    child<QAbstractButton>(&w, "ButtonArcOut1")->click();
    QVERIFY(!hint->isVisible());
    child<QAbstractButton>(&w, "ButtonPolygonOut1")->click();
    QVERIFY(hint->isVisible());
    // The polygon is still the chosen shape here; monitoring alone hides the hint, and going back
    // to editing brings it out again.
    trigger(&w, "Monitoring");
    QVERIFY(!hint->isVisible());
    trigger(&w, "Edition");
    QVERIFY(hint->isVisible());
}

void TestWindowDetails::newArcStartsWithBothHandlesInSight()
{
    RecordingPrompts prompts;
    MainWindow w;
    child<QAbstractButton>(&w, "ButtonArcOut1")->click();

    // The 5 m type's field is 12 m wide: a half circle of 2 m ahead of the sensor.
    QCOMPARE(AreaProject.currentCase().Out1Coord,
             QList<QPoint>({QPoint(2000, 0), QPoint(-2000, 0)}));
    QList<QPointF> handles;
    for (const QGraphicsItem *item : child<QGraphicsView>(&w, "graphicsView")->scene()->items()) {
        // The scene holds other items as well, and only the handles count here.
        if (FieldItemType::isHandle(item->type()))
            handles << item->pos();
    }
    // The scene returns its items in stacking order, which says nothing about left and right.
    // Sorting by x puts -2000 before 2000 whichever was added first.
    std::sort(handles.begin(), handles.end(),
              [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    QCOMPARE(handles, QList<QPointF>({QPointF(-2000, 0), QPointF(2000, 0)}));
}

void TestWindowDetails::wheelOverADocksComboScrollsTheDockUnlessTheComboHasFocus_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("scrollArea");
    QTest::newRow("CAN baud rate") << "Para_CANBaudRate"
                                   << "scrollArea_3";
    QTest::newRow("Off Delay") << "Area_CloseDelay"
                               << "scrollArea";
}

void TestWindowDetails::wheelOverADocksComboScrollsTheDockUnlessTheComboHasFocus()
{
    QFETCH(QString, box);
    QFETCH(QString, scrollArea);
    RecordingPrompts prompts;
    MainWindow w;
    w.resize(1000, 420);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *combo = child<QComboBox>(&w, box);
    auto *area = child<QScrollArea>(&w, scrollArea);
    // Short enough to scroll, and with the combo in sight.
    area->setFixedHeight(60);
    // The range is waited for after this, then the bar goes back to the top and the combo is
    // brought in again, so the position depends on the finished layout.
    area->ensureWidgetVisible(combo);
    QScrollBar *bar = area->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(0);
    area->ensureWidgetVisible(combo);
    const int scrolled = bar->value();
    // There has to be room left below, or the turn of the wheel could not move the dock any
    // further.
    QVERIFY(scrolled < bar->maximum());
    const int index = combo->currentIndex();

    QVERIFY(wheelDown(combo));
    // Without focus the combo keeps its choice, and the dock moves instead.
    QCOMPARE(combo->currentIndex(), index);
    QVERIFY(bar->value() > scrolled);

    // A widget gets the keyboard focus only in an active window, so this has to come before
    // setFocus.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    combo->setFocus(Qt::TabFocusReason);
    QVERIFY(combo->hasFocus());
    const int before = bar->value();
    wheelDown(combo);
    // With focus the same turn picks the next entry, from index to index + 1, and the dock stays
    // still. The row's combo therefore needs an entry after its current one.
    QCOMPARE(combo->currentIndex(), index + 1);
    QCOMPARE(bar->value(), before);
}

// The desktop's opener starts and then finds no viewer (xdg-open's status 3).
void TestWindowDetails::manualThatNoViewerOpensIsReported()
{
    // A small folder tree of its own, with a manual to open and a program to open it with.
    QTemporaryDir site;
    QVERIFY(QDir(site.path()).mkpath("manual") && QDir(site.path()).mkpath("bin"));
    QFile manual(site.filePath("manual/manual_en.pdf"));
    QVERIFY(manual.open(QIODevice::WriteOnly) && manual.write("%PDF-1.4\n") > 0);
    manual.close();
    QFile opener(site.filePath("bin/xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly) && opener.write("#!/bin/sh\nexit 3\n") > 0);
    // Closed before it is used: the script has to be on disk in full, and a file still open for
    // writing may not be started as a program.
    opener.close();
    // Without the permission to execute, the search along PATH would pass over the script.
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The new folder goes in front, so this xdg-open is found before any installed one, while
    // other programs can still be found behind it.
    const ScopedEnvironment path("PATH",
                                 QFile::encodeName(site.filePath("bin")) + ':' + qgetenv("PATH"));
    const QString folder = QDir::currentPath();
    // The working folder belongs to the whole process, which is why the old one is remembered. The
    // window is built only after the change.
    QVERIFY(QDir::setCurrent(site.path()));
    RecordingPrompts prompts;
    MainWindow w;
    trigger(&w, "English");

    trigger(&w, "Manual");
    // The opener is a separate process, so its status arrives some time after the trigger has
    // returned.
    QTRY_COMPARE(prompts.messages.size(), 1);
    // Put back before the remaining checks, because a failing check leaves the function at once.
    QDir::setCurrent(folder);
    QCOMPARE(prompts.messages[0].title, QStringLiteral("Manual"));
    QVERIFY2(prompts.messages[0].text.contains(
                 QDir::toNativeSeparators(site.filePath("manual/manual_en.pdf"))),
             qPrintable(prompts.messages[0].text));
}

FIELDMARK_TEST_MAIN(TestWindowDetails)
#include "test_window_details.moc"
