/*
 * Checks ComplianceStatistics::compute, which reads a ComplianceSource made from a finished browse
 * state and from whether the events window is shown. It returns an optional result and fills an
 * error text when it returns none. The tests cover how frequencies and voltages are sorted against
 * the Un 230 V limits, how shares are truncated and which record count divides them, and per-phase
 * harmonic and unbalance counts. They also cover the event pass, the browse-state filters, copying
 * into PcCounterSlots with writeTo, and refusal on missing tables, zero Un, non-numbers, blank
 * values and repeated rows. writeTo is called only on a computed result.
 */
#include "norm/compliancestatistics.h"
#include "norm/pccounterslots.h"
#include "normdatabase.h"

#include <gtest/gtest.h>

using namespace kapstat;
using device::MeasuringSystem;
using download::TableKind;
using fixtures::EventValues;
using fixtures::HarmonicValues;
using fixtures::NormDatabase;
using fixtures::RmsValues;
using norm::ComplianceSource;
using norm::ComplianceStatistics;
using norm::PcCounterSlots;

namespace {

// The statistics of the finished database with the events window shown or not.
ComplianceStatistics statisticsOf(NormDatabase& db, bool eventsShown = true,
                                  PcCounterSlots* slots = nullptr)
{
    // finish turns the fixture into the browse state that the source reads.
    browse::BrowseState& state = db.finish();
    QString error;
    const auto statistics =
        ComplianceStatistics::compute(ComplianceSource::of(state, eventsShown), &error);
    // A failed computation fails the test with the error text but still returns default
    // statistics, so the caller's field checks can run.
    EXPECT_TRUE(statistics) << error.toStdString();
    // Slots are written only from a computed result, and only when the caller passes them.
    if (statistics && slots)
        statistics->writeTo(*slots);
    return statistics.value_or(ComplianceStatistics{});
}

// Un 230 V with the PN-EN 50160 defaults: uInt 2.3, uLow 207, uHigh 253; f1 49.5..50.5,
// f2 47..52.
RmsValues star(double mean, double minimum = 230, double maximum = 230)
{
    // Only column 0 is set. The other columns keep the fixture defaults, which the tests below
    // treat as an in-band 230 V.
    RmsValues values;
    values.mean[0] = mean;
    values.minimum[0] = minimum;
    values.maximum[0] = maximum;
    return values;
}

} // namespace

// Each case is a single record at one frequency. Narrow is band 1 (49.5..50.5 Hz) and wide is band
// 2 (47..52 Hz), and both bounds belong to their band. With one record the narrow share is either
// 0 or 100.
TEST(ComplianceStatisticsTest, CountsFrequencyBandsWithInclusiveBounds)
{
    struct Case
    {
        double f;
        bool narrow;
        bool wide;
    };
    const Case cases[] = {{50.5, true, true},   // f1High exactly
                          {49.5, true, true},   // f1Low exactly
                          {47, false, true},    // f2Low exactly
                          {52, false, true},    // f2High exactly
                          {46.5, false, false}, // below band 2
                          {50.51, false, true}};
    for (const Case& c : cases) {
        NormDatabase db(MeasuringSystem::Star);
        RmsValues values;
        values.f = c.f;
        db.addRms(values);
        db.addHarmonicsOfAllPhases(1);
        const ComplianceStatistics s = statisticsOf(db);
        EXPECT_EQ(s.recordCount, 1);
        EXPECT_EQ(s.freqNarrowCount, c.narrow ? 1 : 0) << c.f;
        EXPECT_EQ(s.freqWideCount, c.wide ? 1 : 0) << c.f;
        EXPECT_EQ(s.freqNarrowPct, c.narrow ? 100 : 0) << c.f;
    }
}

