#include "browse/pagedtablemodel.h"
#include "databasefixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace kapstat;
using browse::PagedTableModel;
using download::TableKind;
using fixtures::at;

namespace {

// 2000 records whose stations interleave, so the browsing order (station, then Nr) differs
// from the order they were written in.
class PagedTableModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.writeHeader();
        db.createTable(TableKind::Rms, {"Pav"});
        for (int nr = 1; nr <= Count; ++nr) {
            const int station = 1 + nr % 3;
            db.append(TableKind::Rms, {{"Nr", nr},
                                       {"NrSt", station},
                                       {"DiC", at(2026, 1, 1).addSecs(nr)},
                                       {"War", nr % 4 == 0 ? 16 : 0},
                                       {"Pav", nr * 0.25}});
            expected.append({station, nr});
        }
        db.closeTables();
        std::sort(expected.begin(), expected.end());
        QString error;
        table = browse::BrowseTable::open(TableKind::Rms, db.base() + ".db", &error);
        ASSERT_TRUE(table) << error.toStdString();
    }

    static constexpr int Count = 2000;
    fixtures::DatabaseFixture db;
    QList<std::pair<int, int>> expected; // (station, Nr) in browsing order
    std::unique_ptr<browse::BrowseTable> table;
};

} // namespace

TEST_F(PagedTableModelTest, AnyRowInAnyOrderMatchesTheBrowsingOrderWithFewPagesHeld)
{
    PagedTableModel model(*table, {});
    ASSERT_EQ(model.rowCount(), Count);
    QList<int> rows{Count - 1, 0, 1000, 999, 1001, 1200, 199, 200, 1799, 1800, 401, 1600};
    for (int i = 0; i < 200; ++i)
        rows << QRandomGenerator::global()->bounded(Count);
    for (int row : rows) {
        EXPECT_EQ(model.value(row, "Nr").toInt(), expected[row].second) << "row " << row;
        EXPECT_EQ(model.value(row, "NrSt").toInt(), expected[row].first) << "row " << row;
        EXPECT_LE(model.cachedPageCount(), PagedTableModel::CachedPages);
    }
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("26-01-01 00:00:03"))
        << "dates shown yy-MM-dd";
    EXPECT_EQ(model.data(model.index(1, 4)).toString(), QStringLiteral("1,5"));
}

TEST_F(PagedTableModelTest, RowsAfterAKeyContinueIntoTheNextStationsPastTheSkippedOnes)
{
    using Direction = browse::BrowseTable::Direction;
    const int stationEnd = static_cast<int>(std::count_if(
        expected.begin(), expected.end(), [](const auto& key) { return key.first == 1; }));
    struct Case
    {
        int from; // position of the row the rows follow (Forward) or precede (Backward)
        Direction direction;
        int skip;
    };
    const Case cases[] = {
        {10, Direction::Forward, 5},              // within the station
        {stationEnd - 3, Direction::Forward, 0},  // into the next station
        {stationEnd - 3, Direction::Forward, 7},  // skipping past the station's end
        {stationEnd - 1, Direction::Forward, 4},  // from the station's last row
        {stationEnd + 2, Direction::Backward, 0}, // back into the station before
        {stationEnd + 2, Direction::Backward, 6}, // skipping back past the station's start
        {Count - 15, Direction::Forward, 5},      // fewer rows left than asked for
    };
    const int nr = table->columnIndex("Nr");
    for (const Case& c : cases) {
        const browse::RowKey from{expected[c.from].first, expected[c.from].second};
        const auto rows = table->rows({}, c.direction, from, c.skip, 20);
        const int first =
            c.direction == Direction::Forward ? c.from + 1 + c.skip : c.from - c.skip - 20;
        const int end =
            std::min(Count, c.direction == Direction::Forward ? first + 20 : c.from - c.skip);
        ASSERT_EQ(rows.size(), end - first) << "from " << c.from << " skip " << c.skip;
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].values[nr].toInt(), expected[first + i].second)
                << "from " << c.from << " skip " << c.skip << " row " << i;
    }
}

