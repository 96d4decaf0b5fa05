/*
 * Builds the candidate paths for a language, picks an existing file among them and hands it to the
 * opener function. A missing file and a refusal by the opener both end in a warning and a false
 * result.
 */
#include "dialogs/manual_opener.h"

#include "dialogs/user_prompts.h"
#include "model/language.h"
#include "model/manual_location.h"

#include <QDesktopServices>
#include <QDir>
#include <utility>

ManualOpener::ManualOpener(QWidget *window, DesktopOpen open, QString currentFolder,
                           QString programFolder)
    : m_window(window)
    , m_open(std::move(open))
    , m_currentFolder(std::move(currentFolder))
    , m_programFolder(std::move(programFolder))
{
    // Calling an empty std::function throws std::bad_function_call, so the desktop's opener fills
    // the gap.
    if (!m_open)
        m_open = [](const QUrl &url) {
            return QDesktopServices::openUrl(url);
        };
}

bool ManualOpener::open(int language)
{
    // Empty folders are resolved at each call, not in the constructor, so a later change of the
    // working directory is followed.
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
    if (!m_open(QUrl::fromLocalFile(found))) {
        showWarning(m_window, tr("Manual"),
                    tr("The desktop could not open the manual %1.\nInstall a PDF viewer or open "
                       "the file by hand.")
                        .arg(QDir::toNativeSeparators(found)));
        return false;
    }
    return true;
}
