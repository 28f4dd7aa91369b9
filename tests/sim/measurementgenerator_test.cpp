/*
 * Tests how MeasurementGenerator builds recorder records from a Scenario (record count, station
 * list, seed) and a configuration image, and how RecorderEmulator answers ReadRecord with them.
 * Each generated record is wrapped in a ReadRecord response frame, and fields are decoded at frame
 * offsets taken from the generator's RecordLayout, so every offset below counts the five-byte
 * frame header. The checks cover the record length for each image, the plausibility and mutual
 * agreement of RMS, harmonics, phasor and waveform values, dips and overvoltages, time stamps,
 * repeatability from the seed, and building a single record of a very large memory on demand.
 */
#include "configurationimages.h"
#include "device/numbers.h"
#include "device/samples.h"
#include "download/measurementtables.h"
#include "link/commandtable.h"
#include "link/framecodec.h"
#include "sim/measurementgenerator.h"
#include "sim/recorderemulator.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kapstat;
using namespace kapstat::sim;
using namespace kapstat::sim::images;
using device::ResponseBytes;
using download::MeasurementTables;
using download::RecordLayout;
using download::TableKind;
namespace numbers = device::numbers;

namespace {

// Defaults give a single station, index 0, and seed 1, so tests that name only a record count
// still get repeatable data.
Scenario scenarioOf(int records, QList<int> stations = {0}, quint32 seed = 1)
{
    Scenario scenario;
    scenario.records = records;
    scenario.stations = stations;
    scenario.seed = seed;
    return scenario;
}

// The generator returns only the record data; framing it as a ReadRecord response lets the tests
// decode at the offsets the recorder's answer uses, with data starting at byte 5.
ResponseBytes frameOf(const QByteArray& data)
{
    return link::framecodec::response(link::Command::ReadRecord, data);
}

// The RMS values of a record by field name.
QHash<QString, double> rmsValues(const MeasurementGenerator& generator, int n)
{
    // Energies are 5-byte decimal floats and other values 3-byte ones, each stored in layout
    // order. The layout's field indices map each value to its name in the RMS name list.
    const RecordLayout& layout = generator.layout();
    // Dereferences the optional, so n must lie within 1 to the scenario's record count; record 0
    // and records past the end come back empty.
    const ResponseBytes record = frameOf(*generator.record(n));
    const QStringList& names = MeasurementTables::nameList(TableKind::Rms);
    QHash<QString, double> values;
    for (int i = 0; i < layout.energyFields.size(); ++i)
        values[names[layout.energyFields[i]]] =
            numbers::decodeDecFloat5(record, layout.energiesPosition() + 5 * i).value;
    for (int i = 0; i < layout.valueFields.size(); ++i) {
        const auto decoded = numbers::decodeDecFloat3(record, layout.valuesPosition() + 3 * i);
        // Only the 3-byte values are checked for a successful decode; a failure names the field.
        EXPECT_TRUE(decoded.ok()) << names[layout.valueFields[i]].toStdString();
        values[names[layout.valueFields[i]]] = decoded.value;
    }
    return values;
}

// Where a harmonics value of a 230 V star system belongs.
std::pair<double, double> plausibleHarmonicsRange(const QString& name)
{
    // The order of the tests matters. "UH1sr" must meet the fundamental pattern, giving 215 to
    // 245, before the generic "UH" prefix would give it 0.01 to 6. Any name not recognised gets a
    // range so wide that it cannot fail.
    if (name.startsWith("THDI"))
        return {2, 15};
    static const QRegularExpression fundamental(QStringLiteral("^(UH1|U1)(min|max|sr|ch)$"));
    if (fundamental.match(name).hasMatch())
        return {215, 245};
    if (name.startsWith("THDU") || name.startsWith("UH"))
        return {0.01, 6};
    if (name.startsWith("cosH"))
        return {-1, 1};
    if (name.startsWith("U1U2"))
        return {0.1, 1};
    return {-1e9, 1e9};
}

// Drives the emulator through its frame interface, the way a host program would.
class EmulatedRecords : public ::testing::Test
{
protected:
    // Any answer other than exactly one response frame becomes an empty ResponseBytes, so a
    // missing reply fails the size checks rather than crashing.
    ResponseBytes ask(quint8 code, const QByteArray& data)
    {
        const auto responses =
            emulator.receive(link::framecodec::build(link::framecodec::payload(code, data)));
        return responses.size() == 1 ? ResponseBytes(responses[0]) : ResponseBytes();
    }
    void configure(const QByteArray& image) { ask(link::Command::WriteConfiguration, image); }
    ResponseBytes record(int n)
    {
        // The record number travels as 24 bits: the low 16 through encodeSigned16, then bits 16 to
        // 23 as a third byte.
        return ask(link::Command::ReadRecord, numbers::encodeSigned16(n) + char(n >> 16));
    }

