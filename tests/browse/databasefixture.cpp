/*
 * Builds a measurement database in a temporary folder for tests. The selection file sits at the
 * top, and the settings file and the tables sit in a "<name>_SP" folder. Calls go in order:
 * writeHeader, then createTable for each kind, append rows while that table's transaction is open,
 * then closeTables to commit, then browseTable or a direct open of the file. m_tables holds one
 * open store per kind between createTable and closeTables. Free helpers read files back and
 * overwrite a middle page of a written table's station index.
 */
#include "databasefixture.h"

#include "browse/browsetable.h"
#include "common/windows1250text.h"
#include "config/settingsfile.h"
#include "download/downloadlayout.h"
#include "download/sqlitedatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kapstat::fixtures {

using download::TableKind;

QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// m_dir is declared before m_name, so the temporary folder already exists when the "_SP" folder is
// made in it.
DatabaseFixture::DatabaseFixture(QString name) : m_name(std::move(name))
{
    QDir(m_dir.path()).mkpath(m_name + QStringLiteral("_SP"));
}

QString DatabaseFixture::selectionFile() const
{
    return m_dir.filePath(m_name + QStringLiteral(".POM"));
}

// With the default name this is "<dir>/081208-153012_1_Hala 2_SP/081208-153012_1_Hala 2", to which
// each table kind adds its own suffix.
QString DatabaseFixture::base() const
{
    return m_dir.filePath(m_name + QStringLiteral("_SP/") + m_name);
}

void DatabaseFixture::writeHeader(const config::RecorderConfiguration& configuration)
{
    ASSERT_TRUE(common::Windows1250Text::writeLines(
        selectionFile(),
        {"512 kB", "2026-01-02", "KAP-640 nr 0001234 / 2026", "2026-12-10 12:00:00", "10", "2"}));
    // SettingsFile::save gives a false value on success, and writeRichConfiguration reads it the
    // same way. An ASSERT here returns only from this helper, not from the calling test.
    ASSERT_FALSE(config::SettingsFile::save(configuration, base() + QStringLiteral(".CONF.ust")));
}

download::TableStore& DatabaseFixture::createTable(TableKind kind, const QStringList& columns)
{
    // The selection is indexed like the kind's name list. A name not in the list fails the
    // expectation and is skipped, so nothing is written outside the vector.
    std::vector<bool> selected(download::MeasurementTables::nameList(kind).size());
    for (const QString& column : columns) {
        const int index = download::MeasurementTables::nameIndex(kind, column);
        EXPECT_GE(index, 0) << column.toStdString();
        if (index >= 0)
            selected[index] = true;
    }
    const QString path = base() + download::DownloadLayout::tableSuffix(kind);
    EXPECT_TRUE(download::TableStore::create(
        path, download::MeasurementTables::definition(kind, selected)));
    // createTable replaces any earlier store of the same kind. EXPECT is used rather than ASSERT
    // because gtest's ASSERT macros need a void function.
    auto& table = m_tables[static_cast<int>(kind)];
    table = std::make_unique<download::TableStore>();
    EXPECT_TRUE(table->open(path));
    // The transaction stays open for every later append and is committed only by closeTables.
    table->beginTransaction();
    return *table;
}

void DatabaseFixture::append(TableKind kind, const QVariantMap& values)
{
    // append needs createTable for this kind first, with no closeTables since, or the slot is
    // empty.
    download::TableStore& table = *m_tables[static_cast<int>(kind)];
    table.append();
    for (auto it = values.begin(); it != values.end(); ++it)
        EXPECT_TRUE(table.setField(it.key(), it.value())) << it.key().toStdString();
    EXPECT_TRUE(table.post()) << table.errorText().toStdString();
}

void DatabaseFixture::appendRmsRecords(int count, const QDateTime& start, int minutes,
                                       const QList<int>& conditions, int station)
{
    // With count 3, minutes 10 and conditions {0, 16}: Nr is 1, 2, 3; DiC is start, +10 min, +20
    // min; War is 0, 16, 0; Pav is 0, 0.5, 1.0. The qint64 cast keeps i*minutes*60 from
    // overflowing int. conditions must not be empty.
    for (int i = 0; i < count; ++i)
        append(TableKind::Rms, {{"Nr", i + 1},
                                {"NrSt", station},
                                {"DiC", start.addSecs(qint64(i) * minutes * 60)},
                                {"War", conditions[i % conditions.size()]},
                                {"Pav", i * 0.5}});
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qsizetype lineCount(const QString& path)
{
    // A last line without CR LF is not counted.
    return fileBytes(path).count("\r\n");
}

void damageStationIndex(const QString& path)
{
    QList<qint64> leaves;
    qint64 pageSize = 0;
    {
        download::SqliteDatabase db;
        ASSERT_TRUE(db.open(path, download::SqliteDatabase::Mode::ReadOnly));
        // dbstat lists the index's pages. Ordering by path puts the leaves in tree order, so the
        // middle one lies away from both ends.
        auto pages = db.prepare(QStringLiteral(
            "SELECT pageno, pgsize FROM dbstat WHERE name = 'Nrst' AND pagetype = 'leaf' "
            "ORDER BY path"));
        ASSERT_TRUE(pages);
        while (pages->step()) {
            leaves << pages->columnInt(0);
            // Every page of the file has the same size, so the last pgsize read stands for all of
            // them.
            pageSize = pages->columnInt(1);
        }
    }
    ASSERT_GE(leaves.size(), 3) << "the index needs a leaf between its ends";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1, so page n starts at byte (n - 1) * pageSize.
    ASSERT_TRUE(file.seek((leaves[leaves.size() / 2] - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(pageSize, '\x7f')), pageSize);
}

QString writeRmsTableWithDamagedIndex(DatabaseFixture& db, int records)
{
    db.writeHeader();
    db.createTable(TableKind::Rms, {"Pav"});
    db.appendRmsRecords(records, at(2026, 1, 1), 10);
    // The rows must be committed and the store closed before the file is overwritten underneath
    // it.
    db.closeTables();
    const QString path = db.base() + download::DownloadLayout::tableSuffix(TableKind::Rms);
    damageStationIndex(path);
    return path;
}

std::unique_ptr<browse::BrowseTable> DatabaseFixture::browseTable(TableKind kind)
{
    // Commits and releases the stores first, so the browse table sees every appended row and no
    // open handle competes for the file.
    closeTables();
    QString error;
    auto table = browse::BrowseTable::open(
        kind, base() + download::DownloadLayout::tableSuffix(kind), &error);
    EXPECT_TRUE(table) << error.toStdString();
    return table;
}

void DatabaseFixture::closeTables()
{
    // Empty slots are skipped, so calling this twice, or before any createTable, does nothing.
    for (auto& table : m_tables)
        if (table) {
            table->commit();
            table.reset();
        }
}

} // namespace kapstat::fixtures
