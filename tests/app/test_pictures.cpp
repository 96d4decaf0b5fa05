/*
 * Checks that the program's pictures load from its resources. The data slot builds one row per
 * resource path, and Qt Test runs the test slot once for each row, so a picture that does not load
 * is reported under its own path while the other rows still run.
 */
#include "support/test_main.h"

#include <QPixmap>

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void everyNamedPictureLoads_data();
    void everyNamedPictureLoads();
};

void TestPictures::everyNamedPictureLoads_data()
{
    QTest::addColumn<QString>("path");
    const char *const names[]
        = {"CaseChannel",   "China",           "Delete",        "DispCloud",
           "DispGraph",     "DispLine",        "Edition",       "English",
           "Ethernet",      "EthernetSetting", "Fan",           "Gray1",
           "Gray2",         "Gray3",           "Gray4",         "Gray5",
           "Gray6",         "GrayFault",       "Green1",        "Green2",
           "Green3",        "Green4",          "Green5",        "Green6",
           "GreenFault",    "Intensity",       "Japan",         "Manual",
           "Orange",        "Orange2",         "ParametersSet", "Polygon",
           "Ratio",         "Rectangle",       "Red",           "Red3",
           "Redot",         "Refresh",         "Save",          "Save_as",
           "SensorSetting", "Serial",          "Simulation",    "Straight",
           "Undo",          "Usartsettingt",   "Yellow",        "Yellow1",
           "Zoom_in",       "Zoom_out",        "about",         "application-exit",
           "connect",       "connected",       "copy",          "cut",
           "dataTable",     "deleteAll",       "disconnected",  "distance",
           "download",      "information",     "monitor",       "newFile",
           "openFile",      "paste",           "radar",         "reboot",
           "round",         "settings",        "signout",       "upload",
           "view",          "verify",          "record",        "openRecording",
           "exportReport",  "print",           "teachOutput",   "exportView",
           "exportScan",    "exportAreas",     "importArea"};
    for (const char *name : names) {
        // "Fan" becomes ":/images/Fan.png". Resource lookup is case sensitive, so a name listed
        // here has to match the resource in upper and lower case too.
        const QString path = QStringLiteral(":/images/%1.png").arg(QLatin1String(name));
        QTest::newRow(qPrintable(path)) << path;
    }
    // Some places load a picture by its bare name and let the image reader find the suffix.
    for (const char *path : {":images/newFile", ":images/radar", ":images/ConnectSensor"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestPictures::everyNamedPictureLoads()
{
    QFETCH(QString, path);
    const QPixmap pixmap(path);
    // A QPixmap that finds no file or cannot decode it raises no error; it is just null.
    QVERIFY(!pixmap.isNull());
    // Catches a picture that decodes but is too small to be a usable icon; 16 pixels is the
    // smallest width accepted.
    QVERIFY(pixmap.width() >= 16);
}

FIELDMARK_TEST_MAIN(TestPictures)
#include "test_pictures.moc"