    // The immediately invoked lambda builds a state with 30 stored records, matching the 30-record
    // scenario.
    RecorderEmulator emulator{[] {
        RecorderState state;
        state.recordCount = 30;
        state.scenario = scenarioOf(30);
        return state;
    }()};
};

} // namespace

// Every case rebuilds the record length from scratch. Each waveform channel adds 300 two-byte
// samples, or 600 bytes, after a 34-byte sample block header. A star system with voltage waveforms
// has 3 channels, giving 1800 bytes. Delta with both voltage and current waveforms has 4 channels,
// giving 2400. Single phase has 1 channel, giving 600.
TEST_F(EmulatedRecords, TheRecordLengthFollowsTheImageTheRecorderHoldsNow)
{
    const struct
    {
        const char* what;
        QByteArray image;
        int length;
    } cases[] = {
        {"default configuration", imageWith({}), 14},
        {"Pav and Umin", imageWith({{Energies, 0x04}, {FirstStatistics, 0x80}}), 20},
        {"voltage waveforms, star", imageWith({{Options, Star | VoltageWaveforms}}),
         14 + 34 + 1800},
        {"both waveforms, delta",
         imageWith({{Options, Delta | VoltageWaveforms | CurrentWaveforms}}), 14 + 34 + 2400},
        {"10b keeps the delta system", imageWith({{Options, KeepSystem | VoltageWaveforms}}),
         14 + 34 + 1200},
        {"single phase", imageWith({{Options, SinglePhase | VoltageWaveforms}}), 14 + 34 + 600},
        // B/C 12 x 4, THDU 4 x 3 phases, U2sr, UH1sr and UH2-24sr of 3 phases, the stamp.
        {"harmonics and phasors",
         imageWith(
             {{Options, Star | Phasors}, {Thd, 0xF0}, {Symmetrical, 0x20}, {Harmonics, 0x22}}),
         14 + 48 + 36 + 3 + 9 + 207 + 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing the image changes the layout the emulator uses for later records, so each case
        // starts from its own image.
        configure(c.image);
        EXPECT_EQ(emulator.recordLength(), c.length);
        const ResponseBytes answer = record(7);
        EXPECT_EQ(answer.size(), c.length);
        // Bytes 5 onward of the answered frame must be exactly the emulator's generated record 7.
        EXPECT_EQ(answer.bytes(5, c.length - 5), *emulator.measurements().record(7));
    }
}

TEST(MeasurementGenerator, ValuesArePlausibleAndAgreeWithEachOther)
{
    // Uses two stations so the checks also span the change from one station to the next over the
    // 300 records.
    const MeasurementGenerator generator(scenarioOf(300, {0, 2}), everyRmsValue());
    QHash<QString, double> previous;
    for (int n = 1; n <= 300; ++n) {
        SCOPED_TRACE(::testing::Message() << "record " << n);
        const auto v = rmsValues(generator, n);
        // Statistics of the period: the minimum and maximum bound the mean and the last value.
        const QStringList& names = MeasurementTables::nameList(TableKind::Rms);
        // Each fourth name from index 8 up to 216 is taken to end in a three-letter suffix.
        // Chopping that suffix gives the base shared by the group's min, max, sr and ch fields.
        for (int q = 8; q < 220; q += 4) {
            const QString base = names[q].chopped(3);
            EXPECT_LE(v[base + "min"], v[base + "sr"]) << base.toStdString();
            EXPECT_LE(v[base + "sr"], v[base + "max"]) << base.toStdString();
            EXPECT_LE(v[base + "min"], v[base + "ch"]) << base.toStdString();
            EXPECT_LE(v[base + "ch"], v[base + "max"]) << base.toStdString();
        }
        const struct
        {
            const char* name;
            double low, high;
        } ranges[] = {
            {"UL1sr", 220, 240}, {"UL3sr", 220, 240}, {"U23sr", 380, 416},  {"fsr", 49.9, 50.1},
            {"IL2sr", 150, 650}, {"PFL1sr", 0.85, 1}, {"PFsr", 0.85, 1},    {"CFUL1sr", 1.38, 1.45},
            {"UH0L1sr", -1, 1},  {"I0sr", 5, 40},     {"DFsr", 0.03, 0.08}, {"tgsr", 0.1, 0.5},
        };
        for (const auto& r : ranges) {
            EXPECT_GE(v[r.name], r.low) << r.name;
            EXPECT_LE(v[r.name], r.high) << r.name;
        }
        // Per-phase active power must equal U × I × PF within 2%.
        EXPECT_NEAR(v["PL1sr"], v["UL1sr"] * v["IL1sr"] * v["PFL1sr"], 0.02 * v["PL1sr"]);
        EXPECT_NEAR(v["Ssr"], v["SL1sr"] + v["SL2sr"] + v["SL3sr"], 0.02 * v["Ssr"]);
        EXPECT_NEAR(v["PFsr"], v["Psr"] / v["Ssr"], 0.01);
        EXPECT_NEAR(v["tgL2sr"], v["QL2sr"] / v["PL2sr"], 0.01);
        // The average power of the period is never below the mean active power.
        EXPECT_GE(v["Pav"], v["Psr"]);
        // Energy counters only grow, across the change of station too.
        for (const char* energy : {"Epplus", "Epmin", "Eqplus", "Eqmin", "Es"}) {
            // Record 1 has no predecessor; previous is empty until the end of the first pass.
            if (n > 1) {
                EXPECT_GT(v[energy], previous[energy]) << energy;
            }
        }
        previous = v;
    }
}

TEST(MeasurementGenerator, DipsAndOvervoltagesShowInTheVoltageExtremes)
{
    Scenario scenario = scenarioOf(200);
    scenario.dips = {120};
    scenario.overvoltages = {130};
    const MeasurementGenerator generator(scenario, everyRmsValue());
    for (int n = 1; n <= 200; ++n) {
        const auto v = rmsValues(generator, n);
        // Only the named records may cross the limits: 0.75 × 230 = 172.5 V for a dip and 1.1 ×
        // 230 = 253 V for an overvoltage.
        const bool dip = n == 120, over = n == 130;
        EXPECT_EQ(v["UL2min"] < 0.75 * 230, dip) << n;
        EXPECT_EQ(v["UL2max"] > 1.1 * 230, over) << n;
    }
    // Without named dips the seed places about one in a hundred.
    const MeasurementGenerator seeded(scenarioOf(2000), everyRmsValue());
    int dips = 0;
    for (int n = 1; n <= 2000; ++n)
        dips += rmsValues(seeded, n)["Umin"] < 0.75 * 230;
    // About 20 dips are expected in 2000 records; the 8 to 45 window allows for the seed's spread.
    EXPECT_GE(dips, 8);
    EXPECT_LE(dips, 45);
}

TEST(MeasurementGenerator, RecordsFollowTheStoragePeriodAndRepeatEveryFifthHarmonicsStamp)
{
    // Stations 1 and 3 share ten records: 1-5 and 6-10.
    const QByteArray image = imageWith({{Options, Star}, {Thd, 0x10}, {StoragePeriod, 0}});
    const MeasurementGenerator generator(scenarioOf(10, {0, 2}), image);
    const int stamp = generator.layout().stampPosition();
    const QDateTime first(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(::testing::Message() << "record " << n);
        const ResponseBytes record = frameOf(*generator.record(n));
        // Byte 5 holds the station: records 1 to 5 belong to station 0 and records 6 to 10 to
        // station 2.
        EXPECT_EQ(record.at(5), n <= 5 ? 0 : 2);
        EXPECT_EQ(numbers::decodeBcdDateTime(record, 6).value, first.addSecs(n - 1));
        const QDateTime harmonics = numbers::decodeBcdDateTime(record, stamp).value;
        // Record 5 repeats record 4's; record 10 repeats 9's; 6 starts station 3 afresh.
        EXPECT_EQ(harmonics, first.addSecs(n % 5 == 0 ? n - 2 : n - 1));
    }
    // A station's first record never repeats the stamp of the station before it.
    const MeasurementGenerator twoRuns(scenarioOf(8, {0, 2}), image);
    // With eight records, record 5 is the second station's first, so its harmonics stamp equals
    // its own record time.
    EXPECT_FALSE(twoRuns.repeatsHarmonicsStamp(5));
    EXPECT_EQ(twoRuns.harmonicsStamp(5), twoRuns.time(5));
    // A ten-minute period.
    const MeasurementGenerator tenMinutes(scenarioOf(3), imageWith({{StoragePeriod, 10}}));
    // Period 10 means 600 s per record, so record 3 lies 2 × 600 = 1200 s after record 1.
    EXPECT_EQ(tenMinutes.time(3), first.addSecs(1200));
}

TEST(MeasurementGenerator, HarmonicsAndPhasorsDecodeToPlausibleValues)
{
    const QByteArray image = imageWith({{Options, Star | Phasors},
                                        {Thd, 0xFF},
                                        {Symmetrical, 0xFF},
                                        {Symmetrical + 1, 0xFF},
                                        {Harmonics, 0x22},
                                        {Harmonics + 1, 0x22},
                                        {Harmonics + 2, 0x22}});
    const MeasurementGenerator generator(scenarioOf(20), image);
    const RecordLayout& layout = generator.layout();
    const QStringList& names = MeasurementTables::nameList(TableKind::Harm);
    const ResponseBytes record = frameOf(*generator.record(3));
    for (int g = 0; g < download::HarmonicsGroupCount; ++g) {
        const auto& group = layout.groups[g];
        // Per-phase groups repeat their fields for three phases. Field i of phase f sits 3 ×
        // (count × f + i) bytes into the group; for example, count 4, second phase, field 2 gives
        // 18.
        for (int f = 0; f < (group.perPhase ? 3 : 1); ++f)
            for (int i = 0; i < group.count(); ++i) {
                const QString name = names[group.fields[i]];
                const double value =
                    numbers::decodeDecFloat3(record,
                                             layout.groupPosition(g) + 3 * (group.count() * f + i))
                        .value;
                const auto [low, high] = plausibleHarmonicsRange(name);
                EXPECT_GE(value, low) << name.toStdString() << " L" << f + 1;
                EXPECT_LE(value, high) << name.toStdString() << " L" << f + 1;
            }
    }
    // B/C: the phasors of UL1 (at 0 degrees) and of IL1 lagging it.
    const auto bc = [&](int i) {
        return numbers::decodeDecFloat4(record, layout.bcPosition() + 4 * i).value;
    };
    // UL1 is the reference, so its B part is its magnitude and its C part zero. IL1 lagging it
    // gives a positive B and a negative C.
    EXPECT_NEAR(bc(0), 230, 10); // BUL1
    EXPECT_NEAR(bc(1), 0, 0.01); // CUL1
    EXPECT_LT(bc(7), 0);         // CIL1
    EXPECT_GT(bc(6), 0);         // BIL1
}

// What the quick preview draws: 120 ms of the mains at 2500 samples a second within the axes of
// +-2000 counts, and, times the gains, the station's own volts and amperes.
TEST(MeasurementGenerator, SamplesAreSixPeriodsOfTheStationsMainsWithinTheConvertersRange)
{
    // Three voltage and three current channels make six interleaved sample streams.
    const QByteArray image = imageWith({{Options, Star | VoltageWaveforms | CurrentWaveforms}});
    const MeasurementGenerator generator(scenarioOf(5), image);
    const RecordLayout& layout = generator.layout();
    ASSERT_EQ(layout.waveformChannels(), 6);
    const int n = 4;
    const ResponseBytes record = frameOf(*generator.record(n));
    // The mains state of record 4 at time 0 gives the RMS voltage and current each channel must
    // reproduce.
    const MainsMoment moment = generator.mains().at(n, 0);
    const int block = layout.sampleBlockPosition();
    int maximum = 0;
    for (int c = 0; c < 6; ++c) {
        int crossings = 0, peak = 0, previous = 0;
        double squares = 0;
        // 120 ms at 2500 samples a second is 300 samples. At 50 Hz that is six periods, hence
        // about 12 sign changes.
        for (int s = 1; s <= 300; ++s) {
            // Samples are interleaved by channel, two bytes each, from frame offset 13. For
            // example, sample 2 of channel 1 sits at 13 + 2 × 7 = 27.
            const int position = 13 + 2 * ((s - 1) * 6 + c);
            const int value =
                device::decodeSignMagnitude(record.at(position), record.at(position + 1));
            crossings += s > 1 && (previous < 0) != (value < 0);
            peak = std::max(peak, std::abs(value));
            squares += double(value) * value;
            previous = value;
        }
        // Each channel's gain is a 4-byte float from block offset 6; it turns counts into volts or
        // amperes.
        const double gain = numbers::decodeDecFloat4(record, block + 6 + 4 * c).value;
        const double rms = std::sqrt(squares / 300) * gain;
        const double expected = c < 3 ? moment.voltage[c] : moment.current[c - 3];
        EXPECT_NEAR(crossings, 12, 1) << "channel " << c;
        EXPECT_LE(peak, 2000) << "channel " << c;
        // The peak must stay within the ±2000-count axes yet use a fair part of them.
        EXPECT_GT(peak, 400) << "channel " << c;
        EXPECT_NEAR(rms / expected, 1, 0.02) << "channel " << c;
        maximum = std::max(maximum, peak);
    }
    // 25000 ticks of 0.8 µs make 20 ms, one mains period.
    EXPECT_NEAR(numbers::decodeUnsigned(record, block + 30, 2), 25000, 50); // 0.8 us ticks
    // The block records the largest absolute sample over all six channels.
    EXPECT_EQ(numbers::decodeUnsigned(record, block + 32, 2), maximum);
}

TEST(MeasurementGenerator, EveryByteFollowsFromSeedRecordStationsAndImage)
{
    const QByteArray image = everyRmsValue();
    const MeasurementGenerator a(scenarioOf(50, {0, 2}, 7), image);
    const MeasurementGenerator same(scenarioOf(50, {0, 2}, 7), image);
    const MeasurementGenerator otherSeed(scenarioOf(50, {0, 2}, 8), image);
    // Records 1, 26 and 50 cover the first station, the second station and the last record.
    for (int n : {1, 26, 50}) {
        EXPECT_EQ(a.record(n), same.record(n)) << n;
        EXPECT_NE(a.record(n), otherSeed.record(n)) << n;
    }
    EXPECT_NE(a.record(2), a.record(3));
    // Record numbers start at 1, and anything past the scenario's count is empty.
    EXPECT_FALSE(a.record(0));
    EXPECT_FALSE(a.record(51));
}

// A recorder that kept recording is the same seed with more records: a continued download
// checks and relies on the first ones staying as they were, and a memory emptied and refilled
// holds the same records at later times.
TEST(MeasurementGenerator, MoreRecordsKeepTheFirstOnesAndARefilledMemoryMovesThem)
{
    const QByteArray image = everyRmsValue();
    const MeasurementGenerator earlier(scenarioOf(40, {0}, 5), image);
    const MeasurementGenerator later(scenarioOf(70, {0}, 5), image);
    Scenario refilledScenario = scenarioOf(40, {0}, 5);
    refilledScenario.refilled = true;
    const MeasurementGenerator refilled(refilledScenario, image);
    for (int n = 1; n <= 40; ++n) {
        EXPECT_EQ(earlier.record(n), later.record(n)) << n;
        // Refilling shifts every record in time, so none of the first 40 stays byte-identical.
        EXPECT_NE(earlier.record(n), refilled.record(n)) << n;
    }
    const QDateTime first = numbers::decodeBcdDateTime(frameOf(*earlier.record(1)), 6).value;
    // The refilled memory starts exactly RefillDays after the original first record.
    EXPECT_EQ(numbers::decodeBcdDateTime(frameOf(*refilled.record(1)), 6).value,
              first.addDays(Scenario::RefillDays));
}

TEST(MeasurementGenerator, AFullMemoryCostsNothingUntilARecordIsAsked)
{
    // The largest memory a recorder holds (the smallest record), at the longest storage period:
    // the last record is built on its own, and its counter still grows.
    const int last = 346910;
    const MeasurementGenerator generator(scenarioOf(last, {0, 1, 2, 3, 4, 5, 6, 7}),
                                         imageWith({{Energies, 0x80}, {StoragePeriod, 60}}));
    const ResponseBytes record = frameOf(*generator.record(last));
    const ResponseBytes before = frameOf(*generator.record(last - 1));
    // Byte 5 of the last record names the last listed station, 7.
    EXPECT_EQ(record.at(5), 7);
    EXPECT_EQ(numbers::decodeBcdDateTime(record, 6).value,
              numbers::decodeBcdDateTime(before, 6).value.addSecs(3600));
    // With Energies 0x80 the first value at offset 13 is a 5-byte energy counter, which must still
    // grow at the end.
    EXPECT_GT(numbers::decodeDecFloat5(record, 13).value,
              numbers::decodeDecFloat5(before, 13).value);
    // More records than the calendar holds at that period get a shorter step, never a year
    // past 2099.
    const RecordClock clock(3600, 0xFFFFFF);
    EXPECT_EQ(clock.at(0xFFFFFF).date().year(), 2099);
    EXPECT_LT(clock.at(0xFFFFFE), clock.at(0xFFFFFF));
}
