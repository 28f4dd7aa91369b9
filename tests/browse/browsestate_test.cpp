/*
 * Tests BrowseState over databases built with DatabaseFixture. The tests cover opening a selection
 * file (header, tables, norm and time bounds), phase items per measuring system, failed opens that
 * keep the previous database, reopening, record filters, and the limits of the chart and print
 * selections. fillDatabase builds the standard data set that most tests open. The fixture's
 * ConfigurationModel is the one the state is built over, so a successful open shows up in it; the
 * error cases check that a failed open does not.
 */
#include "browse/browsestate.h"
#include "common/windows1250text.h"
#include "config/configurationmodel.h"
#include "databasefixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kapstat;
using browse::BrowseState;
using browse::ToggleOutcome;
using download::TableKind;
using fixtures::at;
using fixtures::DatabaseFixture;

namespace {

// Only the measuring system is set; every other field keeps its default.
config::RecorderConfiguration configurationOf(device::MeasuringSystem system)
{
    config::RecorderConfiguration configuration;
    configuration.measuringSystem = system;
    return configuration;
}

// A database with ten RMS records (War 0 and 3 in turn), harmonics rows of the phases of the
// system for each, and two events.
void fillDatabase(DatabaseFixture& db,
                  device::MeasuringSystem system = device::MeasuringSystem::Star)
{
    db.writeHeader(configurationOf(system));
    db.createTable(TableKind::Rms, {"Pav", "Umin", "Licznik", "Wzm0", "ProbkiUL1"});
    // The RMS records run from 23:10 on 1 March to 00:40 on 2 March, as the bounds in
    // OpensTheHeaderTablesNormAndBounds show.
    db.appendRmsRecords(10, at(2026, 3, 1, 23, 10), 10, {0, 3}, 2);
    db.createTable(TableKind::Harm, {"THDUsr", "UH5sr", "BUL1", "CUL1", "cosH1sr"});
    const int phases = device::phaseCount(system);
    // The loop runs record by record, then phase by phase, so rows come as L1, L2, L3 of record 1
    // and so on. Record nr is stamped 600 * (nr - 1) seconds after 23:10, which puts record 10 at
    // 00:40. Odd records get War 0 and even ones War 3. UH5sr is nr plus a tenth per phase, e.g.
    // 4.2 for record 4 on L2.
    for (int nr = 1; nr <= 10; ++nr)
        for (int phase = 1; phase <= phases; ++phase)
            db.append(TableKind::Harm, {{"Nr", nr},
                                        {"NrSt", 2},
                                        {"DiC", at(2026, 3, 1, 23, 10).addSecs(nr * 600 - 600)},
                                        {"War", nr % 2 ? 0 : 3},
                                        {"Faza", QStringLiteral("L%1").arg(phase)},
                                        {"UH5sr", nr + phase * 0.1}});
    db.createTable(TableKind::Events, {"PrzerwaL1", "Czas_PL1", "Czas_PrzepL1", "AdresL1"});
    // The two events fall at 23:30 and at 01:00 the next day.
    db.append(TableKind::Events, {{"Nr", 1}, {"NrSt", 2}, {"DiC", at(2026, 3, 1, 23, 30)}});
    db.append(TableKind::Events, {{"Nr", 2}, {"NrSt", 2}, {"DiC", at(2026, 3, 2, 1, 0)}});
    db.closeTables();
}

class BrowseStateTest : public ::testing::Test
{
protected:
    config::ConfigurationModel configuration;
    BrowseState state{configuration};
};

} // namespace

