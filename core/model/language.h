#pragma once

// The texts in the sources and forms are English; Chinese comes from a translation compiled
// into the program. Switching installs or removes it on the application, which then sends
// every window a LanguageChange event; each window and dialog translates its own texts again
// on that event (and when its language function is called, so a switch takes effect at once).
enum class UiLanguage { Chinese = 0, English = 1 };

// Makes the application translate into the given language. Asking for the current language
// again changes nothing and sends no event, so each dialog may call it before it translates
// itself.
void useLanguage(UiLanguage language);

// The window's language value as stored and passed to the panels: 1 is English, anything else
// Chinese.
inline UiLanguage windowLanguage(int value)
{
    return value == 1 ? UiLanguage::English : UiLanguage::Chinese;
}
