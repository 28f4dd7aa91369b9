/*
 * Tests that build small in-memory records with the previewrecords helpers and check the chart
 * content that rmsColumnPreview and harmonicsColumnPreview produce for a chosen column. RMS
 * records give scaled sample waveforms or a summed neutral current. Harmonics records give
 * spectrum bars or phasor diagrams for star, delta and single-phase systems. Each test checks
 * which slots are active, their points, colours and titles, the four axes and the title lines.
 * Columns that are not previewable and damaged values must yield no content at all, not a partial
 * chart.
 */
#include "browse/recordpreview.h"
#include "previewrecords.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kapstat::browse;
using namespace previewrecords;

namespace {

// The second title line of every preview is expected to name only the file part of this path.
const QString SelectionFile = QStringLiteral("/data/DB/240305-102030_1_Hala.POM");
const QString FileLine = QStringLiteral("Pomiary z pliku: 240305-102030_1_Hala.POM");
// Short aliases for the measuring systems that harmonicsColumnPreview takes; they decide how
// phasors are drawn.
constexpr auto Delta = kapstat::device::MeasuringSystem::Delta;
constexpr auto Star = kapstat::device::MeasuringSystem::Star;
constexpr auto SinglePhase = kapstat::device::MeasuringSystem::SinglePhase;

// Checks every slot, not only the listed ones, so a preview that switches on an extra slot fails
// too.
void expectOnlyActive(const PreviewContent& content, std::initializer_list<int> active)
{
    for (int slot = 0; slot < PreviewSlotCount; ++slot)
        EXPECT_EQ(content.slots[slot].active,
                  std::find(active.begin(), active.end(), slot) != active.end())
            << "slot " << slot;
}

// A fixed range is visible, not automatic, and has exactly these bounds. Tests of automatic axes
// check the flags directly instead of calling this.
void expectRange(const PreviewAxis& axis, double min, double max)
{
    EXPECT_TRUE(axis.visible);
    EXPECT_FALSE(axis.automatic);
    EXPECT_NEAR(axis.min, min, 1e-9);
    EXPECT_NEAR(axis.max, max, 1e-9);
}

} // namespace

// Waveforms of an RMS record.

TEST(RmsColumnPreview, DrawsVoltageAndCurrentScaledByTheirGains)
{
    // Six gains, so each phase has a voltage gain and a current gain. Phase 1 scales its voltage
    // by 0.5 and its current by 0.01.
    RecordValues record = rmsRecord({0.5, 2, 3, 0.01, 5, 6});
    // The first voltage sample is 1000 and the rest cycle through 0 to -6, so two points check
    // both the scaling and the sample order.
    record.insert(QStringLiteral("ProbkiUL1"),
                  samplesBlob([](int i) { return i == 0 ? 1000 : -(i % 7); }));
    record.insert(QStringLiteral("ProbkiIL1"), constantSamples(-300));

    // Entering either of the phase's samples columns shows both.
    for (const QString& column : {QStringLiteral("ProbkiUL1"), QStringLiteral("ProbkiIL1")}) {
        // Both columns of the phase must give the same chart, so every check below runs once per
        // column.
        const auto content = rmsColumnPreview(record, column, SelectionFile);
        ASSERT_TRUE(content) << column.toStdString();
        expectOnlyActive(*content, {VoltageLine, CurrentLine});

        const PreviewSlot& voltage = content->slots[VoltageLine];
        EXPECT_EQ(voltage.title, QStringLiteral("U"));
        EXPECT_EQ(voltage.rgb, rgb::Blue);
        ASSERT_EQ(voltage.points.size(), SampleCount);
        // The first point lies at 0.4 ms, not 0 ms, and its value is the raw 1000 times the gain
        // 0.5.
        EXPECT_EQ(voltage.points.first(), QPointF(0.4, 500));
        // Sample 8 is -(8 % 7) = -1, and times 0.5 gives -0.5.
        EXPECT_DOUBLE_EQ(voltage.points[8].y(), -0.5);
        // 300 samples at 0.4 ms each end at 120 ms. So sample i sits at (i + 1) × 0.4 ms.
        EXPECT_DOUBLE_EQ(voltage.points.last().x(), 120.0);

        const PreviewSlot& current = content->slots[CurrentLine];
        EXPECT_EQ(current.title, QStringLiteral("I"));
        EXPECT_EQ(current.rgb, rgb::Green);
        ASSERT_EQ(current.points.size(), SampleCount);
        // The constant raw -300 times the current gain 0.01 gives -3 A.
        EXPECT_DOUBLE_EQ(current.points[100].y(), -3.0);

        // The voltage and current axes have fixed ranges even though the drawn values are far
        // smaller. Only the left axis carries the grid.
        expectRange(content->left, -1000, 1000);
        EXPECT_TRUE(content->left.grid);
        EXPECT_EQ(content->left.title, QStringLiteral("napięcie [V]"));
        expectRange(content->right, -20, 20);
        EXPECT_EQ(content->right.title, QStringLiteral("prąd [A]"));
        EXPECT_TRUE(content->bottom.visible);
        EXPECT_TRUE(content->bottom.automatic);
        EXPECT_EQ(content->bottom.title, QStringLiteral("czas [ms]"));
        EXPECT_FALSE(content->top.visible);
        EXPECT_EQ(content->titleLines,
                  QStringList({QStringLiteral("Wykresy kształtów przebiegów z rekordu nr 17 z "
                                              "2024-03-05 10:20:30"),
                               FileLine}));
    }
}

