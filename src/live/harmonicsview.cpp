/*
 * Builds the HarmonicsView for one tab from the recorder's decoded data, without touching any
 * widget. The tab number gives the phase as tab % 3, and the kind as voltage for tabs 0-2, current
 * for 3-5 and both for 6-8. describeTab sets the titles and headings. Each harmonic's row is then
 * formatted from recorderHarmonics rows phase, phase + 3 and phase + 6, and the bars are parsed
 * back from that text. The axis top and the small tables follow; the small tables copy the value
 * pages' already formatted fields. The tab-availability and caption helpers also drive the page's
 * tab buttons.
 */
#include "live/harmonicsview.h"

#include "common/decimaltext.h"
#include "device/quantitynumbers.h"
#include "device/spectrum.h"
#include "live/valueformat.h"

#include <QCoreApplication>

namespace kapstat::live {

namespace {

using common::DecimalText;
using device::MeasuringSystem;
using namespace device::quantity;

const char* const PhaseNames[] = {"L1", "L2", "L3"};

// The RMS value the fundamental is a percentage of under the RMS base.
double voltageRms(const LiveStore& store, MeasuringSystem system, int phase)
{
    switch (system) {
    case MeasuringSystem::Delta:
        return static_cast<double>(store.recorderValues[LineVoltage12 + 2 - phase]);
    case MeasuringSystem::SinglePhase:
        // The recorder sends the single phase's voltage only as the total.
        return static_cast<double>(store.recorderValues[TotalVoltage]);
    case MeasuringSystem::Star:
        break;
    }
    return static_cast<double>(store.recorderValues[Rms + phase]);
}

double currentRms(const LiveStore& store, MeasuringSystem system, int phase)
{
    if (system == MeasuringSystem::SinglePhase)
        return static_cast<double>(store.recorderValues[TotalCurrent]);
    return static_cast<double>(store.recorderValues[Rms + 3 + phase]);
}

QString fundamentalPercent(double fundamental, double rms, config::ThdBase base)
{
    if (base == config::ThdBase::H1)
        return DecimalText::shownFixed(100, 2);
    return DecimalText::shownFixed(rms > 0 ? fundamental / rms * 100 : 0, 2);
}

QString withUnit(double value, const char* unit)
{
    const PrefixedValue v = formatWithPrefix(value, 3);
    return v.value + v.prefix + QLatin1String(unit);
}

QString fieldText(const LiveField& field)
{
    return field.value + field.unit;
}

// Rows of the value pages the small tables copy.
enum ValueRow
{
    PhaseVoltageRow = 0,
    LineVoltageRow = 1,
    PhaseCurrentRow = 2,
    PhaseDcVoltageRow = 10,
    PhaseDcCurrentRow = 11,
    TotalVoltageRow = 0,
    TotalCurrentRow = 1,
    TotalDcVoltageRow = 9,
    TotalDcCurrentRow = 10,
};

void fillSmallTables(HarmonicsView& view, const LiveStore& store, const LiveValuesView& values,
                     MeasuringSystem system, int phase)
{
    view.voltageTable[0] = frequencyText(static_cast<double>(store.recorderValues[Frequency]));
    // A single-phase system takes its cells from the totals and stops here. Row 1 stays empty in
    // both cases, and harmonicsView sets row 4 afterwards.
    if (system == MeasuringSystem::SinglePhase) {
        view.voltageTable[2] = fieldText(values.totals[TotalVoltageRow].field);
        view.voltageTable[3] = fieldText(values.totals[TotalDcVoltageRow].field);
        view.currentTable[2] = fieldText(values.totals[TotalCurrentRow].field);
        view.currentTable[3] = fieldText(values.totals[TotalDcCurrentRow].field);
        return;
    }
    const int voltageRow = system == MeasuringSystem::Delta ? LineVoltageRow : PhaseVoltageRow;
    view.voltageTable[2] = fieldText(values.phases[voltageRow].fields[phase]);
    view.voltageTable[3] = fieldText(values.phases[PhaseDcVoltageRow].fields[phase]);
    view.currentTable[2] = fieldText(values.phases[PhaseCurrentRow].fields[phase]);
    view.currentTable[3] = fieldText(values.phases[PhaseDcCurrentRow].fields[phase]);
}

void describeTab(HarmonicsView& view, int tab, MeasuringSystem system)
{
    // Example: tab 7 gives phase 1 (L2) and kind Both, with the title "Harmoniczne U i I L2 [%]".
    const int phase = tab % 3;
    const QString name = QLatin1String(PhaseNames[phase]);
    view.kind = tab < 3   ? HarmonicsKind::Voltage
                : tab < 6 ? HarmonicsKind::Current
                          : HarmonicsKind::Both;
    switch (view.kind) {
    case HarmonicsKind::Voltage:
        view.title = HarmonicsView::tr("Harmoniczne U %1 [%]").arg(name);
        view.axisTitle = HarmonicsView::tr("U [% względem H01]");
        break;
    case HarmonicsKind::Current:
        view.title = HarmonicsView::tr("Harmoniczne I %1 [%]").arg(name);
        view.axisTitle = HarmonicsView::tr("I [% względem H01]");
        break;
    case HarmonicsKind::Both:
        view.title = HarmonicsView::tr("Harmoniczne U i I %1 [%]").arg(name);
        view.axisTitle = HarmonicsView::tr("U i I [% względem H01]");
        break;
    }
    // The norm limits are voltage limits, so "N" is offered only on the voltage tabs.
    view.normEnabled = view.kind == HarmonicsKind::Voltage;
    const char* const lineVoltages[] = {
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "U31[%]"),
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "U23[%]"),
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "U12[%]")};
    // In delta the voltage heading names a line voltage, picked by phase from the reversed list
    // above.
    view.headings = {system == MeasuringSystem::Delta ? HarmonicsView::tr(lineVoltages[phase])
                                                      : HarmonicsView::tr("U%1[%]").arg(name),
                     HarmonicsView::tr("I%1[%]").arg(name), HarmonicsView::tr("cos%1").arg(name)};
}

