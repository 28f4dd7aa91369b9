// Databases damaged the ways a disk, another program or a hand edit damages them: each command
// names the file and what is wrong with it, exits 1, and changes no file of the database.
#include "browse/foldercopy.h"
#include "cliprocess.h"
#include "download/sqlitedatabase.h"
#include "normdownloadsuite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace kapstat;

namespace {

// One copy of the suite's download, in a folder of its own, to damage.
class DatabaseCopy
{
public:
    explicit DatabaseCopy(const QString& selection)
    {
        const QString source = QFileInfo(selection).absolutePath();
        m_folder = m_dir.filePath(QStringLiteral("kopia"));
        m_copyError = browse::FolderCopy::copyFolder(source, m_folder);
        m_selection = m_folder + QLatin1Char('/') + QFileInfo(selection).fileName();
    }

    QString copyError() const { return m_copyError; }
    QString folder() const { return m_folder; }
    QString selection() const { return m_selection; }
    QString base() const { return m_selection.chopped(4); }
    // A file of the station folder: ".db", ".HARM.db", ".PRZE.db", ".CONF.ust".
    QString file(const QString& suffix) const
    {
        return base() + QStringLiteral("_SP/") + QFileInfo(base()).fileName() + suffix;
    }
    QString rms() const { return file(QStringLiteral(".db")); }

    void sql(const QString& suffix, const QString& statements) const
    {
        download::SqliteDatabase db;
        ASSERT_TRUE(db.open(file(suffix), download::SqliteDatabase::Mode::ReadWrite));
        ASSERT_TRUE(db.exec(statements)) << db.errorText().toStdString();
    }

    // Overwrites `length` bytes at `offset` (from the end when negative) of the file.
    static void overwrite(const QString& path, qint64 offset, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(offset >= 0 ? offset : file.size() + offset));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Replaces line `number` (from 1) of a text file of the database.
    static void replaceLine(const QString& path, int number, const QByteArray& line)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        ASSERT_LT(number, lines.size());
        lines[number - 1] = line + '\r';
        write(path, lines.join('\n'));
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_selection;
    QString m_copyError;
};

// Lines of the settings file: the 246 selection lines come first, then the norm parameters
// (the narrow frequency band's share third), two more, and the stations' Un.
constexpr int FrequencyShareLine = 249;
constexpr int UnOfStation1Line = 281;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString unreadable(const QString& path, const QString& cause)
{
    return QStringLiteral("Nie można odczytać tabeli „%1”: %2.").arg(native(path), cause);
}

QString foreign(const QString& path, const QString& cause)
{
    return QStringLiteral("Plik %1 nie jest tabelą pomiarów programu Kapstat: %2.")
        .arg(QFileInfo(path).fileName(), cause);
}

QString notASelectionFile(const DatabaseCopy& copy, const QString& cause)
{
    return QStringLiteral("Plik %1 nie jest plikiem zbioru pomiarów: %2")
        .arg(copy.selection(), cause);
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\n'))
            return true;
    return false;
}

// The journal SQLite leaves beside a table when a write is cut short: it begins with its magic
// number, so a reader takes it for one to roll back.
QByteArray hotJournal()
{
    return QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, '\x01');
}

// Damages pages in the middle of the file, where the rows of the table lie.
void damagePages(const QString& path)
{
    const qint64 pageSize = 4096;
    const qint64 pages = QFileInfo(path).size() / pageSize;
    DatabaseCopy::overwrite(path, pages / 2 * pageSize, QByteArray(4 * pageSize, '\x7f'));
}

// Each case damages a copy of the suite's download.
using DamagedDatabaseTest = NormDownloadSuite;

struct DamageCase
{
    const char* what;
    std::function<void(const DatabaseCopy&)> damage;
    QString command; // info, report or print
    int status;
    // How the standard error begins (the whole message but for a file's bytes it quotes).
    std::function<QString(const DatabaseCopy&)> message;
    // A line the standard output holds.
    QString shows = {};
};

QStringList argumentsOf(const QString& command, const DatabaseCopy& copy)
{
    if (command == QLatin1String("print"))
        return {"print",   "--pom", copy.selection(),
                "--table", "rms",   "--columns",
                "fsr",     "--pdf", copy.folder() + QStringLiteral("/../wydruk.pdf")};
    if (command == QLatin1String("report"))
        return {"report", "--pom", copy.selection()};
    return {command, "--pom", copy.selection()};
}

} // namespace

