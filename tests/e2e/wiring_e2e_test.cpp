// kapstat-cli wiring against kapstat-sim: a right connection and every kind of miswiring the
// emulator can be given, in each measuring system, told apart by the findings and the exit code.
#include "cliprocess.h"
#include "simprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

struct WiringCase
{
    const char* system;
    const char* miswire; // empty: wired right
    // The findings' first two columns, in order.
    QStringList findings;
};

CliRun runWiring(const WiringCase& c, const QStringList& wiringArguments = {})
{
    QStringList simArguments{"--system", c.system};
    if (*c.miswire)
        simArguments << "--miswire" << c.miswire;
    SimProcess sim(simArguments);
    if (sim.portPath().isEmpty())
        return {};
    CliRun run = runCli(QStringList{"--port", sim.portPath(), "wiring"} + wiringArguments);
    const QMap<int, int> commands = sim.stopAndCountCommands();
    // The configuration, then one frame.
    EXPECT_EQ(commands.value(0x0A), 1);
    EXPECT_EQ(commands.value(0x07), 1);
    return run;
}

// The findings' codes and phases of the text output, after the verdict line.
QStringList findingColumns(const QStringList& lines)
{
    QStringList columns;
    for (const QString& line : lines.mid(1))
        columns << line.section(QLatin1Char('\t'), 0, 1);
    return columns;
}

const WiringCase Cases[] = {
    {"gwiazda", "", {}},
    {"gwiazda", "reverse-ct:L2", {"current-reversed\tL2"}},
    {"gwiazda", "swap-ct:L1:L3", {"current-swapped\tL1,L3", "current-swapped\tL3,L1"}},
    {"gwiazda", "reverse-sequence", {"sequence-reversed\tL1,L2"}},
    {"gwiazda", "lose-voltage:L3", {"no-voltage\tL3", "unbalance-high\t"}},
    {"gwiazda",
     "swap-voltage:L1:L2",
     {"sequence-reversed\tL1,L2", "current-swapped\tL1,L2", "current-swapped\tL2,L1"}},
    {"gwiazda",
     "swap-ct:L1:L2,reverse-ct:L1",
     {"current-reversed\tL1", "current-swapped\tL1,L2", "current-swapped\tL2,L1"}},
    {"trojkat", "", {}},
    {"trojkat", "reverse-ct:L1", {"current-reversed\tL1"}},
    {"trojkat", "swap-ct:L1:L2", {"current-swapped\tL1,L2", "current-swapped\tL2,L1"}},
    {"trojkat", "reverse-sequence", {"sequence-reversed\tL1,L2"}},
    {"trojkat", "lose-voltage:L2", {"no-voltage\tL2", "unbalance-high\t"}},
    {"trojkat",
     "swap-voltage:L1:L2",
     {"sequence-reversed\tL1,L2", "current-swapped\tL1,L2", "current-swapped\tL2,L1"}},
    {"1faza", "", {}},
    {"1faza", "reverse-ct:L1", {"current-reversed\tL1"}},
    // A clamp on another phase's conductor, 120° from the only voltage: no load explains it.
    {"1faza", "swap-ct:L1:L3", {"current-angle\tL1"}},
    // L2's current, lagging its own voltage, lies about 43° ahead of UL1 when reversed: with one
    // voltage that reads as a reversed clamp.
    {"1faza", "swap-ct:L1:L2", {"current-reversed\tL1"}},
    {"1faza", "lose-voltage:L1", {"no-voltage\tL1"}},
    // What the single-phase recorder does not measure cannot be wrong.
    {"1faza", "reverse-sequence,lose-voltage:L2,swap-voltage:L2:L3", {}},
};

} // namespace

TEST(WiringCli, TellsEachMiswiringInEachSystemAndExitsFourWhenWrong)
{
    for (const WiringCase& c : Cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.miswire);
        const CliRun run = runWiring(c);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty()) << run.err.toStdString();
        const bool right = c.findings.isEmpty();
        EXPECT_EQ(run.status, right ? 0 : 4);
        EXPECT_EQ(lines[0], right ? QStringLiteral("Podłączenie poprawne")
                                  : QStringLiteral("Sprawdź podłączenie"));
        EXPECT_EQ(findingColumns(lines), c.findings) << run.out.toStdString();
        for (const QString& line : lines.mid(1))
            EXPECT_GT(line.section(QLatin1Char('\t'), 2).size(), 20) << line.toStdString();
    }
}

