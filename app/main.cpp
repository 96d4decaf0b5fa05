#include "app/mainwindow.h"
#include "resources/fieldmark_resources.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initFieldmarkResources();
    MainWindow window;
    window.show();
    return app.exec();
}
