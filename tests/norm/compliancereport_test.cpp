/*
 * Checks how ComplianceReport gates, fails and lays out its text, and checks the column headers
 * and separator of ReportGrid. Most tests fill a NormDatabase fixture, turn it into a browse state
 * with finish and pass that to ComplianceReport::make through reportOf, which returns an optional
 * report and can fill a Failure. The main and additional documents are compared as plain text
 * lines, mostly by containment, so line order is checked only where a test asks for it. Span
 * styles are read through lineWith. The gate rule is checked on passesGate alone, without a
 * database.
 */
#include "norm/compliancereport.h"
#include "norm/pccounterslots.h"
#include "norm/reportgrid.h"
#include "normdatabase.h"

#include <gtest/gtest.h>

using namespace kapstat;
using device::MeasuringSystem;
using fixtures::EventValues;
using fixtures::NormDatabase;
using fixtures::RmsValues;
using norm::ComplianceReport;
using norm::ReportConditions;
using norm::ReportGrid;
using norm::TextStyle;

namespace {

// The expected separator line is two spaces and 43 em dashes (U+2014). The layout test compares
// ReportGrid::separator with it, and the report tests count how often it occurs.
const QString Sep = QStringLiteral("  ") + QString(43, QChar(0x2014));

// Builds a report from the finished fixture with fresh counter slots. The default empty conditions
// are the normal, non-service case, and a null failure means the caller ignores why no report came
// out.
std::optional<ComplianceReport> reportOf(NormDatabase& db, ReportConditions conditions = {},
                                         ComplianceReport::Failure* failure = nullptr)
{
    // The slots are local, so whatever make writes into them is thrown away.
    norm::PcCounterSlots slots;
    return ComplianceReport::make(db.finish(), conditions, slots, failure);
}

// A database of the system with `records` good records and one harmonics record per phase.
void fill(NormDatabase& db, int records = 100)
{
    db.addRms({}, records);
    // Without an L1 harmonics record the statistics fail (see the statistics tests), so every
    // filled database gets one row per phase.
    db.addHarmonicsOfAllPhases(1);
}

// Checks only that each expected text is one whole line somewhere in lines, not where it is. A
// miss prints the missing text and the full text to compare against.
void expectLines(const QStringList& lines, std::initializer_list<const char*> expected)
{
    for (const char* text : expected)
        EXPECT_TRUE(lines.contains(QString::fromUtf8(text)))
            << "missing: [" << text << "]\nin:\n"
            << lines.join(QLatin1Char('\n')).toStdString();
}

// Returns the first line whose text matches exactly, searching the main document and then the
// additional one, or nullptr if none matches. The pointer points into the report and lives only as
// long as the report does.
const norm::ReportLine* lineWith(const ComplianceReport& report, const QString& text)
{
    for (const auto* document : {&report.main, &report.additional})
        for (const norm::ReportLine& line : document->lines())
            if (line.text() == text)
                return &line;
    return nullptr;
}

} // namespace

// Traced from the cases, norm mode is needed even in service mode. Outside service mode the RMS
// window must be shown and at least 100 records counted: 99 fails, 100 passes, and 500 with the
// window hidden fails. Service mode waives both and passes with 99 records, or with 0 records and
// the window hidden.
TEST(ComplianceReportTest, GateNeedsNormModeAndAHundredShownRecordsUnlessInServiceMode)
{
    struct Case
    {
        bool normTest;
        bool service;
        bool rmsShown;
        qint64 records;
        bool passes;
    };
    const Case cases[] = {{true, false, true, 100, true},   {true, false, true, 99, false},
                          {true, true, true, 99, true},     {true, true, false, 0, true},
                          {true, false, false, 500, false}, {false, true, true, 500, false}};
    for (const Case& c : cases)
        EXPECT_EQ(
            ComplianceReport::passesGate(c.normTest, {c.service, c.rmsShown, true}, c.records),
            c.passes)
            << c.normTest << c.service << c.rmsShown << " " << c.records;
}