// Each case is one record with only column 0 changed. A mean of exactly 207 or 253 is in band. A
// mean of exactly 2.3 is a dip at (2.3 − 230) / 230 = −99 %. Only a mean below 2.3 is an
// interruption, which counts as neither in band nor a dip and leaves the deepest dip at 0. Minimum
// and maximum are judged on their own rows: a 184 V minimum is a −20 % Umin dip while the 230 V
// mean stays in band.
TEST(ComplianceStatisticsTest, SortsEveryVoltageIntoBandDipInterruptionOrOvervoltage)
{
    struct Case
    {
        const char* what;
        RmsValues values;
        // The counts come first, then the deepest dips and highest over-voltages in percent of Un.
        double inBand, usrInt, uminInt, usrDip, uminDip, usrOver, umaxOver;
        double deepestUsr, deepestUmin, highestUsr, highestUmax;
    };
    const Case cases[] = {
        {"mean at uLow is in the band, not a dip", star(207), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"mean at uHigh is in the band", star(253), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"mean at uInt is a dip, not an interruption", star(2.3, 2.3), 0, 0, 0, 1, 1, 0, 0, -99,
         -99, 0, 0},
        {"mean below uInt is an interruption", star(1, 0), 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"a dip of the minimum only", star(230, 184), 1, 0, 0, 0, 1, 0, 0, 0, -20, 0, 0},
        {"over-voltage of mean and maximum", star(276, 230, 299), 0, 0, 0, 0, 0, 1, 1, 0, 0, 20,
         30},
        {"over-voltage of the maximum only", star(230, 230, 276), 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NormDatabase db(MeasuringSystem::Star);
        db.addRms(c.values);
        db.addHarmonicsOfAllPhases(1);
        const ComplianceStatistics s = statisticsOf(db);
        EXPECT_EQ(s.voltageInTolCount[0], c.inBand);
        EXPECT_EQ(s.usrInterruptions[0], c.usrInt);
        EXPECT_EQ(s.uminInterruptions[0], c.uminInt);
        EXPECT_EQ(s.usrDips[0], c.usrDip);
        EXPECT_EQ(s.uminDips[0], c.uminDip);
        EXPECT_EQ(s.usrOvervoltages[0], c.usrOver);
        EXPECT_EQ(s.umaxOvervoltages[0], c.umaxOver);
        EXPECT_NEAR(s.usrDeepestDip[0], c.deepestUsr, 1e-9);
        EXPECT_NEAR(s.uminDeepestDip[0], c.deepestUmin, 1e-9);
        EXPECT_NEAR(s.usrHighestOvervoltage[0], c.highestUsr, 1e-9);
        EXPECT_NEAR(s.umaxHighestOvervoltage[0], c.highestUmax, 1e-9);
        // The other columns stayed at 230 V.
        EXPECT_EQ(s.voltageInTolCount[1], 1);
        EXPECT_EQ(s.usrDips[2], 0);
    }
}

// The dips are −13.04, −30 and −20 %, and the over-voltages are +20, +30 and +15 %. The kept
// extremes are −30 and +30 even though smaller values come after them.
TEST(ComplianceStatisticsTest, KeepsTheDeepestDipAndHighestOvervoltageWhateverTheOrder)
{
    NormDatabase db(MeasuringSystem::Star);
    for (double mean : {200.0, 161.0, 184.0, 276.0, 299.0, 264.5})
        db.addRms(star(mean));
    db.addHarmonicsOfAllPhases(1);
    const ComplianceStatistics s = statisticsOf(db);
    EXPECT_EQ(s.usrDips[0], 3);
    EXPECT_NEAR(s.usrDeepestDip[0], -30, 1e-9);
    EXPECT_EQ(s.usrOvervoltages[0], 3);
    EXPECT_NEAR(s.usrHighestOvervoltage[0], 30, 1e-9);
}

// Voltage shares are divided by M, the records that are not interruptions in that column. Column 1
// has M = 950 + 40 = 990, so 950 / 990 = 95.96 % truncates to 95. Column 2 is interrupted in all
// 1000 records, so M is 0 and the share is 0. The frequency share divides by all N: the 40 records
// at 49 Hz leave 960 / 1000 = 96.
TEST(ComplianceStatisticsTest, SharesLeaveInterruptionsOutAndTruncate)
{
    NormDatabase db(MeasuringSystem::Star);
    RmsValues interrupted = star(1);
    interrupted.mean[1] = 1; // column 2 is an interruption throughout
    RmsValues inBand = star(230);
    inBand.mean[1] = 1;
    RmsValues dip = star(200);
    dip.mean[1] = 1;
    dip.f = 49;
    db.addRms(interrupted, 10);
    db.addRms(inBand, 950);
    db.addRms(dip, 40);
    db.addHarmonicsOfAllPhases(1);
    const ComplianceStatistics s = statisticsOf(db);
    EXPECT_EQ(s.recordCount, 1000);
    EXPECT_EQ(s.voltageInTolPct[0], 95); // 950 / 990
    EXPECT_EQ(s.voltageInTolPct[1], 0);  // M = 0
    EXPECT_EQ(s.voltageInTolPct[2], 100);
    EXPECT_EQ(s.freqNarrowPct, 96); // 960 / 1000
}

// These are single-phase frequency shares, with the records outside band 1 at 49 Hz. 1899 / 1999 =
// 94.997 % shows truncation rather than rounding up to 95.
TEST(ComplianceStatisticsTest, TruncatesSharesWithoutBinaryRoundingErrors)
{
    struct Case
    {
        int inBand;
        int total;
        double pct;
    };
    // 94.99 % is 94; 57 / 100 × 100 is 56.99999… in binary, yet 57 % of the records are 57 %.
    const Case cases[] = {{1899, 1999, 94}, {57, 100, 57}, {29, 100, 29}};
    for (const Case& c : cases) {
        NormDatabase db(MeasuringSystem::SinglePhase);
        RmsValues outside;
        outside.f = 49;
        db.addRms({}, c.inBand);
        db.addRms(outside, c.total - c.inBand);
        db.addHarmonicsOfAllPhases(1);
        EXPECT_EQ(statisticsOf(db).freqNarrowPct, c.pct) << c.inBand << " of " << c.total;
    }
}

// The third Delta voltage is judged only against the band. Its 1 V mean, far below 2.3 V, counts
// as no interruption and does not shrink M. Its share is therefore the one in-band record out of
// 4, giving 25 %. The second column's 200 V in three records is an ordinary dip.
TEST(ComplianceStatisticsTest, DeltaJudgesItsThirdVoltageByTheBandOnly)
{
    NormDatabase db(MeasuringSystem::Delta);
    RmsValues values;
    values.mean = {230, 200, 1}; // U31 in band, U23 a dip, U12 far below uInt
    values.minimum = {230, 200, 230};
    values.maximum = {230, 230, 230};
    db.addRms(values, 3);
    db.addRms({}, 1);
    db.addHarmonicsOfAllPhases(1);
    const ComplianceStatistics s = statisticsOf(db);
    EXPECT_EQ(s.usrDips[1], 3);
    EXPECT_EQ(s.voltageInTolCount[2], 1);
    EXPECT_EQ(s.usrInterruptions[2], 0);
    EXPECT_EQ(s.uminInterruptions[2], 0);
    EXPECT_EQ(s.voltageInTolPct[2], 25); // M is N
}

// Harmonic shares divide by the L1 record count, 4 here, for every phase. The three good L1 rows
// give unbalance 3 / 4 = 75 %, and L2's two rows give 2 / 4 = 50 % THD. L3's four rows at THD 8
// and order value 2 meet both limits, so THD, H2 and H3 count 4, while H4 with its 1 % limit
// counts 0. The bad L1 row breaks every order, so H24 is 3 / 4 = 75 %.
TEST(ComplianceStatisticsTest, HarmonicsCountPerPhaseAndJudgeUnbalanceOnL1)
{
    NormDatabase db(MeasuringSystem::Star);
    db.addRms({}, 1);
    db.addHarmonics({QStringLiteral("L1"), 1, 0.1, 0.5}, 3);
    db.addHarmonics({QStringLiteral("L1"), 9, 9, 3}, 1); // THD, every order and U1/U2 too high
    db.addHarmonics({QStringLiteral("L2"), 1, 0.1, 9}, 2);
    db.addHarmonics({QStringLiteral("L3"), 8, 2, 9}, 4); // THD and H2 exactly at their limits
    // Rows of any other phase text are shown but belong to no phase.
    for (const char* other : {"X", "L4", "L0", "l1", "L1 ", "L", ""})
        db.addHarmonics({QString::fromLatin1(other), 1, 0.1, 0.5}, 5);
    const ComplianceStatistics s = statisticsOf(db);
    EXPECT_EQ(s.harmonicRecordCount, 4);
    EXPECT_EQ(s.unbalanceCount, 3);
    EXPECT_EQ(s.unbalancePct, 75);
    EXPECT_EQ(s.thdCount[0], 3);
    EXPECT_EQ(s.thdCount[2], 4);
    EXPECT_EQ(s.thdPct[1], 50); // L2 and L3 are divided by the L1 records
    EXPECT_EQ(s.thdPct[2], 100);
    EXPECT_EQ(s.harmonicCount[2][2], 4);
    EXPECT_EQ(s.harmonicCount[3][2], 4);
    EXPECT_EQ(s.harmonicCount[4][2], 0); // 2 > 1 % for H4
    EXPECT_EQ(s.harmonicPct[24][0], 75);
}

// Three Delta event records. L1 durations are 180 (long, at the threshold), 179 (short) and empty.
// L2 durations are 5 (short), empty and 200 (long). L1 micro-interruptions sum to 59000 + 2000 +
// 10 = 61010, held at 60000, and L2's sum to 3 + 4 + 0 = 7. L1 transient times of 2.5, 0 and 1
// give two seconds and a longest of 2.5. The amplitude maximum of 500 skips the 650 of the record
// whose L1 time is 0.
TEST(ComplianceStatisticsTest, EventPassCountsDurationsMicroInterruptionsAndTransients)
{
    NormDatabase db(MeasuringSystem::Delta);
    db.addRms({}, 1);
    db.addHarmonicsOfAllPhases(1);
    // Default long-interruption threshold 180 s.
    db.addEvent({{180, 5, 7}, {59000, 3, 1}, {2.5, 0, 4}, {400, 999, 10}});
    db.addEvent({{179, std::nullopt, 7}, {2000, 4, 1}, {0, 1.5, 4}, {650, 20, 10}});
    db.addEvent({{std::nullopt, 200, 7}, {10, 0, 1}, {1, 0, 4}, {500, 30, 10}});
    // The state is finished once and read twice, with the events window shown and then closed.
    // With it closed, no event is counted.
    browse::BrowseState& state = db.finish();
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "events window shown" : "events window closed");
        const auto s = ComplianceStatistics::compute(ComplianceSource::of(state, shown), nullptr);
        ASSERT_TRUE(s);
        // n is 1 or 0, so each expected event count becomes zero when the window is closed.
        const double n = shown ? 1 : 0;
        EXPECT_EQ(s->longInterruptions[0], 1 * n);
        EXPECT_EQ(s->shortInterruptions[0], 1 * n); // the empty duration counts in neither
        EXPECT_EQ(s->longInterruptions[1], 1 * n);
        EXPECT_EQ(s->shortInterruptions[1], 1 * n);
        EXPECT_EQ(s->microInterruptions[0], 60000 * n); // capped, and stays there
        EXPECT_EQ(s->microInterruptions[1], 7 * n);
        EXPECT_EQ(s->transientSeconds[0], 2 * n);
        EXPECT_EQ(s->transientLongestTime[0], 2.5 * n);
        EXPECT_EQ(s->transientMaxAmplitude[0], 500 * n); // of the records with a transient
        EXPECT_EQ(s->transientSeconds[1], 1 * n);
        // Delta has no third event phase.
        EXPECT_EQ(s->longInterruptions[2], 0);
        EXPECT_EQ(s->microInterruptions[2], 0);
        EXPECT_EQ(s->transientSeconds[2], 0);
    }
}