TEST(RmsColumnPreview, TakesEachPhasesGainsFromItsOwnColumns)
{
    // The gains are 1 to 6, so the scaled value shows which gain each phase picked.
    const RecordValues gains = rmsRecord({1, 2, 3, 4, 5, 6});
    for (int phase = 1; phase <= 3; ++phase) {
        RecordValues record = gains;
        const QString suffix = QStringLiteral("L") + QString::number(phase);
        record.insert(QStringLiteral("ProbkiU") + suffix, constantSamples(10));
        record.insert(QStringLiteral("ProbkiI") + suffix, constantSamples(10));
        const auto content = rmsColumnPreview(record, QStringLiteral("ProbkiU") + suffix, {});
        ASSERT_TRUE(content) << phase;
        // Phase p scales its voltage by the p-th gain: 10 × p.
        EXPECT_DOUBLE_EQ(content->slots[VoltageLine].points[0].y(), 10.0 * phase) << phase;
        // Phase p scales its current by the (p + 3)-th gain: 10 × (p + 3).
        EXPECT_DOUBLE_EQ(content->slots[CurrentLine].points[0].y(), 10.0 * (phase + 3)) << phase;
    }
}

TEST(RmsColumnPreview, ShowsOnlyTheCurrentWhenTheTableKeepsNoVoltageSamples)
{
    // No ProbkiUL2 column is added, so the voltage slot must stay inactive instead of failing the
    // whole preview.
    RecordValues record = rmsRecord({1, 2, 3, 4, 5, 6});
    record.insert(QStringLiteral("ProbkiIL2"), constantSamples(7));
    const auto content = rmsColumnPreview(record, QStringLiteral("ProbkiIL2"), SelectionFile);
    ASSERT_TRUE(content);
    expectOnlyActive(*content, {CurrentLine});
    EXPECT_TRUE(content->slots[VoltageLine].points.isEmpty());
    // Raw 7 times the fifth gain, 5 (the L2 current gain), gives 35.
    EXPECT_DOUBLE_EQ(content->slots[CurrentLine].points[0].y(), 35.0);
    EXPECT_EQ(content->slots[CurrentLine].title, QStringLiteral("I"));
}