// 99 records close the gate, giving no report and setting gateClosed. 100 records give a report
// and leave gateClosed false.
TEST(ComplianceReportTest, GateClosedShowsItsMessageAndMakesNoReport)
{
    for (int records : {99, 100}) {
        NormDatabase db(MeasuringSystem::Star);
        fill(db, records);
        ComplianceReport::Failure failure;
        const auto report = reportOf(db, {}, &failure);
        EXPECT_EQ(report.has_value(), records == 100) << records;
        EXPECT_EQ(failure.gateClosed, records == 99);
    }
    // The gate message is fixed text and is compared exactly.
    EXPECT_EQ(ComplianceReport::gateMessage(),
              QString::fromUtf8("Konfiguracja pomiarów nie pozwala na wykonanie raportu zgodnosci "
                                "z normą lub ilosć zgromadzonych rekordów w tabeli pomiarów jest "
                                "mniejsza od 100."));
}

// Five RMS records and no harmonics. Setting all three conditions lets the five records past the
// gate, so the failure comes from the statistics: gateClosed stays false and the message names
// phase L1.
TEST(ComplianceReportTest, StatisticsFailureEndsWithoutAReport)
{
    NormDatabase db(MeasuringSystem::Star);
    db.addRms({}, 5);
    ComplianceReport::Failure failure;
    EXPECT_FALSE(reportOf(db, {true, true, true}, &failure));
    EXPECT_FALSE(failure.gateClosed);
    EXPECT_TRUE(failure.message.contains(QStringLiteral("L1")));
}

// togglePhase(0) changes the first phase item before make. The report is still made and the item
// is checked afterwards, so make checks the enabled phase items itself before computing.
TEST(ComplianceReportTest, ChecksEveryEnabledPhaseItemFirst)
{
    NormDatabase db(MeasuringSystem::Star);
    fill(db);
    browse::BrowseState& state = db.finish();
    state.togglePhase(0);
    norm::PcCounterSlots slots;
    EXPECT_TRUE(ComplianceReport::make(state, {}, slots, nullptr));
    EXPECT_TRUE(state.phaseItem(0).checked);
}

