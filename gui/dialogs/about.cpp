/*
 * Fills a dialog with release notes and keeps its text in the current interface language. Both the
 * language slots and a LanguageChange event end in retranslate(), which renews the form's texts
 * and then rebuilds the notes from releaseNotes(). The notes are added in code, so renewing the
 * form alone would leave them in the old language.
 */
#include "dialogs/about.h"

#include "model/language.h"
#include "ui_about.h"

About::About(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::About)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    connect(ui->Button_Close, &QPushButton::clicked, this, &About::close);
    retranslate();
}

About::~About()
{
    delete ui;
}

void About::LanguageDisplayChinese()
{
    useLanguage(UiLanguage::Chinese);
    retranslate();
}

void About::LanguageDisplayEnglish()
{
    useLanguage(UiLanguage::English);
    retranslate();
}

void About::LanguageDisplayJapanese() { }

void About::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void About::retranslate()
{
    // The form's texts come first, then the notes are emptied before refilling, because append()
    // adds to what is there and a second language switch would otherwise list them twice.
    ui->retranslateUi(this);
    ui->NoteMessage->clear();
    for (const QString &line : releaseNotes())
        ui->NoteMessage->append(line);
    // Appending leaves the view at the last line; the notes read from the top.
    ui->NoteMessage->moveCursor(QTextCursor::Start);
}

QStringList About::releaseNotes() const
{
    // tr() looks each line up at the time of the call, so the list is built anew on every call
    // rather than stored in one language.
    return {
        tr("Version: 1.3.0:"),
        tr("    Product Release"),
        tr("Increase the channel auto-switching function in monitor mode to optimize the "
           "graphical display interface."),
        tr("Increase the Ethernet mode and increase the Ethernet version. The laser scanning "
           "frequency can be adjusted."),
        tr("Increase noise filter level setting"),
        tr("Add multiple graphic display methods: area, point cloud, line segment."),
        tr("Solve the problem that over protection is easy to trigger."),
        tr("Zoom in the window to observe millimeter accuracy."),
        tr("Solve the pop-up window caused by the incompatibility of the runtime version."),
        tr("Adding the sensor IP address can be all configured, and the sensor software "
           "version is V1.9 or higher."),
    };
}