// The fundamental at 100 % would flatten the rest: the axis follows harmonics 2-24.
double axisTop(const HarmonicsView& view, const HarmonicsSettings& settings)
{
    // Limits count towards the top only when the norm bars are actually drawn.
    const bool normShown = settings.normShown && view.normEnabled;
    double highest = 0;
    for (int h = 2; h <= HighestHarmonic; ++h) {
        if (view.kind != HarmonicsKind::Current)
            highest = std::max(highest, view.voltageBars[h - 1]);
        if (view.kind != HarmonicsKind::Voltage)
            highest = std::max(highest, view.currentBars[h - 1]);
        if (normShown)
            highest = std::max(highest, settings.limits[h - 1]);
    }
    return device::spectrumTop(highest);
}

} // namespace

std::array<double, HighestHarmonic> voltageHarmonicLimits(const config::NormParameters& norm)
{
    std::array<double, HighestHarmonic> limits{};
    // Index 0, the fundamental, stays 0, and a norm field that does not parse also gives 0.
    for (int h = 2; h <= HighestHarmonic; ++h)
        limits[h - 1] = DecimalText::parse(norm[config::harmonicField(h)]).value_or(0);
    return limits;
}

bool isHarmonicsTabEnabled(int tab, MeasuringSystem system)
{
    // Tabs repeat the phases every three, so tabs 1, 4 and 7 all test L2. Delta allows L1 and L2
    // and single phase only L1, which leaves tab 0 enabled in every system.
    const int phase = tab % 3;
    switch (system) {
    case MeasuringSystem::Star:
        return true;
    case MeasuringSystem::Delta:
        return phase < 2;
    case MeasuringSystem::SinglePhase:
        break;
    }
    return phase == 0;
}

QString harmonicsTabCaption(int tab, MeasuringSystem system)
{
    static const char* const captions[] = {
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "UL1"),
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "UL2"),
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "UL3"),
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "IL1"),
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "IL2"),
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "IL3"),
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "UL1+IL1"),
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "UL2+IL2"),
        QT_TRANSLATE_NOOP("kapstat::live::HarmonicsView", "UL3+IL3")};
    // The captions are indexed by tab, so the nine entries follow the order of HarmonicsTabCount.
    return isHarmonicsTabEnabled(tab, system) ? HarmonicsView::tr(captions[tab])
                                              : QStringLiteral("---");
}

QString frequencyText(double hertz)
{
    return formatAtMostTwoDecimals(hertz) + QStringLiteral(" Hz");
}

HarmonicsView harmonicsView(const LiveStore& store, const LiveValuesView& values, int tab,
                            const HarmonicsSettings& settings)
{
    HarmonicsView view;
    const int phase = tab % 3;
    describeTab(view, tab, settings.system);
    const auto& harmonics = store.recorderHarmonics;
    for (int h = 1; h <= HighestHarmonic; ++h) {
        // Rows 0..2 of recorderHarmonics hold the voltages, 3..5 the currents and 6..8 the values
        // shown in the cosine column, in the same order readHarmonicBlock uses to fill them.
        const double u = static_cast<double>(harmonics[phase][h]);
        const double i = static_cast<double>(harmonics[phase + 3][h]);
        auto& row = view.rows[h - 1];
        row[0] =
            h == 1 ? fundamentalPercent(u, voltageRms(store, settings.system, phase), settings.base)
                   : DecimalText::shownFixed(u, 2);
        row[1] =
            h == 1 ? fundamentalPercent(i, currentRms(store, settings.system, phase), settings.base)
                   : DecimalText::shownFixed(i, 2);
        // When the stored text for the cosine field is not empty, it is shown as it stands in
        // place of the formatted number.
        const QString& raw = store.recorderHarmonicsRaw[phase + 6][h];
        row[2] = raw.isEmpty()
                     ? DecimalText::shownFixed(static_cast<double>(harmonics[phase + 6][h]), 2)
                     : raw;
        // Bars are parsed from the formatted text, so each bar equals the rounded table value.
        // Text that does not parse gives a zero bar.
        view.voltageBars[h - 1] = DecimalText::parse(row[0]).value_or(0);
        view.currentBars[h - 1] = DecimalText::parse(row[1]).value_or(0);
        // A harmonic counts as over the limit only while the norm is shown and applies to this
        // tab, and never for the fundamental.
        view.voltageOverLimit[h - 1] = settings.normShown && view.normEnabled && h >= 2 &&
                                       view.voltageBars[h - 1] > settings.limits[h - 1];
    }
    view.axisTop = axisTop(view, settings);
    fillSmallTables(view, store, values, settings.system, phase);
    // Row 4 holds the fundamental's own value with a unit prefix, not its percentage.
    view.voltageTable[4] = withUnit(static_cast<double>(harmonics[phase][1]), "V");
    view.currentTable[4] = withUnit(static_cast<double>(harmonics[phase + 3][1]), "A");
    return view;
}

} // namespace kapstat::live
