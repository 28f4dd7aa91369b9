#pragma once

#include "common/interfacelanguage.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::common {
class SettingsStore;
}

namespace kapstat::app {

// The language the program starts in: --lang (taken from the arguments), else the one chosen in
// the menu "O programie", else the locale's; nullopt with a message for a bad --lang.
std::optional<common::Language> startLanguage(QStringList& arguments, QString* error);

// The interface in the language, at once: the program's texts, numbers with a decimal comma
// (Polish) or point (English) and no thousands separator in every widget that formats through
// the default locale, and Qt's own dialogs (files, printing, fonts, colours) and standard
// buttons, whose Polish Debian ships in qt6-translations-l10n. False when the Polish ones are
// not installed; the dialogs then stay in English. Dates and times are always written
// "yyyy-MM-dd" and "hh:mm:ss" by the program itself.
bool applyLanguage(common::Language language);

// The choice of the menu, for the next start.
void storeLanguage(common::SettingsStore& settings, common::Language language);

} // namespace kapstat::app
