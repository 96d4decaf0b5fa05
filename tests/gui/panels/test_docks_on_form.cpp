/*
 * Builds the sensor, simulation, indicator and data panels on the widgets of the main window form,
 * so that a mix-up between the form and a panel's widget list shows up. QtTest calls init and
 * cleanup around each test function, giving each a new window. The panels are local objects in the
 * tests and are gone before cleanup deletes the widgets they use. ScanStore is global and outlives
 * the tests, so init resets its connection type.
 */
#include "support/test_main.h"

#include "panels/data_table.h"
#include "panels/io_display.h"
#include "panels/io_simulation.h"
#include "panels/port_pictures.h"
#include "panels/sensor_setting.h"
#include "ui_mainwindow.h"

#include <QMainWindow>
#include <QPixmap>

class TestDocksOnForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ScanStore.ConnectType = 0;
        window = std::make_unique<QMainWindow>();
        ui = std::make_unique<Ui::MainWindow>();
        ui->setupUi(window.get());
    }
    void cleanup()
    {
        // The Ui object merely holds pointers to widgets owned by the window. Dropping it first
        // leaves no moment at which it points to deleted widgets.
        ui.reset();
        window.reset();
    }

    void sensorSettingsStartFromTheFormsAddress();
    void simulationRunsOnTheFormsButtons();
    void indicatorsAndTableOnTheForm();
    void everyPictureIsInTheResources();

private:
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<Ui::MainWindow> ui;
};

void TestDocksOnForm::sensorSettingsStartFromTheFormsAddress()
{
    SensorParams params;
    // The widgets are matched by position, so two of the same type could be swapped without a
    // compile error. The comparison with the reset values below helps to catch this.
    SENSOR_SETTING dock(
        &params,
        SENSOR_SETTING::Widgets {
            ui->Para_ControlMode,        ui->Para_RS232BaudRate,       ui->Para_RS232CommVerify,
            ui->Para_RS232StopBit,       ui->Para_RS485IDAddress,      ui->Para_RS485BaudRate,
            ui->Para_RS485CommVerify,    ui->Para_RS485StopBit,        ui->Para_CANIDAddress,
            ui->Para_CANBaudRate,        ui->Para_SensorOutputLogic,   ui->Para_ScanfMotorSpeed,
            ui->Para_ScanfMotorSyncMode, ui->Para_ScanfMotorSyncAngle, ui->Para_SensorInstallDir,
            ui->Para_SensorZeroValue,    ui->SensorEtherMode,          ui->SensorScanFerq,
            ui->SensorScanAngle,         ui->ScanFilterLevel,          ui->Para_SensorIPAddress1,
            ui->Para_SensorIPAddress2,   ui->Para_SensorIPAddress3,    ui->Para_SensorIPAddress4});

    // The values follow the order of the widget list: 127 is expected in both ID address fields,
    // 1200 for the motor speed, 1780 for the zero value, and the last four are the parts of the IP
    // address.
    const QVector<int> reset
        = {0, 0, 0, 0, 127, 0, 0, 0, 127, 0, 0, 1200, 0, 0, 0, 1780, 0, 0, 0, 0, 192, 168, 1, 88};
    QCOMPARE(dock.settingsValues(), reset);
    QCOMPARE(ui->ScanFilterLevel->count(), 4);
    QVERIFY(!ui->Para_SensorZeroValue->isEnabled());

    // The address parts are packed in pairs: with 1 in the third field and 20 in the fourth, the
    // low word is 1 × 256 + 20 = 276.
    ScanStore.ConnectType = 1;
    ui->Para_SensorIPAddress4->setValue(20);
    QCOMPARE(params.SensorIPAddressLow, 276);
    ScanStore.ConnectType = 0;
}

void TestDocksOnForm::simulationRunsOnTheFormsButtons()
{
    AREA_PROJECT project;
    IO_SIMULATION simulation(
        &project,
        IO_SIMULATION::Widgets {ui->InportGrouptBox,
                                ui->OutportGrouptBox,
                                ui->FaultGroupBox,
                                {ui->InputButton1, ui->InputButton2, ui->InputButton3,
                                 ui->InputButton4, ui->InputButton5, ui->InputButton6},
                                {ui->OutputButton1, ui->OutputButton2, ui->OutputButton3},
                                ui->FaultSimuButton,
                                ui->InputspinBox,
                                ui->OutputspinBox,
                                ui->CaseSimulationBox,
                                ui->SimDgreeSpinBox,
                                ui->SimDgreeSlider,
                                ui->SimSpeedSpinBox,
                                ui->SimSpeedSlider,
                                ui->SimOptionMode});

    // Space toggles the group box as a user would. Qt disables the children of an unchecked group,
    // and click() does nothing on a disabled button, so this has to come first.
    QTest::keyClick(ui->InportGrouptBox, Qt::Key_Space);
    ui->InputButton3->click();
    ui->InputButton5->click();
    // Button n stands for bit n - 1: buttons 3 and 5 give 4 + 16 = 20, in the spin box as well as
    // in the project.
    QCOMPARE(ui->InputspinBox->value(), 20);
    QCOMPARE(project.SimInputBits, 20u);
    QVERIFY(project.SimInputEnable);

    // One slider move must reach both the paired spin box and the project, with its sign kept.
    ui->SimDgreeSlider->setValue(-45);
    QCOMPARE(ui->SimDgreeSpinBox->value(), -45);
    QCOMPARE(project.SimDgree, -45);
    QCOMPARE(ui->SimSpeedSlider->minimum(), -300);
}

void TestDocksOnForm::indicatorsAndTableOnTheForm()
{
    AREA_PROJECT project;
    int monitoring = 0;
    IO_DISPLAY display(&project, &monitoring, ui->InputlcdNum, ui->InputPort1, ui->InputPort2,
                       ui->InputPort3, ui->InputPort4, ui->InputPort5, ui->InputPort6,
                       ui->OutputPort1, ui->OutputPort2, ui->OutputPort3);
    // Input value 5 is binary 101, so inputs 1 and 3 are on and port 3 has to show its green
    // picture.
    display.IOPortDisplayer(5, 6);
    QCOMPARE(ui->InputlcdNum->intValue(), 5);
    // A pixmap does not tell which file it came from, so the name is read from a property. The
    // null check then shows that the picture was loaded too.
    QCOMPARE(ui->InputPort3->property(PictureNameProperty).toString(),
             QString(":/images/Green3.png"));
    QVERIFY(!ui->InputPort3->pixmap(Qt::ReturnByValue).isNull());

    SCAN_STORE store;
    // Set before the display call, which copies the distances into the cells.
    store.Distance[0] = 1234;
    DATA_TABLE table(&store, ui->DataTableWidget);
    table.DataTableWidgetDisplay();
    QCOMPARE(ui->DataTableWidget->item(0, 1)->text(), QString("1234"));
}

void TestDocksOnForm::everyPictureIsInTheResources()
{
    // Loading a picture from an unknown path gives a null pixmap and no error. This checks all 20
    // names: 2 for the fault lamp, 6 × 2 for inputs and 3 × 2 for outputs.
    QStringList names {faultPicture(false), faultPicture(true)};
    for (int n = 1; n <= 6; ++n)
        names << inputPicture(n, false) << inputPicture(n, true);
    for (int n = 1; n <= 3; ++n)
        names << outputPicture(n, false) << outputPicture(n, true);
    for (const QString &name : qAsConst(names))
        QVERIFY2(!QPixmap(name).isNull(), qPrintable(name));
}

FIELDMARK_TEST_MAIN(TestDocksOnForm)
#include "test_docks_on_form.moc"
