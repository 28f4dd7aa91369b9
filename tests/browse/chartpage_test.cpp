/*
 * Tests ChartPager and ChartNavigation over small RMS and harmonics recordings built with the
 * database fixture. Each fixture test writes a header with a storage period, fills a table, closes
 * it, opens the selection file in BrowseState and toggles a charted column. It then builds a pager
 * from the state's table, chart selection, system and the norm's record period. Pages are
 * requested by 1-based first and last point numbers. Each series carries points with a gap flag,
 * minimum, maximum, mean and title, and each page carries its axis bounds. Separate tests cover
 * clampedFirst key paging, ChartLimits.breaks and wall-clock key conversion.
 */
#include "browse/browsestate.h"
#include "browse/chartnavigation.h"
#include "browse/chartpage.h"
#include "config/configurationmodel.h"
#include "databasefixture.h"
#include "download/sqlitedatabase.h"

#include <gtest/gtest.h>

using namespace kapstat;
using browse::ChartLimits;
using browse::ChartPager;
using download::TableKind;
using fixtures::at;

namespace {

class ChartPageTest : public ::testing::Test
{
protected:
    // RMS records of a 10-minute recording at the given minutes from the start, Pav = values.
    void openRms(const QList<int>& minutes, const QList<double>& values)
    {
        db.writeHeader(configuration10Minutes());
        db.createTable(TableKind::Rms, {"Pav", "Qav"});
        for (int i = 0; i < minutes.size(); ++i)
            db.append(TableKind::Rms, {{"Nr", i + 1},
                                       {"NrSt", 1},
                                       {"DiC", at(2026, 3, 1).addSecs(minutes[i] * 60)},
                                       {"War", 0},
                                       {"Pav", values.value(i, 1.0)},
                                       {"Qav", -values.value(i, 1.0)}});
        // The tables are closed before the selection file is opened; open must report no error.
        db.closeTables();
        ASSERT_EQ(state.open(db.selectionFile()), std::nullopt);
    }
    static config::RecorderConfiguration configuration10Minutes()
    {
        config::RecorderConfiguration configuration;
        // With a storage period of 10 the pager's record period is 600 s, so a curve breaks only
        // after more than 1200 s between points.
        configuration.storagePeriod = 10;
        return configuration;
    }
    ChartPager pager()
    {
        // The pager reads the state's chart selection when it is built, so it must be built after
        // toggleChart.
        return ChartPager(*state.table(state.chartSelection().table()), state.chartSelection(),
                          state.system(), state.norm().recordPeriodSeconds);
    }

    fixtures::DatabaseFixture db;
    config::ConfigurationModel configuration;
    browse::BrowseState state{configuration};
};

} // namespace

TEST_F(ChartPageTest, BreaksTheCurveAfterAGapOfMoreThanTwoRecordPeriods)
{
    // The steps between records are 10, 20, 25 and 10 minutes. Only the 25-minute step (1500 s
    // against the 1200 s limit) marks the fourth point as a gap.
    openRms({0, 10, 30, 55, 65}, {1, 2, 3, 4, 5});
    state.toggleChart(TableKind::Rms, 0, "Pav");
    const browse::ChartPage page = pager().page(state.filter(), 1, 5);
    const auto& points = page.series[0].points;
    ASSERT_EQ(points.size(), 5);
    // 10 and 20 minutes are no gap (600 is not more than 600); 25 minutes is.
    EXPECT_EQ(
        (QList<bool>{points[0].gap, points[1].gap, points[2].gap, points[3].gap, points[4].gap}),
        (QList<bool>{false, false, false, true, false}));
    EXPECT_EQ(page.series[0].minimum, 1);
    EXPECT_EQ(page.series[0].maximum, 5);
    // The mean of 1..5 is 15 / 5 = 3.
    EXPECT_EQ(page.series[0].mean, 3);
    // The axis reaches 10% past the largest value (5 × 1.1 = 5.5) and is held at 0 below, because
    // every value is positive.
    EXPECT_DOUBLE_EQ(page.axisMaximum, 5.5);
    EXPECT_EQ(page.axisMinimum, 0);
    EXPECT_EQ(page.series[0].title, QStringLiteral("Pav"));
}

TEST_F(ChartPageTest, NegativeCurvesTakeTheAxisBelowZero)
{
    openRms({0, 10}, {2, 4});
    // Qav holds the negated values -2 and -4.
    state.toggleChart(TableKind::Rms, 0, "Qav");
    const browse::ChartPage page = pager().page(state.filter(), 1, 2);
    EXPECT_EQ(page.axisMaximum, 0);
    // Mirrored case: -4 × 1.1 = -4.4 below, with the top held at 0.
    EXPECT_DOUBLE_EQ(page.axisMinimum, -4.4);
}

