/*
 * Tests of the measurement database catalogue, run on folder trees that CatalogFolder lays out:
 * wildcard matching of names, recursive search for files, the list of places, the entry read from
 * a selection file's path and information text, and renaming a place. Each test builds its own
 * tree with addDatabase, which returns the selection file's path, and then calls DatabaseCatalog's
 * static functions on it. The rename tests take snapshot() of the files and their bytes before the
 * call and compare it afterwards, so a refused or failed rename must leave every name and byte as
 * it was.
 */
#include "browse/databasecatalog.h"
#include "browse/wildcardpattern.h"
#include "catalogfolder.h"
#include "common/windows1250text.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kapstat::browse;

namespace {

// Download folder names made of a date-time, an underscore and a serial. The entry test shows that
// with a lettered serial, such a name is read only as a plain folder name.
const QString Download1 = QStringLiteral("081208-153012_ABC1234");
const QString Download2 = QStringLiteral("081209-080000_ABC1234");

// Reduces entries to their selection file paths, so a test can compare both their contents and
// their order.
QStringList selectionFiles(const QList<CatalogEntry>& entries)
{
    QStringList files;
    for (const CatalogEntry& entry : entries)
        files.append(entry.selectionFile);
    return files;
}

} // namespace

TEST(WildcardPatternTest, MatchesLikeAFileSystemWildcardIgnoringCase)
{
    struct Case
    {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Split so that two question marks and the dash are not read as a trigraph.
    const char* const SelectionPattern = "??????"
                                         "-??????_?_*.pom";
    // '*' may match nothing (a*c against ac) and backtracks to a later match (*.pom against
    // a.pom.pom). '?' matches exactly one character, even a literal '*'. Brackets are plain
    // characters. The empty pattern matches only the empty name.
    const Case cases[] = {
        {SelectionPattern, "081208-153012_1_Hala 2.POM", true},
        {SelectionPattern, "081208-153012_1_Hala 2.pom", true},
        {SelectionPattern, "081208-153012_1_.pom", true},
        {SelectionPattern, "08120-153012_1_Hala.pom", false}, // '?' is exactly one
        {SelectionPattern, "081208-153012_1_Hala.pom.bak", false},
        {"*.pom", "a.pom.pom", true}, // '*' backtracks
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYcZ", false},
        {"Łódź*", "łÓDŹ.db", true},     // Polish letters ignore case too
        {"a[1].pom", "A[1].POM", true}, // brackets stand for themselves
        {"a?c", "a*c", true},
        {"a*c", "ac", true},
        {"", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardPattern(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.name)),
                  c.matches)
            << c.pattern << " / " << c.name;
}

TEST(DatabaseCatalogTest, FindFilesSearchesEveryDepthForFilesOnly)
{
    CatalogFolder db;
    // upper lies directly in a download folder; lower lies two folders deeper with the .pom
    // extension. Both must be found.
    const QString upper = db.addDatabase(Download1, QStringLiteral("081208-153012_1_Hala"));
    const QString lower =
        db.addDatabase(QStringLiteral("rok/2008/") + Download2,
                       QStringLiteral("081209-070000_2_Hala"), QStringLiteral(".pom"));
    // A folder whose name matches is not a file; hidden folders are not searched.
    QDir(db.path()).mkpath(QStringLiteral("081208-153012_1_Folder.pom"));
    // Three databases are added, but this one lies in a hidden folder. The search for *.harm.DB
    // therefore counts two, which also shows that matching ignores case.
    db.addDatabase(QStringLiteral(".kosz"), QStringLiteral("081209-070000_3_Hala"));

    QStringList found = DatabaseCatalog::findFiles(db.path(), QStringLiteral("*.pom"));
    found.sort();
    EXPECT_EQ(found, QStringList({upper, lower}));
    EXPECT_EQ(DatabaseCatalog::findFiles(db.path(), QStringLiteral("*.harm.DB")).size(), 2);
    // A missing folder and an empty path both give an empty list rather than an error.
    EXPECT_TRUE(DatabaseCatalog::findFiles(db.filePath(QStringLiteral("brak")), QStringLiteral("*"))
                    .isEmpty());
    EXPECT_TRUE(DatabaseCatalog::findFiles(QString(), QStringLiteral("*")).isEmpty());
}

TEST(DatabaseCatalogTest, PlacesAreDistinctIgnoringCaseInPolishOrder)
{
    CatalogFolder db;
    db.addDatabase(Download1, QStringLiteral("081208-153012_1_Hala 2"));
    db.addDatabase(Download2, QStringLiteral("081209-070000_1_HALA 2"), QStringLiteral(".pom"));
    db.addDatabase(Download2, QStringLiteral("081209-070000_2_Hala 2"));
    db.addDatabase(Download2, QStringLiteral("081209-070000_3_Łódź"));
    db.addDatabase(Download2, QStringLiteral("081209-070000_4_marki"));
    db.addDatabase(Download2, QStringLiteral("081209-070000_5_Lublin"));
    // Not selection files: a name too short for the pattern, another extension.
    db.addDatabase(Download2, QStringLiteral("081209_1_Krótka"));
    CatalogFolder::write(db.filePath(Download2 + QStringLiteral("/081209-070000_6_Inna.txt")));
    db.addDatabase(Download2 + QStringLiteral("/081209-070000_5_Lublin_SP"),
                   QStringLiteral("081209-070000_7_W bazie"));

    // HALA 2 is listed once with Hala 2. The order ignores case and puts Ł after L, so marki comes
    // after Łódź. Krótka, Inna and the database inside the Lublin_SP folder add no place.
    EXPECT_EQ(DatabaseCatalog::places(db.path()),
              QStringList({QStringLiteral("Hala 2"), QStringLiteral("Lublin"),
                           QStringLiteral("Łódź"), QStringLiteral("marki")}));
    EXPECT_TRUE(DatabaseCatalog::places(db.filePath(QStringLiteral("brak"))).isEmpty());
}

TEST(DatabaseCatalogTest, APlaceIsItsNameFromThe17thCharacterCutTo100)
{
    const QString longPlace(120, QLatin1Char('p'));
    // 081208-153012_1_ is 16 characters, so the place starts at the 17th. The 120 p's are cut to
    // 100.
    EXPECT_EQ(DatabaseCatalog::placeOf(QStringLiteral("/db/x/081208-153012_1_") + longPlace +
                                       QStringLiteral(".pom")),
              longPlace.left(100));
    // Only the final extension is removed, so Hala.2 keeps its inner dot.
    EXPECT_EQ(DatabaseCatalog::placeOf(QStringLiteral("/db/081208-153012_1_Hala.2.POM")),
              QStringLiteral("Hala.2"));
}

TEST(DatabaseCatalogTest, DatabasesOfAPlaceIgnoreCaseAndSortByFullPath)
{
    CatalogFolder db;
    const QString second = db.addDatabase(Download2, QStringLiteral("081209-070000_1_hala 2"));
    // second belongs to station 1 but lies in Download2; first belongs to station 2 but lies in
    // Download1. Sorting by full path puts the 081208 folder first, so first comes before second.
    const QString first =
        db.addDatabase(Download1, QStringLiteral("081208-153012_2_Hala 2"), QStringLiteral(".pom"));
    const QString third = db.addDatabase(Download2, QStringLiteral("081209-070000_3_HALA 2"));
    // Hala 22 and Hala * must not match Hala 2, because a place must equal the whole name, case
    // aside.
    db.addDatabase(Download2, QStringLiteral("081209-070000_4_Hala 22"));
    db.addDatabase(Download2, QStringLiteral("081209-070000_5_Hala *"));

    EXPECT_EQ(selectionFiles(DatabaseCatalog::databases(db.path(), QStringLiteral("Hala 2"))),
              QStringList({first, second, third}));
    // A '*' in a place name stands for itself only.
    EXPECT_EQ(DatabaseCatalog::databases(db.path(), QStringLiteral("Hala *")).size(), 1);
    // A prefix of a place name matches nothing.
    EXPECT_TRUE(DatabaseCatalog::databases(db.path(), QStringLiteral("Hala")).isEmpty());
}

// The download folder's name is read by its form, so a folder of another length never shows
// pieces of the names around it.
TEST(DatabaseCatalogTest, AnEntryReadsTheDownloadFolderByItsForm)
{
    struct Case
    {
        const char* path;
        const char* readingTime;
        const char* serialNumber;
    };
    // 081208-153012 becomes 08-12-08 15:30:12. A suffix _2 or _13 adds (2) or (13), while _1 makes
    // the whole name unreadable. The serial 0642005 is shown as 064\2005 and 0001 as 000\1, but 12
    // stays 12. A month of 13, a leading x_ or a lettered serial leave the folder's name as the
    // reading time and no serial.
    const Case cases[] = {
        {"/db/081208-153012_0642005/081207-101500_1_Hala 2.POM", "08-12-08 15:30:12", "064\\2005"},
        // A second download in the same second.
        {"/db/081208-153012_0642005_2/081207-101500_1_Hala 2.POM", "08-12-08 15:30:12 (2)",
         "064\\2005"},
        {"/db/DB-2/081208-153012_0642005_13/081207-101500_1_Hala 2.POM", "08-12-08 15:30:12 (13)",
         "064\\2005"},
        // A serial number shorter than a recorder's.
        {"/db/DB-2/081208-153012_0001/081207-101500_1_Hala 2.POM", "08-12-08 15:30:12", "000\\1"},
        {"/db/081208-153012_12/081207-101500_1_Hala 2.POM", "08-12-08 15:30:12", "12"},
        // Other forms: the folder's name, nothing else.
        {"/db/pomiary/081207-101500_1_Hala 2.POM", "pomiary", ""},
        {"/db/081208-153012_ABC1234/081207-101500_1_Hala 2.POM", "081208-153012_ABC1234", ""},
        {"/db/081308-153012_0642005/081207-101500_1_Hala 2.POM", "081308-153012_0642005", ""},
        {"/db/081208-153012_0642005_1/081207-101500_1_Hala 2.POM", "081208-153012_0642005_1", ""},
        {"/db/x_081208-153012_0642005/081207-101500_1_Hala 2.POM", "x_081208-153012_0642005", ""},
    };
    for (const Case& c : cases) {
        const CatalogEntry entry = DatabaseCatalog::entry(QString::fromUtf8(c.path));
        EXPECT_EQ(entry.readingTime, QString::fromUtf8(c.readingTime)) << c.path;
        // measurementStart comes from the selection file's own name, 081207-101500, which is the
        // same in every case.
        EXPECT_EQ(entry.measurementStart, QStringLiteral("08-12-07 10:15:00")) << c.path;
        EXPECT_EQ(entry.serialNumber, QString::fromUtf8(c.serialNumber)) << c.path;
        EXPECT_EQ(entry.selectionFile, QString::fromUtf8(c.path));
    }
}

// A download the link cut short says so in its information text; the catalogue carries how much
// of it arrived, and nothing for a complete one or a line of another form.
TEST(DatabaseCatalogTest, AnEntryTellsAnIncompleteDownload)
{
    CatalogFolder db;
    // Six lines come before the seventh, which databaseWith fills with the status line under test.
    const QStringList header{QStringLiteral("081207-101500"),
                             QStringLiteral("1"),
                             QStringLiteral("KAP-640 nr 064/2005 wer.2.1"),
                             QString(),
                             QString(),
                             QString()};
    // Creates a database in the given download folder and writes its selection file as the header
    // plus the seventh line.
    const auto databaseWith = [&](const QString& download, const QString& seventhLine) {
        const QString file = db.addDatabase(download, QStringLiteral("081207-101500_1_Hala"));
        EXPECT_TRUE(
            kapstat::common::Windows1250Text::writeLines(file, header + QStringList{seventhLine}));
        return file;
    };
    // The complete form: 120 of 3000 measurement records and 0 of 14 event records, which fill the
    // four counts checked below.
    const QString cut = databaseWith(
        QStringLiteral("081208-153012_0642005"),
        QStringLiteral("Odbiór niekompletny (połączenie z rejestratorem przerwane): odebrano 120 z "
                       "3000 rekordów pomiarowych i 0 z 14 rekordów przerw i przepięć"));
    const QString whole = databaseWith(QStringLiteral("081209-080000_0642005"), QString());
    // Starts the same way but lacks the two "odebrano … z …" counts, so it must not be taken as
    // incomplete.
    const QString odd = databaseWith(QStringLiteral("081210-080000_0642005"),
                                     QStringLiteral("Odbiór niekompletny, odebrano 120 rekordów"));

    const auto incomplete = DatabaseCatalog::entry(cut).incomplete;
    ASSERT_TRUE(incomplete);
    EXPECT_EQ(incomplete->records, 120);
    EXPECT_EQ(incomplete->recordsToCome, 3000);
    EXPECT_EQ(incomplete->events, 0);
    EXPECT_EQ(incomplete->eventsToCome, 14);
    EXPECT_FALSE(DatabaseCatalog::entry(whole).incomplete);
    EXPECT_FALSE(DatabaseCatalog::entry(odd).incomplete);
}

TEST(DatabaseCatalogTest, ASelectionFileOutsideADownloadFolderStillLists)
{
    CatalogFolder db;
    // An empty download folder puts the file directly under db.path(). It is still listed, with
    // its measurement start read from its name.
    const QString loose = db.addDatabase(QString(), QStringLiteral("081207-101500_1_Hala"));
    const QList<CatalogEntry> entries =
        DatabaseCatalog::databases(db.path(), QStringLiteral("Hala"));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().selectionFile, loose);
    EXPECT_EQ(entries.first().measurementStart, QStringLiteral("08-12-07 10:15:00"));
}