// With the condition filter on, only rows added with condition value 2 count: the two 200 V RMS
// dips and one L1 and one L2 harmonics row. togglePhase(1) leaves L2 out of the THD counts.
TEST(ComplianceStatisticsTest, RespectsTheConditionFilterAndPhaseItems)
{
    NormDatabase db(MeasuringSystem::Star);
    RmsValues stored = star(200);
    stored.conditions = 2;
    db.addRms(stored, 2);
    db.addRms({}, 3);
    db.addHarmonics({QStringLiteral("L1"), 1, 0.1, 0.5, 2}, 1);
    db.addHarmonics({QStringLiteral("L1"), 1, 0.1, 0.5, 0}, 1);
    db.addHarmonics({QStringLiteral("L2"), 1, 0.1, 0.5, 2}, 1);
    browse::BrowseState& state = db.finish();
    state.setConditionFilter(true);
    state.togglePhase(1);
    const auto s = ComplianceStatistics::compute(ComplianceSource::of(state, true), nullptr);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->recordCount, 2);
    EXPECT_EQ(s->usrDips[0], 2);
    EXPECT_EQ(s->harmonicRecordCount, 1);
    EXPECT_EQ(s->thdCount[1], 0); // L2 hidden
}

TEST(ComplianceStatisticsTest, CopiesTheCountsIntoTheirSlotsOnly)
{
    NormDatabase db(MeasuringSystem::Star);
    db.addRms(star(200, 1, 276), 3);
    RmsValues off = star(230);
    off.f = 46;
    db.addRms(off, 1);
    db.addHarmonicsOfAllPhases(2);
    db.addHarmonics({QStringLiteral("L3"), 9, 9, 9}, 1);
    db.addEvent({{200, 0, 0}, {12, 0, 0}, {2, 0, 0}, {700, 0, 0}});
    PcCounterSlots slots;
    // Slots 2 and 169 are preset to 7. After writeTo slot 2 still holds 7 while slot 169 holds 0,
    // so writeTo writes its slots even with zero and leaves slot 2 alone.
    slots.set(2, 7);
    slots.set(169, 7);
    statisticsOf(db, true, &slots);
    struct Case
    {
        int slot;
        double value;
    };
    // The values follow from the data. The three 200 V records give (200 − 230) / 230 × 100 =
    // −13.0435, their 276 V maximum is 20 % over Un, and the event adds 12 micro-interruptions and
    // a 700 amplitude.
    const Case cases[] = {{0, 1},     {1, 1},   {2, 7},    {29, 3},  {32, 0},
                          {35, 12},   {41, 1},  {44, 0},   {50, 3},  {53, -13.0435},
                          {65, 2},    {66, 2},  {88, 2},   {89, 2},  {112 + 22, 2},
                          {135, 2},   {137, 2}, {149, 3},  {152, 1}, {155, 5},
                          {158, 700}, {161, 0}, {164, 20}, {169, 0}, {170, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(slots.value(c.slot), c.value, 1e-4) << "slot " << c.slot;
}

// Each case gives compute nothing to divide by or judge. Each must end with an error text
// containing the given part, while slot 0 keeps its preset 42.
TEST(ComplianceStatisticsTest, FailsWithAMessageInsteadOfDividingByZero)
{
    struct Case
    {
        const char* what;
        std::function<void(NormDatabase&)> build;
        const char* messagePart;
    };
    const Case cases[] = {
        {"no harmonics table",
         [](NormDatabase& db) {
             db.addRms({}, 1);
             // dropTable removes the harmonics table altogether.
             db.dropTable(TableKind::Harm);
         },
         "tabeli harmonicznych"},
        {"no L1 harmonics record",
         [](NormDatabase& db) {
             db.addRms({}, 1);
             // A lone L2 row leaves no L1 record for the harmonic shares to divide by.
             db.addHarmonics({QStringLiteral("L2")});
         },
         "fazy L1"},
        {"no RMS record", [](NormDatabase& db) { db.addHarmonicsOfAllPhases(1); },
         "żadnego wyświetlanego"},
        {"nominal voltage 0",
         [](NormDatabase& db) {
             db.configuration().stations[0].un = 0;
             db.addRms({}, 1);
             db.addHarmonicsOfAllPhases(1);
         },
         "0 V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NormDatabase db(MeasuringSystem::Star);
        c.build(db);
        browse::BrowseState& state = db.finish();
        PcCounterSlots slots;
        slots.set(0, 42);
        QString error;
        // The slots are written only from statistics that were computed.
        const auto s = ComplianceStatistics::compute(ComplianceSource::of(state, true), &error);
        EXPECT_FALSE(s);
        if (s)
            s->writeTo(slots);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.messagePart))) << error.toStdString();
        EXPECT_EQ(slots.value(0), 42);
    }
}

