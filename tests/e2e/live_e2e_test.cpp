// kapstat-cli live against kapstat-sim: the frames it reads and prints, and the program's own
// analysis of the samples checked against the values the emulator worked out from the signal.
#include "cliprocess.h"
#include "device/quantitynumbers.h"
#include "simprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

using namespace kapstat::device::quantity;

namespace {

// One live run against the emulator: the CLI's exit status and output, each non-empty stdout line
// parsed as one JSON frame, and how many times the emulator received each command code.
struct LiveRun
{
    CliRun cli;
    QList<QJsonObject> frames;
    QMap<int, int> commands;
};

// Starts the emulator, runs the CLI's live command against the emulator's port, then stops the
// emulator and reads its command counts. If the emulator reports no port, the run comes back with
// no frames and no counts, so the caller's frame-count and command assertions fail. A stdout line
// that is not a JSON object becomes an empty object, so it counts as a frame but fails the later
// field checks.
LiveRun runLive(const QStringList& simArguments, const QStringList& liveArguments)
{
    SimProcess sim(simArguments);
    LiveRun run;
    if (sim.portPath().isEmpty())
        return run;
    run.cli = runCli(QStringList{"--port", sim.portPath(), "live"} + liveArguments);
    for (const QString& line : run.cli.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        run.frames.append(QJsonDocument::fromJson(line.toUtf8()).object());
    // Counted only after the CLI has exited, so the counts cover the whole session, from
    // connection to the last frame.
    run.commands = sim.stopAndCountCommands();
    return run;
}

// computed[number] against recorder[recorderNumber], within 2 % of the recorder's value plus
// `absolute` plus `share` of the recorder's value No. `reference` (the quantity's natural
// scale: a sum near zero is judged against the RMS it came from).
struct Check
{
    int number;
    int recorderNumber;
    double absolute = 0;
    // -1 means no reference term, so the tolerance is only 2 % of the recorder's value plus
    // `absolute`.
    int reference = -1;
    double share = 0;
};

using Checks = QList<Check>;

// Adds the checks for channel c, 0 to 5. A mean sits near zero, so it is judged against 1 % of the
// channel's RMS. The fundamental coefficients are numbered with a gap of three between channels 2
// and 3: c = 1 gives offset 1, and c = 4 gives offset 7.
void addChannel(Checks& checks, int c)
{
    checks += {{Rms + c, Rms + c},
               {Mean + c, Mean + c, 0, Rms + c, 0.01},
               {CrestFactor + c, CrestFactor + c, 1.5},
               {Thd + c, Thd + c, 0.3}};
    const int offset = c < 3 ? c : c + 3;
    checks += {{FundamentalSine + offset, FundamentalSine + offset, 0, Rms + c, 0.015},
               {FundamentalCosine + offset, FundamentalCosine + offset, 0, Rms + c, 0.015}};
}

// Each of the phase's active, reactive and distortion powers is judged against a share of that
// phase's apparent power s, because any of them can be near zero while s is not.
void addPhase(Checks& checks, int p)
{
    const int s = ApparentPower + p;
    checks += {{ActivePower + p, ActivePower + p, 0, s, 0.01},
               {ReactivePower + p, ReactivePower + p, 0, s, 0.01},
               {s, s},
               {PowerFactor + p, PowerFactor + p, 0.02},
               {DistortionPower + p, DistortionPower + p, 0, s, 0.03}};
}

// Checks common to all three systems. The totals' powers are judged against the total apparent
// power for the same reason as a phase's.
Checks totals()
{
    return {{TotalVoltage, TotalVoltage},
            {TotalCurrent, TotalCurrent},
            {TotalPowerFactor, TotalPowerFactor, 0.02},
            {TotalActivePower, TotalActivePower, 0, TotalApparentPower, 0.01},
            {TotalReactivePower, TotalReactivePower, 0, TotalApparentPower, 0.01},
            {TotalApparentPower, TotalApparentPower},
            {TotalDistortionPower, TotalDistortionPower, 0, TotalApparentPower, 0.03},
            {Frequency, Frequency}};
}

// Star connection: all six channels, all three phases, and each of the three line voltages as a
// plain 2 % check.
Checks starChecks()
{
    Checks checks = totals();
    for (int c = 0; c < 6; ++c)
        addChannel(checks, c);
    for (int p = 0; p < 3; ++p) {
        addPhase(checks, p);
        checks += Check{LineVoltage12 + p, LineVoltage12 + p};
    }
    // On the emulator's right network the recorder's "U2" holds the positive-sequence voltage.
    checks += {{ZeroSequenceVoltage, ZeroSequenceVoltage, 0, NegativeSequenceVoltage, 0.01},
               {PositiveSequenceVoltage, PositiveSequenceVoltage, 0, NegativeSequenceVoltage, 0.01},
               {NegativeSequenceVoltage, NegativeSequenceVoltage},
               {ZeroSequenceCurrent, ZeroSequenceCurrent, 0, Rms + 3, 0.01},
               {Unbalance, Unbalance, 0.3}};
    return checks;
}

// Delta connection: only channels 0, 1, 3 and 4, and only two phases.
Checks deltaChecks()
{
    Checks checks = totals();
    for (const int c : {0, 1, 3, 4})
        addChannel(checks, c);
    for (int p = 0; p < 2; ++p)
        addPhase(checks, p);
    // The third line voltage, U12, and the third line's coefficients (channel 1 - channel 0).
    checks += {{Rms + 2, LineVoltage12},
               {FundamentalSine + 2, FundamentalSine + 2, 0, Rms, 0.015},
               {FundamentalCosine + 2, FundamentalCosine + 2, 0, Rms, 0.015},
               {PositiveSequenceVoltage, PositiveSequenceVoltage, 0, NegativeSequenceVoltage, 0.01},
               {NegativeSequenceVoltage, NegativeSequenceVoltage}};
    return checks;
}

// Under "1 faza" the recorder reports the phase as the totals and the L1 extras.
Checks singlePhaseChecks()
{
    // Only channel 0 and channel 3 have extras here. Their means and coefficients are judged
    // against the totals, which hold that phase's RMS values.
    Checks checks = totals();
    checks += {{Mean, Mean, 0, TotalVoltage, 0.01},
               {Mean + 3, Mean + 3, 0, TotalCurrent, 0.01},
               {CrestFactor, CrestFactor, 1.5},
               {CrestFactor + 3, CrestFactor + 3, 1.5},
               {Thd, Thd, 0.3},
               {Thd + 3, Thd + 3, 0.3},
               {FundamentalSine, FundamentalSine, 0, TotalVoltage, 0.015},
               {FundamentalCosine, FundamentalCosine, 0, TotalVoltage, 0.015},
               {CurrentFundamentalSine, CurrentFundamentalSine, 0, TotalCurrent, 0.015},
               {CurrentFundamentalCosine, CurrentFundamentalCosine, 0, TotalCurrent, 0.015}};
    return checks;
}

bool allZero(const QJsonValue& value)
{
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::all_of(array.begin(), array.end(),
                           [](const QJsonValue& v) { return allZero(v); });
    }
    return value.toDouble() == 0;
}

} // namespace

