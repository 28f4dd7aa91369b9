#include "common/interfacelanguage.h"

#include <gtest/gtest.h>
#include <map>

using kapstat::common::InterfaceLanguage;
using kapstat::common::Language;

TEST(InterfaceLanguage, ALocaleOfAnotherLanguageThanPolishSelectsEnglish)
{
    const std::pair<const char*, Language> cases[] = {
        {"en_GB.UTF-8", Language::English},
        {"de_DE.UTF-8", Language::English},
        {"en_US", Language::English},
        {"fr", Language::English},
        {"sr_RS@latin", Language::English},
        {"pl_PL.UTF-8", Language::Polish},
        {"pl_PL", Language::Polish},
        {"pl", Language::Polish},
        {"C", Language::Polish},
        {"C.UTF-8", Language::Polish},
        {"C.utf8", Language::Polish},
        {"POSIX", Language::Polish},
        {"", Language::Polish},
    };
    for (const auto& [name, language] : cases)
        EXPECT_EQ(InterfaceLanguage::fromLocaleName(QString::fromLatin1(name)), language) << name;
}

TEST(InterfaceLanguage, TheFirstVariableSetDecides)
{
    using Environment = std::map<std::string, QString>;
    const std::pair<Environment, Language> cases[] = {
        {{}, Language::Polish},
        {{{"LANG", "en_GB.UTF-8"}}, Language::English},
        {{{"LC_ALL", "C"}, {"LANG", "en_GB.UTF-8"}}, Language::Polish},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "pl_PL"}}, Language::English},
        {{{"LC_MESSAGES", "pl_PL.UTF-8"}, {"LANG", "en_US"}}, Language::Polish},
        {{{"LC_ALL", "en_IE"}, {"LC_MESSAGES", "pl_PL"}}, Language::English},
    };
    for (const auto& [environment, language] : cases) {
        const auto variable = [&environment](const char* name) {
            const auto found = environment.find(name);
            return found == environment.end() ? QString() : found->second;
        };
        EXPECT_EQ(InterfaceLanguage::fromEnvironment(variable), language);
    }
}

TEST(InterfaceLanguage, TheOptionIsTakenWithItsValueWhereverItStands)
{
    QStringList arguments{"--sim", "--lang", "en", "report", "--pom", "a.pom"};
    QString error;
    EXPECT_EQ(InterfaceLanguage::takeOption(arguments, &error), Language::English);
    EXPECT_EQ(arguments, QStringList({"--sim", "report", "--pom", "a.pom"}));

    arguments = {"report", "--lang", "pl"};
    EXPECT_EQ(InterfaceLanguage::takeOption(arguments, &error), Language::Polish);
    EXPECT_EQ(arguments, QStringList{"report"});

    for (QStringList bad :
         {QStringList{"--lang"}, QStringList{"--lang", "de"}, QStringList{"--lang", "EN"}}) {
        error.clear();
        EXPECT_FALSE(InterfaceLanguage::takeOption(bad, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}
