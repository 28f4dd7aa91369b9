#pragma once

class QCoreApplication;

namespace kapstat::app {

// Numbers with a decimal comma and no thousands separator for every widget that formats
// through the default locale, whatever the system's own settings; dates and times are always
// written "yyyy-MM-dd" and "hh:mm:ss" by the program itself.
void applyRegionalFormats();

// Qt's own dialogs (files, printing, fonts, colours) and its standard buttons speak the
// language of the interface, that of the default locale: Debian ships their texts in
// qt6-translations-l10n. False when they are not installed; the dialogs then stay in English.
bool loadQtTranslations(QCoreApplication& app);

} // namespace kapstat::app
