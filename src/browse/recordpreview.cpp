/*
 * Turns one record's values, keyed by column name, into PreviewContent for a chart. The chart
 * shows one of four things: a phase's voltage and current waveforms, the neutral current summed
 * from the three phase currents, harmonic spectra as bar series, or a phasor diagram. The two
 * entry points pick the preview from the clicked column. A builder gives nullopt rather than a
 * partial chart when a value it draws is damaged. Waveforms are decoded from sign-magnitude byte
 * pairs and scaled by a gain column, and each chart is titled with the record and the selection
 * file's name.
 */
#include "browse/recordpreview.h"

#include "common/datetimetext.h"
#include "device/phasors.h"
#include "device/samples.h"
#include "device/spectrum.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace kapstat::browse {

namespace {

using device::Phasor;
using device::SampleCount;

// Two bytes per sample.
constexpr int SampleBytes = 2 * SampleCount;
// The waveform axes span ±2000 converter counts, scaled by the channel's gain.
constexpr double WaveformAxisCounts = 2000;
constexpr int FirstSpectrumOrder = 2;
constexpr int LastSpectrumOrder = device::HighestHarmonic;
constexpr double PhasorAxisMargin = 1.2;
// Colours of phases 1, 2 and 3 in the phasor arrows.
constexpr std::array<quint32, 3> PhaseColours = {rgb::Red, rgb::Green, rgb::Blue};

// The context of this file's texts.
struct RecordPreview
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::browse::RecordPreview)
};

