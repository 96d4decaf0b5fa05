/*
 * Exercises the two live displays: the table of scan values, and the port indicators with the case
 * switching that follows the input port. Table tests fill a SCAN_STORE, ask DATA_TABLE to refresh,
 * and then read the item texts or compare pixels with an ordinary table given the same values. The
 * store's link type picks the layout: a fixed number of steps and three columns on the serial
 * line, or one row per point and a fourth angle column on Ethernet. Indicator tests hand port
 * values to IO_DISPLAY and check pictures, the current case and the number of change signals.
 */
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include "model/language.h"
#include "panels/data_table.h"
#include "panels/io_display.h"
#include "panels/port_pictures.h"

#include <QApplication>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLabel>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <memory>

namespace {

struct Indicators
{
    QWidget host;
    QLCDNumber *number = new QLCDNumber(2, &host);
    QList<QLabel *> inputs {new QLabel(&host), new QLabel(&host), new QLabel(&host),
                            new QLabel(&host), new QLabel(&host), new QLabel(&host)};
    QList<QLabel *> outputs {new QLabel(&host), new QLabel(&host), new QLabel(&host)};
    AREA_PROJECT project;
    // IO_DISPLAY gets the address of this value, so a test can still change the mode after
    // construction.
    int monitoring = 1;
    // Declared last so that it is destroyed before the labels, the project and the mode it points
    // to.
    std::unique_ptr<IO_DISPLAY> display;

    Indicators()
    {
        display = std::make_unique<IO_DISPLAY>(&project, &monitoring, number, inputs[0], inputs[1],
                                               inputs[2], inputs[3], inputs[4], inputs[5],
                                               outputs[0], outputs[1], outputs[2]);
    }
};

// A table laid out like the data table but with ordinary items, cells and grid, refreshed by
// giving every cell its text: what the data table must look like.
struct PlainTable
{
    // DATA_TABLE needs a store to be built, but the values shown come from the store passed to
    // show(). The order of these three members matters, because layout takes the addresses of the
    // other two.
    SCAN_STORE unused;
    QTableWidget table;
    DATA_TABLE layout {&unused, &table};

    PlainTable()
    {
        // Replaces whatever delegate the layout step installed with Qt's standard one. The view
        // does not take ownership of a delegate, so the table is made its parent.
        table.setItemDelegate(new QStyledItemDelegate(&table));
        table.setShowGrid(true);
        for (int row = 0; row < ScanSamples; ++row) {
            // Column 0 keeps the step numbers written by the layout step; only the two value
            // columns get new items. setItem deletes an item it replaces.
            for (int column : {1, 2}) {
                auto *item = new QTableWidgetItem;
                // Leaving out the editable flag makes the cells read-only.
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                table.setItem(row, column, item);
            }
        }
    }

    void show(const SCAN_STORE &store)
    {
        for (int row = 0; row < ScanSamples; ++row) {
            table.item(row, 1)->setText(QString::number(store.Distance[row]));
            table.item(row, 2)->setText(QString::number(store.Intensity[row]));
        }
    }
};

void fillScan(SCAN_STORE &store, int scan)
{
    for (int i = 0; i < ScanSamples; ++i) {
        // Some values stay from one scan to the next, as on a still scene.
        store.Distance[i] = uint16_t(i % 3 == 0 ? 1000 + i : scan * 997 + i * 13);
        // Row 3 keeps distance 1003 in every scan, while row 1 goes from 1010 in scan 1 to 2007 in
        // scan 2. Intensity is fixed in every fifth row, so some rows change in one column only
        // and rows such as 15 in neither.
        store.Intensity[i] = uint16_t(i % 5 == 0 ? 40 : (scan * 31 + i) % 4000);
    }
}

// A point-cloud revolution of the given size as the decoder leaves it in the record: samples
// 0.25 degrees apart from the right edge of the field on.
void fillRevolution(SCAN_STORE &store, int points, int revolution)
{
    // Also switches the store to Ethernet, and it stays so until a test sets the link back.
    store.ConnectType = Link::Ethernet;
    store.PointCount = points;
    for (int i = 0; i < points; ++i) {
        // The cast wraps large results. Sample 1 of revolution 2000 comes to 622001 and is stored
        // as 32177, so tests with large revolution numbers compare with the store and not with the
        // formula.
        store.CloudDistance[i] = uint16_t(i % 7 == 0 ? 2500 : revolution * 311 + i);
        store.CloudIntensity[i] = uint16_t((revolution * 17 + i * 3) % 1000);
        // Quarter degrees are exact in a float, so the expected texts need no tolerance. Sample
        // 180 is at 0 degrees.
        store.CloudAngle[i] = -45.0f + 0.25f * float(i);
    }
}

QImage viewportPicture(QTableWidget &table)
{
    // Handles waiting layout, scroll and repaint events first, so that the picture shows the state
    // after the last change.
    QApplication::processEvents();
    return table.viewport()->grab().toImage();
}

// A signed byte as the reply decoder widens it.
uint widened(int8_t value)
{
    // The sign is extended: -1 becomes 0xFFFFFFFF, not 0xFF, so a negative report looks like a
    // very large unsigned number.
    return uint(int(value));
}

} // namespace

