#include "resources/fieldmark_resources.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initFieldmarkResources();
    QMainWindow window;
    window.show();
    return app.exec();
}
