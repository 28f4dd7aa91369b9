#include "common/interfacelanguage.h"

#include <QLocale>
#include <QTranslator>

namespace kapstat::common {

namespace {

Language currentLanguage = Language::Polish;

QTranslator& programTranslator()
{
    static QTranslator translator;
    return translator;
}

QStringView languagePart(QStringView localeName)
{
    qsizetype end = 0;
    while (end < localeName.size() && localeName[end].isLetter())
        ++end;
    return localeName.left(end);
}

} // namespace

std::optional<Language> InterfaceLanguage::fromCode(QStringView code)
{
    if (code == u"pl")
        return Language::Polish;
    if (code == u"en")
        return Language::English;
    return std::nullopt;
}

QString InterfaceLanguage::code(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("pl");
}

Language InterfaceLanguage::fromLocaleName(QStringView name)
{
    const QStringView language = languagePart(name);
    if (language.isEmpty() || language == u"C" || language == u"POSIX" || language == u"pl")
        return Language::Polish;
    return Language::English;
}

Language InterfaceLanguage::fromEnvironment(const std::function<QString(const char*)>& variable)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = variable(name);
        if (!value.isEmpty())
            return fromLocaleName(value);
    }
    return Language::Polish;
}

Language InterfaceLanguage::fromEnvironment()
{
    return fromEnvironment([](const char* name) { return qEnvironmentVariable(name); });
}

std::optional<Language> InterfaceLanguage::takeOption(QStringList& arguments, QString* error)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--lang"));
    if (at < 0)
        return fromEnvironment();
    arguments.removeAt(at);
    const QString value = at < arguments.size() ? arguments.takeAt(at) : QString();
    const auto language = fromCode(value);
    if (!language)
        *error = tr("Opcja --lang wymaga języka: pl albo en.");
    return language;
}

void InterfaceLanguage::apply(Language language)
{
    QTranslator& translator = programTranslator();
    QCoreApplication::removeTranslator(&translator);
    if (language == Language::English && translator.load(QStringLiteral(":/i18n/kapstat_en.qm")))
        QCoreApplication::installTranslator(&translator);
    QLocale locale = language == Language::English
                         ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                         : QLocale(QLocale::Polish, QLocale::Poland);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
    currentLanguage = language;
}

Language InterfaceLanguage::current()
{
    return currentLanguage;
}

} // namespace kapstat::common