// Station 0's transformer ratios appear in the header. Ten of the 100 records have column 2 at 200
// V: under the 207 V lower limit for Un 230 V, but above the 2.3 V interruption limit. They are
// therefore dips, M stays at 100, and the column shows 90 of 100 = 90%M, starred against the 95%
// requirement.
TEST(ComplianceReportTest, WritesTheStarMainReport)
{
    NormDatabase db(MeasuringSystem::Star);
    db.configuration().stations[0].vtPrimary = 15000;
    db.configuration().stations[0].vtSecondary = 2;
    db.configuration().stations[0].ctPrimary = 400;
    db.configuration().stations[0].ctSecondary = QStringLiteral("0,05");
    RmsValues dipInColumn2;
    dipInColumn2.mean[1] = 200;
    db.addRms({}, 90);
    db.addRms(dipInColumn2, 10);
    db.addHarmonicsOfAllPhases(1);
    const auto report = reportOf(db);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title, QString::fromUtf8("RAPORT ZGODNOŚCI Z NORMĄ: PN-EN 50160"));
    // plainLines gives the main document as one string per line, and at least 12 lines must exist
    // before the header slice is compared.
    const QStringList lines = report->main.plainLines();
    ASSERT_GE(lines.size(), 12);
    const QStringList head{
        QString::fromUtf8("  Układ pomiarowy:            Gwiazda"),
        QString::fromUtf8("  Nr seryjny rejestratora:    KAP-640 nr 0001234 / 2026"),
        QString::fromUtf8("  Miejsce wykonania pomiarów:"),
        QString::fromUtf8("   Hala 2"),
        QString::fromUtf8("  Napięcie znamionowe:     Un=230V"),
        QString::fromUtf8("  Przekladniki napieciowe[V/V]:      15000,0 / 100,0"),
        QString::fromUtf8("                  pradowe[A/V]:        400,0 /  0,05"),
        QString::fromUtf8("  Data odebrania danych:      2026-12-10 12:00:00"),
        QString::fromUtf8("  Pomiary rozpoczęto:         01-03-26 00:10:00"),
        QString::fromUtf8("  Pomiary zakończono:         01-03-26 16:40:00"),
        QString::fromUtf8("  Czas uśredniania:           10 min"),
        QString::fromUtf8("  Pomiarów zebrano:         N=100")};
    // Only the header is compared in order; the rest of the report is checked by containment.
    EXPECT_EQ(lines.mid(0, 12), head);
    // A leading * marks a line that holds a non-compliant share, and a * before a share marks that
    // share itself, here column 2's 90%M.
    expectLines(lines,
                {"  50Hz-1%+1% 100%N (min. 95%N)   ", "  50Hz-6%+4% 100%N (min. 100%N)",
                 "  Un -10%+10% przez min. 95%M", "  (M = N z pominięciem przerw U<=1.00%Un)",
                 "       L1        L2        L3",
                 "*      100%M   *  90%M     100%M", // only column 2 below 95
                 "  U1/U2<=2% przez 95% czasu N", "  WYNIK: 100%N",
                 "    progowa            L1        L2        L3",
                 "   H2 <=   2%H1     100%N     100%N     100%N",
                 "   H9 <= 1,5%H1     100%N     100%N     100%N",
                 "  H10 <= 0,5%H1     100%N     100%N     100%N",
                 "  THD <=   8%       100%N     100%N     100%N",
                 "         THD - liczony względem H1"});
    // The main document has seven separators and ends with the THD footnote, so nothing follows
    // the harmonics table.
    EXPECT_EQ(lines.count(Sep), 7);
    EXPECT_EQ(lines.last(), QString::fromUtf8("         THD - liczony względem H1"));
}

// Shares exactly at their requirement get no star, for example the 5 dips in column 1 that leave
// 95%M. The L2 harmonics row has THD 9, above the 8% limit, and an order value of 3, above H2's 2%
// but within H3's 5%. So only the H2 and THD rows are starred, each at L2's 0%N.
TEST(ComplianceReportTest, MarksOnlyTheSharesBelowTheirRequirement)
{
    NormDatabase db(MeasuringSystem::Star);
    RmsValues offBand;
    offBand.f = 49;
    offBand.mean[0] = 200;
    db.addRms({}, 95);
    db.addRms(offBand, 5); // 95 against 95: compliant
    // The harmonics values are phase, THD, the value for every order and U1/U2, as the statistics
    // tests use them.
    db.addHarmonics({QStringLiteral("L1"), 1, 0.1, 0.5}, 1);
    db.addHarmonics({QStringLiteral("L2"), 9, 3, 0.5}, 1); // THD and H2 of L2 too high
    db.addHarmonics({QStringLiteral("L3"), 1, 0.1, 0.5}, 1);
    const auto report = reportOf(db);
    ASSERT_TRUE(report);
    expectLines(report->main.plainLines(),
                {"  50Hz-1%+1% 95%N (min. 95%N)   ", "        95%M     100%M     100%M",
                 "*  H2 <=   2%H1     100%N   *   0%N     100%N",
                 "   H3 <=   5%H1     100%N     100%N     100%N",
                 "* THD <=   8%       100%N   *   0%N     100%N"});
}

