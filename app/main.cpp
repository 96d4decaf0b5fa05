#include "dialogs/create.h"
#include "fieldmark_resources.h"
#include "mainwindow.h"
#include "model/live_stats.h"

#include <QApplication>

int main(int argc, char *argv[])
{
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
