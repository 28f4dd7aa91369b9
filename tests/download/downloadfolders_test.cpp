/*
 * Tests DownloadFolders, which makes one folder per download under a root directory, naming it
 * from a moment and a device serial, and clears away what unfinished or killed downloads leave
 * behind. Each test gets an empty QTemporaryDir as the root. It drives create, complete,
 * destruction and removeAbandoned against that root, then compares sorted directory listings. The
 * helpers build the leftovers of a killed download by hand, so cleanup can be checked without a
 * real device.
 */
#include "download/downloadfolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kapstat::download::DownloadFolders;

namespace {

// All downloads in these tests share this moment, which gives the name prefix 261210-120005 (year,
// month, day, hour, minute, second). Several creates therefore collide on one name.
const QDateTime Moment(QDate(2026, 12, 10), QTime(12, 0, 5));

QString serial(const char* number)
{
    return QStringLiteral("KAP-640 nr %1").arg(QLatin1String(number));
}

class DownloadFoldersTest : public ::testing::Test
{
protected:
    // A failed create fails the test non-fatally with its error text but still returns the null
    // pointer, so callers that dereference it check it with ASSERT_TRUE first.
    std::unique_ptr<DownloadFolders> create(const QString& serialNumber = serial("00001"))
    {
        QString error;
        auto folders = DownloadFolders::create(dir.path(), Moment, serialNumber, &error);
        EXPECT_TRUE(folders) << error.toStdString();
        return folders;
    }
    // Lists hidden entries too but never . and .., and sorts the names so comparisons do not
    // depend on filesystem order. The empty default lists the root itself.
    QStringList entries(const QString& folder = {}) const
    {
        QStringList names = QDir(dir.filePath(folder))
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    void makeFile(const QString& path) const
    {
        // Parent folders are made first so nested paths can be written. An ASSERT failure here
        // only returns from this helper.
        QDir().mkpath(QFileInfo(dir.filePath(path)).path());
        QFile file(dir.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    // What a download killed before its end leaves: the temporary folder with its files, and the
    // station folders it had split.
    void leaveKilledDownload(const QString& folder, bool withEntry = false) const
    {
        for (const char* file : {"_tymczasowy.txt", "_tymczasowy.CONF.ust", "_tymczasowy.db",
                                 "_tymczasowy.db-journal"})
            makeFile(folder + QStringLiteral("/_tymczasowy_SP/") + QLatin1String(file));
        makeFile(folder + QStringLiteral("/200101-000000_1_Hala_SP/200101-000000_1_Hala.db"));
        makeFile(folder + QStringLiteral("/200101-000000_1_Hala_SP/200101-000000_1_Hala.CONF.ust"));
        // With the .POM selection file beside the station folder, the download counts as entered,
        // and its station data must survive cleanup.
        if (withEntry)
            makeFile(folder + QStringLiteral("/200101-000000_1_Hala.POM"));
    }

    // Removed with the fixture, so no test sees another's folders.
    QTemporaryDir dir;
};

} // namespace

TEST_F(DownloadFoldersTest, DownloadsOfOneSecondGetFoldersOfTheirOwn)
{
    const auto first = create(serial("00001"));
    // 00001 and 00011 share the serial digits the name takes.
    const auto second = create(serial("00011"));
    const auto third = create(serial("00001"));
    ASSERT_TRUE(first && second && third);
    // Same second and same name digits give the plain name first, then _2 and _3 suffixes in order
    // of creation.
    EXPECT_EQ(first->downloadFolder(), dir.filePath(QStringLiteral("261210-120005_0001/")));
    EXPECT_EQ(second->downloadFolder(), dir.filePath(QStringLiteral("261210-120005_0001_2/")));
    EXPECT_EQ(third->downloadFolder(), dir.filePath(QStringLiteral("261210-120005_0001_3/")));
    for (const auto* folders : {first.get(), second.get(), third.get()})
        EXPECT_TRUE(QDir(folders->temporaryFolder()).exists());

    // Completing removes the temporary folder but leaves the download folder standing, now empty.
    // That is why the fourth create moves on to _4.
    first->complete();
    EXPECT_EQ(entries(QStringLiteral("261210-120005_0001")), QStringList())
        << "a completed download keeps its databases, not its temporary folder";
    const auto fourth = create();
    EXPECT_EQ(fourth->downloadFolder(), dir.filePath(QStringLiteral("261210-120005_0001_4/")))
        << "an emptied name is not reused while its folder stands";
}

TEST_F(DownloadFoldersTest, ADownloadThatDoesNotCompleteLeavesNothingAndTouchesNoOther)
{
    auto earlier = create();
    makeFile(QStringLiteral("261210-120005_0001/200101-000000_1_Hala.POM"));
    earlier->complete();
    // Dropping a completed download must not delete its folder or its .POM entry.
    earlier.reset();
    auto failed = create();
    ASSERT_TRUE(failed);
    makeFile(QStringLiteral("261210-120005_0001_2/_tymczasowy_SP/_tymczasowy.db"));
    // Destroying an uncompleted download removes its whole _2 folder, including a database written
    // into its temporary folder, and leaves the earlier folder untouched.
    failed.reset();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("261210-120005_0001")});
    EXPECT_EQ(entries(QStringLiteral("261210-120005_0001")),
              QStringList{QStringLiteral("200101-000000_1_Hala.POM")});
}

TEST_F(DownloadFoldersTest, WhatKilledDownloadsLeftIsRemovedAndNothingElse)
{
    const auto running = create(serial("00007"));
    leaveKilledDownload(QStringLiteral("261201-080000_0001"));
    leaveKilledDownload(QStringLiteral("261201-090000_0001"), true); // killed after its entry
    leaveKilledDownload(QStringLiteral("261201-100000_0001"));
    makeFile(QStringLiteral("261201-100000_0001/_tymczasowy_SP/notatki.txt")); // not the program's
    leaveKilledDownload(QStringLiteral("pomiary-archiwum")); // not a download folder's name

    // Trace: 080000 goes entirely and 090000 loses only its temporary folder, giving a count of 2.
    // 100000 keeps everything because of the foreign notatki.txt. pomiary-archiwum and the running
    // 0007 folder are skipped.
    EXPECT_EQ(DownloadFolders::removeAbandoned(dir.path()), 2);
    EXPECT_EQ(entries(), (QStringList{"261201-090000_0001", "261201-100000_0001",
                                      "261210-120005_0007", "pomiary-archiwum"}));
    EXPECT_EQ(entries(QStringLiteral("261201-090000_0001")),
              (QStringList{"200101-000000_1_Hala.POM", "200101-000000_1_Hala_SP"}))
        << "an entered database stays";
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("261201-100000_0001/_tymczasowy_SP"))).exists());
    EXPECT_TRUE(QDir(running->temporaryFolder()).exists()) << "a running download is left alone";

    // The next download cleans up the same way before it starts.
    leaveKilledDownload(QStringLiteral("261202-080000_0001"));
    const auto next = create();
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("261202-080000_0001"))).exists());
}

TEST_F(DownloadFoldersTest, AFolderThatCannotBeMadeIsNamedWithTheReason)
{
    // plik is a file, so a folder under it cannot be made. The error quotes the requested path
    // with a trailing slash.
    makeFile(QStringLiteral("plik"));
    QString error;
    EXPECT_FALSE(DownloadFolders::create(dir.filePath(QStringLiteral("plik/baza")), Moment,
                                         serial("00001"), &error));
    EXPECT_EQ(error, QStringLiteral("Nie można utworzyć bazy danych w folderze %1/: folder nie "
                                    "istnieje. Odbiór danych niemożliwy.")
                         .arg(dir.filePath(QStringLiteral("plik/baza"))));
}
