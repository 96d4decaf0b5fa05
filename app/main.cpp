#include "dialogs/create.h"
#include "fieldmark_resources.h"
#include "mainwindow.h"
#include "model/language.h"
#include "model/live_stats.h"
#include "model/manual_location.h"
#include "start_options.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QTimer>

#include <cstdio>

namespace {

void nameProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("fieldmark"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FIELDMARK_VERSION));
}

// `fieldmark --manual-path`: where "Manual" finds the English and the Chinese manual, one line
// each, or the paths it tried. Exit status 0 when both are found. For the package's check and
// for a technician whose "Manual" finds nothing.
int printManualPaths()
{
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

// Help, version and the manuals' paths are answered without a display.
int answerWithoutWindow(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    nameProgram();
    // Chinese for a Chinese locale, as the command-line tool does.
    if (QLocale().language() == QLocale::Chinese)
        useLanguage(UiLanguage::Chinese);
    const StartOptions options = parseStartOptions(QCoreApplication::arguments());
    if (options.action == StartOptions::Action::PrintManualPaths)
        return printManualPaths();
    if (options.action == StartOptions::Action::Refuse) {
        std::fprintf(stderr, "fieldmark: %s\n", options.text.toLocal8Bit().constData());
        return 2;
    }
    std::fputs(options.text.toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (asksForTextOnly(arguments))
        return answerWithoutWindow(argc, argv);

    // Before the application object exists, or they have no effect. A 150 % screen gets 150 %,
    // not a rounded 200 %.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    nameProgram();
    // The window's own options are gone from the arguments by now.
    const StartOptions options = parseStartOptions(QCoreApplication::arguments());
    if (options.action != StartOptions::Action::OpenWindow) {
        std::fprintf(stderr, "fieldmark: %s\n", options.text.toLocal8Bit().constData());
        return 2;
    }
    initFieldmarkResources();
    // The desktop entry of that name carries the icon and the start-up notification.
    QGuiApplication::setDesktopFileName(QStringLiteral("fieldmark"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/radar.png")));
    MainWindow window;
    window.show();
    if (options.file.isEmpty()) {
        // Application-modal: the user answers it before working in the window.
        window.startUpDialog()->show();
    } else {
        // Once the event loop runs, so that its messages are boxes over a shown window.
        QTimer::singleShot(0, &window,
                           [&window, &options] { openNamedFile(window, options.file); });
    }
    const int result = app.exec();
    if (!LiveStats::writeFileFromEnvironment())
        qWarning("fieldmark: cannot write the file named by FIELDMARK_STATS_FILE");
    return result;
}
