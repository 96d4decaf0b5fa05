#include "model/language.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

// The resources live in a static library; Q_INIT_RESOURCE must run outside any namespace.
static void initTranslationResources()
{
    Q_INIT_RESOURCE(fieldmark_translations);
}

namespace {

// Parented to the application, so it goes when the application goes.
QPointer<QTranslator> chineseTranslator;
bool chineseInstalled = false;

QTranslator *chinese()
{
    if (!chineseTranslator) {
        initTranslationResources();
        chineseTranslator = new QTranslator(QCoreApplication::instance());
        chineseInstalled = false;
        // A translation that failed to load stays empty; installing it then fails and the
        // program keeps its English texts instead of showing nothing.
        const bool loaded
            = chineseTranslator->load(QStringLiteral(":/translations/fieldmark_zh_CN.qm"));
        Q_UNUSED(loaded)
    }
    return chineseTranslator;
}

} // namespace

void useLanguage(UiLanguage language)
{
    const bool wantChinese = language == UiLanguage::Chinese;
    QTranslator *translator = chinese();
    if (wantChinese == chineseInstalled)
        return;
    if (wantChinese) {
        chineseInstalled = QCoreApplication::installTranslator(translator);
    } else {
        QCoreApplication::removeTranslator(translator);
        chineseInstalled = false;
    }
}