TEST(WiringCli, JsonCarriesTheChannelsAnglesAndFindings)
{
    // The JSON is the same whatever the interface language.
    const CliRun delta = runWiring({"trojkat", "reverse-ct:L2", {}}, {"--json", "--lang", "en"});
    EXPECT_EQ(delta.status, 4);
    const QStringList lines = delta.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << delta.out.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(o["system"].toString(), QStringLiteral("trójkąt"));
    // A 400 V delta installation: Un is the line voltage.
    EXPECT_EQ(o["un"].toDouble(), 400);
    EXPECT_EQ(o["ctPrimary"].toDouble(), 1000);
    EXPECT_NEAR(o["f"].toDouble(), 50, 0.5);
    EXPECT_LT(o["unbalance"].toDouble(), 2);
    QStringList names;
    for (const QJsonValue& channel : o["channels"].toArray())
        names << channel["name"].toString();
    EXPECT_EQ(names, QStringList({"U13", "U23", "IL1", "IL2", "IL3"}));
    const QJsonArray channels = o["channels"].toArray();
    EXPECT_EQ(channels[0]["angle"].toDouble(), 0);
    EXPECT_NEAR(channels[1]["angle"].toDouble(), -60, 5);
    for (int c = 0; c < 2; ++c)
        EXPECT_NEAR(channels[c]["rms"].toDouble(), 400, 20) << c;
    // Load currents a quarter to a half of the CT primary.
    for (int c = 2; c < 5; ++c) {
        EXPECT_GT(channels[c]["rms"].toDouble(), 200) << c;
        EXPECT_LT(channels[c]["rms"].toDouble(), 600) << c;
    }
    EXPECT_EQ(o["sequence"].toString(), QStringLiteral("right"));
    EXPECT_EQ(o["phi"].toObject().keys(), QStringList({"L1", "L2", "L3"}));
    // The emulator's load is inductive: the current lags its voltage.
    EXPECT_NEAR(o["phi"]["L1"].toDouble(), 17, 10);
    const QJsonArray findings = o["findings"].toArray();
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0]["code"].toString(), QStringLiteral("current-reversed"));
    EXPECT_EQ(findings[0]["phases"].toArray(), QJsonArray({2}));
    EXPECT_FALSE(findings[0].toObject().contains("channel"));
    EXPECT_FALSE(findings[0]["text"].toString().isEmpty());
    EXPECT_FALSE(o["ok"].toBool(true));

    const CliRun star = runWiring({"gwiazda", "", {}}, {"--json"});
    const QJsonObject right = QJsonDocument::fromJson(star.out.toUtf8()).object();
    EXPECT_EQ(right["sequence"].toString(), QStringLiteral("right"));
    EXPECT_NEAR(right["channels"][1]["angle"].toDouble(), -120, 5);
    EXPECT_NEAR(right["channels"][2]["angle"].toDouble(), 120, 5);
    for (const QString& phase : {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")})
        EXPECT_NEAR(right["phi"][phase].toDouble(), 17, 10) << phase.toStdString();

    const CliRun single = runWiring({"1faza", "lose-voltage:L1", {}}, {"--json"});
    const QJsonObject s = QJsonDocument::fromJson(single.out.toUtf8()).object();
    EXPECT_TRUE(s["sequence"].isNull());
    EXPECT_TRUE(s["unbalance"].isNull());
    EXPECT_EQ(s["findings"][0]["channel"].toString(), QStringLiteral("UL1"));
    EXPECT_TRUE(s["phi"].toObject().isEmpty());
}

TEST(WiringCli, RefusesBadArgumentsAndReportsALinkFailure)
{
    EXPECT_EQ(runCli({"--sim", "wiring", "--frames", "0"}).status, 2);
    EXPECT_EQ(runCli({"--sim", "wiring", "--table"}).status, 2);
    const CliRun badKind = runCli({"--sim", "--miswire", "swap-ct:L1:L1", "wiring"});
    EXPECT_NE(badKind.status, 0);
    EXPECT_TRUE(badKind.err.contains(QStringLiteral("--miswire"))) << badKind.err.toStdString();
    EXPECT_EQ(runCli({"--port", "/nonexistent/kapstat-port", "wiring"}).status, 1);
}
