#include "common/defaultfolders.h"
#include "common/dialogfolder.h"
#include "common/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat::common;

namespace {

DefaultFolders foldersWith(bool programWritable)
{
    return DefaultFolders({QStringLiteral("/opt/kapstat/bin/"), programWritable,
                           QStringLiteral("/home/ala/.local/share/KAP-640"),
                           QStringLiteral("/home/ala/Dokumenty")});
}

} // namespace

TEST(DefaultFolders, TheProgramFolderServesOnlyWhereItCanBeWritten)
{
    const struct
    {
        const char* name;
        bool programWritable;
        std::optional<QString> stored;
        const char* database;
    } cases[] = {
        {"a copy in a writable folder", true, std::nullopt, "/opt/kapstat/bin/DB"},
        {"installed system-wide", false, std::nullopt, "/home/ala/.local/share/KAP-640/DB"},
        {"an empty Baza is no choice", false, QString(), "/home/ala/.local/share/KAP-640/DB"},
        {"Baza already set", false, QStringLiteral("/dane/pomiary"), "/dane/pomiary"},
        {"Baza set beside a writable program", true, QStringLiteral("/dane/pomiary"),
         "/dane/pomiary"},
    };
    for (const auto& c : cases) {
        const DefaultFolders folders = foldersWith(c.programWritable);
        EXPECT_EQ(folders.databaseFolder(c.stored), QString::fromLatin1(c.database)) << c.name;
    }
}

// A file dialog never starts in the folder the program happens to run in.
TEST(DialogFolder, StartsInTheLastFolderUsedElseItsOwnElseTheDatabaseFolder)
{
    QTemporaryDir root;
    const QString last = root.filePath(QStringLiteral("ostatni"));
    const QString own = root.filePath(QStringLiteral("ustawienia"));
    const QString database = root.filePath(QStringLiteral("DB"));
    const QString documents = root.filePath(QStringLiteral("Dokumenty"));
    const QString missing = root.filePath(QStringLiteral("brak"));
    for (const QString& folder : {last, own, database})
        QDir().mkpath(folder);
    const struct
    {
        std::optional<QString> lastUsed;
        QString preferred;
        std::optional<QString> baza;
        QString start;
    } cases[] = {
        {last, own, database, last},
        {missing, own, database, own},
        {std::nullopt, QString(), database, database},
        {missing, missing, database, database},
        {std::nullopt, QString(), missing, documents},
    };
    for (const auto& c : cases) {
        SettingsStore settings(root.filePath(QStringLiteral("kap640.ini")));
        settings.setString(SettingsStore::Name::DatabaseFolder, c.baza.value_or(QString()));
        settings.setString(SettingsStore::Name::ExportPath, c.lastUsed.value_or(QString()));
        const DialogFolder folder(
            settings, SettingsStore::Name::ExportPath, c.preferred,
            DefaultFolders({QStringLiteral("/opt/kapstat/bin/"), true, root.path(), documents}));
        EXPECT_EQ(folder.start(), c.start) << c.lastUsed.value_or(QString()).toStdString();
    }
    SettingsStore settings(root.filePath(QStringLiteral("kap640.ini")));
    DialogFolder folder(settings, SettingsStore::Name::ExportPath);
    folder.remember(own + QStringLiteral("/wykres.png"));
    EXPECT_EQ(settings.string(SettingsStore::Name::ExportPath), own);
    folder.remember(QString()); // a cancelled dialog
    EXPECT_EQ(folder.start(), own);
}

TEST(DefaultFolders, ThisProgramsPlacesAreItsOwnFolderAndItsUsersFolders)
{
    const DefaultFolders folders = DefaultFolders::ofThisProgram();
    const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // The test runs from the build folder, which is writable.
    EXPECT_EQ(folders.databaseFolder(), program + QStringLiteral("DB"));
}
