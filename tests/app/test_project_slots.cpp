#include "dialogs/create.h"
#include "mainwindow.h"
#include "model/project_file.h"
#include "scene/item_types.h"
#include "scene/view_window.h"
#include "stored_settings.h"
#include "support/file_size_limit.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

void trigger(QObject *window, const char *action)
{
    child<QAction>(window, action)->trigger();
}

// Every case different, with negative coordinates, empty lists and every shape kind.
QList<CaseArea> distinctCases()
{
    QList<CaseArea> cases;
    for (int i = 0; i < CaseCount; ++i) {
        CaseArea c;
        c.OpenDelay = i % 26;
        c.CloseDelay = (i * 3) % 26;
        c.Hysteresis = i % 11;
        c.DetectionSize = i % 10;
        c.SteerMinDgree = -180 + i;
        c.SteerMaxDgree = i * 2;
        c.VehicleMinSpeed = -300 + i;
        c.VehicleMaxSpeed = i * 4;
        c.VehicleOptionMode = i % 5;
        c.Out1Shape = i % 3;
        c.Out2Shape = i % 6;
        c.Out3Shape = (i + 1) % 6;
        for (int k = 0; k < i % 4; ++k)
            c.Out1Coord.append(QPoint(-1000 * k - i, -(k + 1) * 7));
        if (i % 2)
            c.Out2Coord.append(QPoint(i, -i));
        for (int k = 0; k < i % 3; ++k)
            c.Out3Coord.append(QPoint(k * 250, 30000 - i));
        cases.append(c);
    }
    return cases;
}

QVector<int> someSettings()
{
    QVector<int> settings(ProjectSettingCount, 0);
    settings[0] = 3; // control mode
    settings[4] = 5; // RS485 address
    settings[8] = 9; // CAN address
    settings[11] = 1500; // motor speed
    settings[15] = 2000; // zero value
    settings[20] = 192;
    settings[21] = 168;
    settings[22] = 7;
    settings[23] = 200;
    return settings;
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fresh project and window, prompts answered from queues, a scratch folder.
struct Rig
{
    Rig()
    {
        // Closing stores the language; every test starts in Chinese.
        StoredSettings::open().clear();
        AreaProject = AREA_PROJECT();
        ScanStore.ConnectType = 0;
        window = std::make_unique<MainWindow>();
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    void open(const QString &path)
    {
        prompts.openNames.enqueue(path);
        trigger(window.get(), "Open");
    }
    void save(const QString &path)
    {
        prompts.saveNames.enqueue(path);
        trigger(window.get(), "Save");
    }
    void openFromStartUp(const QString &path)
    {
        prompts.openNames.enqueue(path);
        QTest::mouseClick(child<QPushButton>(window->startUpDialog(), "Button_Open"),
                          Qt::LeftButton);
    }
    // Point handles standing on the given model corners.
    int handlesAt(const QList<QPoint> &corners) const
    {
        int found = 0;
        for (const QGraphicsItem *item : view()->scene()->items()) {
            const QPoint at(qRound(item->pos().x()), -qRound(item->pos().y()));
            if (FieldItemType::isHandle(item->type()) && corners.contains(at))
                ++found;
        }
        return found;
    }
    QSlider *slider() const { return child<QSlider>(window.get(), "ZoomSlider"); }
    ViewWindow *view() const { return child<ViewWindow>(window.get(), "graphicsView"); }

    QTemporaryDir dir;
    RecordingPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestProjectSlots : public QObject
{
    Q_OBJECT

private slots:
    void savedProjectOpensToTheSameProject();
    void saveAppendsTheExtensionOfTheType_data();
    void saveAppendsTheExtensionOfTheType();
    void cancelledSaveWritesNothingAndKeepsTheFlag();
    void failedSaveKeepsTheChangesAndSaysWhy();
    void failedWriteLeavesTheEarlierFileIntact();
    void fileOfAnotherTypeIsRefusedByOpenButSwitchesTheTypeAtStartUp();
    void startUpOpenRefusesAnUnknownTag();
    void unreadableFiles();
    void truncatedFileKeepsWhatWasReadAndRefreshes();
    void outputWithMoreCornersThanTheSensorKeepsIsKept();
    void newProjectClearsAreasButKeepsVehicleRanges();
    void newProjectAsksBeforeDiscardingChanges();
    void startUpCreateAppliesTheChosenType();
    void editAfterAnInputCaseSwitchLandsInTheCaseShown();
};

void TestProjectSlots::savedProjectOpensToTheSameProject()
{
    Rig rig;
    const QList<CaseArea> cases = distinctCases();
    AreaProject.Cases = cases;
    AreaProject.Modified = true;
    child<QComboBox>(rig.window.get(), "Para_ControlMode")->setCurrentIndex(3);
    child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->setValue(5);
    child<QSpinBox>(rig.window.get(), "Para_SensorIPAddress4")->setValue(200);

    rig.save(rig.path("first"));
    QVERIFY(!AreaProject.Modified);
    QVERIFY(rig.prompts.messages.isEmpty());
    QCOMPARE(rig.prompts.fileCaptions, QStringList({"保存配置文件"}));
    QCOMPARE(rig.prompts.fileFilters, QStringList({"(*.QZ05)"}));
    const QByteArray first = readBytes(rig.path("first.QZ05"));
    QVERIFY(first.startsWith("KVT_LASER_05\nSensorSetting\n3\n"));

    AreaProject.Cases = QList<CaseArea>();
    for (int i = 0; i < CaseCount; ++i)
        AreaProject.Cases.append(CaseArea());
    child<QComboBox>(rig.window.get(), "Para_ControlMode")->setCurrentIndex(0);
    child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->setValue(100);

    rig.open(rig.path("first.QZ05"));
    QVERIFY(rig.prompts.messages.isEmpty());
    QCOMPARE(rig.prompts.fileCaptions.last(), QStringLiteral("打开配置文件"));
    QCOMPARE(rig.prompts.fileFilters.last(), QStringLiteral("(*.QZ05)"));
    for (int i = 0; i < CaseCount; ++i)
        QVERIFY2(AreaProject.Cases[i] == cases[i], qPrintable(QString::number(i)));
    QCOMPARE(child<QComboBox>(rig.window.get(), "Para_ControlMode")->currentIndex(), 3);
    QCOMPARE(child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->value(), 5);
    // Opening records every case for undo, which marks the project as changed.
    QVERIFY(AreaProject.Modified);

    rig.save(rig.path("second.QZ05"));
    QCOMPARE(readBytes(rig.path("second.QZ05")), first);
}

void TestProjectSlots::saveAppendsTheExtensionOfTheType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "site"
                                  << "site.QZ30";
    QTest::newRow("the extension") << "site.QZ30"
                                   << "site.QZ30";
    QTest::newRow("lower case") << "site.qz30"
                                << "site.qz30.QZ30";
    QTest::newRow("another type's") << "site.QZ05"
                                    << "site.QZ05.QZ30";
}

void TestProjectSlots::saveAppendsTheExtensionOfTheType()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Rig rig;
    trigger(rig.window.get(), "Laser30");
    rig.save(rig.path(typed));
    QCOMPARE(rig.prompts.fileFilters, QStringList({"(*.QZ30)"}));
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files), QStringList({written}));
    QVERIFY(readBytes(rig.path(written)).startsWith("KVT_LASER_30\n"));
}