// Each case writes one value that is not a number into one table, column and record. The error
// names the table path, the column, the record number and the value as shown, with the control
// character and the two raw bytes appearing as ?.
TEST(ComplianceStatisticsTest, AValueThatIsNotANumberIsRefusedByTableColumnAndRecord)
{
    const struct
    {
        TableKind table;
        const char* change;
        const char* column;
        int record;
        const char* shown;
    } cases[] = {
        {TableKind::Rms, "UPDATE tabela SET fsr = 'abc' WHERE Nr = 57", "fsr", 57, "abc"},
        {TableKind::Rms, "UPDATE tabela SET UL2min = '12,5' || char(7) WHERE Nr = 3", "UL2min", 3,
         "12,5?"},
        {TableKind::Harm, "UPDATE tabela SET UH5sr = x'00ff' WHERE Nr = 20", "UH5sr", 20, "??"},
        {TableKind::Events, "UPDATE tabela SET Czas_PL2 = 'długo' WHERE Nr = 2", "Czas_PL2", 2,
         "długo"},
    };
    for (const auto& c : cases) {
        NormDatabase db(MeasuringSystem::Star);
        // Enough rows so that every altered record number exists: 110 RMS rows, 30 harmonics rows
        // per phase and two events.
        db.addRms({}, 110);
        db.addHarmonicsOfAllPhases(30);
        db.addEvent({});
        db.addEvent({});
        db.write();
        db.alter(c.table, QString::fromUtf8(c.change));
        PcCounterSlots slots;
        QString error;
        const auto s =
            ComplianceStatistics::compute(ComplianceSource::of(db.finish(), true), &error);
        EXPECT_FALSE(s);
        if (s)
            s->writeTo(slots);
        EXPECT_EQ(error, QStringLiteral("W tabeli „%1” w kolumnie %2 rekordu Nr %3 jest „%4”, a "
                                        "nie liczba - nie można utworzyć raportu zgodności z "
                                        "normą.")
                             .arg(db.tablePath(c.table), QString::fromUtf8(c.column))
                             .arg(c.record)
                             .arg(QString::fromUtf8(c.shown)));
        // Slot 38 stays 0 because writeTo never runs without a result.
        EXPECT_EQ(slots.value(38), 0) << "no count reaches the slots";
    }
}

