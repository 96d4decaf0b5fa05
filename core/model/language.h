#pragma once

// The texts in the sources and forms are English; Chinese comes from a translation compiled
// into the program, and Qt's own texts from Qt's Chinese translation in the system's Qt
// translations folder (Debian's qttranslations5-l10n). Switching installs or removes both on
// the application, which then sends every window a LanguageChange event; each window and
// dialog translates its own texts again on that event (and when its language function is
// called, so a switch takes effect at once).

#include <QLocale>
#include <QString>

enum class UiLanguage { Chinese = 0, English = 1 };

// Makes the application translate into the given language. Asking for the current language
// again changes nothing and sends no event, so each dialog may call it before it translates
// itself.
void useLanguage(UiLanguage language);

// Dates and numbers written the way the language writes them, whatever the system's locale.
QLocale uiLocale(UiLanguage language);
// The locale of the language the application translates into now.
QLocale currentUiLocale();

// A system error text from Qt ("No such file or directory", "Permission denied") in the
// current language: Qt 5 words file errors in English whatever is installed, so they are
// looked up in Qt's own translation here; a text it does not know stays as it is.
QString systemErrorText(const QString &error);

// The window's language value as stored and passed to the panels: 1 is English, anything else
// Chinese.
inline UiLanguage windowLanguage(int value)
{
    return value == 1 ? UiLanguage::English : UiLanguage::Chinese;
}