void TestProjectSlots::cancelledSaveWritesNothingAndKeepsTheFlag()
{
    Rig rig;
    AreaProject.Modified = true;
    trigger(rig.window.get(), "Save");
    QCOMPARE(rig.prompts.fileCaptions.size(), 1);
    QVERIFY(QDir(rig.dir.path()).isEmpty());
    QVERIFY(AreaProject.Modified);
    QVERIFY(rig.prompts.messages.isEmpty());
}

void TestProjectSlots::failedSaveKeepsTheChangesAndSaysWhy()
{
    Rig rig;
    trigger(rig.window.get(), "English");
    AreaProject.Modified = true;
    const QString target = rig.path("missing/site.QZ05");

    rig.save(target);
    QVERIFY(AreaProject.Modified);
    QCOMPARE(rig.prompts.messages.size(), 1);
    const RecordingPrompts::Message box = rig.prompts.messages.first();
    QCOMPARE(box.icon, UserPrompts::Icon::Critical);
    QCOMPARE(box.title, QStringLiteral("Error"));
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(target)), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("The folder does not exist.")), qPrintable(box.text));
    QVERIFY(!QFile::exists(rig.dir.path() + QStringLiteral("/missing")));

    // "Save" in the closing prompt, and the save fails: the window stays open.
    rig.window->show();
    rig.prompts.answers.enqueue(0);
    rig.prompts.saveNames.enqueue(target);
    QVERIFY(!rig.window->close());
    QVERIFY(rig.window->isVisible());
    QVERIFY(AreaProject.Modified);

    // The same failure in Chinese.
    trigger(rig.window.get(), "Chinese");
    rig.save(target);
    const RecordingPrompts::Message chinese = rig.prompts.messages.last();
    QCOMPARE(chinese.title, QStringLiteral("错误"));
    QVERIFY2(chinese.text.contains(QStringLiteral("文件夹不存在")), qPrintable(chinese.text));
    AreaProject.Modified = false;
}

