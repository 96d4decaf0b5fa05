/*
 * Keeps a copy of one verification result and derives from it what the user sees, copies or saves.
 * showResult() stores the copy before fill() renders it. A language change runs fill() again on
 * the same copy, so nothing has to be read from the sensor again.
 */
#include "verify/verification_dialog.h"

#include "dialogs/user_prompts.h"
#include "model/language.h"
#include "model/whole_file.h"
#include "ui_verification_dialog.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>

VerificationDialog::VerificationDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::VerificationDialog>())
{
    ui->setupUi(this);
    connect(ui->CopyButton, &QPushButton::clicked, this, &VerificationDialog::copyText);
    connect(ui->SaveButton, &QPushButton::clicked, this, &VerificationDialog::saveText);
    connect(ui->CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

VerificationDialog::~VerificationDialog() = default;

void VerificationDialog::showResult(const Verification &result)
{
    m_result = result;
    fill();
    show();
    raise();
    activateWindow();
    // Return and Escape close it, whatever was pressed last time.
    ui->CloseButton->setFocus();
}

// matched() is asked first; complete then only separates a finished read that found differences
// from one that did not finish. A language change can call this before a result was shown, and it
// then renders the default-constructed m_result.
void VerificationDialog::fill()
{
    // The outcome in the title, so it reads from the task bar or a list of windows.
    if (m_result.matched())
        setWindowTitle(tr("Verification: match"));
    else if (m_result.complete)
        setWindowTitle(tr("Verification: differences"));
    else
        setWindowTitle(tr("Verification: incomplete"));
    ui->SummaryLabel->setText(verificationSummary(m_result));
    const QString time
        = tr("Verified: %1").arg(currentUiLocale().toString(m_result.time, QLocale::ShortFormat));
    const QString sensor = verificationSensorText(m_result);
    ui->TimeLabel->setText(sensor.isEmpty() ? time : sensor + QLatin1Char('\n') + time);
    ui->DifferenceList->setPlainText(m_result.differences.join(QLatin1Char('\n')));
    // Four spaces in front of a detail line set it off from the case line it belongs to.
    QStringList byCase;
    for (const VerificationLine &line : verificationByCase(m_result))
        byCase << (line.detail ? QStringLiteral("    ") + line.text : line.text);
    ui->CaseSummaryList->setPlainText(byCase.join(QLatin1Char('\n')));
}

void VerificationDialog::copyText()
{
    QGuiApplication::clipboard()->setText(verificationText(m_result));
}

void VerificationDialog::saveText()
{
    const QString name
        = askSaveFileName(this, tr("Save Verification"), QString(), tr("Text files (*.txt)"),
                          [](const QString &typed) { return typed; });
    // An empty name means no file was chosen, so nothing is written and no error is shown.
    if (name.isEmpty())
        return;
    const QString failure = writeWholeFile(name, verificationText(m_result).toUtf8());
    if (!failure.isEmpty())
        showCritical(this, tr("Error"),
                     tr("The verification could not be saved to %1:\n%2").arg(name, failure));
}

void VerificationDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This puts the form's own texts back, so fill() has to follow it to set the result's
        // title and labels again.
        ui->retranslateUi(this);
        fill();
    }
    QDialog::changeEvent(event);
}
