#include "dialogs/create.h"
#include "fieldmark_resources.h"
#include "mainwindow.h"
#include "model/live_stats.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before the application object exists, or they have no effect. A 150 % screen gets 150 %,
    // not a rounded 200 %.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    initFieldmarkResources();
    MainWindow window;
    window.show();
    // Application-modal: the user answers it before working in the window.
    window.startUpDialog()->show();
    const int result = app.exec();
    if (!LiveStats::writeFileFromEnvironment())
        qWarning("fieldmark: cannot write the file named by FIELDMARK_STATS_FILE");
    return result;
}