void TestProjectSlots::failedWriteLeavesTheEarlierFileIntact()
{
    Rig rig;
    trigger(rig.window.get(), "English");
    const QString target = rig.path("site.QZ05");
    writeText(target, QByteArray("the earlier project\n"));
    AreaProject.Cases = distinctCases();
    AreaProject.Modified = true;
    {
        const FileSizeLimit full(64);
        rig.save(target);
    }
    QVERIFY(AreaProject.Modified);
    QCOMPARE(readBytes(target), QByteArray("the earlier project\n"));
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files), QStringList({"site.QZ05"}));
    QCOMPARE(rig.prompts.messages.size(), 1);
    QVERIFY2(rig.prompts.messages.first().text.contains(QStringLiteral("the disk may be full")),
             qPrintable(rig.prompts.messages.first().text));

    rig.save(target);
    QVERIFY(!AreaProject.Modified);
    QVERIFY(readBytes(target).startsWith("KVT_LASER_05\n"));
}

void TestProjectSlots::fileOfAnotherTypeIsRefusedByOpenButSwitchesTheTypeAtStartUp()
{
    Rig rig;
    const QString file = rig.path("far.QZ20");
    QList<CaseArea> cases = distinctCases();
    cases[0].Out1Coord = {QPoint(-3000, 4000), QPoint(0, 9000), QPoint(3000, 4000)};
    writeText(file, writeProjectFile(LASER_20, someSettings(), cases).toLatin1());
    const QList<CaseArea> before = AreaProject.Cases;

    rig.open(file);
    QCOMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages.first().icon, UserPrompts::Icon::Information);
    QCOMPARE(rig.prompts.messages.first().title, QStringLiteral("错误"));
    QCOMPARE(rig.prompts.messages.first().text, QStringLiteral("文件损坏"));
    QVERIFY(AreaProject.Cases == before);
    QCOMPARE(rig.window->deviceType(), LASER_05);
    QVERIFY(AreaProject.Modified);

    rig.openFromStartUp(file);
    QCOMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.fileFilters.last(), QString());
    QCOMPARE(rig.window->deviceType(), LASER_20);
    QVERIFY(AreaProject.Cases == cases);
    QCOMPARE(child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->value(), 5);
    QCOMPARE(rig.slider()->minimum(), -20);
    QCOMPARE(rig.slider()->value(), -20);
    QCOMPARE(rig.view()->zoomLevel(), -20);
    QCOMPARE(AreaProject.FieldWidth, 48000.0);
    QCOMPARE(rig.handlesAt(cases[0].Out1Coord), 3);
    QVERIFY(!rig.window->startUpDialog()->isVisible());
}

void TestProjectSlots::startUpOpenRefusesAnUnknownTag()
{
    Rig rig;
    const QString file = rig.path("spaced.QZ20");
    QByteArray text = writeProjectFile(LASER_20, someSettings(), distinctCases()).toLatin1();
    text.replace("KVT_LASER_20\n", "KVT_LASER_20 \n");
    writeText(file, text);
    const QList<CaseArea> before = AreaProject.Cases;

    rig.openFromStartUp(file);
    QCOMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages.first().text, QStringLiteral("文件损坏"));
    QVERIFY(AreaProject.Cases == before);
    QVERIFY(!AreaProject.Modified);
    QCOMPARE(rig.window->deviceType(), LASER_05);
}

void TestProjectSlots::unreadableFiles()
{
    Rig rig;
    const QString missing = rig.path("gone.QZ05");
    rig.openFromStartUp(missing);
    QVERIFY(rig.prompts.messages.isEmpty());

    rig.open(missing);
    QCOMPARE(rig.prompts.messages.size(), 1);
    const RecordingPrompts::Message box = rig.prompts.messages.first();
    QCOMPARE(box.title, QStringLiteral("Document"));
    QCOMPARE(box.text, QStringLiteral("No document"));
    QCOMPARE(box.buttons, QStringList({"OK", "Cancel"}));
    QVERIFY(!AreaProject.Modified);
}