// A stored number: NULL reads as 0, as the table store hands it out; anything that is not a
// finite number is damage.
std::optional<double> storedNumber(const QVariant& value)
{
    if (value.isNull())
        return 0.0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A gain scales every sample: without one (missing column, NULL) the curve cannot be drawn.
std::optional<double> storedGain(const RecordValues& values, const QString& column)
{
    const QVariant value = values.value(gainColumn(column));
    // Null is checked before storedNumber, which would read it as 0. So a NULL or missing gain
    // gives no curve rather than a flat one.
    if (value.isNull())
        return std::nullopt;
    return storedNumber(value);
}

// The 300 samples of a channel times its gain; nothing for a missing, NULL or short value.
std::optional<QVector<double>> scaledChannel(const RecordValues& values, const QString& column)
{
    const auto waveform = storedWaveform(values, column);
    if (!waveform)
        return std::nullopt;
    return waveform->scaled();
}

// Sample i (counted from 1) lies i × 0.4 ms after the start.
QVector<QPointF> waveformPoints(const QVector<double>& samples)
{
    QVector<QPointF> points;
    points.reserve(samples.size());
    for (int i = 0; i < samples.size(); ++i)
        points.append({device::sampleTimeMs(i + 1), samples[i]});
    return points;
}

PreviewSlot filledSlot(const QString& title, quint32 colour, const QVector<QPointF>& points)
{
    PreviewSlot slot;
    slot.active = true;
    slot.title = title;
    slot.rgb = colour;
    slot.points = points;
    return slot;
}

PreviewAxis automaticAxis(const QString& title)
{
    PreviewAxis axis;
    axis.visible = true;
    axis.title = title;
    return axis;
}

// From −halfRange to halfRange; automatic where that range would be empty.
PreviewAxis symmetricAxis(double halfRange, const QString& title)
{
    PreviewAxis axis = automaticAxis(title);
    // A zero or negative half range, such as when all arrows lie at the origin, leaves the axis
    // automatic.
    if (halfRange > 0) {
        axis.automatic = false;
        axis.min = -halfRange;
        axis.max = halfRange;
    }
    return axis;
}

PreviewAxis waveformAxis(const RecordValues& values, const QString& column, const QString& title)
{
    // A missing gain reads as 0, and only its absolute value is passed on, so a negative gain
    // gives the same axis as a positive one.
    const double gain = storedGain(values, column).value_or(0);
    return symmetricAxis(device::fullScale(std::abs(gain), WaveformAxisCounts), title);
}

QString recordTimeText(const QVariant& stored)
{
    // A QDateTime is formatted by DateTimeText; any other value is taken as text with its
    // surrounding spaces trimmed.
    if (stored.typeId() == QMetaType::QDateTime)
        return common::DateTimeText::dateTime(stored.toDateTime());
    return stored.toString().trimmed();
}

// The sentence ("... z rekordu nr %1 z %2") with the record's number and time.
QString recordTitle(const QString& sentence, const RecordValues& values)
{
    return sentence.arg(values.value(QStringLiteral("Nr")).toString(),
                        recordTimeText(values.value(QStringLiteral("DiC"))));
}

QString fileLine(const QString& selectionFileName)
{
    // Only the file name goes into the title, without its directory.
    return RecordPreview::tr("Pomiary z pliku: %1").arg(QFileInfo(selectionFileName).fileName());
}

// A samples column "Probki" + U or I + "L" + phase: the record's voltage and current of that
// phase, whichever of them the table holds.
std::optional<PreviewContent> waveformPreview(const RecordValues& values, const QString& column,
                                              const QString& selectionFileName)
{
    // The last two characters name the phase: "ProbkiUL2" gives "L2" and phase 2. A suffix other
    // than L1, L2 or L3 gives no preview, since digitValue of a non-digit is -1.
    const QString suffix = column.right(2);
    const int phase = suffix.at(1).digitValue();
    if (!suffix.startsWith(QLatin1Char('L')) || phase < 1 || phase > 3)
        return std::nullopt;
    const QString voltageColumn = QStringLiteral("ProbkiU") + suffix;
    const QString currentColumn = QStringLiteral("ProbkiI") + suffix;

    PreviewContent content;
    // Each channel is drawn only if the record has its column, but a present column that cannot be
    // decoded fails the whole preview.
    if (values.contains(voltageColumn)) {
        const auto voltage = scaledChannel(values, voltageColumn);
        if (!voltage)
            return std::nullopt;
        content.slots[VoltageLine] =
            filledSlot(RecordPreview::tr("U"), rgb::Blue, waveformPoints(*voltage));
    }
    if (values.contains(currentColumn)) {
        const auto current = scaledChannel(values, currentColumn);
        if (!current)
            return std::nullopt;
        content.slots[CurrentLine] =
            filledSlot(RecordPreview::tr("I"), rgb::Green, waveformPoints(*current));
    }
    if (!content.slots[VoltageLine].active && !content.slots[CurrentLine].active)
        return std::nullopt;

    // Both axes are built from the gains even when one channel is absent; its gain then reads as
    // 0.
    content.left = waveformAxis(values, voltageColumn, RecordPreview::tr("napięcie [V]"));
    content.left.grid = true;
    content.right = waveformAxis(values, currentColumn, RecordPreview::tr("prąd [A]"));
    content.bottom = automaticAxis(RecordPreview::tr("czas [ms]"));
    content.titleLines = {
        recordTitle(RecordPreview::tr("Wykresy kształtów przebiegów z rekordu nr %1 z %2"), values),
        fileLine(selectionFileName)};
    return content;
}

// The neutral current: the sum of the three phase currents, sample by sample.
std::optional<PreviewContent> neutralCurrentPreview(const RecordValues& values,
                                                    const QString& selectionFileName)
{
    // Starts as SampleCount zeros, and each phase is added element by element. Every scaled
    // channel has exactly SampleCount samples, since storedWaveform decodes that many.
    QVector<double> sum(SampleCount, 0.0);
    for (int phase = 1; phase <= 3; ++phase) {
        const auto current =
            scaledChannel(values, QStringLiteral("ProbkiIL") + QString::number(phase));
        // A missing or damaged current in any phase fails the preview: a sum of fewer than three
        // currents is not drawn.
        if (!current)
            return std::nullopt;
        std::transform(sum.cbegin(), sum.cend(), current->cbegin(), sum.begin(), std::plus<>());
    }

    PreviewContent content;
    content.slots[CurrentLine] =
        filledSlot(RecordPreview::tr("I0ch"), rgb::Olive, waveformPoints(sum));
    content.right = automaticAxis(RecordPreview::tr("prąd I0ch [A]"));
    content.bottom = automaticAxis(RecordPreview::tr("czas [ms]"));
    content.titleLines = {
        recordTitle(
            RecordPreview::tr("Wykres kształtu przebiegu prądu zerowego I0 z rekordu nr %1 z %2"),
            values),
        fileLine(selectionFileName)};
    return content;
}

// One bar series of the spectrum: the statistic of every order from 2 to 24.
struct SpectrumSeries
{
    PreviewSlotIndex slot;
    QString statistic;
    QString title;
    quint32 colour;
};

bool hasStatistic(const RecordValues& values, const QString& prefix, const QString& statistic)
{
    // A statistic counts as kept when its order-2 column exists: prefix "UH" with "max" checks
    // "UH2max".
    return values.contains(prefix + QString::number(FirstSpectrumOrder) + statistic);
}

std::optional<PreviewSlot> spectrumSlot(const RecordValues& values, const QString& prefix,
                                        const SpectrumSeries& series)
{
    PreviewSlot slot = filledSlot(series.title, series.colour, {});
    // Every order from FirstSpectrumOrder to LastSpectrumOrder must be present and readable, or
    // the whole series fails. NULL reads as 0.
    for (int order = FirstSpectrumOrder; order <= LastSpectrumOrder; ++order) {
        const QString column = prefix + QString::number(order) + series.statistic;
        const auto value =
            values.contains(column) ? storedNumber(values.value(column)) : std::nullopt;
        if (!value)
            return std::nullopt;
        slot.points.append({double(order), *value});
        slot.pointColours.append(series.colour);
    }
    return slot;
}

// The left axis grows in fixed steps with the largest whole percentage shown.
PreviewAxis spectrumAxis(const PreviewContent& content)
{
    double highest = 0;
    for (const PreviewSlot& slot : content.slots)
        for (const QPointF& point : slot.points)
            highest = std::max(highest, std::trunc(point.y()));
    PreviewAxis axis = automaticAxis(RecordPreview::tr("wartość harmnicznej [%]"));
    axis.grid = true;
    // When steppedSpectrumTop gives no top, the axis stays automatic. spectrumPreview then sets
    // its minimum to 0 either way.
    if (const auto top = device::steppedSpectrumTop(highest)) {
        axis.automatic = false;
        axis.max = *top;
    }
    return axis;
}

std::optional<PreviewContent> spectrumPreview(const RecordValues& values, const QString& prefix,
                                              const QString& selectionFileName)
{
    // Slot 3 shows the minima, or the instantaneous values where no minima are kept: both at
    // once would put two bars on every order of one series.
    const bool minimaKept = hasStatistic(values, prefix, QStringLiteral("min"));
    // The third series takes the quantity's own colour: blue for a "U" prefix, green for any
    // other.
    const quint32 ownColour = prefix.startsWith(QLatin1Char('U')) ? rgb::Blue : rgb::Green;
    const SpectrumSeries allSeries[] = {
        {MaximumBars, QStringLiteral("max"), RecordPreview::tr("max."), rgb::Red},
        {MeanBars, QStringLiteral("sr"), RecordPreview::tr("śr."), rgb::Yellow},
        {MinimumBars, minimaKept ? QStringLiteral("min") : QStringLiteral("ch"),
         minimaKept ? RecordPreview::tr("min.") : RecordPreview::tr("chwil."), ownColour},
    };

    PreviewContent content;
    for (const SpectrumSeries& series : allSeries) {
        // A series with no order-2 column is left out, but one that is present and incomplete
        // fails the whole preview.
        if (!hasStatistic(values, prefix, series.statistic))
            continue;
        const auto slot = spectrumSlot(values, prefix, series);
        if (!slot)
            return std::nullopt;
        content.slots[series.slot] = *slot;
    }
    content.left = spectrumAxis(content);
    content.left.min = 0;
    content.bottom = automaticAxis(RecordPreview::tr("numer harmonicznej"));
    const QString quantity =
        prefix.left(1) + values.value(QStringLiteral("Faza")).toString().trimmed();
    content.titleLines = {RecordPreview::tr("Wykresy harmonicznych %1 z %2")
                              .arg(quantity, recordTimeText(values.value(QStringLiteral("DiC")))),
                          fileLine(selectionFileName)};
    return content;
}

bool hasSpectrum(const RecordValues& values, const QString& prefix)
{
    const QString statistics[] = {QStringLiteral("min"), QStringLiteral("max"),
                                  QStringLiteral("sr"), QStringLiteral("ch")};
    // A prefix has a spectrum when any of the four statistics has its order-2 column.
    return std::any_of(
        std::cbegin(statistics), std::cend(statistics),
        [&](const QString& statistic) { return hasStatistic(values, prefix, statistic); });
}

// B + jC of a quantity ("UL1"); a missing column reads as 0.
std::optional<Phasor> storedPhasor(const RecordValues& values, const QString& quantity)
{
    const auto real = storedNumber(values.value(QStringLiteral("B") + quantity));
    const auto imaginary = storedNumber(values.value(QStringLiteral("C") + quantity));
    if (!real || !imaginary)
        return std::nullopt;
    return Phasor(*real, *imaginary);
}

std::optional<device::PhasorSet> storedPhasors(const RecordValues& values, int phaseCount)
{
    device::PhasorSet phasors;
    for (int phase = 0; phase < phaseCount; ++phase) {
        const QString suffix = QStringLiteral("L") + QString::number(phase + 1);
        const auto voltage = storedPhasor(values, QStringLiteral("U") + suffix);
        const auto current = storedPhasor(values, QStringLiteral("I") + suffix);
        if (!voltage || !current)
            return std::nullopt;
        phasors.voltages[phase] = *voltage;
        phasors.currents[phase] = *current;
    }
    return phasors;
}

QVector<PreviewArrow> fromOrigin(const std::array<Phasor, 3>& phasors, int count,
                                 const QString& quantity)
{
    QVector<PreviewArrow> arrows;
    // Each arrow starts at a default QPointF, the origin, and is labelled with the quantity and
    // its phase number: "UL" gives "UL1".
    for (int phase = 0; phase < count; ++phase)
        arrows.append({{},
                       device::drawn(phasors[phase]),
                       quantity + QString::number(phase + 1),
                       PhaseColours[phase]});
    return arrows;
}

QVector<PreviewArrow> deltaVoltageArrows(const device::PhasorSet& phasors)
{
    const device::DeltaTriangle t = device::deltaTriangle(phasors);
    // In delta, the voltages are drawn as the triangle's sides between its points, not from the
    // origin.
    return {{t.u13.from, t.u13.to, RecordPreview::tr("U13"), rgb::Red},
            {t.u32.from, t.u32.to, RecordPreview::tr("U32"), rgb::Green},
            {t.u21.from, t.u21.to, RecordPreview::tr("U21"), rgb::Blue}};
}

double largestCoordinate(const QVector<PreviewArrow>& arrows)
{
    double largest = 0;
    for (const PreviewArrow& arrow : arrows)
        for (const QPointF& end : {arrow.from, arrow.to})
            largest = std::max({largest, std::abs(end.x()), std::abs(end.y())});
    return largest;
}

PreviewSlot arrowSlot(const QVector<PreviewArrow>& arrows)
{
    PreviewSlot slot;
    slot.active = true;
    slot.arrows = arrows;
    return slot;
}

std::optional<PreviewContent> phasorPreview(const RecordValues& values,
                                            device::MeasuringSystem system,
                                            const QString& selectionFileName)
{
    using device::MeasuringSystem;
    // Only phaseCount(system) phases are read; a damaged part of any of them fails the preview.
    auto phasors = storedPhasors(values, device::phaseCount(system));
    if (!phasors)
        return std::nullopt;
    // Delta systems go through completeDelta and all others through turnToReference, before any
    // arrow is made.
    if (system == MeasuringSystem::Delta)
        device::completeDelta(*phasors);
    else
        device::turnToReference(*phasors);

    // A single-phase system draws one arrow per quantity; any other system draws three.
    const int arrowCount = system == MeasuringSystem::SinglePhase ? 1 : 3;
    const QVector<PreviewArrow> voltages =
        system == MeasuringSystem::Delta
            ? deltaVoltageArrows(*phasors)
            : fromOrigin(phasors->voltages, arrowCount, RecordPreview::tr("UL"));
    const QVector<PreviewArrow> currents =
        fromOrigin(phasors->currents, arrowCount, RecordPreview::tr("IL"));

    PreviewContent content;
    content.slots[VoltageArrows] = arrowSlot(voltages);
    content.slots[CurrentArrows] = arrowSlot(currents);
    // Each axis spans 1.2 times the largest coordinate: a largest voltage end at 230 gives an axis
    // of ±276. Voltage axes go left and bottom and current axes right and top, so each pair has
    // the same range on both sides.
    const double voltageRange = PhasorAxisMargin * largestCoordinate(voltages);
    const double currentRange = PhasorAxisMargin * largestCoordinate(currents);
    content.left = symmetricAxis(voltageRange, RecordPreview::tr("napięcie [V]"));
    content.bottom = symmetricAxis(voltageRange, RecordPreview::tr("napięcie [V]"));
    content.right = symmetricAxis(currentRange, RecordPreview::tr("prąd [A]"));
    content.top = symmetricAxis(currentRange, RecordPreview::tr("prąd [A]"));
    content.titleLines = {
        recordTitle(RecordPreview::tr("Wykresy wskazowe napięć i prądów z rekordu nr %1 z %2"),
                    values),
        fileLine(selectionFileName),
        RecordPreview::tr("napięcia - groty wąskie; prądy - groty szerokie")};
    return content;
}

} // namespace