class TestLiveDisplay : public QObject
{
    Q_OBJECT

private slots:
    void dataTableLayout();
    void dataTableShowsEveryScan();
    void dataTableLooksLikePlainTable_data();
    void dataTableLooksLikePlainTable();
    void dataTableShowsARevolutionRowBySample_data();
    void dataTableShowsARevolutionRowBySample();
    void dataTableFollowsTheRevolutionSize();
    void clearedTableShowsNoScan();
    void ethernetTableLooksLikePlainTable();
    void indicatorsShowTheBits_data();
    void indicatorsShowTheBits();
    void monitoringSwitchesCaseOnChange_data();
    void monitoringSwitchesCaseOnChange();
};

void TestLiveDisplay::dataTableLayout()
{
    useLanguage(UiLanguage::Chinese);
    // QCOMPARE leaves the function when it fails, so English is restored by a guard; otherwise
    // later tests would run with Chinese texts.
    const auto backToEnglish = qScopeGuard([] { useLanguage(UiLanguage::English); });
    SCAN_STORE store;
    QTableWidget table;
    // The language is chosen before this line because the header texts are checked without any
    // refresh in between.
    DATA_TABLE dataTable(&store, &table);

    // All steps have a row before the first scan arrives.
    QCOMPARE(table.rowCount(), 540);
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.horizontalHeaderItem(0)->text(), QString("角度"));
    QCOMPARE(table.columnWidth(0), 40);
    QCOMPARE(table.columnWidth(1), 90);
    QVERIFY(table.horizontalHeader()->stretchLastSection());
    QVERIFY(!table.verticalHeader()->isVisible());
    QCOMPARE(table.rowHeight(100), 22);
    QCOMPARE(table.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table.item(0, 0)->text(), QString("1"));
    QCOMPARE(table.item(539, 0)->text(), QString("540"));
}

void TestLiveDisplay::dataTableShowsEveryScan()
{
    SCAN_STORE store;
    QTableWidget table;
    DATA_TABLE dataTable(&store, &table);

    for (int scan = 1; scan <= 2; ++scan) {
        for (int i = 0; i < ScanSamples; ++i) {
            store.Distance[i] = uint16_t(scan * 1000 + i);
            // The first scan starts at the largest 16-bit value, which would show as negative if
            // it were read as signed. The second scan reverses the direction, so both end rows
            // must change.
            store.Intensity[i] = uint16_t(scan == 1 ? 65535 - i : i);
        }
        dataTable.DataTableWidgetDisplay();
        QCOMPARE(table.item(0, 1)->text(), QString::number(scan * 1000));
        QCOMPARE(table.item(0, 2)->text(), QString(scan == 1 ? "65535" : "0"));
        QCOMPARE(table.item(539, 1)->text(), QString::number(scan * 1000 + 539));
        QCOMPARE(table.item(539, 2)->text(), QString::number(scan == 1 ? 65535 - 539 : 539));
        QCOMPARE(table.item(539, 0)->text(), QString("540"));
    }
}