void TestProjectSlots::truncatedFileKeepsWhatWasReadAndRefreshes()
{
    Rig rig;
    QList<CaseArea> cases = distinctCases();
    cases[3].Out1Coord = {QPoint(-5, 6), QPoint(7, -8), QPoint(9, 10), QPoint(11, 12)};
    QByteArray text = writeProjectFile(LASER_05, someSettings(), cases).toLatin1();
    // Cut after the third corner of case 3's first output; the last line is never a corner.
    text.truncate(text.indexOf("11,12\n"));
    const QString file = rig.path("cut.QZ05");
    writeText(file, text);
    AreaProject.CurrentCase = 3;

    rig.open(file);
    QVERIFY(rig.prompts.messages.isEmpty());
    QCOMPARE(AreaProject.Cases[3].Out1Coord, QList<QPoint>({QPoint(-5, 6), QPoint(7, -8)}));
    QVERIFY(AreaProject.Cases[2] == cases[2]);
    // The tables show the case as read, with the row for a new corner.
    QCOMPARE(child<QTableWidget>(rig.window.get(), "CoordTableWidgetOut1")->rowCount(), 3);
    QCOMPARE(rig.handlesAt(AreaProject.Cases[3].Out1Coord), 2);
    QVERIFY(AreaProject.Modified);
}

void TestProjectSlots::outputWithMoreCornersThanTheSensorKeepsIsKept()
{
    Rig rig;
    QList<CaseArea> cases = distinctCases();
    cases[0].Out1Shape = Polygon;
    cases[0].Out1Coord.clear();
    for (int i = 0; i < MaxPolygonPoints + 50; ++i)
        cases[0].Out1Coord.append(QPoint(i, 1000 - i));
    const QString file = rig.path("big.QZ05");
    writeText(file, writeProjectFile(LASER_05, someSettings(), cases).toLatin1());

    rig.open(file);
    QCOMPARE(AreaProject.Cases[0].Out1Coord, cases[0].Out1Coord);
    QCOMPARE(child<QTableWidget>(rig.window.get(), "CoordTableWidgetOut1")->rowCount(),
             MaxPolygonPoints + 51);
    rig.save(rig.path("again"));
    QCOMPARE(readBytes(rig.path("again.QZ05")), readBytes(file));
}

void TestProjectSlots::newProjectClearsAreasButKeepsVehicleRanges()
{
    Rig rig;
    const QList<CaseArea> cases = distinctCases();
    const QString file = rig.path("old.QZ05");
    writeText(file, writeProjectFile(LASER_05, someSettings(), cases).toLatin1());
    AreaProject.CurrentCase = 5;
    rig.open(file);
    QCOMPARE(rig.handlesAt(cases[5].Out1Coord), 1);
    AreaProject.Modified = false;
    child<QComboBox>(rig.window.get(), "Area_DetectionSize")->setCurrentIndex(4);
    child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->setValue(5);

    trigger(rig.window.get(), "Laser10");
    QVERIFY(rig.prompts.messages.isEmpty());
    QCOMPARE(rig.window->deviceType(), LASER_10);
    QCOMPARE(rig.slider()->minimum(), 30);
    QCOMPARE(rig.view()->zoomLevel(), 30);
    QVERIFY(!AreaProject.Modified);
    QCOMPARE(AreaProject.CurrentCase, 5);
    for (int i = 0; i < CaseCount; ++i) {
        const CaseArea &now = AreaProject.Cases[i];
        CaseArea expected;
        expected.SteerMinDgree = cases[i].SteerMinDgree;
        expected.SteerMaxDgree = cases[i].SteerMaxDgree;
        expected.VehicleMinSpeed = cases[i].VehicleMinSpeed;
        expected.VehicleMaxSpeed = cases[i].VehicleMaxSpeed;
        expected.VehicleOptionMode = cases[i].VehicleOptionMode;
        QVERIFY2(now == expected, qPrintable(QString::number(i)));
    }
    QCOMPARE(child<QComboBox>(rig.window.get(), "Area_DetectionSize")->currentIndex(), 0);
    QCOMPARE(child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->value(), 127);
    QCOMPARE(child<QTableWidget>(rig.window.get(), "CoordTableWidgetOut1")->rowCount(), 1);
    QCOMPARE(rig.handlesAt(cases[5].Out1Coord), 0);
    QCOMPARE(AreaProject.FieldWidth, 24000.0);
}

