#pragma once

#include "protocol/verification.h"

#include <QDialog>
#include <memory>

namespace Ui {
class VerificationDialog;
}

// Shows one verification's result: a line that sums it up, when it was made, every
// difference and the same case by case (each case matching or its differences), which the
// technician can copy or save as text. Not modal, so the window stays usable while the list is
// read; the controller keeps one and refills it for each result.
class VerificationDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VerificationDialog(QWidget *parent = nullptr);
    ~VerificationDialog() override;

    void showResult(const Verification &result);

    void copyText();
    // Asks for a file name through UserPrompts; a failed save leaves no file behind and says
    // why.
    void saveText();

protected:
    void changeEvent(QEvent *event) override;

private:
    void fill();

    std::unique_ptr<Ui::VerificationDialog> ui;
    Verification m_result;
};