// Each measuring system is checked against the lines it should produce. Single phase gets one
// column and no unbalance section. Delta prints three voltage columns (L31, L23, l12) but only two
// columns in the harmonics, count and event tables. Star prints three columns everywhere.
TEST(ComplianceReportTest, LaysOutColumnsByMeasuringSystem)
{
    struct Case
    {
        MeasuringSystem system;
        std::initializer_list<const char*> main;
        std::initializer_list<const char*> additional;
        bool unbalance;
    };
    // Worked from the two events added below. L1 micro-interruptions total 59000 + 2000 = 61000,
    // over the 60000 cap, so they print as 60000?, while L2 has 2 + 3 = 5. The 20 s L1
    // interruption falls in the 1 s to 180 s row. The 2.5 transient time gives one transient
    // second, and the 1234 amplitude prints as 1,23k.
    const Case cases[] = {
        {MeasuringSystem::SinglePhase,
         {"  Układ pomiarowy:            1 Faza", "       L1", "       100%M",
          "    progowa            L1", "   H2 <=   2%H1     100%N", "  THD <=   8%       100%N"},
         {"      dla              L1", "      Umin              0          ",
          "       Usr           0,00%", "     t < 1s         60000?              ",
          "  1s<= t <180s          1          ", "     t >= 180s          0          ",
          "                       L1", "  czas# [ms/s]        2,5        ",
          "  amplituda [V]     1,23k        "},
         false},
        {MeasuringSystem::Delta,
         {"  Układ pomiarowy:            Trójkąt", "       L31       L23       l12",
          "       100%M     100%M     100%M", "    progowa           L31       L23",
          "   H2 <=   2%H1     100%N     100%N", "  THD <=   8%       100%N     100%N"},
         {"      dla             L31       L23", "      Umin              0         0     ",
          "       Usr           0,00%     0,00%", "     t < 1s         60000?        5          ",
          "  przerwy t           L31       L23", "  czas# [ms/s]        2,5       0,0    ",
          "  amplituda [V]     1,23k         0    "},
         true},
        {MeasuringSystem::Star,
         {"  Układ pomiarowy:            Gwiazda", "       100%M     100%M     100%M"},
         {"      dla              L1        L2        L3",
          "      Umin              0         0         0",
          "       Usr           0,00%     0,00%     0,00%",
          "     t < 1s         60000?        5         0     ",
          "  ilość sekund          1         0         0",
          "  amplituda [V]     1,23k         0         0"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.system));
        NormDatabase db(c.system);
        fill(db);
        // Event values are grouped as interruption durations, micro-interruption counts, transient
        // times and transient amplitudes, one value per phase. nullopt is an empty duration.
        db.addEvent({{20, std::nullopt, std::nullopt}, {59000, 2, 0}, {2.5, 0, 0}, {1234, 0, 0}});
        db.addEvent({{std::nullopt, std::nullopt, std::nullopt}, {2000, 3, 0}, {}, {}});
        const auto report = reportOf(db);
        ASSERT_TRUE(report);
        expectLines(report->main.plainLines(), c.main);
        expectLines(report->additional.plainLines(), c.additional);
        EXPECT_EQ(report->main.plainLines().contains(
                      QString::fromUtf8("  NIESYMETRIA NAPIĘCIA ZASILAJĄCEGO")),
                  c.unbalance);
    }
}