TEST(RmsColumnPreview, SumsThePhaseCurrentsIntoTheNeutralCurrent)
{
    // The current gains of L1, L2 and L3 are 1, 2 and 4. The gains of 1 for the voltages are not
    // used here.
    RecordValues record = rmsRecord({1, 1, 1, 1, 2, 4});
    record.insert(QStringLiteral("I0ch"), 1.5);
    record.insert(QStringLiteral("ProbkiIL1"), constantSamples(100));
    record.insert(QStringLiteral("ProbkiIL2"), constantSamples(200));
    record.insert(QStringLiteral("ProbkiIL3"), samplesBlob([](int i) { return i == 5 ? 0 : -50; }));

    const auto content = rmsColumnPreview(record, QStringLiteral("I0ch"), SelectionFile);
    ASSERT_TRUE(content);
    expectOnlyActive(*content, {CurrentLine});
    const PreviewSlot& neutral = content->slots[CurrentLine];
    EXPECT_EQ(neutral.rgb, rgb::Olive);
    EXPECT_EQ(neutral.title, QStringLiteral("I0ch"));
    ASSERT_EQ(neutral.points.size(), SampleCount);
    // 100 × 1 + 200 × 2 + (-50) × 4 = 300.
    EXPECT_EQ(neutral.points[0], QPointF(0.4, 300));
    // At sample 5, IL3 is 0, so only 100 + 400 = 500 remains.
    EXPECT_DOUBLE_EQ(neutral.points[5].y(), 500.0);
    // The neutral chart has no voltage, so only the automatic right axis is shown.
    EXPECT_FALSE(content->left.visible);
    EXPECT_FALSE(content->left.grid);
    EXPECT_TRUE(content->right.visible);
    EXPECT_TRUE(content->right.automatic);
    EXPECT_EQ(content->right.title, QStringLiteral("prąd I0ch [A]"));
    EXPECT_TRUE(content->bottom.automatic);
    EXPECT_FALSE(content->top.visible);
    EXPECT_EQ(content->titleLines,
              QStringList({QStringLiteral("Wykres kształtu przebiegu prądu zerowego I0 z rekordu "
                                          "nr 17 z 2024-03-05 10:20:30"),
                           FileLine}));

    // The sum needs all three phase currents; without one there is no preview at all.
    record.remove(QStringLiteral("ProbkiIL3"));
    EXPECT_FALSE(rmsColumnPreview(record, QStringLiteral("I0ch"), SelectionFile));
}

// Any unusable input makes the whole preview fail, even when only the paired column of the same
// phase is damaged.
TEST(RmsColumnPreview, HidesForOtherColumnsAndUnreadableRecords)
{
    RecordValues good = rmsRecord({1, 2, 3, 4, 5, 6});
    good.insert(QStringLiteral("ProbkiUL1"), constantSamples(1));
    good.insert(QStringLiteral("ProbkiIL1"), constantSamples(1));
    good.insert(QStringLiteral("UL1sr"), 230.0);
    // The undamaged record must give a preview, so each failure below comes from its own damage
    // alone.
    ASSERT_TRUE(rmsColumnPreview(good, QStringLiteral("ProbkiUL1"), {}));

    const struct
    {
        const char* name;
        QString column;
        std::function<void(RecordValues&)> damage;
    } cases[] = {
        {"a quantity column", QStringLiteral("UL1sr"), [](RecordValues&) {}},
        {"a column the table lacks", QStringLiteral("ProbkiUL2"), [](RecordValues&) {}},
        {"samples one byte short", QStringLiteral("ProbkiUL1"),
         [](RecordValues& r) { r[QStringLiteral("ProbkiIL1")] = constantSamples(1).chopped(1); }},
        {"NULL samples", QStringLiteral("ProbkiUL1"),
         [](RecordValues& r) { r[QStringLiteral("ProbkiUL1")] = QVariant(); }},
        {"samples stored as a number", QStringLiteral("ProbkiUL1"),
         [](RecordValues& r) { r[QStringLiteral("ProbkiUL1")] = 5; }},
        {"a missing gain", QStringLiteral("ProbkiUL1"),
         [](RecordValues& r) { r.remove(QStringLiteral("Wzm3")); }},
        {"a NULL gain", QStringLiteral("ProbkiUL1"),
         [](RecordValues& r) { r[QStringLiteral("Wzm0")] = QVariant(); }},
        {"a gain that is no number", QStringLiteral("ProbkiUL1"),
         [](RecordValues& r) { r[QStringLiteral("Wzm0")] = QStringLiteral("x"); }},
    };
    // Each case damages a fresh copy of the good record, so no damage carries over into the next
    // case.
    for (const auto& c : cases) {
        RecordValues record = good;
        c.damage(record);
        EXPECT_FALSE(rmsColumnPreview(record, c.column, {})) << c.name;
    }
}

