#include "sim/measurementgenerator.h"

#include "device/responsebytes.h"
#include "link/commandtable.h"
#include "link/framecodec.h"
#include "sim/calibrationmemory.h"
#include "sim/liveframe.h"
#include "sim/livesignal.h"

#include <algorithm>
#include <cmath>

namespace kapstat::sim {

namespace {

using download::RecordLayout;

enum Stream : quint32
{
    ConditionStream = 0x400,
    SampleStream,
};

constexpr int FirstSamplesField = 220;
constexpr int ChannelsInBlock = 6;
constexpr int FirstCurrentChannel = 3;
constexpr long FullScale = 2047;
constexpr int RepeatedStampEvery = 5;
constexpr int ConditionOdds = 16;

template <typename Resolve>
std::vector<std::optional<MainsQuantity>> quantitiesOf(const QList<int>& fields, Resolve resolve)
{
    std::vector<std::optional<MainsQuantity>> quantities;
    for (const int field : fields)
        quantities.push_back(resolve(field));
    return quantities;
}

} // namespace

MeasurementGenerator::MeasurementGenerator(const Scenario& scenario,
                                           const QByteArray& configurationImage,
                                           const ImageSettings& previous)
    : m_scenario(scenario), m_settings(ImageSettings::fromImage(configurationImage, previous)),
      m_layout(RecordLayout::fromConfigurationResponse(
          link::framecodec::response(link::Command::ReadConfiguration, configurationImage),
          m_settings.phases)),
      m_clock(m_settings.storagePeriodSeconds, scenario.records, scenario.firstMoment()),
      m_mains(scenario, m_settings), m_energies(scenario, m_mains, m_clock.stepSeconds()),
      m_frontEnd(CalibrationMemory::factoryDefault().coefficients()),
      m_valueQuantities(quantitiesOf(m_layout.valueFields, MainsQuantity::ofRmsField)),
      m_bcQuantities(quantitiesOf(m_layout.bcFields, MainsQuantity::ofHarmField))
{
    for (int g = 0; g < download::HarmonicsGroupCount; ++g)
        m_groupQuantities[g] = quantitiesOf(m_layout.groups[g].fields, MainsQuantity::ofHarmField);
}

int MeasurementGenerator::stationIndex(int n) const
{
    return m_scenario.stationIndex(n, m_scenario.records);
}

quint8 MeasurementGenerator::condition(int n) const
{
    const DeterministicNoise noise(m_scenario.seed);
    if (!noise.oneIn(ConditionOdds, ConditionStream, n))
        return 0;
    return static_cast<quint8>(1 << noise.bits(ConditionStream, n, 1) % 3);
}

bool MeasurementGenerator::repeatsHarmonicsStamp(int n) const
{
    return n > 1 && n % RepeatedStampEvery == 0 && stationIndex(n - 1) == stationIndex(n);
}

QDateTime MeasurementGenerator::harmonicsStamp(int n) const
{
    return time(repeatsHarmonicsStamp(n) ? n - 1 : n);
}

std::optional<QByteArray> MeasurementGenerator::record(int n) const
{
    if (n < 1 || n > m_scenario.records)
        return std::nullopt;
    const int station = stationIndex(n);
    const MainsMoment moment = m_mains.at(n, station);
    RecordBytes bytes(m_layout.length);
    bytes.setByte(RecordLayout::StationPosition, station);
    bytes.setDateTime(RecordLayout::TimePosition, time(n));
    bytes.setByte(RecordLayout::ConditionPosition, condition(n));
    if (m_layout.sampleBlock)
        writeSamples(bytes, moment, station);
    writeValues(bytes, moment, n);
    if (m_layout.hasHarmonics())
        writeHarmonics(bytes, moment, n);
    return bytes.data();
}

// The six inputs over the record's last 120 ms as the live frame would carry them: 2500 samples a
// second in the range that suits each channel, so within the converter's +-2048 counts. The gains
// turn counts into the station's volts and amperes: a current input carries the clamp's
// secondary, the transformer ratio brings it back to the primary.
void MeasurementGenerator::writeSamples(RecordBytes& bytes, const MainsMoment& moment,
                                        int station) const
{
    const double ctPrimary = m_settings.ctPrimary[station];
    const LiveSignal signal = LiveSignal::of(moment, m_settings.system, ctPrimary);
    const int block = m_layout.sampleBlockPosition();
    std::array<double, ChannelsInBlock> countsPerUnit{};
    for (int c = 0; c < ChannelsInBlock; ++c) {
        const int slot = liveframe::rangeSlotFor(c, signal.channels[c].peak(), m_frontEnd);
        const double gain = m_frontEnd.coefficient(c, slot);
        const double primaryPerInput = c < FirstCurrentChannel ? 1 : LiveSignal::ctRatio(ctPrimary);
        countsPerUnit[c] = gain > 0 ? 1 / gain : 0;
        bytes.setByte(block + c, liveframe::rangeByte(slot));
        bytes.setDecFloat(block + ChannelsInBlock + 4 * c, 4, gain * primaryPerInput);
    }
    const int channels = m_layout.waveformChannels();
    int maximum = 0;
    for (int w = 0; w < channels; ++w) {
        const int c = m_layout.waveformFields[w] - FirstSamplesField;
        for (int s = 0; s < SamplesPerChannel; ++s) {
            const double counts = signal.sample(c, s) * countsPerUnit[c] +
                                  2 * moment.noise.centred(SampleStream, moment.n, c * 1000 + s);
            const int value = int(std::clamp(std::lround(counts), -FullScale, FullScale));
            maximum = std::max(maximum, std::abs(value));
            bytes.setSample(RecordLayout::SamplesPosition + 2 * (s * channels + w), value);
        }
    }
    bytes.setWord(block + 30, signal.periodTicks);
    bytes.setWord(block + 32, maximum);
}

void MeasurementGenerator::writeValues(RecordBytes& bytes, const MainsMoment& moment, int n) const
{
    const int energies = m_layout.energiesPosition();
    for (int i = 0; i < m_layout.energyFields.size(); ++i)
        bytes.setDecFloat(energies + 5 * i, 5, m_energies.value(m_layout.energyFields[i], n));
    const int values = m_layout.valuesPosition();
    for (std::size_t i = 0; i < m_valueQuantities.size(); ++i)
        if (m_valueQuantities[i])
            bytes.setDecFloat(values + 3 * int(i), 3, moment.value(*m_valueQuantities[i]));
}

void MeasurementGenerator::writeHarmonics(RecordBytes& bytes, const MainsMoment& moment,
                                          int n) const
{
    bytes.setDateTime(m_layout.stampPosition(), harmonicsStamp(n));
    for (std::size_t i = 0; i < m_bcQuantities.size(); ++i)
        if (m_bcQuantities[i])
            bytes.setDecFloat(m_layout.bcPosition() + 4 * int(i), 4,
                              moment.value(*m_bcQuantities[i]));
    for (int g = 0; g < download::HarmonicsGroupCount; ++g) {
        const auto& group = m_layout.groups[g];
        const auto& quantities = m_groupQuantities[g];
        const int phases = group.perPhase ? m_layout.phases : 1;
        for (int f = 0; f < phases; ++f)
            for (int i = 0; i < group.count(); ++i)
                if (quantities[i])
                    bytes.setDecFloat(m_layout.groupPosition(g) + 3 * (group.count() * f + i), 3,
                                      moment.value(quantities[i]->inPhase(f)));
    }
}

} // namespace kapstat::sim