namespace {

// A download folder holding two databases of the place "Hala 2"; renaming concerns the first.
class RenamePlaceTest : public ::testing::Test
{
protected:
    // Path of a file in the Download1 folder of this test's tree.
    QString database(const QString& name) const
    {
        return db.filePath(Download1 + QLatin1Char('/') + name);
    }

    CatalogFolder db;
    // pom and otherStation are initialised after db, which is declared before them, so addDatabase
    // runs on a constructed folder. Putting these members above db would break that order.
    const QString pom = db.addDatabase(Download1, QStringLiteral("081208-153012_1_Hala 2"));
    const QString otherStation =
        db.addDatabase(Download1, QStringLiteral("081208-160000_2_Hala 2"));
};

} // namespace

TEST_F(RenamePlaceTest, RenamesTablesFolderAndSelectionFileKeepingTheirBytes)
{
    // Every file with its bytes before the rename, used to build the expected state.
    const QMap<QString, QByteArray> before = db.snapshot();

    const PlaceRenaming renaming =
        DatabaseCatalog::renamePlace(pom, QStringLiteral("Hala 2"), QStringLiteral("Hala 3"));

    EXPECT_EQ(renaming.status, PlaceRenaming::Status::Renamed);
    EXPECT_EQ(renaming.message, QString());
    // The selection file keeps the extension the download gave it.
    EXPECT_EQ(renaming.selectionFile, database(QStringLiteral("081208-153012_1_Hala 3.POM")));
    // In the expected state, each name holding the first database's base name has Hala 2 replaced
    // by Hala 3, and every byte is unchanged. otherStation's files keep their names.
    QMap<QString, QByteArray> expected;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QString name = it.key();
        if (name.contains(QStringLiteral("081208-153012_1_Hala 2")))
            name.replace(QStringLiteral("Hala 2"), QStringLiteral("Hala 3"));
        expected.insert(name, it.value());
    }
    EXPECT_EQ(db.snapshot(), expected);
    // The old tables folder must be gone, not left beside the new one.
    EXPECT_FALSE(QFileInfo::exists(database(QStringLiteral("081208-153012_1_Hala 2_SP"))));
    // otherStation keeps Hala 2, so both places are listed.
    EXPECT_EQ(DatabaseCatalog::places(db.path()),
              QStringList({QStringLiteral("Hala 2"), QStringLiteral("Hala 3")}));
}