TEST(RmsColumnPreview, ReadsTheFirst300SamplesOfALongerValueAndFreesTheAxisOfAZeroGain)
{
    // The gain of 0 makes every voltage point 0. The extra 100 bytes after the first 300 samples
    // must be ignored, not rejected.
    RecordValues record = rmsRecord({0, 2, 3, 4, 5, 6});
    record.insert(QStringLiteral("ProbkiUL1"),
                  QByteArray(constantSamples(3) + QByteArray(100, 0x7f)));
    const auto content = rmsColumnPreview(record, QStringLiteral("ProbkiUL1"), {});
    ASSERT_TRUE(content);
    EXPECT_EQ(content->slots[VoltageLine].points.size(), SampleCount);
    // A zero gain cannot give the voltage axis its usual fixed range, so that axis turns
    // automatic.
    EXPECT_TRUE(content->left.automatic);
}

// The spectrum of a harmonics record.

TEST(HarmonicsColumnPreview, ShowsOneYellowSeriesWhenOnlyMeansAreKept)
{
    // Only the mean spectrum of L2 is added; min, max and instantaneous columns are absent.
    RecordValues record = harmonicsRecord(QStringLiteral("L2"));
    addSpectrum(record, QStringLiteral("UH"), QStringLiteral("sr"),
                [](int order) { return order / 5.0; });
    const auto content =
        harmonicsColumnPreview(record, QStringLiteral("UH5sr"), Star, SelectionFile);
    ASSERT_TRUE(content);
    expectOnlyActive(*content, {MeanBars});
    const PreviewSlot& means = content->slots[MeanBars];
    EXPECT_EQ(means.rgb, rgb::Yellow);
    // Orders 2 to 24 give 23 bars; order 1 is not drawn.
    ASSERT_EQ(means.points.size(), 23);
    // Order 2 / 5 = 0.4, and order 24 / 5 = 4.8.
    EXPECT_EQ(means.points.first(), QPointF(2, 0.4));
    EXPECT_EQ(means.points.last(), QPointF(24, 4.8));
    EXPECT_EQ(means.pointColours, QVector<quint32>(23, rgb::Yellow));
    // The highest bar is 4.8, whose whole part 5 is at most 5, so the axis ends at 6.
    expectRange(content->left, 0, 6);
    EXPECT_TRUE(content->left.grid);
    EXPECT_EQ(content->left.title, QStringLiteral("wartość harmnicznej [%]"));
    EXPECT_TRUE(content->bottom.visible);
    EXPECT_TRUE(content->bottom.automatic);
    EXPECT_EQ(content->bottom.title, QStringLiteral("numer harmonicznej"));
    EXPECT_FALSE(content->right.visible);
    EXPECT_FALSE(content->top.visible);
    EXPECT_EQ(
        content->titleLines,
        QStringList({QStringLiteral("Wykresy harmonicznych UL2 z 2024-03-05 10:30:00"), FileLine}));
}

TEST(HarmonicsColumnPreview, StepsTheAxisMaximumWithTheLargestWholeValue)
{
    // The axis top follows the whole part of the highest bar. Up to 5 gives 6, up to 50 gives 60,
    // up to 100 gives 110, up to 200 gives 220, and anything higher leaves the axis automatic. For
    // example, 200.5 has whole part 200, so it still maps to 220.
    const struct
    {
        double highest;
        std::optional<double> maximum; // none: automatic
    } cases[] = {{5.99, 6},  {6, 60},      {50.9, 60},          {51, 110},           {100.99, 110},
                 {101, 220}, {200.5, 220}, {201, std::nullopt}, {1500, std::nullopt}};
    // Only order 7 carries the tested height; every other order is 1, which stays below all the
    // thresholds.
    for (const auto& c : cases) {
        RecordValues record = harmonicsRecord(QStringLiteral("L1"));
        addSpectrum(record, QStringLiteral("IH"), QStringLiteral("max"),
                    [&](int order) { return order == 7 ? c.highest : 1.0; });
        const auto content = harmonicsColumnPreview(record, QStringLiteral("IH2max"), Star, {});
        ASSERT_TRUE(content) << c.highest;
        // The maximum is in none of the four tested bands, so the axis must be automatic;
        // otherwise its fixed top is checked.
        EXPECT_EQ(content->left.automatic, !c.maximum) << c.highest;
        if (c.maximum)
            expectRange(content->left, 0, *c.maximum);
    }
}