TEST_F(DamagedDatabaseTest, EachDamageIsNamedWithItsFileAndChangesNothing)
{
    const QString journal = QStringLiteral("-journal");
    const std::vector<DamageCase> cases{
        {"damaged pages, info", [](const DatabaseCopy& c) { damagePages(c.rms()); }, "info", 1,
         [](const DatabaseCopy& c) { return unreadable(c.rms(), "plik jest uszkodzony"); }},
        {"damaged pages, report", [](const DatabaseCopy& c) { damagePages(c.rms()); }, "report", 1,
         [](const DatabaseCopy& c) { return unreadable(c.rms(), "plik jest uszkodzony"); }},
        {"damaged pages, print", [](const DatabaseCopy& c) { damagePages(c.rms()); }, "print", 1,
         [](const DatabaseCopy& c) { return unreadable(c.rms(), "plik jest uszkodzony"); }},
        {"a view in place of the table",
         [](const DatabaseCopy& c) {
             c.sql(".HARM.db", "ALTER TABLE tabela RENAME TO t2; "
                               "CREATE VIEW tabela AS SELECT * FROM t2");
         },
         "info", 1,
         [](const DatabaseCopy& c) {
             return foreign(c.file(".HARM.db"),
                            "„tabela” jest w pliku obiektem typu „view”, a nie tabelą");
         }},
        {"a column of a foreign type",
         [](const DatabaseCopy& c) { c.sql(".PRZE.db", "ALTER TABLE tabela ADD uwagi TEXT"); },
         "info", 1,
         [](const DatabaseCopy& c) {
             return foreign(c.file(".PRZE.db"),
                            "kolumna „uwagi” ma typ „TEXT”, którego program nie zna");
         }},
        {"no table",
         [](const DatabaseCopy& c) { c.sql(".PRZE.db", "ALTER TABLE tabela RENAME TO t2"); },
         "info", 1,
         [](const DatabaseCopy& c) {
             return foreign(c.file(".PRZE.db"), "w pliku nie ma tabeli „tabela”");
         }},
        {"text in place of the table",
         [](const DatabaseCopy& c) { DatabaseCopy::write(c.rms(), QByteArray(8192, 'x')); }, "info",
         1, [](const DatabaseCopy& c) { return foreign(c.rms(), "to nie jest plik bazy danych"); }},
        {"a journal of a cut write",
         [journal](const DatabaseCopy& c) { DatabaseCopy::write(c.rms() + journal, hotJournal()); },
         "info", 1,
         [](const DatabaseCopy& c) {
             return unreadable(c.rms(), "obok pliku leży dziennik przerwanego zapisu (-journal), "
                                        "a odczyt go nie wycofuje");
         }},
        {"a table without records, print",
         [](const DatabaseCopy& c) { c.sql(".db", "DELETE FROM tabela"); }, "print", 1,
         [](const DatabaseCopy& c) {
             return QStringLiteral("Tabela „%1” nie zawiera żadnego rekordu - nie ma czego "
                                   "wydrukować.")
                 .arg(native(c.rms()));
         }},
        {"a negative nominal voltage",
         [](const DatabaseCopy& c) {
             DatabaseCopy::replaceLine(c.file(".CONF.ust"), UnOfStation1Line, "-230");
         },
         "report", 1,
         [](const DatabaseCopy& c) {
             return QStringLiteral("Napięcie znamionowe stacji nr 1 w pliku ustawień %1 wynosi "
                                   "-230 V - nie można obliczyć odchyleń napięcia od normy.")
                 .arg(native(c.file(".CONF.ust")));
         }},
        {"station -1 in the first record",
         [](const DatabaseCopy& c) {
             c.sql(".db", "UPDATE tabela SET NrSt = -1 WHERE Nr = (SELECT MIN(Nr) FROM tabela)");
         },
         "report", 1,
         [](const DatabaseCopy& c) {
             return QStringLiteral("Pierwszy rekord tabeli „%1” ma numer stacji -1, a stacje mają "
                                   "numery 1-8 - nie można ustalić napięcia znamionowego.")
                 .arg(native(c.rms()));
         }},
        {"a fraction in a share",
         [](const DatabaseCopy& c) {
             DatabaseCopy::replaceLine(c.file(".CONF.ust"), FrequencyShareLine, "9,5");
         },
         "info", 1,
         [](const DatabaseCopy& c) {
             return QStringLiteral("Błąd w wierszu %1 pliku ustawień %2: „9,5” nie jest poprawną "
                                   "wartością parametru normy: udział tygodnia dla częstotliwości "
                                   "(przedział 1).")
                 .arg(FrequencyShareLine)
                 .arg(c.file(".CONF.ust"));
         }},
        {"a folder in place of the selection file",
         [](const DatabaseCopy& c) {
             QFile::remove(c.selection());
             QDir().mkdir(c.selection());
         },
         "info", 1,
         [](const DatabaseCopy& c) {
             return QStringLiteral("Nie można odczytać pliku %1: to jest folder.")
                 .arg(c.selection());
         }},
        {"an empty selection file",
         [](const DatabaseCopy& c) { DatabaseCopy::write(c.selection(), "\r\n\r\n"); }, "info", 1,
         [](const DatabaseCopy& c) { return notASelectionFile(c, "plik jest pusty."); }},
        {"a selection file cut after two lines",
         [](const DatabaseCopy& c) {
             DatabaseCopy::write(c.selection(), "1024 kB\r\n2026-01-01\r\n");
         },
         "info", 1,
         [](const DatabaseCopy& c) {
             return notASelectionFile(c, "w wierszu 3 nie ma numeru seryjnego rejestratora.");
         }},
        {"binary bytes in place of the selection file",
         [](const DatabaseCopy& c) {
             static const char garbage[] = "\x01\x7f\x1b[2J\n\x00\xff\n\x07\n\x1b]0;x\x07\n";
             DatabaseCopy::write(c.selection(), QByteArray(garbage, sizeof garbage - 1));
         },
         "info", 1,
         [](const DatabaseCopy& c) {
             return notASelectionFile(c, "w wierszu 4 nie ma daty odebrania danych, jest „?]0;x?");
         }},
        {"control characters in the serial number",
         [](const DatabaseCopy& c) {
             DatabaseCopy::replaceLine(c.selection(), 3,
                                       "AB\x1b[2J\x07"
                                       "CD");
         },
         "info", 0, nullptr, "Nr seryjny rejestratora: AB?[2J?CD\n"},
        {"a finished journal",
         [journal](const DatabaseCopy& c) {
             DatabaseCopy::write(c.rms() + journal, QByteArray(512, '\0'));
         },
         "info", 0, nullptr},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        const DatabaseCopy copy(selection);
        ASSERT_TRUE(copy.copyError().isEmpty()) << copy.copyError().toStdString();
        c.damage(copy);
        const auto before = fixtures::fileDigests(copy.folder());
        const CliRun run = runCli(argumentsOf(c.command, copy));
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        if (c.message) {
            EXPECT_TRUE(run.err.startsWith(c.message(copy))) << run.err.toStdString();
        }
        EXPECT_TRUE(run.out.contains(c.shows)) << run.out.toStdString();
        EXPECT_FALSE(hasControlCharacter(run.out + run.err)) << run.out.toStdString();
        EXPECT_EQ(fixtures::fileDigests(copy.folder()), before) << "no file of it changed";
    }
}

// Another program writing a table holds its lock: a reader waits a while, then names the lock.
TEST_F(DamagedDatabaseTest, ATableLockedByAnotherProgramIsWaitedForThenNamed)
{
    const DatabaseCopy copy(selection);
    ASSERT_TRUE(copy.copyError().isEmpty());
    for (const int heldMilliseconds : {1000, 5000}) {
        SCOPED_TRACE(heldMilliseconds);
        download::SqliteDatabase writer;
        ASSERT_TRUE(writer.open(copy.rms(), download::SqliteDatabase::Mode::ReadWrite));
        ASSERT_TRUE(writer.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        std::thread release([&writer, heldMilliseconds] {
            QThread::msleep(heldMilliseconds);
            writer.exec(QStringLiteral("COMMIT"));
        });
        const CliRun run = runCli({"info", "--pom", copy.selection()});
        release.join();
        if (heldMilliseconds < 3000) {
            EXPECT_EQ(run.status, 0) << run.err.toStdString();
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err.trimmed(),
                      unreadable(copy.rms(), "plik jest zablokowany przez inny program"));
        }
    }
}
