#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

namespace kapstat::common {

enum class Language
{
    Polish,
    English
};

// The language of the interface: Polish by default, English on request. Files the recorder and
// other installations read never follow it.
class InterfaceLanguage
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::common::InterfaceLanguage)

public:
    // "pl" or "en"; nullopt for anything else.
    static std::optional<Language> fromCode(QStringView code);
    static QString code(Language language);

    // A POSIX locale name ("en_GB.UTF-8", "pl_PL", "C"): a C or POSIX locale is a machine's
    // default, not a person's choice, so it keeps Polish like a Polish one; any other language
    // selects English.
    static Language fromLocaleName(QStringView name);
    // The first of LC_ALL, LC_MESSAGES and LANG that is set decides; none set means Polish.
    static Language fromEnvironment(const std::function<QString(const char*)>& variable);
    static Language fromEnvironment();

    // Removes "--lang pl|en" from the arguments: the language asked for, the environment's
    // when the option is absent, nullopt with a message when its value is missing or unknown.
    static std::optional<Language> takeOption(QStringList& arguments, QString* error);

    // Installs the translation of the language (replacing the one before) and makes the
    // default locale show numbers as the language writes them.
    static void apply(Language language);
    static Language current();
};

} // namespace kapstat::common