QString gainColumn(const QString& samplesColumn)
{
    // The channel is the text after "Probki", such as "UL2". It must be three characters long,
    // with 'L' second and a phase of 1 to 3. Voltages map to Wzm0..Wzm2 and currents to
    // Wzm3..Wzm5: "IL2" gives "Wzm4".
    const QString channel = samplesColumn.mid(QStringLiteral("Probki").size());
    const int phase = channel.right(1).toInt();
    if (channel.size() != 3 || channel.at(1) != QLatin1Char('L') || phase < 1 || phase > 3)
        return {};
    if (channel.startsWith(QLatin1Char('U')))
        return QStringLiteral("Wzm") + QString::number(phase - 1);
    if (channel.startsWith(QLatin1Char('I')))
        return QStringLiteral("Wzm") + QString::number(phase + 2);
    return {};
}

std::optional<StoredWaveform> storedWaveform(const RecordValues& values, const QString& column)
{
    const QVariant value = values.value(column);
    const std::optional<double> gain = storedGain(values, column);
    // The value must be a byte array and the gain must be present. A value shorter than
    // SampleBytes fails; a longer one has only its first SampleBytes bytes decoded.
    if (value.typeId() != QMetaType::QByteArray || !gain)
        return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    if (bytes.size() < SampleBytes)
        return std::nullopt;
    StoredWaveform waveform;
    waveform.gain = *gain;
    waveform.counts.reserve(SampleCount);
    for (int i = 0; i < SampleBytes; i += 2)
        waveform.counts.append(device::decodeSignMagnitude(quint8(bytes[i]), quint8(bytes[i + 1])));
    return waveform;
}

