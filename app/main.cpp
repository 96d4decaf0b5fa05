#include "dialogs/create.h"
#include "fieldmark_resources.h"
#include "mainwindow.h"
#include "model/live_stats.h"
#include "model/manual_location.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

// `fieldmark --manual-path`: where "Manual" finds the English and the Chinese manual, one line
// each, or the paths it tried. Exit status 0 when both are found. For the package's check and
// for a technician whose "Manual" finds nothing; it needs no display.
int printManualPaths(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int missing = 0;
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::Chinese}) {
        const QStringList candidates = manualCandidates(language, QDir::currentPath(),
                                                        QCoreApplication::applicationDirPath());
        const QString found = findManualFile(candidates);
        if (found.isEmpty()) {
            ++missing;
            std::fprintf(stderr, "%s not found in: %s\n", qPrintable(manualFileName(language)),
                         qPrintable(candidates.join(QStringLiteral(", "))));
        } else {
            std::printf("%s\n", qPrintable(found));
        }
    }
    return missing == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "--manual-path") == 0)
        return printManualPaths(argc, argv);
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