// Of 110 RMS records, the three with Nr above 107 lose their frequency and record 1 loses its L3
// maximum. A record missing any value is left out whole, so 106 are counted and 4 are reported as
// left out, and three of the ten dips go with them.
TEST(ComplianceStatisticsTest, RecordsWithoutAMeasurementAreLeftOutAndCounted)
{
    NormDatabase db(MeasuringSystem::Star);
    db.addRms(star(230), 100);
    db.addRms(star(200), 10); // dips, three of them without their frequency
    db.addHarmonicsOfAllPhases(10);
    db.addEvent({}); // an empty duration still means no interruption, as before
    db.write();
    db.alter(TableKind::Rms, QStringLiteral("UPDATE tabela SET fsr = NULL WHERE Nr > 107"));
    db.alter(TableKind::Rms, QStringLiteral("UPDATE tabela SET UL3max = NULL WHERE Nr = 1"));
    // THD is blank on three L2 rows, which leaves the L2 THD count at 10 − 3 = 7.
    // harmonicRecordCount, counted on L1, stays at 10.
    db.alter(TableKind::Harm, QStringLiteral("UPDATE tabela SET THDUsr = NULL WHERE Faza = 'L2' "
                                             "AND Nr < 10"));
    const ComplianceStatistics s = statisticsOf(db);
    EXPECT_EQ(s.recordCount, 106);
    EXPECT_EQ(s.recordsWithoutMeasurement, 4);
    EXPECT_EQ(s.usrDips[0], 7);
    EXPECT_EQ(s.freqNarrowCount, 106) << "no missing frequency counted as 0 Hz";
    EXPECT_EQ(s.harmonicRecordCount, 10);
    EXPECT_EQ(s.harmonicRecordsWithoutMeasurement, 3);
    EXPECT_EQ(s.thdCount[1], 7);
    EXPECT_EQ(s.repeatedRecords, 0);
}