TEST_F(PagedTableModelTest, ConditionFilterShowsOnlyRecordsWithAFlag)
{
    browse::RecordFilter filter;
    filter.conditionOnly = true;
    PagedTableModel model(*table, filter);
    ASSERT_EQ(model.rowCount(), Count / 4);
    QList<std::pair<int, int>> flagged;
    for (const auto& key : expected)
        if (key.second % 4 == 0)
            flagged << key;
    for (int row = model.rowCount() - 1; row >= 0; row -= 7)
        EXPECT_EQ(model.value(row, "Nr").toInt(), flagged[row].second) << "row " << row;
    model.setFilter({});
    EXPECT_EQ(model.rowCount(), Count);
    EXPECT_EQ(model.value(Count - 1, "Nr").toInt(), expected.last().second);
}

TEST_F(PagedTableModelTest, RowNUnderAFilterIsTheNthRecordItPasses)
{
    // Every record's time is its Nr in seconds past the start; every fourth has a flag.
    const QDateTime start = at(2026, 1, 1);
    struct Case
    {
        const char* name;
        browse::RecordFilter filter;
        std::function<bool(int nr)> passes;
    };
    browse::RecordFilter flagged, window, flaggedWindow, none;
    flagged.conditionOnly = true;
    window.from = start.addSecs(101);
    window.to = start.addSecs(1900);
    flaggedWindow = window;
    flaggedWindow.conditionOnly = true;
    none.from = start.addSecs(Count + 1);
    const Case cases[] = {
        {"flagged", flagged, [](int nr) { return nr % 4 == 0; }},
        // Several strides of each station, its rowids not consecutive.
        {"window", window, [](int nr) { return nr >= 101 && nr <= 1900; }},
        {"flagged in the window", flaggedWindow,
         [](int nr) { return nr % 4 == 0 && nr >= 101 && nr <= 1900; }},
        {"nothing", none, [](int) { return false; }},
    };
    PagedTableModel model(*table, {});
    for (const Case& c : cases) {
        QList<int> passed;
        for (const auto& [station, nr] : expected)
            if (c.passes(nr))
                passed << nr;
        model.setFilter(c.filter);
        ASSERT_EQ(model.rowCount(), passed.size()) << c.name;
        // From the end back, so no page is reached from the one before it.
        for (int row = model.rowCount() - 1; row >= 0; --row)
            ASSERT_EQ(model.value(row, "Nr").toInt(), passed[row]) << c.name << " row " << row;
        EXPECT_FALSE(model.value(model.rowCount(), "Nr").isValid()) << c.name;
    }
    model.setFilter({});
    EXPECT_EQ(model.rowCount(), Count) << "the filter switched off again";
    EXPECT_EQ(model.value(Count / 2, "Nr").toInt(), expected[Count / 2].second);
}

TEST_F(PagedTableModelTest, AJumpLandsOnTheFirstRecordAtOrAfterTheTime)
{
    const QDateTime start = at(2026, 1, 1);
    browse::RecordFilter flagged, nothing;
    flagged.conditionOnly = true;
    nothing.from = start.addSecs(Count + 1);
    struct Case
    {
        const char* name;
        browse::RecordFilter filter;
        int second; // the time asked for, in seconds past the start
    };
    const Case cases[] = {
        {"before the first", {}, -3600},
        {"the first", {}, 1},
        {"a record's own time", {}, 999},
        {"between two flagged", flagged, 1001},
        {"the last", {}, Count},
        {"after the last", {}, Count + 1},
        {"after the last flagged", flagged, Count - 1},
        {"no record passes", nothing, 0},
    };
    for (const Case& c : cases) {
        // The records in browsing order, each station's times rising: the first one not earlier.
        std::optional<int> wanted;
        int position = 0;
        for (const auto& [station, nr] : expected) {
            const bool passes = (!c.filter.conditionOnly || nr % 4 == 0) && !c.filter.from;
            if (!passes)
                continue;
            if (nr >= c.second && !wanted)
                wanted = position;
            ++position;
        }
        PagedTableModel model(*table, c.filter);
        const auto found = model.firstRowFrom(start.addSecs(c.second));
        EXPECT_EQ(found, wanted) << c.name;
    }
}