void TestLiveDisplay::dataTableLooksLikePlainTable_data()
{
    QTest::addColumn<int>("scrolledTo");
    // -1 stands for no selection.
    QTest::addColumn<int>("selectedRow");
    QTest::newRow("top") << 0 << -1;
    QTest::newRow("middle, selected row") << 250 << 255;
    QTest::newRow("bottom") << ScanSamples - 1 << -1;
}

void TestLiveDisplay::dataTableLooksLikePlainTable()
{
    QFETCH(int, scrolledTo);
    QFETCH(int, selectedRow);
    SCAN_STORE store;
    QTableWidget table;
    DATA_TABLE dataTable(&store, &table);
    PlainTable plain;
    for (QTableWidget *shown : {&table, &plain.table}) {
        shown->resize(300, 400);
        shown->show();
        // Both tables must really be on screen at the same size, or the pictures could not be
        // compared.
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }

    // Scans arrive while the top rows are in view, then again after scrolling, so rows come
    // into view that were out of it when their values changed.
    for (int scan = 1; scan <= 4; ++scan) {
        if (scan == 3) {
            for (QTableWidget *shown : {&table, &plain.table}) {
                shown->scrollToItem(shown->item(scrolledTo, 0));
                if (selectedRow >= 0)
                    shown->selectRow(selectedRow);
            }
        }
        fillScan(store, scan);
        dataTable.DataTableWidgetDisplay();
        plain.show(store);
        // Texts are compared for every row, including those outside the view; the picture below
        // covers only the visible ones, but with grid, selection and text drawing.
        for (int row = 0; row < ScanSamples; ++row) {
            for (int column = 0; column < 3; ++column)
                QCOMPARE(table.item(row, column)->text(), plain.table.item(row, column)->text());
        }
        QCOMPARE(viewportPicture(table), viewportPicture(plain.table));
    }
    // Rows that were out of view through the last scans.
    for (QTableWidget *shown : {&table, &plain.table})
        shown->scrollToItem(shown->item(scrolledTo < 270 ? ScanSamples - 1 : 0, 0));
    // A position in the upper half jumps to the last row and any other to row 0. The rows that
    // appear must show scan 4 although no refresh follows the scrolling.
    QCOMPARE(viewportPicture(table), viewportPicture(plain.table));
}

void TestLiveDisplay::dataTableShowsARevolutionRowBySample_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("English") << true
                             << QStringList {"Step", "Distance[mm]", "Intensity", "Angle [°]"};
    QTest::newRow("Chinese") << false << QStringList {"角度", "距离[mm]", "反光强度", "角度[°]"};
}