QVector<double> StoredWaveform::scaled() const
{
    QVector<double> samples;
    samples.reserve(counts.size());
    for (int count : counts)
        samples.append(count * gain);
    return samples;
}

QVector<PreviewLegendEntry> arrowLegend(const PreviewContent& content)
{
    const QVector<PreviewArrow>& voltages = content.slots[VoltageArrows].arrows;
    const QVector<PreviewArrow>& currents = content.slots[CurrentArrows].arrows;
    QVector<PreviewLegendEntry> entries;
    // The voltage and current arrows at the same position share one entry, such as "UL1 IL1". The
    // entry takes the voltage arrow's colour when there is one.
    for (qsizetype i = 0; i < std::max(voltages.size(), currents.size()); ++i) {
        QStringList labels;
        if (i < voltages.size())
            labels.append(voltages[i].label);
        if (i < currents.size())
            labels.append(currents[i].label);
        entries.append({labels.join(QLatin1Char(' ')),
                        i < voltages.size() ? voltages[i].rgb : currents[i].rgb});
    }
    return entries;
}

std::optional<PreviewContent> rmsColumnPreview(const RecordValues& values, const QString& column,
                                               const QString& selectionFileName)
{
    // Only a column the record holds gets a preview, and only samples columns and I0ch are
    // handled.
    if (!values.contains(column))
        return std::nullopt;
    if (column.startsWith(QStringLiteral("Probki")))
        return waveformPreview(values, column, selectionFileName);
    if (column == QStringLiteral("I0ch"))
        return neutralCurrentPreview(values, selectionFileName);
    return std::nullopt;
}

std::optional<PreviewContent> harmonicsColumnPreview(const RecordValues& values,
                                                     const QString& column,
                                                     device::MeasuringSystem system,
                                                     const QString& selectionFileName)
{
    if (!values.contains(column))
        return std::nullopt;
    const QString prefix = column.left(2);
    // A UH or IH column gives a spectrum only when some statistic has its order-2 column. A B or C
    // column gives the phasor diagram, and anything else gives nothing.
    if ((prefix == QStringLiteral("UH") || prefix == QStringLiteral("IH")) &&
        hasSpectrum(values, prefix))
        return spectrumPreview(values, prefix, selectionFileName);
    if (column.startsWith(QLatin1Char('B')) || column.startsWith(QLatin1Char('C')))
        return phasorPreview(values, system, selectionFileName);
    return std::nullopt;
}

} // namespace kapstat::browse