// The same rows are built twice. The second copy gets repeats of earlier rows that share station
// and time but carry other values and, except in the harmonics table, another Nr.
TEST(ComplianceStatisticsTest, ARecordRepeatedWithTheSameStationAndTimeCountsOnce)
{
    auto build = [](NormDatabase& db) {
        db.addRms(star(230), 60);
        db.addRms(star(200), 4);
        db.addRms(star(230), 60);
        db.addHarmonicsOfAllPhases(40);
        for (int i = 0; i < 5; ++i)
            db.addEvent({{5, std::nullopt, std::nullopt}});
    };
    NormDatabase clean(MeasuringSystem::Star);
    build(clean);
    const ComplianceStatistics once = statisticsOf(clean);

    NormDatabase repeated(MeasuringSystem::Star);
    build(repeated);
    // The tables are written out before alter changes them with SQL.
    repeated.write();
    // Copies of earlier rows at the end of each table, some with other values than the first.
    repeated.alter(TableKind::Rms,
                   QStringLiteral("INSERT INTO tabela (Nr, NrSt, DiC, War, fsr, UL1sr, UL1min, "
                                  "UL1max, UL2sr, UL2min, UL2max, UL3sr, UL3min, UL3max) SELECT "
                                  "Nr + 1000, NrSt, DiC, War, 40, 150, 150, 150, UL2sr, UL2min, "
                                  "UL2max, UL3sr, UL3min, UL3max FROM tabela WHERE Nr IN (3, 62, "
                                  "100)"));
    repeated.alter(TableKind::Harm, QStringLiteral("INSERT INTO tabela (Nr, NrSt, DiC, War, Faza, "
                                                   "THDUsr, U1U2sr) SELECT Nr, NrSt, DiC, War, "
                                                   "Faza, 99, 99 FROM tabela WHERE Nr = 7"));
    repeated.alter(TableKind::Events, QStringLiteral("INSERT INTO tabela (Nr, NrSt, DiC, Czas_PL1) "
                                                     "SELECT Nr + 10, NrSt, DiC, 100000 FROM "
                                                     "tabela WHERE Nr = 2"));
    const ComplianceStatistics s = statisticsOf(repeated);
    // Three RMS repeats, one harmonics repeat and one event repeat. Every count matches the clean
    // database, so of the rows with the same station and time only the earlier one is used, as the
    // deeper 150 V copies show.
    EXPECT_EQ(s.repeatedRecords, 3 + 1 + 1);
    EXPECT_EQ(s.recordCount, once.recordCount);
    EXPECT_EQ(s.freqWideCount, once.freqWideCount);
    EXPECT_EQ(s.usrDips, once.usrDips);
    EXPECT_EQ(s.usrDeepestDip, once.usrDeepestDip) << "the repeat's deeper dip is not counted";
    EXPECT_EQ(s.harmonicRecordCount, once.harmonicRecordCount);
    EXPECT_EQ(s.thdCount, once.thdCount);
    EXPECT_EQ(s.shortInterruptions, once.shortInterruptions);
    EXPECT_EQ(s.longInterruptions, once.longInterruptions);
}
