#pragma once

#include <QDialog>
#include <QStringList>

namespace Ui {
class About;
}

// Version, date and release notes. Created once by the main window, without a parent, and
// shown by the action "About"; application-modal.
class About : public QDialog
{
    Q_OBJECT

public:
    explicit About(QWidget *parent = nullptr);
    ~About() override;

public slots:
    void LanguageDisplayChinese();
    void LanguageDisplayEnglish();
    // Japanese has no translation yet; nothing calls this.
    void LanguageDisplayJapanese();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    QStringList releaseNotes() const;

    Ui::About *ui;
};