// One record is low in L1 and high in L3; all the others are in band.
TEST(ComplianceReportTest, WritesTheAdditionalStatisticsWithTheirNumbers)
{
    NormDatabase db(MeasuringSystem::Star);
    RmsValues low;
    low.mean = {200, 217.35, 230}; // dip of 13,04 % in L1 only
    // L1's 1 V minimum is under the 2.3 V interruption limit and counts on the Umin row. Its 200 V
    // mean is a dip of (200 − 230) / 230 = −13.04 %, printed as −13,0%. L2 at 217.35 V stays
    // inside 207..253 and prints as 0,00%.
    low.minimum = {1, 217.35, 230};
    // L3's 299 V maximum is (299 − 230) / 230 = +30 % over Un, printed as 30,0%.
    low.maximum = {230, 230, 299};
    db.addRms({}, 99);
    db.addRms(low, 1);
    db.addHarmonicsOfAllPhases(1);
    // Only L3 has a transient: time 0.4 and amplitude 0.0123, printed with a milli prefix as
    // 12,3m.
    db.addEvent({{}, {}, {0, 0, 0.4}, {0, 0, 0.0123}});
    const auto report = reportOf(db);
    ASSERT_TRUE(report);
    const QStringList lines = report->additional.plainLines();
    expectLines(lines,
                {"  Ilość rekordów w których Umin lub Usr <  1% *Un",
                 "      Umin              1         0         0",
                 "  Ilość rekordów w których Umin lub Usr < Un-10%",
                 "       Usr              1         0         0",
                 "       Usr          -13,0%     0,00%     0,00%",
                 "  Ilość rekordów w których Umax lub Usr > Un+10%",
                 "      Umax           0,00%     0,00%     30,0%",
                 "  Ilość przerw dla których U <ok. 1.0% *Un ",
                 "  o amplitudzie U(t) > 1,41*(Un+90%)",
                 "  czas# [ms/s]        0,0       0,0       0,4",
                 "  amplituda [V]         0         0     12,3m",
                 "  ...........................................", "                  sporządził"});
    EXPECT_EQ(lines.first(), QString::fromUtf8("  DODATKOWE WYNIKI STATYSTYCZNE"));
    // The additional document holds 26 separators.
    EXPECT_EQ(lines.count(Sep), 26);
}

// Each checked line holds a single span, so the whole line carries one style: headings are bold,
// the non-compliance note is italic and the remaining lines are regular.
TEST(ComplianceReportTest, MarksBoldAndItalicRuns)
{
    NormDatabase db(MeasuringSystem::Star);
    fill(db);
    const auto report = reportOf(db);
    ASSERT_TRUE(report);
    struct Case
    {
        const char* line;
        TextStyle style;
    };
    const Case cases[] = {{"  CZĘSTOTLIWOŚĆ NAPIĘCIA ZASILAJACEGO", TextStyle::Bold},
                          {"  * oznacza niezgodnosć wyników z normą", TextStyle::Italic},
                          {"  WYNIKI:", TextStyle::Regular},
                          {"  NA PODSTAWIE TABELI POMIARÓW RMS", TextStyle::Bold},
                          {"  NA PODSTAWIE TABELI PRZERW I PRZEPIĘĆ", TextStyle::Bold},
                          {"  PRZEPIĘCIA PRZEJŚCIOWE", TextStyle::Bold},
                          {"  ? - oznacza ilość większą niż 60000", TextStyle::Bold},
                          {"  Parametry krytyczne przepięć", TextStyle::Regular}};
    for (const Case& c : cases) {
        const norm::ReportLine* line = lineWith(*report, QString::fromUtf8(c.line));
        ASSERT_TRUE(line) << c.line;
        ASSERT_EQ(line->spans.size(), 1) << c.line;
        EXPECT_EQ(line->spans.first().style, c.style) << c.line;
    }
}

// The selection file name carries 3 and Rozdzielnia. The place line and the transformer ratios
// come from stations[2]. Un=230V, however, is that of stations[0], whose records are added, not
// the 400 V set on stations[2].
TEST(ComplianceReportTest, PrintsTheRatiosOfTheSelectionFilesStation)
{
    NormDatabase db(MeasuringSystem::Star, QStringLiteral("081208-153012_3_Rozdzielnia"));
    db.configuration().stations[0].un = 230;
    db.configuration().stations[2].un = 400;
    db.configuration().stations[2].vtPrimary = 20000;
    db.configuration().stations[2].vtSecondary = 2;
    db.configuration().stations[2].ctPrimary = 250;
    db.configuration().stations[2].ctSecondary = QStringLiteral("1,00");
    fill(db); // records of station 1
    // Changing the voltage share from the PN-EN 50160 value turns the title into the user-norm
    // one.
    db.configuration().norm[config::NormField::VoltageShare] = QStringLiteral("90");
    const auto report = reportOf(db);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title, QString::fromUtf8("RAPORT ZGODNOŚCI Z NORMĄ UŻYTKOWNIKA"));
    expectLines(report->main.plainLines(),
                {"   Rozdzielnia", "  Napięcie znamionowe:     Un=230V",
                 "  Przekladniki napieciowe[V/V]:      20000,0 / 100,0",
                 "                  pradowe[A/V]:        250,0 /  1,00"});
}

