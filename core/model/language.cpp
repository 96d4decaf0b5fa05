#include "model/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

// The resources live in a static library; Q_INIT_RESOURCE must run outside any namespace.
static void initTranslationResources()
{
    Q_INIT_RESOURCE(fieldmark_translations);
}

namespace {

// Parented to the application, so they go when the application goes.
QPointer<QTranslator> chineseTranslator;
// Qt's own texts: file dialogs, standard buttons, system error details.
QPointer<QTranslator> qtChineseTranslator;
bool chineseInstalled = false;

void loadChinese()
{
    if (chineseTranslator)
        return;
    initTranslationResources();
    chineseTranslator = new QTranslator(QCoreApplication::instance());
    qtChineseTranslator = new QTranslator(QCoreApplication::instance());
    chineseInstalled = false;
    // A translation that failed to load stays empty; installing it then fails and those
    // texts stay English instead of showing nothing.
    const bool loaded
        = chineseTranslator->load(QStringLiteral(":/translations/fieldmark_zh_CN.qm"));
    const bool qtLoaded = qtChineseTranslator->load(
        QStringLiteral("qtbase_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    Q_UNUSED(loaded)
    Q_UNUSED(qtLoaded)
}

} // namespace

void useLanguage(UiLanguage language)
{
    const bool wantChinese = language == UiLanguage::Chinese;
    loadChinese();
    if (wantChinese == chineseInstalled)
        return;
    if (wantChinese) {
        // Installed last, so the program's own texts win where both translate a text.
        QCoreApplication::installTranslator(qtChineseTranslator);
        chineseInstalled = QCoreApplication::installTranslator(chineseTranslator);
    } else {
        QCoreApplication::removeTranslator(chineseTranslator);
        QCoreApplication::removeTranslator(qtChineseTranslator);
        chineseInstalled = false;
    }
}

QString systemErrorText(const QString &error)
{
    return QCoreApplication::translate("QIODevice", error.toUtf8().constData());
}

QLocale uiLocale(UiLanguage language)
{
    return language == UiLanguage::Chinese ? QLocale(QLocale::Chinese, QLocale::China)
                                           : QLocale(QLocale::English, QLocale::UnitedStates);
}

QLocale currentUiLocale()
{
    return uiLocale(chineseInstalled ? UiLanguage::Chinese : UiLanguage::English);
}