// The station is the fifteenth character (index 14), and these cases accept only 1 to 8. In
// "081208-15301_3_Hala.pom" index 14 is '_', and "081208-153012_" has no index 14 at all.
TEST(SelectionFileTest, ReadsTheStationDigitAtPositionFifteenOnly)
{
    struct Case
    {
        const char* name;
        std::optional<int> station;
    };
    const Case cases[] = {{"081208-153012_3_Hala 2.pom", 3},
                          {"081208-153012_8_x.POM", 8},
                          {"081208-15301_3_Hala.pom", std::nullopt}, // the digit one place early
                          {"081208-153012_x_Hala.pom", std::nullopt},
                          {"081208-153012_0_Hala.pom", std::nullopt},
                          {"081208-153012_9_Hala.pom", std::nullopt},
                          {"short.pom", std::nullopt},
                          {"081208-153012_", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(browse::SelectionFile::stationOf(QString::fromUtf8(c.name)), c.station) << c.name;
}

TEST_F(BrowseStateTest, OpensTheHeaderTablesNormAndBounds)
{
    // The place keeps its dot, so the part after the dot is not cut off as an extension.
    DatabaseFixture db(QStringLiteral("260301-231000_2_Rozdzielnia A.B"));
    fillDatabase(db);
    ASSERT_EQ(state.open(db.selectionFile()), std::nullopt);

    EXPECT_TRUE(state.isOpen());
    EXPECT_EQ(state.selection().station, 2);
    EXPECT_EQ(state.selection().place, QStringLiteral("Rozdzielnia A.B"));
    EXPECT_EQ(state.selection().serialNumber(), QStringLiteral("KAP-640 nr 0001234 / 2026"));
    EXPECT_EQ(state.selection().received(), QStringLiteral("2026-12-10 12:00:00"));
    EXPECT_EQ(state.system(), device::MeasuringSystem::Star);
    EXPECT_EQ(state.firstMeasurement(), QStringLiteral("01-03-26 23:10:00"));
    EXPECT_EQ(state.lastMeasurement(), QStringLiteral("02-03-26 00:40:00"));
    EXPECT_EQ(state.nominalVoltageStation(), 2);
    EXPECT_EQ(state.nominalVoltage(), 230);
    EXPECT_EQ(state.norm().recordPeriodSeconds, 300);
    EXPECT_EQ(state.norm().harmonicLimit[5], 6);
    EXPECT_EQ(state.norm().harmonicLimit[24], 0.5);
    EXPECT_EQ(state.model(TableKind::Rms)->rowCount(), 10);
    // Ten records times three star phases give 30 harmonics rows.
    EXPECT_EQ(state.model(TableKind::Harm)->rowCount(), 30);
    EXPECT_EQ(state.model(TableKind::Events)->rowCount(), 2);
}

TEST_F(BrowseStateTest, SetsUpThePhaseItemsByMeasuringSystem)
{
    using device::MeasuringSystem;
    const std::pair<MeasuringSystem, int> systems[] = {
        {MeasuringSystem::SinglePhase, 1}, {MeasuringSystem::Delta, 2}, {MeasuringSystem::Star, 3}};
    for (const auto& [system, phases] : systems) {
        // Each system gets a fresh database, but the same state is reopened each time.
        DatabaseFixture db;
        fillDatabase(db, system);
        ASSERT_EQ(state.open(db.selectionFile()), std::nullopt);
        for (int phase = 0; phase < 3; ++phase) {
            // Phases beyond the system's count are both unchecked and disabled.
            EXPECT_EQ(state.phaseItem(phase).checked, phase < phases) << phases << phase;
            EXPECT_EQ(state.phaseItem(phase).enabled, phase < phases) << phases << phase;
        }
        EXPECT_EQ(state.model(TableKind::Harm)->rowCount(), 10 * phases);
    }
}

TEST_F(BrowseStateTest, StoragePeriodZeroIsOneSecond)
{
    config::RecorderConfiguration configuration;
    configuration.storagePeriod = 0;
    // A storage period of 0 becomes a one-second record period instead of 0. A null second
    // argument is accepted.
    const auto norm = browse::NormParameterSet::from(configuration, nullptr);
    ASSERT_TRUE(norm);
    EXPECT_EQ(norm->recordPeriodSeconds, 1);
    EXPECT_EQ(norm->averagingMinutes, 0);
}

TEST_F(BrowseStateTest, OpensADatabaseWithOnlyItsEventsTable)
{
    DatabaseFixture db;
    db.writeHeader();
    db.createTable(TableKind::Events, {"Czas_PL1"});
    db.append(TableKind::Events, {{"Nr", 1}, {"NrSt", 1}, {"DiC", at(2026, 1, 1)}});
    db.closeTables();
    ASSERT_EQ(state.open(db.selectionFile()), std::nullopt);
    // Tables that were not created have no model at all, rather than an empty one.
    EXPECT_EQ(state.model(TableKind::Rms), nullptr);
    EXPECT_EQ(state.model(TableKind::Harm), nullptr);
    ASSERT_NE(state.model(TableKind::Events), nullptr);
    EXPECT_EQ(state.firstMeasurement(), QString());
}

TEST_F(BrowseStateTest, BadInputLeavesThePreviousDatabaseOpen)
{
    DatabaseFixture good;
    fillDatabase(good);
    ASSERT_EQ(state.open(good.selectionFile()), std::nullopt);
    // This snapshot shows whether a failed open wrote anything into the shared configuration
    // model.
    const auto configurationBefore = configuration.configuration();

    struct Case
    {
        const char* what;
        std::function<void(DatabaseFixture&)> damage;
        const char* messagePart;
    };
    // Each case damages a fresh single-phase database. A load that wrongly succeeded would change
    // the Harm row count from 30 to 10 and change the configuration.
    const Case cases[] = {
        {"unreadable selection file",
         [](DatabaseFixture& db) { QFile::remove(db.selectionFile()); }, "Nie można odczytać"},
        {"missing settings file",
         [](DatabaseFixture& db) { QFile::remove(db.base() + ".CONF.ust"); }, ".CONF.ust"},
        {"a share with a fraction",
         [](DatabaseFixture& db) {
             config::RecorderConfiguration c;
             // The share is written with a decimal comma, and the test expects the error message
             // to quote it.
             c.norm[config::NormField::VoltageShare] = QStringLiteral("95,5");
             db.writeHeader(c);
         },
         "95,5"},
        {"a table that is no database",
         [](DatabaseFixture& db) {
             // Overwrites the harmonics table with 4096 bytes of 'x'.
             QFile file(db.base() + ".HARM.db");
             file.open(QIODevice::WriteOnly | QIODevice::Truncate);
             file.write(QByteArray(4096, 'x'));
         },
         ".HARM.db"},
        {"a table without War",
         [](DatabaseFixture& db) {
             // Replaces the RMS table with one that has only Nr, NrSt and DiC.
             download::TableDefinition definition;
             definition.fields = {{"Nr", download::FieldType::Integer, true, 0},
                                  {"NrSt", download::FieldType::Integer, true, 0},
                                  {"DiC", download::FieldType::DateTime, true, 0}};
             definition.primaryField = "Nr";
             download::TableStore::create(db.base() + ".db", definition);
         },
         "War"},
        {"no table at all",
         [](DatabaseFixture& db) {
             // Removes all three table files, leaving only the header and settings.
             for (const char* suffix : {".db", ".HARM.db", ".PRZE.db"})
                 QFile::remove(db.base() + suffix);
         },
         "nie zawiera"},
    };
    for (const Case& c : cases) {
        DatabaseFixture bad(QStringLiteral("260401-101010_1_Inne"));
        fillDatabase(bad, device::MeasuringSystem::SinglePhase);
        c.damage(bad);
        const auto error = state.open(bad.selectionFile());
        ASSERT_TRUE(error) << c.what;
        EXPECT_TRUE(error->contains(QString::fromUtf8(c.messagePart)))
            << c.what << ": " << error->toStdString();
        // The path, the Harm rows and the configuration must all still be those of the good
        // database.
        EXPECT_EQ(state.selection().path, good.selectionFile()) << c.what;
        EXPECT_EQ(state.model(TableKind::Harm)->rowCount(), 30) << c.what;
        EXPECT_EQ(configuration.configuration(), configurationBefore) << c.what;
    }
}

TEST_F(BrowseStateTest, SecondOpeningClearsTheSelectionsAndReplacesTheTables)
{
    DatabaseFixture first, second(QStringLiteral("260401-101010_1_Inne"));
    fillDatabase(first);
    fillDatabase(second, device::MeasuringSystem::Delta);
    ASSERT_EQ(state.open(first.selectionFile()), std::nullopt);
    state.toggleChart(TableKind::Rms, 0, QStringLiteral("Pav"));
    state.togglePrint(TableKind::Rms, 0, QStringLiteral("Pav"));
    QStringList events;
    QObject::connect(&state, &BrowseState::aboutToClose, [&] { events << "close"; });
    QObject::connect(&state, &BrowseState::opened, [&] { events << "open"; });
    // "chart cleared" is recorded only as the first event, so the expected list proves the
    // selection is cleared before aboutToClose.
    QObject::connect(&state, &BrowseState::chartSelectionChanged, [&] {
        if (events.isEmpty())
            events << "chart cleared";
    });

    ASSERT_EQ(state.open(second.selectionFile()), std::nullopt);
    EXPECT_EQ(events, (QStringList{"chart cleared", "close", "open"}));
    EXPECT_TRUE(state.chartSelection().isEmpty());
    EXPECT_TRUE(state.printSelection().isEmpty());
    // The delta system has two phases, so ten records give 20 rows.
    EXPECT_EQ(state.model(TableKind::Harm)->rowCount(), 20);
    EXPECT_EQ(configuration.configuration().measuringSystem, device::MeasuringSystem::Delta);
}

TEST_F(BrowseStateTest, FiltersRecordsByConditionPhaseAndDay)
{
    DatabaseFixture db;
    fillDatabase(db);
    ASSERT_EQ(state.open(db.selectionFile()), std::nullopt);
    auto rms = [&] { return state.model(TableKind::Rms)->rowCount(); };
    auto harm = [&] { return state.model(TableKind::Harm)->rowCount(); };

    state.setConditionFilter(true);
    // Only the five even records have War above 0, giving 5 RMS rows and 5 × 3 harmonics rows.
    EXPECT_EQ(rms(), 5);
    EXPECT_EQ(harm(), 15);
    state.togglePhase(1); // L2 off
    EXPECT_EQ(harm(), 10);
    for (int row = 0; row < harm(); ++row) {
        EXPECT_NE(state.model(TableKind::Harm)->value(row, "Faza").toString(), "L2");
        EXPECT_GT(state.model(TableKind::Harm)->value(row, "War").toInt(), 0);
    }
    state.setConditionFilter(false);
    // L2 is still off, so all ten records show two phases each, giving 20 rows.
    EXPECT_EQ(harm(), 20);

    // Records at 23:10 .. 00:40; 2 March 00:00 is the next day's start, outside 1 March.
    state.setComputingDay(at(2026, 3, 1));
    // 1 March holds 23:10 to 23:50, which is five records. 2 March holds 00:00 to 00:40, which is
    // also five.
    EXPECT_EQ(rms(), 5);
    state.setComputingDay(at(2026, 3, 2));
    EXPECT_EQ(rms(), 5);
    EXPECT_EQ(state.model(TableKind::Rms)->value(0, "DiC").toString(),
              QStringLiteral("2026-03-02 00:00:00"));
    state.setComputingDay(at(2026, 3, 1, 23, 30)); // a day starting at half past eleven
    // From 23:30 the day takes 23:30, 23:40, 23:50 and 00:00 to 00:40, which is eight records.
    EXPECT_EQ(rms(), 8);
    state.setComputingDay(std::nullopt);
    EXPECT_EQ(rms(), 10);
    EXPECT_EQ(state.model(TableKind::Events)->rowCount(), 2) << "the events are never filtered";
}

TEST_F(BrowseStateTest, ChartSelectionTakesTheLowestFreeSlotAndRefusesAFifth)
{
    DatabaseFixture db;
    db.writeHeader();
    db.createTable(TableKind::Rms, {"Pav", "Qav", "Sav", "Umin", "Umax", "ProbkiUL1"});
    db.appendRmsRecords(3, at(2026, 1, 1), 10);
    db.closeTables();
    ASSERT_EQ(state.open(db.selectionFile()), std::nullopt);

    for (const char* column : {"Pav", "Qav", "Sav", "Umin"})
        EXPECT_EQ(state.toggleChart(TableKind::Rms, 0, column), ToggleOutcome::Added);
    EXPECT_EQ(state.toggleChart(TableKind::Rms, 0, "Umax"), ToggleOutcome::Full);
    EXPECT_EQ(BrowseState::chartFullMessage(),
              QStringLiteral("Można wybrać maksymalnie 4 wielkosci!"));
    EXPECT_EQ(state.toggleChart(TableKind::Rms, 0, "Qav"), ToggleOutcome::Removed);
    // Qav's removal freed slot 1, and Umax takes that slot rather than the end.
    EXPECT_EQ(state.toggleChart(TableKind::Rms, 0, "Umax"), ToggleOutcome::Added);
    EXPECT_EQ(state.chartSelection().slots()[1].column, QStringLiteral("Umax"));
    EXPECT_EQ(state.chartSelection().phaseCount(), 1);

    // Frozen and sample columns stay out; the title click takes samples but never War.
    EXPECT_EQ(state.toggleChart(TableKind::Rms, 0, "War", true), ToggleOutcome::Ignored);
    EXPECT_EQ(state.toggleChart(TableKind::Rms, 0, "DiC"), ToggleOutcome::Ignored);
    EXPECT_EQ(state.toggleChart(TableKind::Rms, 0, "ProbkiUL1"), ToggleOutcome::Ignored);
}

TEST_F(BrowseStateTest, HarmonicsChartLocksItsPhaseUntilRemovedOrReplacedByRms)
{
    DatabaseFixture db;
    fillDatabase(db);
    ASSERT_EQ(state.open(db.selectionFile()), std::nullopt);
    // Rows are L1, L2, L3 of record 1, then of record 2 ...
    EXPECT_EQ(state.toggleChart(TableKind::Harm, 1, "UH5sr"), ToggleOutcome::Added);
    EXPECT_FALSE(state.phaseItem(1).enabled);
    state.togglePhase(1);
    EXPECT_TRUE(state.phaseItem(1).checked) << "a charted phase cannot be hidden";
    EXPECT_EQ(state.toggleChart(TableKind::Harm, 0, "UH5sr"), ToggleOutcome::Added)
        << "the same column of L1 takes a second slot";
    EXPECT_EQ(state.chartSelection().count(), 2);
    EXPECT_EQ(state.chartSelection().phaseCount(), 3);
    EXPECT_EQ(state.toggleChart(TableKind::Harm, 1, "UH5sr"), ToggleOutcome::Removed);
    EXPECT_TRUE(state.phaseItem(1).enabled);

    // Row 2 is L3 of record 1.
    EXPECT_EQ(state.toggleChart(TableKind::Harm, 2, "THDUsr"), ToggleOutcome::Added);
    EXPECT_FALSE(state.phaseItem(2).enabled);
    // An RMS column replaces the whole harmonics selection and unlocks its phases.
    EXPECT_EQ(state.toggleChart(TableKind::Rms, 0, "Pav"), ToggleOutcome::Added);
    EXPECT_EQ(state.chartSelection().table(), TableKind::Rms);
    EXPECT_EQ(state.chartSelection().count(), 1);
    EXPECT_TRUE(state.phaseItem(0).enabled);
    EXPECT_TRUE(state.phaseItem(2).enabled);
    EXPECT_EQ(state.toggleChart(TableKind::Harm, 0, "BUL1"), ToggleOutcome::Ignored);
}

TEST_F(BrowseStateTest, PrintSelectionKeepsOneTableAndSixColumns)
{
    DatabaseFixture db;
    db.writeHeader();
    db.createTable(TableKind::Rms, {"Pav", "Qav", "Sav", "Umin", "Umax", "Usr", "Uch"});
    db.appendRmsRecords(1, at(2026, 1, 1), 10);
    db.createTable(TableKind::Events, {"Czas_PL1"});
    db.closeTables();
    ASSERT_EQ(state.open(db.selectionFile()), std::nullopt);

    for (const char* column : {"Pav", "Qav", "Sav", "Umin", "Umax", "Usr"})
        EXPECT_EQ(state.togglePrint(TableKind::Rms, 0, column), ToggleOutcome::Added);
    EXPECT_EQ(state.togglePrint(TableKind::Rms, 0, "Uch"), ToggleOutcome::Full);
    EXPECT_EQ(BrowseState::printFullMessage(),
              QStringLiteral("Można wybrać maksymalnie 6 wielkosci!"));
    EXPECT_EQ(state.printSelection().count(), 6);
    EXPECT_EQ(state.togglePrint(TableKind::Rms, 0, "Qav"), ToggleOutcome::Removed);
    // Uch fills slot 1, freed by Qav, as in the chart selection.
    EXPECT_EQ(state.togglePrint(TableKind::Rms, 0, "Uch"), ToggleOutcome::Added);
    EXPECT_EQ(state.printSelection().slots()[1], QStringLiteral("Uch"));

    // The events table takes columns even when empty, and empties a selection of another table.
    EXPECT_EQ(state.togglePrint(TableKind::Events, 0, "Czas_PL1"), ToggleOutcome::Added);
    // The events column replaces the six RMS columns, leaving one.
    EXPECT_EQ(state.printSelection().source(), TableKind::Events);
    EXPECT_EQ(state.printSelection().count(), 1);
    EXPECT_EQ(state.togglePrint(TableKind::Events, 0, "DiC"), ToggleOutcome::Ignored);
}
