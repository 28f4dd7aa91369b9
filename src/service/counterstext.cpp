#include "service/counterstext.h"

#include "common/decimaltext.h"
#include "device/channels.h"
#include "device/numbers.h"
#include "live/instantframe.h"
#include "norm/pccounterslots.h"

#include <cmath>

namespace kapstat::service {

namespace {

using common::DecimalText;
using Value = std::optional<QString>; // nullopt: the value cannot be shown

constexpr int FieldWidth = 6;
using device::PhaseCount;

// What a line shows on each side of " / ".
enum class Recorder
{
    Count,   // 16-bit count, two bytes per phase
    Raw,     // three bytes per phase, as hexadecimal
    Missing, // the frame carries no value
};
enum class Program
{
    Count,
    Unpadded,
    Raw,    // the slot encoded as the recorder's three-byte decimal float
    Sample, // the slot in converter counts of the phase's voltage channel
};

} // namespace

// One line of items; the texts of phases L2 and L3 follow from the first one's label (the part
// from labelStart on) with L2, L3 in place of L1, after three blanks.
struct CountersText::LineLayout
{
    QString text;
    int labelStart = 0;
    Recorder recorder = Recorder::Count;
    int position = 0; // of phase L1
    Program program = Program::Count;
    int slot = 0; // of phase L1
    int phases = PhaseCount;
    int phaseStride = 0; // positions between phases; 0: the width of the field
    int slotStride = 1;
};

namespace {

using LineLayout = CountersText::LineLayout;

// A description in the interface's language, padded to the column where the item's label
// starts (further when a translation is longer), then the label.
QString described(const QString& description, int column, const char* label)
{
    return description.leftJustified(column - 1) + QLatin1Char(' ') + QLatin1String(label);
}

QList<LineLayout> lineLayouts()
{
    using F = CountersFrame;
    using S = norm::PcCounterSlots;
    constexpr int L = 35; // where "L1..." starts in the first texts of lines 2 to 12
    constexpr int LongL = 36;
    constexpr int ShortL = 13;
    // The phase texts that follow the first repeat its label, wherever a translation put it.
    const auto item = [](const QString& description, int column, const char* label,
                         Recorder recorder, int position, Program program, int slot,
                         int phases = PhaseCount) {
        const QString text = described(description, column, label);
        return LineLayout{
            text, int(text.size() - qstrlen(label)), recorder, position, program, slot, phases};
    };
    const LineLayout emptyLine{{}, 0, Recorder::Missing, 0, Program::Count, 0, 0};
    QList<LineLayout> layouts{
        item(CountersText::tr("Czestotliwosci"), L, "F1NUM=   ", Recorder::Count, F::F1Num,
             Program::Unpadded, S::FrequencyNarrowOutside, 1),
        {QStringLiteral("   F2NUM=   "), 0, Recorder::Count, F::F2Num, Program::Unpadded,
         S::FrequencyWideOutside, 1},
        item(CountersText::tr("L. zapadow napiecia sr. Un-10%"), L, "L1SRZAP= ", Recorder::Count,
             F::MeanDips, Program::Count, S::MeanDips),
        item(CountersText::tr("L. przpeiec napiecia sr. Un+10%"), L, "L1SRPRZ= ", Recorder::Count,
             F::MeanOvervoltages, Program::Count, S::MeanOvervoltages),
        item(CountersText::tr("L. przerw napiecia sr. U-<1%Un"), L, "L1SRPPP= ", Recorder::Count,
             F::MeanInterruptions, Program::Count, S::MeanInterruptions),
        item(CountersText::tr("L. zapadow napiecia min. Un-10%"), L, "L1MIZAP= ", Recorder::Count,
             F::MinimumDips, Program::Count, S::MinimumDips),
        item(CountersText::tr("L. przepiec napiecia maks. Un+10%"), L, "L1MAPRZ= ", Recorder::Count,
             F::MaximumOvervoltages, Program::Count, S::MaximumOvervoltages),
        item(CountersText::tr("L. przerw napiecia min. U-<1%Un"), L, "L1MIPRZ= ", Recorder::Count,
             F::MinimumInterruptions, Program::Count, S::MinimumInterruptions),
        item(CountersText::tr("Glebokosc zapadu z kolumny min."), L, "L1GLEBM= ", Recorder::Raw,
             F::MinimumDeepestDip, Program::Raw, S::MinimumDeepestDip),
        item(CountersText::tr("Glebokosc zapadu z kolumny sr."), L, "L1GLEBS= ", Recorder::Raw,
             F::MeanDeepestDip, Program::Raw, S::MeanDeepestDip),
        item(CountersText::tr("Wysokosc przep. z kolumny maks."), L, "L1WYSOM= ", Recorder::Raw,
             F::MaximumHighestOvervoltage, Program::Raw, S::MaximumHighestOvervoltage),
        item(CountersText::tr("Wysokosc przep. z kolumny sr."), L, "L1WYSOS= ", Recorder::Raw,
             F::MeanHighestOvervoltage, Program::Raw, S::MeanHighestOvervoltage),
        item(CountersText::tr("Niesymetria"), L, "SNUM=    ", Recorder::Count, F::Unbalance,
             Program::Count, S::UnbalanceOutside, 1),
        emptyLine,
    };
    for (int h = 2; h <= 24; ++h)
        layouts.append({QStringLiteral("H%1L1= ").arg(h, 2, 10, QLatin1Char('0')), 0,
                        Recorder::Count, F::harmonicPosition(h, 0), Program::Count,
                        S::harmonicOutside(h, 0), PhaseCount, F::PhaseHarmonicsStride,
                        S::HarmonicPhaseStride});
    layouts.append({QStringLiteral("L1THD= "), 0, Recorder::Count, F::thdPosition(0),
                    Program::Count, S::ThdOutside, PhaseCount, F::PhaseHarmonicsStride});
    layouts.append(emptyLine);
    layouts.append(item(CountersText::tr("uPrzerwy"), ShortL, "L1LP1S=  ", Recorder::Missing, 0,
                        Program::Count, S::MicroInterruptions));
    layouts.append(item(CountersText::tr("<3 minut"), ShortL, "L1LP3MM= ", Recorder::Missing, 0,
                        Program::Count, S::ShortInterruptions));
    layouts.append(item(CountersText::tr(">3 minut"), ShortL, "L1LP3MW= ", Recorder::Missing, 0,
                        Program::Count, S::LongInterruptions));
    layouts.append(emptyLine);
    layouts.append(item(CountersText::tr("Ilosc sekund w ktorych byly przep."), LongL,
                        "L1SPRZEP= ", Recorder::Missing, 0, Program::Count, S::TransientSeconds));
    layouts.append(item(CountersText::tr("Najdluzsze przep. lacznie w sek."), LongL,
                        "L1NAJD=   ", Recorder::Missing, 0, Program::Count, S::LongestTransient));
    layouts.append(item(CountersText::tr("Najwieksza probka przy przep."), LongL,
                        "L1NAJW=   ", Recorder::Missing, 0, Program::Sample, S::TransientPeak));
    return layouts;
}

QString padded(const QString& text)
{
    return text.rightJustified(FieldWidth, QLatin1Char(' '));
}

QString phaseText(const LineLayout& layout, int phase)
{
    if (phase == 0)
        return layout.text;
    return QStringLiteral("   ") +
           layout.text.mid(layout.labelStart)
               .replace(QStringLiteral("L1"), QStringLiteral("L%1").arg(phase + 1));
}

} // namespace

QString CountersText::errorLine()
{
    return tr("Wystapil blad!!!");
}

QString CountersText::missingRecorderValue()
{
    return padded(QStringLiteral("-"));
}

QStringList CountersText::lines(const CountersFrame& frame) const
{
    QStringList out;
    // Each line is appended whole, so that an error keeps the lines before it. The first two
    // layouts are the two items of line 1.
    const QList<LineLayout> layouts = lineLayouts();
    for (int i = 0; i < layouts.size(); ++i) {
        const auto text = line(frame, layouts[i]);
        const auto second = i == 0 ? line(frame, layouts[++i]) : std::optional<QString>(QString());
        if (!text || !second)
            return out << errorLine();
        out << *text + *second;
    }
    return out;
}

std::optional<QString> CountersText::line(const CountersFrame& frame,
                                          const LineLayout& layout) const
{
    QString text;
    for (int p = 0; p < layout.phases; ++p) {
        const Value recorder = recorderValue(frame, layout, p);
        const Value program = programValue(layout, p);
        if (!recorder || !program)
            return std::nullopt;
        text += phaseText(layout, p) + *recorder + QStringLiteral(" / ") + *program;
    }
    return text;
}

std::optional<QString> CountersText::recorderValue(const CountersFrame& frame,
                                                   const LineLayout& layout, int phase)
{
    switch (layout.recorder) {
    case Recorder::Count:
        return padded(QString::number(frame.count(
            layout.position + phase * (layout.phaseStride != 0 ? layout.phaseStride : 2))));
    case Recorder::Raw:
        return frame.rawField(layout.position + 3 * phase);
    case Recorder::Missing:
        break;
    }
    return missingRecorderValue();
}

std::optional<QString> CountersText::programValue(const LineLayout& layout, int phase) const
{
    const double value = m_pc.value(layout.slot + phase * layout.slotStride);
    if (!std::isfinite(value))
        return std::nullopt;
    switch (layout.program) {
    case Program::Count:
        return padded(DecimalText::shownGeneral(value));
    case Program::Unpadded:
        return DecimalText::shownGeneral(value);
    case Program::Raw:
        if (const auto bytes = device::numbers::encodeDecFloat(value, 3))
            return QString::fromLatin1(bytes->toHex().toUpper());
        return std::nullopt;
    case Program::Sample:
        break;
    }
    const double scale = live::frame::scaleOf(m_scale, phase, m_ranges[phase]);
    if (scale == 0)
        return std::nullopt;
    return padded(DecimalText::shownFixed(value / scale, 2));
}

} // namespace kapstat::service