// Each header function takes the measuring system and returns one grid row. Labels are
// right-aligned, so L31 starts one place further left than L1 and the column ends stay aligned.
TEST(ComplianceReportLayoutTest, HeadersKeepTheirGrid)
{
    using enum MeasuringSystem;
    struct Case
    {
        // A pointer to one of the static ReportGrid header functions.
        QString (*header)(device::MeasuringSystem);
        device::MeasuringSystem system;
        const char* text;
    };
    const Case cases[] = {
        {ReportGrid::voltageHeader, SinglePhase, "       L1"},
        {ReportGrid::voltageHeader, Delta, "       L31       L23       l12"},
        {ReportGrid::voltageHeader, Star, "       L1        L2        L3"},
        {ReportGrid::harmonicsHeader, SinglePhase, "    progowa            L1"},
        {ReportGrid::harmonicsHeader, Delta, "    progowa           L31       L23"},
        {ReportGrid::harmonicsHeader, Star, "    progowa            L1        L2        L3"},
        {ReportGrid::countHeader, SinglePhase, "      dla              L1"},
        {ReportGrid::countHeader, Delta, "      dla             L31       L23"},
        {ReportGrid::countHeader, Star, "      dla              L1        L2        L3"},
        {ReportGrid::interruptionHeader, SinglePhase, "  przerwy t            L1"},
        {ReportGrid::interruptionHeader, Delta, "  przerwy t           L31       L23"},
        {ReportGrid::interruptionHeader, Star, "  przerwy t            L1        L2        L3"},
        {ReportGrid::transientHeader, SinglePhase, "                       L1"},
        {ReportGrid::transientHeader, Delta, "                      L31       L23"},
        {ReportGrid::transientHeader, Star, "                       L1        L2        L3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.header(c.system), QString::fromUtf8(c.text));
    EXPECT_EQ(ReportGrid::separator(), Sep);
}

// Of 110 records, records 4 and 5 lose their L1 mean and are left out. A copy of record 9 under Nr
// 509 counts once, so N = 110 − 2 = 108.
TEST(ComplianceReportTest, SaysHowManyRecordsItLeftOut)
{
    NormDatabase db(MeasuringSystem::Star);
    fill(db, 110);
    // The tables are written out first so that alter can change them with SQL.
    db.write();
    db.alter(download::TableKind::Rms,
             QStringLiteral("UPDATE tabela SET UL1sr = NULL WHERE Nr IN (4, 5)"));
    db.alter(download::TableKind::Rms, QStringLiteral("INSERT INTO tabela SELECT Nr + 500, NrSt, "
                                                      "DiC, War, fsr, UL1sr, UL1min, UL1max, "
                                                      "UL2sr, UL2min, UL2max, UL3sr, UL3min, "
                                                      "UL3max FROM tabela WHERE Nr = 9"));
    const auto report = reportOf(db);
    ASSERT_TRUE(report);
    expectLines(report->main.plainLines(),
                {"  Pomiarów zebrano:         N=108", "  Rekordy bez pomiaru:        2 (pominięte)",
                 "  Rekordy powtórzone:         1 (liczone raz)"});
    // No harmonics rows were left out, so the report prints no line about them.
    EXPECT_FALSE(report->main.plainLines().join('\n').contains(QStringLiteral("Wiersze harm.")))
        << "only what was left out is said";
}