// Only the colour of the third series depends on the quantity; the maximum bars stay red for both.
TEST(HarmonicsColumnPreview, ColoursTheThirdSeriesByVoltageOrCurrent)
{
    const struct
    {
        QString prefix;
        quint32 colour;
    } cases[] = {{QStringLiteral("UH"), rgb::Blue}, {QStringLiteral("IH"), rgb::Green}};
    for (const auto& [prefix, colour] : cases) {
        RecordValues record = harmonicsRecord(QStringLiteral("L1"));
        addSpectrum(record, prefix, QStringLiteral("min"), [](int) { return 1.0; });
        addSpectrum(record, prefix, QStringLiteral("max"), [](int) { return 3.0; });
        addSpectrum(record, prefix, QStringLiteral("sr"), [](int) { return 2.0; });
        addSpectrum(record, prefix, QStringLiteral("ch"), [](int) { return 2.5; });
        // All four spectra exist, so the third slot must choose between minima and instantaneous
        // values.
        const auto content =
            harmonicsColumnPreview(record, prefix + QStringLiteral("9ch"), Star, {});
        ASSERT_TRUE(content);
        expectOnlyActive(*content, {MaximumBars, MeanBars, MinimumBars});
        EXPECT_EQ(content->slots[MaximumBars].rgb, rgb::Red);
        EXPECT_EQ(content->slots[MaximumBars].title, QStringLiteral("max."));
        EXPECT_EQ(content->slots[MeanBars].title, QStringLiteral("śr."));
        const PreviewSlot& third = content->slots[MinimumBars];
        EXPECT_EQ(third.rgb, colour);
        EXPECT_EQ(third.pointColours, QVector<quint32>(23, colour));
        // The minima only: instantaneous values on the same orders would double every bar.
        EXPECT_EQ(third.title, QStringLiteral("min."));
        ASSERT_EQ(third.points.size(), 23);
        // Index 3 is order 5, and its value 1.0 comes from the min spectrum, not the instantaneous
        // 2.5.
        EXPECT_EQ(third.points[3].y(), 1.0);
    }
}

// With the instantaneous spectrum alone, it takes the third slot under its own title.
TEST(HarmonicsColumnPreview, ShowsInstantaneousValuesWhereNoMinimaAreKept)
{
    RecordValues record = harmonicsRecord(QStringLiteral("L3"));
    addSpectrum(record, QStringLiteral("UH"), QStringLiteral("ch"), [](int) { return 0.7; });
    const auto content = harmonicsColumnPreview(record, QStringLiteral("UH3ch"), Star, {});
    ASSERT_TRUE(content);
    expectOnlyActive(*content, {MinimumBars});
    EXPECT_EQ(content->slots[MinimumBars].title, QStringLiteral("chwil."));
    EXPECT_EQ(content->slots[MinimumBars].rgb, rgb::Blue);
    EXPECT_EQ(content->slots[MinimumBars].points[0].y(), 0.7);
}

TEST(HarmonicsColumnPreview, HidesForOtherColumnsAndUnreadableSpectra)
{
    RecordValues record = harmonicsRecord(QStringLiteral("L1"));
    addSpectrum(record, QStringLiteral("UH"), QStringLiteral("sr"), [](int) { return 1.0; });
    record.insert(QStringLiteral("cosH1sr"), 0.9);
    record.insert(QStringLiteral("IH1sr"), 3.0);
    record.insert(QStringLiteral("THDUsr"), 3.0);
    ASSERT_TRUE(harmonicsColumnPreview(record, QStringLiteral("UH2sr"), Star, {}));

    // Order 1, the power factor, THD and order 30 lie outside the drawn orders 2 to 24, so none of
    // them gives a spectrum.
    for (const QString& column : {QStringLiteral("cosH1sr"), QStringLiteral("IH1sr"),
                                  QStringLiteral("THDUsr"), QStringLiteral("UH30sr")})
        EXPECT_FALSE(harmonicsColumnPreview(record, column, Star, {})) << column.toStdString();

    // A single missing order in the middle of the spectrum hides the whole chart.
    RecordValues gap = record;
    gap.remove(QStringLiteral("UH17sr"));
    EXPECT_FALSE(harmonicsColumnPreview(gap, QStringLiteral("UH2sr"), Star, {}));
    // A text value hides the chart, whereas the NULL below does not.
    RecordValues notNumber = record;
    notNumber[QStringLiteral("UH5sr")] = QStringLiteral("abc");
    EXPECT_FALSE(harmonicsColumnPreview(notNumber, QStringLiteral("UH2sr"), Star, {}));
    // A NULL reads as the store's 0.
    RecordValues null = record;
    null[QStringLiteral("UH5sr")] = QVariant();
    const auto content = harmonicsColumnPreview(null, QStringLiteral("UH2sr"), Star, {});
    ASSERT_TRUE(content);
    // Index 3 holds order 5, so the NULL shows as a bar of height 0.
    EXPECT_EQ(content->slots[MeanBars].points[3], QPointF(5, 0));
}