TEST(LiveCommand, AnalysisAgreesWithTheEmulatorsValuesInEachSystem)
{
    struct Case
    {
        const char* option;
        const char* system;
        Checks checks;
    };
    // `option` is what the emulator receives after --system. `system` is the name the JSON frame
    // must report.
    const Case cases[] = {{"gwiazda", "gwiazda", starChecks()},
                          {"trojkat", "trójkąt", deltaChecks()},
                          {"1faza", "1 faza", singlePhaseChecks()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // The JSON is the same whatever the interface language.
        const LiveRun run =
            runLive({"--system", c.option}, {"--frames", "2", "--json", "--lang", "en"});
        // An ASSERT here ends the whole test, so a failing system stops the systems after it from
        // running.
        ASSERT_EQ(run.cli.status, 0) << run.cli.err.toStdString();
        ASSERT_EQ(run.frames.size(), 2);
        // The calibration block and the configuration once, as the window's connection and
        // start read them, the two frames, nothing else.
        EXPECT_EQ(run.commands, (QMap<int, int>{{0x13, 1}, {0x0A, 1}, {0x07, 2}}));
        EXPECT_EQ(run.frames[0].value("system").toString(), QString::fromUtf8(c.system));
        // Every frame, the first too, scaled and analysed as the window shows it: the first by
        // the calibration block's coefficients, each later one by its predecessor's own.
        for (const QJsonObject& frame : run.frames) {
            EXPECT_FALSE(allZero(frame.value("scaled")));
            EXPECT_FALSE(allZero(frame.value("computedHarmonics")));
            const QJsonObject computed = frame.value("computed").toObject();
            for (const Check& check : c.checks)
                EXPECT_TRUE(computed.contains(QString::number(check.number))) << check.number;
            // Channel 0 RMS, channel 3 RMS and phase 0 active power must be non-zero. This catches
            // a frame whose analysis came out empty, which the closeness checks alone could let
            // through.
            for (const int rms : {Rms, Rms + 3, ActivePower})
                EXPECT_NE(computed.value(QString::number(rms)).toDouble(), 0) << "No. " << rms;
        }
        const QJsonObject& second = run.frames[1];
        // These checks test only the shapes of the second frame's arrays, not their values.
        EXPECT_EQ(second.value("raw").toArray().size(), 6);
        EXPECT_EQ(second.value("raw").toArray()[0].toArray().size(), 300);
        EXPECT_EQ(second.value("rangeScale").toArray()[5].toArray().size(), 10);
        EXPECT_EQ(second.value("recorder").toArray().size(), 143);
        EXPECT_EQ(second.value("computedHarmonics").toArray()[8].toArray().size(), 25);
        const QJsonArray recorder = second.value("recorder").toArray();
        const QJsonObject computed = second.value("computed").toObject();
        for (const Check& check : c.checks) {
            const double r = recorder[check.recorderNumber].toDouble();
            const double v = computed.value(QString::number(check.number)).toDouble();
            const double reference =
                check.reference < 0 ? 0 : std::fabs(recorder[check.reference].toDouble());
            // For example, Check{ActivePower + p, ActivePower + p, 0, s, 0.01} with a recorder
            // value of 100 and an apparent power of 200 gives 0.02·100 + 0 + 0.01·200 = 4. The
            // reference is taken as an absolute value, so a negative reference still widens the
            // tolerance.
            const double tolerance = 0.02 * std::fabs(r) + check.absolute + check.share * reference;
            EXPECT_NEAR(v, r, tolerance) << "No. " << check.number;
        }
    }
}

TEST(LiveCommand, PrintsTheValuePagesAsTabSeparatedLines)
{
    // Neither --json nor --frames is given, so this is the default text output, which reads a
    // single frame, as the command counts below confirm.
    const LiveRun run = runLive({"--system", "trojkat"}, {});
    ASSERT_EQ(run.cli.status, 0) << run.cli.err.toStdString();
    const QStringList lines = run.cli.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // 20 visible totals rows and 16 per-phase rows of three columns.
    ASSERT_EQ(lines.size(), 20 + 16 * 3);
    for (const QString& line : lines)
        EXPECT_EQ(line.count(QLatin1Char('\t')), 2) << line.toStdString();
    EXPECT_TRUE(lines.contains("tg\t-----\t"));
    EXPECT_TRUE(lines.contains("U L1\t-----\tV"));
    // The value is right-aligned in five characters and must fall between 300 and 499 volts.
    EXPECT_TRUE(lines.filter(QRegularExpression("^U31 L1\t  [34]\\d\\d\tV$")).size() == 1)
        << run.cli.out.toStdString();
    EXPECT_TRUE(lines.filter(QRegularExpression("^UDC\t")).isEmpty()); // hidden under delta
    EXPECT_EQ(run.commands, (QMap<int, int>{{0x13, 1}, {0x0A, 1}, {0x07, 1}}));
}

TEST(LiveCommand, DamagedValueIsZeroWithItsRawText)
{
    // The emulator damages recorder value No. 25. The CLI must still print the frame, with that
    // value as 0 and its received text kept under recorderRaw, which holds only that key.
    const LiveRun run = runLive({"--bad-live-value", "25"}, {"--json"});
    ASSERT_EQ(run.frames.size(), 1) << run.cli.err.toStdString();
    EXPECT_EQ(run.frames[0].value("recorder").toArray()[25].toDouble(), 0);
    EXPECT_EQ(run.frames[0].value("recorderRaw").toObject().keys(), QStringList{"25"});
}

TEST(LiveCommand, BadArgumentsAreUsageErrors)
{
    for (const QStringList& arguments :
         {QStringList{"--frames", "0"}, QStringList{"--frames"}, QStringList{"--fast"}}) {
        // --sim stands in for a port, so these commands fail on their live arguments alone: a zero
        // frame count, a missing count, and an unknown option.
        const CliRun run = runCli(QStringList{"--sim", "live"} + arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
    }
}
