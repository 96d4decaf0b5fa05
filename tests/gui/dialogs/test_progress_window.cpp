// The program's progress window: it only shows how far a transfer got, so it never offers a
// button, whatever the language was switched to while it lived.

#include "dialogs/user_prompts.h"
#include "model/language.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressDialog>

namespace {

QProgressDialog *progressWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QProgressDialog *>(widget))
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestProgressWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { useLanguage(UiLanguage::English); }
    void noButtonAfterALanguageSwitch_data();
    void noButtonAfterALanguageSwitch();
};

void TestProgressWindow::noButtonAfterALanguageSwitch_data()
{
    QTest::addColumn<QList<int>>("switches"); // UiLanguage values, in order
    QTest::addColumn<bool>("shownBefore"); // shown before the switches, or only after them
    QTest::newRow("no switch") << QList<int>() << true;
    QTest::newRow("to Chinese while shown") << QList<int>({int(UiLanguage::Chinese)}) << true;
    QTest::newRow("to Chinese and back while shown")
        << QList<int>({int(UiLanguage::Chinese), int(UiLanguage::English)}) << true;
    QTest::newRow("to Chinese while hidden") << QList<int>({int(UiLanguage::Chinese)}) << false;
}

void TestProgressWindow::noButtonAfterALanguageSwitch()
{
    QFETCH(QList<int>, switches);
    QFETCH(bool, shownBefore);
    // The program's own progress window, not a test's stand-in.
    UserPrompts::install(nullptr);
    auto *label = new QLabel(QStringLiteral("Upload Data"));
    const std::unique_ptr<ProgressDisplay> progress
        = UserPrompts::current().createProgress(label, 0, 64);
    QProgressDialog *dialog = progressWindow();
    QVERIFY(dialog);
    if (shownBefore)
        progress->show();
    for (int language : switches) {
        useLanguage(UiLanguage(language));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    progress->show();
    progress->setValue(10);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChildren<QAbstractButton *>(), QList<QAbstractButton *>());
    QCOMPARE(dialog->value(), 10);
    progress->close();
}

FIELDMARK_TEST_MAIN(TestProgressWindow)
#include "test_progress_window.moc"