void TestLiveDisplay::dataTableShowsARevolutionRowBySample()
{
    QFETCH(bool, english);
    QFETCH(QStringList, headers);
    useLanguage(english ? UiLanguage::English : UiLanguage::Chinese);
    const auto backToEnglish = qScopeGuard([] { useLanguage(UiLanguage::English); });
    SCAN_STORE store;
    QTableWidget table;
    QLabel timestamp;
    DATA_TABLE dataTable(&store, &table, &timestamp);
    // A fixed clock makes the timestamp text predictable down to the millisecond.
    dataTable.setClock([] { return QDateTime(QDate(2027, 1, 2), QTime(18, 22, 5, 123)); });

    // Fills the record to its capacity, the longest table there can be.
    fillRevolution(store, CloudPointCapacity, 1);
    dataTable.DataTableWidgetDisplay();
    QCOMPARE(table.rowCount(), CloudPointCapacity);
    QCOMPARE(table.columnCount(), 4);
    for (int column = 0; column < 4; ++column)
        QCOMPARE(table.horizontalHeaderItem(column)->text(), headers[column]);
    QCOMPARE(table.item(0, 0)->text(), QString("1"));
    // Sample 0 is one of the fixed distances, and its intensity is 1 * 17 + 0 = 17.
    QCOMPARE(table.item(0, 1)->text(), QString("2500"));
    QCOMPARE(table.item(0, 2)->text(), QString("17"));
    QCOMPARE(table.item(0, 3)->text(), QString("-45.000"));
    QCOMPARE(table.item(29999, 0)->text(), QString("30000"));
    // 29999 is not a multiple of 7, so its distance follows the revolution: 311 + 29999 = 30310.
    QCOMPARE(table.item(29999, 1)->text(), QString::number(311 + 29999));
    // The angle is -45 + 0.25 * 29999 and is shown as it is, without being wrapped at 360 degrees.
    QCOMPARE(table.item(29999, 3)->text(), QString("7454.750"));
    QCOMPARE(table.item(181, 3)->text(), QString("0.250"));
    // The widest step number fits.
    QVERIFY(table.columnWidth(0) > table.fontMetrics().horizontalAdvance("30000") + 6);
    QCOMPARE(table.columnWidth(1), 90);
    QCOMPARE(timestamp.text(),
             QString(english ? "Timestamp: 2027-01-02 18:22:05.123"
                             : "时间戳: 2027-01-02 18:22:05.123"));

    // The next revolution replaces every value, in view or not.
    fillRevolution(store, CloudPointCapacity, 2);
    dataTable.DataTableWidgetDisplay();
    // Revolution 2 raises the base to 622, and the intensity of row 1 becomes 34 + 3 = 37. Both
    // rows showed other values before.
    QCOMPARE(table.item(29999, 1)->text(), QString::number(622 + 29999));
    QCOMPARE(table.item(1, 2)->text(), QString::number(34 + 3));
}

void TestLiveDisplay::dataTableFollowsTheRevolutionSize()
{
    SCAN_STORE store;
    QTableWidget table;
    DATA_TABLE dataTable(&store, &table);
    table.show();

    // The sizes shrink, grow, fall to nothing and recover, so rows have to be removed as well as
    // added.
    for (int points : {1080, 360, 2000, 0, 5}) {
        // The size doubles as the revolution number, so the values change with each size too.
        fillRevolution(store, points, points);
        dataTable.DataTableWidgetDisplay();
        QCOMPARE(table.rowCount(), points);
        QCOMPARE(table.columnCount(), 4);
        // Looks at the first, middle and last row, which for five points are 0, 2 and 4.
        for (int row : {0, points / 2, points - 1}) {
            // With no points the candidates are 0, 0 and -1, and all are skipped because item()
            // would return null for them.
            if (row < 0 || row >= points)
                continue;
            QCOMPARE(table.item(row, 0)->text(), QString::number(row + 1));
            QCOMPARE(table.item(row, 1)->text(), QString::number(store.CloudDistance[row]));
            QCOMPARE(table.item(row, 2)->text(), QString::number(store.CloudIntensity[row]));
        }
    }

    // Back on the serial line: 540 steps and no angle.
    store.ConnectType = Link::Serial;
    fillScan(store, 3);
    dataTable.DataTableWidgetDisplay();
    QCOMPARE(table.rowCount(), ScanSamples);
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.item(539, 0)->text(), QString("540"));
    QCOMPARE(table.item(539, 2)->text(), QString::number(store.Intensity[539]));
}