void TestProjectSlots::newProjectAsksBeforeDiscardingChanges()
{
    Rig rig;
    const QList<CaseArea> cases = distinctCases();
    AreaProject.Cases = cases;
    AreaProject.Modified = true;

    rig.prompts.answers.enqueue(1);
    trigger(rig.window.get(), "Laser20");
    QCOMPARE(rig.prompts.messages.size(), 1);
    const RecordingPrompts::Message box = rig.prompts.messages.first();
    QCOMPARE(box.icon, UserPrompts::Icon::Warning);
    QCOMPARE(box.title, QStringLiteral("警告"));
    QCOMPARE(box.text, QStringLiteral("关于应用程序\n您修改了数据直接改变而不保存？"));
    QCOMPARE(box.buttons, QStringList({"确定", "取消"}));
    QVERIFY(AreaProject.Cases == cases);
    QVERIFY(AreaProject.Modified);
    QCOMPARE(rig.window->deviceType(), LASER_05);
    QCOMPARE(rig.slider()->minimum(), 70);

    trigger(rig.window.get(), "English");
    rig.prompts.answers.enqueue(0);
    trigger(rig.window.get(), "Laser50");
    QCOMPARE(rig.prompts.messages.last().text,
             QStringLiteral("The application\nDo you want to discard your changes?"));
    QCOMPARE(rig.prompts.messages.last().buttons, QStringList({"OK", "Cancel"}));
    QCOMPARE(rig.window->deviceType(), LASER_50);
    QCOMPARE(rig.slider()->minimum(), -90);
    QVERIFY(!AreaProject.Modified);
    QVERIFY(AreaProject.Cases[1].Out2Coord.isEmpty());
}

void TestProjectSlots::startUpCreateAppliesTheChosenType()
{
    Rig rig;
    Create *dialog = rig.window->startUpDialog();
    dialog->show();
    child<QComboBox>(dialog, "LaserSensorType")->setCurrentIndex(2);
    child<QTabWidget>(dialog, "ConnecttabWidget")->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>(dialog, "Button_Create"), Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    QCOMPARE(rig.window->deviceType(), LASER_20);
    QCOMPARE(rig.slider()->minimum(), -20);
    QCOMPARE(rig.slider()->maximum(), 350);
    QCOMPARE(rig.slider()->value(), -20);
    QCOMPARE(rig.view()->zoomLevel(), -20);
    QCOMPARE(AreaProject.FieldWidth, 48000.0);
    QCOMPARE(rig.view()->scene()->sceneRect(), QRectF(-24000, -24000, 48000, 48000));
    QCOMPARE(ScanStore.ConnectType, 1);
    // Created, not cleared: the start-up values stay.
    for (const CaseArea &area : AreaProject.Cases)
        QCOMPARE(area.DetectionSize, 1);
    QVERIFY(!AreaProject.Modified);
    QVERIFY(rig.prompts.messages.isEmpty());
}

void TestProjectSlots::editAfterAnInputCaseSwitchLandsInTheCaseShown()
{
    Rig rig;
    rig.window->show();
    const QList<CaseArea> cases = distinctCases();
    AreaProject.Cases = cases;
    auto *table = child<QTableWidget>(rig.window.get(), "AreaTableWidget");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    QCOMPARE(AreaProject.CurrentCase, 1);
    QCOMPARE(rig.handlesAt(cases[1].Out1Coord), 1);

    trigger(rig.window.get(), "Monitoring");
    QVERIFY(QMetaObject::invokeMethod(rig.window.get(), "MonitorGraphicDisplay", Q_ARG(uint, 3),
                                      Q_ARG(uint, 0)));
    QCOMPARE(AreaProject.CurrentCase, 3);
    // Monitoring draws the case the inputs chose without handles: with the edit dock closed
    // nothing shows what a drag would change.
    QCOMPARE(rig.handlesAt(cases[3].Out1Coord), 0);
    QCOMPARE(rig.handlesAt(cases[1].Out1Coord), 0);
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 3);

    trigger(rig.window.get(), "Edition");
    QCOMPARE(rig.handlesAt(cases[3].Out1Coord), 3);
    QCOMPARE(child<QComboBox>(rig.window.get(), "Area_OpenDelay")->currentIndex(),
             cases[3].OpenDelay);
    // Three corners and the row for a new one.
    auto *corners = child<QTableWidget>(rig.window.get(), "CoordTableWidgetOut1");
    QCOMPARE(corners->rowCount(), 4);
    QCOMPARE(corners->item(2, 1)->text(), QString::number(cases[3].Out1Coord[2].x()));
    auto *steerMax = child<QSpinBox>(rig.window.get(), "SteerMaxDgree");
    steerMax->setValue(77);
    emit steerMax->editingFinished();

    rig.save(rig.path("switched"));
    for (CaseArea &area : AreaProject.Cases)
        area = CaseArea();
    rig.open(rig.path("switched.QZ05"));
    CaseArea edited = cases[3];
    edited.SteerMaxDgree = 77;
    QVERIFY(AreaProject.Cases[3] == edited);
    QVERIFY(AreaProject.Cases[1] == cases[1]);
}

FIELDMARK_TEST_MAIN(TestProjectSlots)
#include "test_project_slots.moc"
