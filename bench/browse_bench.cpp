// Browsing figures: a database as large as one download makes (350 000 RMS records, 3 × 350 000
// harmonics rows) opened and shown; the last row reached; the middle of the table reached and
// scrolled; a jump to a time; the condition filter toggled; and the peak memory, for a tenth of the
// size and the size asked for. Each step is printed beside the floor measured in the same run — the
// bare keyed fetch of a screen of rows of both tables in SQLite — so that a slower machine does not
// move the goal (one frame, 16 ms, for every step).
//   browse_bench [RECORDS]    (default 350000)
#include "benchdatabase.h"
#include "browse/browsestate.h"
#include "config/configurationmodel.h"
#include "download/tablestore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kapstat;
using download::TableKind;

namespace {

constexpr int ScreenRows = 40;

// Reads every cell of a screen of rows from the first one, as a grid paints them.
void showScreen(const browse::PagedTableModel& model, int firstRow)
{
    for (int row = firstRow; row < std::min(model.rowCount(), firstRow + ScreenRows); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            (void)model.data(model.index(row, column));
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The rowid in the middle of a table's span; min() and max() asked apart, as SQLite finds a
// lone one at the end of the b-tree but scans the table for both together.
qint64 middleRowId(browse::BrowseTable& table)
{
    auto middle = table.database().prepare(
        QStringLiteral("SELECT ((SELECT min(rowid) FROM %1) + (SELECT max(rowid) FROM %1)) / 2")
            .arg(QLatin1String(download::TableStore::TableName)));
    return middle && middle->step() ? middle->columnInt(0) : 0;
}

// A screen of rows from a rowid on, every column read: what SQLite itself needs for a step of
// browsing.
void fetchScreenByKey(browse::BrowseTable& table, qint64 rowId)
{
    auto screen = table.database().prepare(
        QStringLiteral("SELECT * FROM %1 WHERE rowid >= ? ORDER BY rowid LIMIT ?")
            .arg(QLatin1String(download::TableStore::TableName)));
    if (!screen)
        return;
    screen->bindInteger(1, rowId);
    screen->bindInteger(2, ScreenRows);
    while (screen->step())
        for (int column = 0; column < screen->columnCount(); ++column)
            (void)screen->column(column);
}

// The floor: the median of a few keyed fetches of a screen from the middle of both tables.
double floorMilliseconds(browse::BrowseState& state)
{
    browse::BrowseTable& rms = *state.table(TableKind::Rms);
    browse::BrowseTable& harm = *state.table(TableKind::Harm);
    const qint64 rmsMiddle = middleRowId(rms);
    const qint64 harmMiddle = middleRowId(harm);
    std::vector<double> times;
    for (int i = 0; i < 7; ++i)
        times.push_back(millisecondsOf([&] {
            fetchScreenByKey(rms, rmsMiddle);
            fetchScreenByKey(harm, harmMiddle);
        }));
    std::nth_element(times.begin(), times.begin() + 3, times.end());
    return times[3];
}

void printStep(const char* step, double milliseconds, double floor)
{
    std::printf("  %-44s %8.1f ms  %9.1f × floor\n", step, milliseconds, milliseconds / floor);
}

void measure(int records)
{
    QTemporaryDir dir;
    QElapsedTimer making;
    making.start();
    const QString pom = bench::makeDatabase(dir.path(), records, {"Pav", "Umin", "Umax", "Usr"},
                                            {"THDUsr", "UH5sr"});
    std::printf("%d records (%d harmonics rows), made in %.1f s\n", records, 3 * records,
                making.elapsed() / 1000.0);
    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    // As the desktop program browses.
    state.indexInBackgroundFrom(browse::PagedTableModel::BackgroundRows);
    std::optional<QString> problem;
    const double open = millisecondsOf([&] {
        problem = state.open(pom);
        if (problem)
            return;
        showScreen(*state.model(TableKind::Rms), 0);
        showScreen(*state.model(TableKind::Harm), 0);
    });
    if (problem) {
        std::printf("  cannot open: %s\n", qPrintable(*problem));
        return;
    }
    browse::PagedTableModel& rms = *state.model(TableKind::Rms);
    browse::PagedTableModel& harm = *state.model(TableKind::Harm);
    // The tables are counted, and read whole, by a worker meanwhile.
    const double counted = open + millisecondsOf([&] {
                               rms.finishIndexing();
                               harm.finishIndexing();
                           });
    const int rmsRows = rms.rowCount();
    const int harmRows = harm.rowCount();
    const double last = millisecondsOf([&] {
        showScreen(rms, rms.rowCount() - ScreenRows);
        showScreen(harm, harm.rowCount() - ScreenRows);
    });
    const double middle = millisecondsOf([&] {
        showScreen(rms, rms.rowCount() / 2);
        showScreen(harm, harm.rowCount() / 2);
    });
    const double scroll = millisecondsOf([&] {
        showScreen(rms, rms.rowCount() / 2 + browse::PagedTableModel::PageSize);
        showScreen(harm, harm.rowCount() / 2 + browse::PagedTableModel::PageSize);
    });
    // A moment three fifths of the way through the records, as a user would type it.
    const auto times = state.table(TableKind::Rms)->recordTimes({});
    const QDateTime moment =
        times ? times->first.addSecs(times->first.secsTo(times->last) * 3 / 5) : QDateTime();
    const double jump = millisecondsOf([&] {
        for (browse::PagedTableModel* model : {&rms, &harm})
            showScreen(*model, model->firstRowFrom(moment).value_or(0));
    });
    // The window thread's part of the filter; the index comes from a worker meanwhile.
    const double filterOn = millisecondsOf([&] {
        state.setConditionFilter(true);
        showScreen(rms, 0);
        showScreen(harm, 0);
    });
    const double indexed = filterOn + millisecondsOf([&] {
                               rms.finishIndexing();
                               harm.finishIndexing();
                               showScreen(rms, 0);
                               showScreen(harm, 0);
                           });
    const double filterMiddle = millisecondsOf([&] {
        showScreen(rms, rms.rowCount() / 2);
        showScreen(harm, harm.rowCount() / 2);
    });
    const double filterOff = millisecondsOf([&] {
        state.setConditionFilter(false);
        showScreen(rms, 0);
        showScreen(harm, 0);
    });
    const double filterAgain = millisecondsOf([&] {
        state.setConditionFilter(true);
        showScreen(rms, 0);
        showScreen(harm, 0);
    });
    const double floor = floorMilliseconds(state);
    std::printf("  rows: RMS %d, harmonics %d\n", rmsRows, harmRows);
    std::printf("  floor (keyed fetch of a screen of both tables): %.3f ms\n", floor);
    printStep("open and first screen of both tables:", open, floor);
    printStep("last screen of both tables:", last, floor);
    printStep("middle screen of both tables:", middle, floor);
    printStep("scroll a page on from the middle:", scroll, floor);
    printStep("jump to a time, screens there:", jump, floor);
    printStep("condition filter on, first screens:", filterOn, floor);
    printStep("middle screen under the filter:", filterMiddle, floor);
    printStep("condition filter off, first screens:", filterOff, floor);
    printStep("condition filter on again, first screens:", filterAgain, floor);
    std::printf("  off the window thread: the tables counted after %.1f ms, the filter's rows "
                "indexed and shown after %.1f ms\n",
                counted, indexed);
    std::printf("  pages held: RMS %d, harmonics %d (at most %d each); peak memory %ld kB\n",
                rms.cachedPageCount(), harm.cachedPageCount(), browse::PagedTableModel::CachedPages,
                bench::peakMemoryKilobytes());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 350000;
    for (int size : {records / 10, records})
        if (size > 0)
            measure(size);
    return 0;
}