void TestLiveDisplay::clearedTableShowsNoScan()
{
    SCAN_STORE store;
    QTableWidget table;
    QLabel timestamp;
    DATA_TABLE dataTable(&store, &table, &timestamp);
    // The label carries its heading from construction on, and the value cells are empty until a
    // first refresh.
    QCOMPARE(timestamp.text(), QString("Timestamp:"));
    QCOMPARE(table.item(0, 1)->text(), QString());

    fillScan(store, 1);
    dataTable.DataTableWidgetDisplay();
    // No clock is set here, so the real time is used and only the first digit of the year is
    // checked.
    QVERIFY(timestamp.text().startsWith("Timestamp: 2"));
    QCOMPARE(table.item(0, 1)->text(), QString::number(store.Distance[0]));
    // The store still holds the scan, so the blank cells come from clearing the table and not from
    // empty data. Serial rows keep their step numbers.
    dataTable.clearValues();
    QCOMPARE(table.rowCount(), ScanSamples);
    QCOMPARE(table.item(0, 0)->text(), QString("1"));
    QCOMPARE(table.item(0, 1)->text(), QString());
    QCOMPARE(table.item(539, 2)->text(), QString());
    QCOMPARE(timestamp.text(), QString("Timestamp:"));

    fillRevolution(store, 1080, 1);
    dataTable.DataTableWidgetDisplay();
    dataTable.clearValues();
    // On Ethernet the rows themselves go, although the store still counts 1080 points. The angle
    // column stays.
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.columnCount(), 4);
    QCOMPARE(timestamp.text(), QString("Timestamp:"));

    store.ConnectType = Link::Serial;
    // Clearing follows the link type at the time of the call, so it brings back the serial layout
    // without a refresh in between.
    dataTable.clearValues();
    QCOMPARE(table.rowCount(), ScanSamples);
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.item(100, 1)->text(), QString());
}

// The angle column too, and rows far down a long revolution.
void TestLiveDisplay::ethernetTableLooksLikePlainTable()
{
    SCAN_STORE store;
    QTableWidget table;
    DATA_TABLE dataTable(&store, &table);
    QTableWidget plain;
    SCAN_STORE plainStore;
    // This store only serves to give the plain table its 3000 rows and four columns.
    fillRevolution(plainStore, 3000, 1);
    DATA_TABLE layout(&plainStore, &plain);
    // Has to run before the items are replaced, because it creates the rows they go into.
    layout.DataTableWidgetDisplay();
    plain.setItemDelegate(new QStyledItemDelegate(&plain));
    plain.setShowGrid(true);
    for (int row = 0; row < 3000; ++row) {
        for (int column = 0; column < 4; ++column) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            // Ordinary items replace whatever the layout step left in all four columns.
            plain.setItem(row, column, item);
        }
    }
    for (QTableWidget *shown : {&table, &plain}) {
        shown->resize(360, 400);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }

    for (int revolution = 1; revolution <= 3; ++revolution) {
        // Two revolutions are compared at the top, the third after both tables have scrolled to
        // row 2500.
        if (revolution == 3) {
            table.scrollToItem(table.item(2500, 0));
            plain.scrollToItem(plain.item(2500, 0));
        }
        fillRevolution(store, 3000, revolution);
        dataTable.DataTableWidgetDisplay();
        for (int row = 0; row < 3000; ++row) {
            plain.item(row, 0)->setText(QString::number(row + 1));
            plain.item(row, 1)->setText(QString::number(store.CloudDistance[row]));
            plain.item(row, 2)->setText(QString::number(store.CloudIntensity[row]));
            // Three decimals match the data table's angle text, such as -45.000.
            plain.item(row, 3)->setText(QString::number(double(store.CloudAngle[row]), 'f', 3));
        }
        QCOMPARE(viewportPicture(table), viewportPicture(plain));
    }
}

void TestLiveDisplay::indicatorsShowTheBits_data()
{
    QTest::addColumn<uint>("inport");
    QTest::addColumn<uint>("outport");
    QTest::addColumn<QStringList>("inputPictures");
    QTest::addColumn<QStringList>("outputPictures");
    // 5 is binary 101 and lights inputs 1 and 3; 6 is binary 110 and lights outputs 2 and 3.
    QTest::newRow("in 5, out 6") << 5u << 6u
                                 << QStringList {":/images/Green1.png", ":/images/Gray2.png",
                                                 ":/images/Green3.png", ":/images/Gray4.png",
                                                 ":/images/Gray5.png",  ":/images/Gray6.png"}
                                 << QStringList {":/images/Gray1.png", ":/images/Orange2.png",
                                                 ":/images/Red3.png"};
    QTest::newRow("disconnected") << 0u << 0u
                                  << QStringList {":/images/Gray1.png", ":/images/Gray2.png",
                                                  ":/images/Gray3.png", ":/images/Gray4.png",
                                                  ":/images/Gray5.png", ":/images/Gray6.png"}
                                  << QStringList {":/images/Gray1.png", ":/images/Gray2.png",
                                                  ":/images/Gray3.png"};
    // 0xE2 has bits 1, 5, 6 and 7 set, of which only inputs 2 and 6 have a label. 0xF9 has bit 0
    // and bits 3 to 7 set, so only output 1 lights.
    QTest::newRow("high bits not shown")
        << 0xE2u << 0xF9u
        << QStringList {":/images/Gray1.png", ":/images/Green2.png", ":/images/Gray3.png",
                        ":/images/Gray4.png", ":/images/Gray5.png",  ":/images/Green6.png"}
        << QStringList {":/images/Yellow1.png", ":/images/Gray2.png", ":/images/Gray3.png"};
}