TEST_F(PagedTableModelTest, AFilterIndexedInTheBackgroundShowsTheRowsBeforeItUntilDone)
{
    PagedTableModel model(*table, {});
    model.setBackgroundRows(0);
    const auto waitForIndex = [&] {
        QDeadlineTimer deadline(10000);
        while (model.isIndexing() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return !model.isIndexing();
    };
    browse::RecordFilter flagged, flaggedLater;
    flagged.conditionOnly = true;
    flaggedLater = flagged;
    flaggedLater.from = at(2026, 1, 1).addSecs(1001);

    model.setFilter(flagged);
    EXPECT_TRUE(model.isIndexing());
    EXPECT_EQ(model.rowCount(), Count) << "the rows shown before stay";
    EXPECT_EQ(model.value(Count - 1, "Nr").toInt(), expected.last().second);
    ASSERT_TRUE(waitForIndex());
    EXPECT_EQ(model.filter(), flagged);
    ASSERT_EQ(model.rowCount(), Count / 4);
    EXPECT_EQ(model.value(Count / 4 - 1, "Nr").toInt() % 4, 0);

    // A filter asked for while another is indexed replaces it; the first one's notice, if it
    // came, changes nothing.
    model.setFilter({});
    EXPECT_FALSE(model.isIndexing()) << "the rows without a filter are remembered";
    EXPECT_EQ(model.rowCount(), Count);
    browse::RecordFilter window;
    window.from = at(2026, 1, 1).addSecs(1001);
    model.setFilter(window);
    model.setFilter(flaggedLater);
    ASSERT_TRUE(waitForIndex());
    QCoreApplication::processEvents();
    EXPECT_EQ(model.filter(), flaggedLater);
    EXPECT_EQ(model.rowCount(), 250);

    // A model closed while indexing waits for its worker, which stops at once.
    {
        PagedTableModel closing(*table, {});
        closing.setBackgroundRows(0);
        closing.setFilter(window);
    }
    QCoreApplication::processEvents();
}

TEST(RowIndexTest, StartsOfInterleavedStationsFollowTheBrowsingOrder)
{
    // Two stations written in turns, the second with a gap: rows of station 5 first in order.
    browse::RowIndex index;
    QList<browse::RowKey> order;
    QList<browse::RowKey> later;
    for (qint64 rowId = 1; rowId <= 1000; ++rowId) {
        const qint64 station = rowId % 2 ? 7 : 5;
        if (station == 7 && rowId > 400 && rowId < 600)
            continue;
        index.add(station, rowId);
        (station == 5 ? order : later) << browse::RowKey{station, rowId};
    }
    index.finish();
    order << later;
    ASSERT_EQ(index.count(), order.size());
    for (qint64 row = 0; row < index.count(); ++row) {
        const auto start = index.startOf(row);
        // The row asked for is the skip-th of the station's keys after `after`.
        QList<browse::RowKey> following;
        for (const browse::RowKey& key : order)
            if (key.station == start.after.station && key.rowId > start.after.rowId)
                following << key;
        ASSERT_GT(following.size(), start.skip) << "row " << row;
        EXPECT_EQ(following[start.skip], order[row]) << "row " << row;
    }
    const auto spans = index.stationSpans();
    ASSERT_EQ(spans.size(), 2U);
    EXPECT_EQ(spans[0].end, 500);
    EXPECT_EQ(spans[1].first, 500);
}

namespace {

// Waits for the model's worker and the notice it sends.
bool indexed(const PagedTableModel& model)
{
    QDeadlineTimer deadline(10000);
    while (model.isIndexing() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !model.isIndexing();
}

struct OneStationCase
{
    const char* name;
    const char* change;  // SQL run on the written table
    bool placedByRowids; // the rowids have no gaps: the span of the rowids is the count
};

// One station's records, as a download writes them, changed so that positions through the key
// hold or must not be taken.
class OneStationTableTest : public ::testing::TestWithParam<OneStationCase>
{
protected:
    static constexpr int Count = 1000;

    void SetUp() override
    {
        db.writeHeader();
        db.createTable(TableKind::Rms, {"Pav"});
        db.appendRmsRecords(Count, at(2026, 1, 1), 10);
        db.closeTables();
        download::SqliteDatabase written;
        ASSERT_TRUE(written.open(path(), download::SqliteDatabase::Mode::ReadWrite));
        ASSERT_TRUE(written.exec(QString::fromLatin1(GetParam().change)));
        auto order =
            written.prepare(QStringLiteral("SELECT \"Nr\" FROM %1 ORDER BY \"NrSt\", rowid")
                                .arg(QLatin1String(download::TableStore::TableName)));
        while (order && order->step())
            expected << static_cast<int>(order->columnInt(0));
    }

    QString path() const { return db.base() + ".db"; }

    void expectTheBrowsingOrder(const PagedTableModel& model) const
    {
        ASSERT_EQ(model.rowCount(), expected.size());
        const int last = static_cast<int>(expected.size()) - 1;
        for (int row : {last / 2, 0, 199, 200, 201, 650, last, 401})
            EXPECT_EQ(model.value(row, "Nr").toInt(), expected[row]) << "row " << row;
    }

    fixtures::DatabaseFixture db;
    QList<int> expected;
};

} // namespace

TEST_P(OneStationTableTest, EveryRowIsTheOneOfTheBrowsingOrder)
{
    QString error;
    auto table = browse::BrowseTable::open(TableKind::Rms, path(), &error);
    ASSERT_TRUE(table) << error.toStdString();
    PagedTableModel model(*table, {});
    expectTheBrowsingOrder(model);
}

// As the desktop program opens a large table: not counted at open, shown at once where the
// rowids place its rows, and put right without a second look when they were right.
TEST_P(OneStationTableTest, CountedOnAWorkerItsRowsAreShownAtOnceAndPutRight)
{
    QString error;
    auto table = browse::BrowseTable::open(TableKind::Rms, path(), &error, 0);
    ASSERT_TRUE(table) << error.toStdString();
    EXPECT_FALSE(table->knownSize());
    PagedTableModel model(*table, {}, nullptr, 0);
    EXPECT_TRUE(model.isIndexing());
    if (GetParam().placedByRowids)
        expectTheBrowsingOrder(model);
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });

    ASSERT_TRUE(indexed(model));
    expectTheBrowsingOrder(model);
    EXPECT_EQ(resets, GetParam().placedByRowids ? 0 : 1);
    EXPECT_EQ(table->count({}), expected.size()) << "the worker's count is the table's";
    EXPECT_FALSE(model.readFailure());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneStationTableTest,
    ::testing::Values(
        OneStationCase{"Consecutive", "SELECT 1", true},
        OneStationCase{"ARecordRemoved", "DELETE FROM tabela WHERE \"Nr\" = 300", false},
        OneStationCase{"LastRecordRemoved", "DELETE FROM tabela WHERE \"Nr\" = 1000", true},
        OneStationCase{"ASecondStation", "UPDATE tabela SET \"NrSt\" = 0 WHERE \"Nr\" = 800",
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged table counted on a worker says so with the message its open gives when counted there.
TEST(CountedOnAWorkerTest, ADamagedTableShowsNoRowsAndTheOpenMessage)
{
    fixtures::DatabaseFixture db;
    const QString path = fixtures::writeRmsTableWithDamagedIndex(db, 3000);
    QString atOpen;
    ASSERT_FALSE(browse::BrowseTable::open(TableKind::Rms, path, &atOpen));
    ASSERT_TRUE(atOpen.startsWith(QStringLiteral("Nie można odczytać tabeli")))
        << atOpen.toStdString();

    QString error;
    auto table = browse::BrowseTable::open(TableKind::Rms, path, &error, 0);
    ASSERT_TRUE(table) << error.toStdString();
    PagedTableModel model(*table, {}, nullptr, 0);
    EXPECT_EQ(model.rowCount(), 3000) << "shown before the count";
    ASSERT_TRUE(indexed(model));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.readFailure(), atOpen);
}