// Phasor diagrams.

namespace {

// UL1 lies at the given angle and each next phase 120° later. Each current is 30° behind its
// voltage and 1 A larger per phase, so the phases can be told apart by length.
RecordValues starRecord(double referenceDegrees)
{
    RecordValues record = harmonicsRecord(QStringLiteral("L1"));
    for (int phase = 0; phase < 3; ++phase) {
        const QString suffix = QStringLiteral("L") + QString::number(phase + 1);
        const double angle = referenceDegrees - 120 * phase;
        addPhasor(record, QStringLiteral("U") + suffix, polarDegrees(230, angle));
        addPhasor(record, QStringLiteral("I") + suffix, polarDegrees(10 + phase, angle - 30));
    }
    return record;
}

// Where a phasor at the given angle from the reference ends, drawn with the real part up.
// Degrees counter-clockwise from straight up.
QPointF drawnAt(double magnitude, double degrees)
{
    // For example, 90° gives (-m, 0) and -120° gives (m·0.866, -m/2). A complex value re + j·im is
    // drawn at (-im, re).
    const double radians = degrees * std::numbers::pi / 180;
    return {-magnitude * std::sin(radians), magnitude * std::cos(radians)};
}

// Only the captions are compared, so the tests do not depend on the other fields of a legend
// entry.
QStringList legendOf(const PreviewContent& content)
{
    QStringList captions;
    for (const PreviewLegendEntry& entry : arrowLegend(content))
        captions.append(entry.caption);
    return captions;
}

void expectNear(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

} // namespace

// UL1 at 77° must be turned by -77° so that it points up. All other phasors turn with it.
TEST(HarmonicsColumnPreview, TurnsAStarDiagramSoThatUL1PointsUp)
{
    const auto content =
        harmonicsColumnPreview(starRecord(77), QStringLiteral("BUL1"), Star, SelectionFile);
    ASSERT_TRUE(content);
    expectOnlyActive(*content, {VoltageArrows, CurrentArrows});

    const QVector<PreviewArrow>& voltages = content->slots[VoltageArrows].arrows;
    const QVector<PreviewArrow>& currents = content->slots[CurrentArrows].arrows;
    ASSERT_EQ(voltages.size(), 3);
    ASSERT_EQ(currents.size(), 3);
    const QString phases[] = {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")};
    const quint32 colours[] = {rgb::Red, rgb::Green, rgb::Blue};
    for (int phase = 0; phase < 3; ++phase) {
        EXPECT_EQ(voltages[phase].label, QStringLiteral("U") + phases[phase]);
        EXPECT_EQ(currents[phase].label, QStringLiteral("I") + phases[phase]);
        EXPECT_EQ(voltages[phase].rgb, colours[phase]);
        EXPECT_EQ(currents[phase].rgb, colours[phase]);
        EXPECT_EQ(voltages[phase].from, QPointF());
        EXPECT_EQ(currents[phase].from, QPointF());
        // After the turn, the phases lie at 0°, -120° and -240°, whatever the reference was.
        expectNear(voltages[phase].to, drawnAt(230, -120 * phase));
        expectNear(currents[phase].to, drawnAt(10 + phase, -120 * phase - 30));
    }
    expectNear(voltages[0].to, QPointF(0, 230));

    // Each range is 1.2 times the largest absolute coordinate of its arrows, used on both axes
    // alike. All voltages are 230 V long and UL1 reaches y = 230, so the range is ±276.
    expectRange(content->left, -276, 276);
    expectRange(content->bottom, -276, 276);
    // IL3 lies at 90°: across, 12 A from the origin.
    expectRange(content->right, -14.4, 14.4);
    expectRange(content->top, -14.4, 14.4);
    EXPECT_FALSE(content->left.grid);
    EXPECT_EQ(content->left.title, QStringLiteral("napięcie [V]"));
    EXPECT_EQ(content->bottom.title, QStringLiteral("napięcie [V]"));
    EXPECT_EQ(content->right.title, QStringLiteral("prąd [A]"));
    EXPECT_EQ(content->top.title, QStringLiteral("prąd [A]"));
    EXPECT_EQ(
        content->titleLines,
        QStringList({QStringLiteral("Wykresy wskazowe napięć i prądów z rekordu nr 14 z "
                                    "2024-03-05 10:30:00"),
                     FileLine, QStringLiteral("napięcia - groty wąskie; prądy - groty szerokie")}));

    // Each legend entry pairs one phase's voltage with its current, in phase order.
    EXPECT_EQ(legendOf(*content), QStringList({QStringLiteral("UL1 IL1"), QStringLiteral("UL2 IL2"),
                                               QStringLiteral("UL3 IL3")}));
}

TEST(HarmonicsColumnPreview, LeavesPhasorsUnturnedWithoutAReferenceVoltage)
{
    RecordValues record = harmonicsRecord(QStringLiteral("L1"));
    // A zero UL1 gives no angle to turn by, so all other phasors keep their stored angles.
    addPhasor(record, QStringLiteral("UL1"), 0);
    // The current 3 + 4j is drawn at (-4, 3).
    addPhasor(record, QStringLiteral("IL1"), {3, 4});
    addPhasor(record, QStringLiteral("UL2"), {100, 0});
    const auto content = harmonicsColumnPreview(record, QStringLiteral("CUL1"), Star, {});
    ASSERT_TRUE(content);
    expectNear(content->slots[CurrentArrows].arrows[0].to, QPointF(-4, 3));
    expectNear(content->slots[VoltageArrows].arrows[1].to, QPointF(0, 100));
    // Phasors the table does not hold are zero.
    expectNear(content->slots[VoltageArrows].arrows[2].to, QPointF(0, 0));
}

// The table gives the turn for each second-voltage angle: +60° turns by +30°, -60° by -30°, and
// 170° again by +30°.
TEST(HarmonicsColumnPreview, ClosesTheDeltaCurrentsAndTurnsByThirtyDegrees)
{
    const struct
    {
        double secondVoltageDegrees; // from the first
        double turn;
    } cases[] = {{60, 30}, {-60, -30}, {170, 30}};
    // The voltages are 400 V with UL1 at 40°. That 40° is removed like a star reference, and then
    // the extra turn is added.
    for (const auto& c : cases) {
        RecordValues record = harmonicsRecord(QStringLiteral("L1"));
        const double reference = 40;
        addPhasor(record, QStringLiteral("UL1"), polarDegrees(400, reference));
        addPhasor(record, QStringLiteral("UL2"),
                  polarDegrees(400, reference + c.secondVoltageDegrees));
        addPhasor(record, QStringLiteral("IL1"), polarDegrees(5, reference - 50));
        addPhasor(record, QStringLiteral("IL2"), polarDegrees(7, reference + 100));
        // A delta record's third phasors are never read.
        addPhasor(record, QStringLiteral("UL3"), {999, 999});
        addPhasor(record, QStringLiteral("IL3"), {999, 999});

        const auto content = harmonicsColumnPreview(record, QStringLiteral("BUL1"), Delta, {});
        ASSERT_TRUE(content) << c.secondVoltageDegrees;
        const QVector<PreviewArrow>& voltages = content->slots[VoltageArrows].arrows;
        const QVector<PreviewArrow>& currents = content->slots[CurrentArrows].arrows;
        ASSERT_EQ(voltages.size(), 3);
        ASSERT_EQ(currents.size(), 3);

        // u1 and u2 are where the two stored voltages end after the turn. The three line voltages
        // are drawn as a closed triangle through them and the origin.
        const QPointF u1 = drawnAt(400, c.turn);
        const QPointF u2 = drawnAt(400, c.secondVoltageDegrees + c.turn);
        EXPECT_EQ(voltages[0].label, QStringLiteral("U13"));
        expectNear(voltages[0].from, QPointF());
        expectNear(voltages[0].to, u1);
        EXPECT_EQ(voltages[1].label, QStringLiteral("U32"));
        // U32 runs from u2 back to the origin.
        expectNear(voltages[1].from, u2);
        expectNear(voltages[1].to, QPointF());
        EXPECT_EQ(voltages[2].label, QStringLiteral("U21"));
        // U21 joins the two tips and closes the triangle.
        expectNear(voltages[2].from, u1);
        expectNear(voltages[2].to, u2);
        EXPECT_EQ((QVector<quint32>{voltages[0].rgb, voltages[1].rgb, voltages[2].rgb}),
                  (QVector<quint32>{rgb::Red, rgb::Green, rgb::Blue}));

        expectNear(currents[0].to, drawnAt(5, -50 + c.turn));
        expectNear(currents[1].to, drawnAt(7, 100 + c.turn));
        EXPECT_EQ(currents[2].label, QStringLiteral("IL3"));
        // The third current is derived so that the three currents sum to zero, instead of being
        // read from IL3.
        expectNear(currents[2].to, -(currents[0].to + currents[1].to));
    }
}

// A delta legend pairs each line voltage with a phase current, so its labels differ from the star
// ones.
TEST(HarmonicsColumnPreview, NamesTheLineVoltagesOfADeltaInItsLegend)
{
    RecordValues record = harmonicsRecord(QStringLiteral("L1"));
    addPhasor(record, QStringLiteral("UL1"), {400, 0});
    addPhasor(record, QStringLiteral("UL2"), polarDegrees(400, 60));
    const auto content = harmonicsColumnPreview(record, QStringLiteral("BUL1"), Delta, {});
    ASSERT_TRUE(content);
    EXPECT_EQ(legendOf(*content), QStringList({QStringLiteral("U13 IL1"), QStringLiteral("U32 IL2"),
                                               QStringLiteral("U21 IL3")}));
}

// Only L1 is drawn, in the first phase colour, red.
TEST(HarmonicsColumnPreview, DrawsOnePairOfArrowsForASinglePhase)
{
    const auto content =
        harmonicsColumnPreview(starRecord(0), QStringLiteral("BUL1"), SinglePhase, {});
    ASSERT_TRUE(content);
    ASSERT_EQ(content->slots[VoltageArrows].arrows.size(), 1);
    ASSERT_EQ(content->slots[CurrentArrows].arrows.size(), 1);
    EXPECT_EQ(content->slots[VoltageArrows].arrows[0].label, QStringLiteral("UL1"));
    EXPECT_EQ(content->slots[CurrentArrows].arrows[0].rgb, rgb::Red);
    // Only the first phase counts for the axes: IL1, 10 A at -30°.
    const double currentRange = 1.2 * 10 * std::cos(30 * std::numbers::pi / 180);
    // IL1 at -30° is drawn at (5, 8.66). Its larger coordinate, 8.66, times 1.2 sets the range,
    // not its length 10.
    expectRange(content->right, -currentRange, currentRange);
}

// One phasor part that is not a number hides the whole diagram.
TEST(HarmonicsColumnPreview, HidesPhasorsOfUnreadableRecords)
{
    RecordValues damaged = starRecord(0);
    damaged[QStringLiteral("CIL2")] = QStringLiteral("abc");
    EXPECT_FALSE(harmonicsColumnPreview(damaged, QStringLiteral("BUL1"), Star, {}));

    // All zero: arrows without length, axes that still have a range.
    RecordValues zero = harmonicsRecord(QStringLiteral("L1"));
    // BUL1 exists but is NULL, so every phasor reads as zero.
    zero.insert(QStringLiteral("BUL1"), QVariant());
    const auto content = harmonicsColumnPreview(zero, QStringLiteral("BUL1"), Star, {});
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->left.visible);
    // With nothing to measure, the axes fall back to automatic but stay visible.
    EXPECT_TRUE(content->left.automatic);
    EXPECT_TRUE(content->top.automatic);
}