void TestLiveDisplay::indicatorsShowTheBits()
{
    QFETCH(uint, inport);
    QFETCH(uint, outport);
    QFETCH(QStringList, inputPictures);
    QFETCH(QStringList, outputPictures);
    Indicators ind;
    // Lights inputs 1 and 5 and all outputs first, so the second call also has to switch
    // indicators off.
    ind.display->IOPortDisplayer(17, 7);
    ind.display->IOPortDisplayer(inport, outport);

    // The number is the whole port value, including bits without a label: 0xE2 gives 226. That
    // exceeds the two digits, but intValue() still returns it.
    QCOMPARE(ind.number->intValue(), int(inport));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(picture(ind.inputs[i]), inputPictures[i]);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(picture(ind.outputs[i]), outputPictures[i]);
}

void TestLiveDisplay::monitoringSwitchesCaseOnChange_data()
{
    QTest::addColumn<int>("monitoring");
    QTest::addColumn<QList<uint>>("reports");
    QTest::addColumn<int>("currentCase");
    QTest::addColumn<int>("redraws");
    // The repeated 7 is no change, so three reports give two signals.
    QTest::newRow("3 then 7 then 7") << 1 << QList<uint> {3, 7, 7} << 7 << 2;
    // A first report of 0 does not count as a change, so the case stays at its starting value of
    // 10. In the next row 0 follows 3 and is accepted.
    QTest::newRow("first 0 ignored") << 1 << QList<uint> {0} << 10 << 0;
    QTest::newRow("back to 0") << 1 << QList<uint> {3, 0} << 0 << 2;
    QTest::newRow("negative ignored") << 1 << QList<uint> {widened(-1)} << 10 << 0;
    // If the negative report were remembered, the second 3 would count as a change and the signal
    // count would be 2.
    QTest::newRow("negative not remembered") << 1 << QList<uint> {3, widened(-128), 3} << 3 << 1;
    // Reports above the highest case select case 63 instead of being dropped.
    QTest::newRow("above 63 clamps") << 1 << QList<uint> {100} << 63 << 1;
    QTest::newRow("edition mode") << 0 << QList<uint> {3, 7} << 10 << 0;
}

void TestLiveDisplay::monitoringSwitchesCaseOnChange()
{
    QFETCH(int, monitoring);
    QFETCH(QList<uint>, reports);
    QFETCH(int, currentCase);
    QFETCH(int, redraws);
    Indicators ind;
    ind.monitoring = monitoring;
    // None of the rows reports 10, so finding it afterwards proves that the case was left alone.
    ind.project.CurrentCase = 10;
    QSignalSpy spy(ind.display.get(), &IO_DISPLAY::MonitorCaseChanged);

    // Each report goes to the indicators and then to the case switching, one after the other, so
    // later reports meet the state left by earlier ones.
    for (uint inport : reports) {
        ind.display->IOPortDisplayer(inport, 0);
        ind.display->MonitorGraphicDisplay(inport, 0);
    }

    QCOMPARE(ind.project.CurrentCase, currentCase);
    QCOMPARE(spy.count(), redraws);
}

FIELDMARK_TEST_MAIN(TestLiveDisplay)
#include "test_live_display.moc"