TEST_F(ChartPageTest, APageStartsAtItsPositionAndEndsAtItsLastPoint)
{
    QList<int> minutes;
    QList<double> values;
    // Each value equals its 1-based point number, so a page's first and last values give its
    // bounds directly.
    for (int i = 0; i < 2500; ++i) {
        minutes << i * 10;
        values << i + 1;
    }
    openRms(minutes, values);
    state.toggleChart(TableKind::Rms, 0, "Pav");
    const ChartPager chart = pager();
    EXPECT_EQ(chart.totalPoints(state.filter()), 2500);
    const browse::ChartPage page = chart.page(state.filter(), 1001, 2000);
    ASSERT_EQ(page.series[0].points.size(), 1000);
    EXPECT_EQ(page.series[0].points.first().value, 1001);
    EXPECT_EQ(page.series[0].points.last().value, 2000);
}

// Three days of records every 10 minutes from 2026-03-01 00:00, pages of 100 points.
TEST_F(ChartPageTest, TheComputingDayShowsOneWholeDayAndStepsOnlyInsideTheRecording)
{
    // 3 × 144 = 432 records, 144 per day at one every 10 minutes.
    QList<int> minutes;
    for (int i = 0; i < 3 * 144; ++i)
        minutes << i * 10;
    openRms(minutes, {});
    state.toggleChart(TableKind::Rms, 0, "Pav");
    browse::ChartNavigation navigation(state);
    // start(100) sets 100 points per page, so the first page ends at point 100.
    navigation.start(100);
    EXPECT_EQ(navigation.totalPoints(), 432);
    EXPECT_EQ(navigation.lastPoint(), 100);
    // Moving 400 ahead would need points 401..500. The page is pulled back to 333..432 so that it
    // ends at point 432.
    navigation.move(400);
    EXPECT_EQ(navigation.firstPoint(), 333) << "the last page ends at the last point";
    // Selectable days run from the day before the first record's date to the last record's date.
    EXPECT_EQ(navigation.firstDay(), QDate(2026, 2, 28));
    EXPECT_EQ(navigation.lastDay(), QDate(2026, 3, 3));

    const QDateTime noon(QDate(2026, 3, 1), QTime(12, 0));
    // A computing day from noon on 03-01 to noon on 03-02 holds 144 records. It becomes the
    // filter's dayStart and the page grows to hold the whole day.
    navigation.setComputingDay(noon);
    EXPECT_EQ(state.filter().dayStart, noon);
    EXPECT_EQ(navigation.totalPoints(), 144);
    EXPECT_EQ(navigation.pointsPerPage(), 144) << "the whole day on one page";
    EXPECT_EQ(navigation.firstPoint(), 1);
    EXPECT_EQ(navigation.page().series[0].points.size(), 144);
    // Noon on 03-03 still has records until 23:50, and noon on 02-28 reaches into the morning of
    // 03-01. Three days ahead or two back hold no record, so those give nullopt.
    EXPECT_EQ(navigation.steppedDay(noon, 2), noon.addDays(2));
    EXPECT_EQ(navigation.steppedDay(noon, 3), std::nullopt);
    EXPECT_EQ(navigation.steppedDay(noon, -1), noon.addDays(-1));
    EXPECT_EQ(navigation.steppedDay(noon, -2), std::nullopt);

    // Points per page chosen during the day wait for its end.
    navigation.setChosenPointsPerPage(50);
    EXPECT_EQ(navigation.pointsPerPage(), 144);
    // Clearing the day brings back all 432 points and the 50 points per page that was waiting.
    navigation.setComputingDay(std::nullopt);
    EXPECT_FALSE(state.filter().dayStart);
    EXPECT_EQ(navigation.totalPoints(), 432);
    EXPECT_EQ(navigation.pointsPerPage(), 50);
}

TEST(ChartPagerTest, KeyPagingKeepsThePageInsideTheRecording)
{
    // 2500 points, 1000 a page: Ctrl+Right twice, then Ctrl+Left.
    qint64 first = ChartPager::clampedFirst(1, 1000, 1000, 2500);
    EXPECT_EQ(first, 1001);
    first = ChartPager::clampedFirst(first, 1000, 1000, 2500);
    EXPECT_EQ(first, 1501);
    EXPECT_EQ(ChartPager::clampedFirst(first, -1000, 1000, 2500), 501);
    EXPECT_EQ(ChartPager::clampedFirst(1, -1, 1000, 2500), 1);
    EXPECT_EQ(ChartPager::clampedFirst(1, 1, 1000, 500), 1) << "fewer points than a page";
}

