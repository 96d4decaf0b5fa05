/*
 * Locates a manual file for a language and passes it to a replaceable function that opens it on
 * the desktop. open() builds the candidate paths, warns if none exists, and otherwise calls m_open
 * with a callback that reports a refusal. That callback may run during the call or much later from
 * the event loop, so the return value covers an immediate refusal, while a later one appears as a
 * warning.
 */
#include "dialogs/manual_opener.h"

#include "dialogs/user_prompts.h"
#include "model/language.h"
#include "model/manual_location.h"

#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QWidget>
#include <memory>
#include <utility>

ManualOpener::ManualOpener(QWidget *window, DesktopOpen open, QString currentFolder,
                           QString programFolder)
    : m_window(window)
    , m_open(std::move(open))
    , m_currentFolder(std::move(currentFolder))
    , m_programFolder(std::move(programFolder))
{
    // An empty std::function would throw when called, so the default is put in here and open() can
    // call m_open without a test.
    if (!m_open)
        m_open = &ManualOpener::desktopOpen;
}

void ManualOpener::desktopOpen(const QUrl &url, const std::function<void(bool)> &done)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Without a parent: it ends by itself, and a viewer it started must outlive the window.
    auto *opener = new QProcess;
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                     [opener, done](int code, QProcess::ExitStatus status) {
                         // A normal exit with code 0 counts as opened; exit code 3, or a crash,
                         // reports false.
                         done(status == QProcess::NormalExit && code == 0);
                         opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::errorOccurred,
                     [opener, done](QProcess::ProcessError error) {
                         // A crash also raises errorOccurred, but finished follows it and reports
                         // the result. A process that failed to start never emits finished, so
                         // this is the one error answered here; that keeps done to a single call
                         // and deleteLater() to one place per outcome.
                         if (error != QProcess::FailedToStart)
                             return;
                         done(false);
                         opener->deleteLater();
                     });
    opener->start(QStringLiteral("xdg-open"), {url.toLocalFile()});
#else
    done(QDesktopServices::openUrl(url));
#endif
}

bool ManualOpener::open(int language)
{
    // Resolved at each call, so without a fixed folder the search follows a later change of the
    // current directory.
    const QString current = m_currentFolder.isEmpty() ? QDir::currentPath() : m_currentFolder;
    const QString program
        = m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
    const QStringList candidates = manualCandidates(windowLanguage(language), current, program);
    const QString found = findManualFile(candidates);
    if (found.isEmpty()) {
        showWarning(m_window, tr("Manual"),
                    tr("The manual was not found. Looked for:\n%1")
                        .arg(QDir::toNativeSeparators(candidates.join(QLatin1Char('\n')))));
        return false;
    }
    // Shared with the answer, which may come after this function and this object are gone.
    auto refused = std::make_shared<bool>(false);
    // Turns null when the window is destroyed, where a plain pointer would dangle. The callback
    // below copies its strings and this pointer and uses no member of this object.
    const QPointer<QWidget> window(m_window);
    const QString tried = QDir::toNativeSeparators(candidates.join(QLatin1Char('\n')));
    m_open(QUrl::fromLocalFile(found), [=](bool opened) {
        if (opened)
            return;
        *refused = true;
        if (window)
            showWarning(window, tr("Manual"),
                        tr("The desktop could not open the manual %1.\nInstall a PDF viewer or "
                           "open the file by hand. Looked for:\n%2")
                            .arg(QDir::toNativeSeparators(found), tried));
    });
    // True means not refused so far: if the opener fails a second later, this has already returned
    // true and the callback shows the warning.
    return !*refused;
}
