/*
 * Chooses, applies and stores the interface language. startLanguage takes --lang from the
 * arguments when given, else a stored code that InterfaceLanguage recognises, else the
 * environment's language. applyLanguage sets the program's language and swaps Qt's own translator,
 * and storeLanguage writes the chosen code and syncs it.
 */
#include "app/regionalformats.h"

#include "common/settingsstore.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kapstat::app {

using common::InterfaceLanguage;
using common::Language;

namespace {

QTranslator& qtTranslator()
{
    // A function-local static, so the same translator is removed and loaded again on each change
    // and outlives its installation.
    static QTranslator translator;
    return translator;
}

} // namespace

std::optional<Language> startLanguage(QStringList& arguments, QString* error)
{
    if (arguments.contains(QStringLiteral("--lang")))
        return InterfaceLanguage::takeOption(arguments, error);
    const auto stored = common::SettingsStore().string(common::SettingsStore::Name::Language);
    // A missing or unrecognised stored code falls through to the environment.
    if (const auto chosen = InterfaceLanguage::fromCode(stored.value_or(QString())))
        return chosen;
    return InterfaceLanguage::fromEnvironment();
}

bool applyLanguage(Language language)
{
    InterfaceLanguage::apply(language);
    QTranslator& translator = qtTranslator();
    // Removed first, so that a switch to English leaves no earlier Qt translation installed.
    QCoreApplication::removeTranslator(&translator);
    if (language == Language::English)
        return true;
    // Loads "qt" with a "_" prefix for the default QLocale from Qt's translations folder; false
    // when loading or installing fails.
    return translator.load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
           QCoreApplication::installTranslator(&translator);
}

void storeLanguage(common::SettingsStore& settings, Language language)
{
    settings.setString(common::SettingsStore::Name::Language, InterfaceLanguage::code(language));
    // Synced at once, so that the choice reaches the settings without waiting for the store to
    // write it later.
    settings.sync();
}

} // namespace kapstat::app