TEST_F(RenamePlaceTest, TheNewNameIsCleanedAndCutTo60Characters)
{
    // 70 characters. The '/' and ':' become spaces, and the result is cut to 60: A B C followed by
    // 55 x.
    const QString seventy = QStringLiteral("A/B:C") + QString(65, QLatin1Char('x'));
    const QString cleaned = QStringLiteral("A B C") + QString(55, QLatin1Char('x'));

    const PlaceRenaming renaming =
        DatabaseCatalog::renamePlace(pom, QStringLiteral("Hala 2"), seventy);

    ASSERT_EQ(renaming.status, PlaceRenaming::Status::Renamed) << renaming.message.toStdString();
    const QString base = QStringLiteral("081208-153012_1_") + cleaned;
    EXPECT_EQ(renaming.selectionFile, database(base + QStringLiteral(".POM")));
    // The tables folder and the harmonics table inside it carry the cleaned name too.
    EXPECT_TRUE(QFileInfo::exists(
        database(base + QStringLiteral("_SP/") + base + QStringLiteral(".HARM.db"))));
}

TEST_F(RenamePlaceTest, AnAnswerThatCleansToTheOldNameChangesNothing)
{
    const QString twoSlash = db.addDatabase(Download2, QStringLiteral("081209-070000_1_A B"));
    const QString sixty(60, QLatin1Char('s'));
    const QString longOne = db.addDatabase(Download2, QStringLiteral("081209-070000_2_") + sixty);
    struct Case
    {
        QString file;
        QString place;
        QString answer;
    };
    // Answers that equal the place once cleaned: the same text, A/B which cleans to A B, and sixty
    // plus "more", which is cut back to the sixty characters.
    const Case cases[] = {
        {pom, QStringLiteral("Hala 2"), QStringLiteral("Hala 2")},
        {twoSlash, QStringLiteral("A B"), QStringLiteral("A/B")},
        {longOne, sixty, sixty + QStringLiteral("more")},
    };
    const QMap<QString, QByteArray> before = db.snapshot();
    for (const Case& c : cases) {
        const PlaceRenaming renaming = DatabaseCatalog::renamePlace(c.file, c.place, c.answer);
        EXPECT_EQ(renaming.status, PlaceRenaming::Status::Unchanged) << c.answer.toStdString();
        EXPECT_EQ(renaming.selectionFile, c.file);
    }
    // Nothing on disk changed in any of the cases.
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(RenamePlaceTest, AFailedCopyLeavesTheOldDatabaseAsItWas)
{
    // Copies that go wrong half-way: one stops with an error after a part of a file, the other
    // claims success for a file it cut short.
    int copies = 0;
    // Copy 1 is done for real; every later copy writes only two bytes to the target. Copy 2 then
    // reports dysk pełny, and later copies report success with an empty text, so renamePlace must
    // find the short copy by its own check.
    const FolderCopy::FileCopier failing = [&copies](const QString& source, const QString& target) {
        if (++copies == 1)
            return FolderCopy::copyFile(source, target);
        QFile file(target);
        if (file.open(QIODevice::WriteOnly))
            file.write("xx");
        return copies == 2 ? QStringLiteral("dysk pełny") : QString();
    };
    const QMap<QString, QByteArray> before = db.snapshot();
    // Round 1 fails on copy 2 with the reported error; round 2 fails on copy 3, whose target
    // differs from its source. Each message must name the new folder, carry the reason and end
    // with the unchanged notice.
    for (const char* reason : {"dysk pełny", "różni się od oryginału"}) {
        const PlaceRenaming renaming = DatabaseCatalog::renamePlace(
            pom, QStringLiteral("Hala 2"), QStringLiteral("Hala 3"), failing);

        EXPECT_EQ(renaming.status, PlaceRenaming::Status::Failed);
        EXPECT_EQ(renaming.selectionFile, pom);
        EXPECT_TRUE(renaming.message.startsWith(
            QStringLiteral("Nie udało się skopiować bazy pomiarów do folderu „%1”: ")
                .arg(database(QStringLiteral("081208-153012_1_Hala 3_SP")))))
            << renaming.message.toStdString();
        EXPECT_TRUE(renaming.message.contains(QString::fromUtf8(reason)));
        EXPECT_TRUE(
            renaming.message.endsWith(QStringLiteral("Baza pomiarów pozostała bez zmian.")));
        // After each failure the old database is the same byte for byte, and the half-copied Hala
        // 3_SP folder is gone.
        EXPECT_EQ(db.snapshot(), before);
        EXPECT_FALSE(QFileInfo::exists(database(QStringLiteral("081208-153012_1_Hala 3_SP"))));
        copies = 2; // the second round starts with the short copy that claims success
    }
}

TEST_F(RenamePlaceTest, ANameAlreadyTakenIsRefused)
{
    // Station 1 again, with the place another download of the same moment gave it.
    db.addDatabase(Download1, QStringLiteral("081208-153012_1_Hala 3"));
    const QMap<QString, QByteArray> before = db.snapshot();

    // The target name already exists in the same folder, so the rename is refused with a message
    // containing już istnieje, and nothing on disk changes.
    const PlaceRenaming renaming =
        DatabaseCatalog::renamePlace(pom, QStringLiteral("Hala 2"), QStringLiteral("Hala 3"));

    EXPECT_EQ(renaming.status, PlaceRenaming::Status::Failed);
    EXPECT_TRUE(renaming.message.contains(QStringLiteral("już istnieje")));
    EXPECT_EQ(db.snapshot(), before);
}