TEST(ChartLimitsTest, BreaksByWhichLimitsAreOnAndTheirOrder)
{
    struct Case
    {
        ChartLimits limits;
        double value;
        bool breaks;
    };
    // The fields are upperOn, lowerOn, upper and lower. The upper limit alone breaks above it and
    // the lower alone below it. With upper 250 over lower 210, values outside the band break. With
    // upper 210 under lower 250, values between them break. With neither on, nothing breaks.
    const Case cases[] = {
        {{true, false, 253, 0}, 253.5, true}, {{true, false, 253, 0}, 253, false},
        {{false, true, 0, 200}, 199, true},   {{false, true, 0, 200}, 201, false},
        {{true, true, 250, 210}, 260, true},  {{true, true, 250, 210}, 200, true},
        {{true, true, 250, 210}, 230, false}, {{true, true, 210, 250}, 230, true},
        {{true, true, 210, 250}, 260, false}, {{false, false, 0, 0}, 1e9, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.limits.breaks(c.value), c.breaks)
            << c.limits.upperOn << c.limits.lowerOn << " " << c.limits.upper << " "
            << c.limits.lower << " " << c.value;
}

TEST_F(ChartPageTest, HarmonicsOfAOneSecondRecordingBreakOnlyAfterAMinute)
{
    config::RecorderConfiguration configuration;
    // A storage period of 0 makes this a one-second recording, as the test name says.
    configuration.storagePeriod = 0;
    db.writeHeader(configuration);
    db.createTable(TableKind::Harm, {"UH5sr", "U1sr"});
    const QList<int> seconds{0, 1, 62, 100};
    // Each time gets three rows, one per phase, with UH5sr = i * 10 + phase; record 2's L3 is
    // therefore 13.
    for (int i = 0; i < seconds.size(); ++i)
        for (int phase = 1; phase <= 3; ++phase)
            db.append(TableKind::Harm, {{"Nr", i + 1},
                                        {"NrSt", 1},
                                        {"DiC", at(2026, 3, 1).addSecs(seconds[i])},
                                        {"War", 0},
                                        {"Faza", QStringLiteral("L%1").arg(phase)},
                                        {"UH5sr", i * 10 + phase},
                                        {"U1sr", 230}});
    db.closeTables();
    ASSERT_EQ(state.open(db.selectionFile()), std::nullopt);
    state.toggleChart(TableKind::Harm, 2, "UH5sr"); // L3
    state.toggleChart(TableKind::Harm, 1, "U1sr");  // L2, the reference phase
    const ChartPager chart = pager();
    // Two charted columns with a step of 3: each point spans the three phase rows of one time.
    EXPECT_EQ(chart.step(), 3);
    EXPECT_EQ(chart.totalPoints(state.filter()), 4);
    // Points 2..4 are the times 1, 62 and 100 s. The 61 s step breaks the curve at 62 s, and the
    // 38 s step to 100 s does not.
    const browse::ChartPage page = chart.page(state.filter(), 2, 4);
    const auto& l3 = page.series[0].points;
    ASSERT_EQ(l3.size(), 3);
    EXPECT_EQ(l3[0].value, 13);
    // 61 s is a gap (30.5 > 30), 38 s is not.
    EXPECT_EQ((QList<bool>{l3[0].gap, l3[1].gap, l3[2].gap}), (QList<bool>{false, true, false}));
    // The harmonic's title gains its phase, L3.
    EXPECT_EQ(page.series[0].title, QStringLiteral("UH5srL3"));
    EXPECT_EQ(page.series[1].title, QStringLiteral("U1sr"))
        << "symmetrical components carry no tag";
}

TEST(ChartPagerTest, WallClockKeysCountSecondsAndComeBackUnchanged)
{
    const QDateTime moment = at(2026, 3, 29, 14, 30, 15);
    // Keys count seconds on the wall clock from 1970-01-01 00:00, so midnight a day later is
    // 86400. Converting back must give the same date and time.
    EXPECT_DOUBLE_EQ(browse::wallClockKey(at(1970, 1, 2)), 86400);
    EXPECT_EQ(browse::fromWallClockKey(browse::wallClockKey(moment)).date(), moment.date());
    EXPECT_EQ(browse::fromWallClockKey(browse::wallClockKey(moment)).time(), moment.time());
}

TEST_F(ChartPageTest, AValueThatIsNotANumberIsLeftOutAndBreaksTheCurve)
{
    // Values are 1, 2, 3 and 4, ten minutes apart, before records 2 and 3 are overwritten below.
    openRms({0, 10, 20, 30}, {1, 2, 3, 4});
    download::SqliteDatabase table;
    ASSERT_TRUE(
        table.open(db.base() + QStringLiteral(".db"), download::SqliteDatabase::Mode::ReadWrite));
    // Record 2 gets a text that is not a number and record 3 gets NULL; both are left out of the
    // series.
    ASSERT_TRUE(table.exec(QStringLiteral("UPDATE tabela SET Pav = 'abc' WHERE Nr = 2; "
                                          "UPDATE tabela SET Pav = NULL WHERE Nr = 3")));
    state.toggleChart(TableKind::Rms, 0, "Pav");
    const browse::ChartSeries series = pager().page(state.filter(), 1, 4).series[0];
    ASSERT_EQ(series.points.size(), 2);
    EXPECT_EQ(series.points[0].value, 1);
    EXPECT_EQ(series.points[1].value, 4);
    // The 20 minutes (1200 s) from point 1 to point 4 is not over the limit. The break comes from
    // the two left-out values.
    EXPECT_TRUE(series.points[1].gap);
    // Only the readable values count: (1 + 4) / 2 = 2.5.
    EXPECT_EQ(series.mean, 2.5);
    EXPECT_EQ(series.minimum, 1);
}
