#include "config/imagedecoder.h"
#include "config/selectionentries.h"
#include "download/recordlayout.h"
#include "link/commandtable.h"
#include "link/framecodec.h"
#include "sim/eventgenerator.h"
#include "sim/mainsmodel.h"
#include "sim/simoptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat;
using namespace kapstat::sim;
using download::MeasurementTables;
using download::TableKind;

namespace {
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The fields of the RMS and HARM tables a download makes under the recorder's configuration.
QStringList fieldsOf(const RecorderState& state, int phases)
{
    const auto layout = download::RecordLayout::fromConfigurationResponse(
        link::framecodec::response(link::Command::ReadConfiguration, state.configurationImage),
        phases);
    QStringList names;
    for (const TableKind kind : {TableKind::Rms, TableKind::Harm}) {
        const std::vector<bool>& selected = layout.selection.of(kind);
        for (std::size_t i = 0; i < selected.size(); ++i)
            if (selected[i])
                names << MeasurementTables::nameList(kind)[int(i)];
    }
    return names;
}

config::RecorderConfiguration configurationOf(const RecorderState& state)
{
    const auto decoded = config::imagedecoder::decode(state.configurationImage);
    EXPECT_TRUE(decoded);
    return decoded ? decoded->values : config::RecorderConfiguration{};
}

QString writeFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}
} // namespace

TEST(SimOptions, EveryOptionLandsInBothSpellings)
{
    QString error;
    const auto options = SimOptions::parse(
        words("--records 350000 --events=12 --record-length 655 --stations 8 --serial=ABC/123 "
              "--seed 77 --drop 0.1 --corrupt=0,2 --split 1 --delay 0 --stray 0.05 "
              "--port /dev/ttyS1 --baud 19200 --stats --stdin-exit --weak-supply=2,3"),
        &error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->scenario.records, 350000);
    EXPECT_EQ(options->scenario.events, 12);
    EXPECT_EQ(options->recordLength, 655);
    EXPECT_EQ(options->scenario.stations, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(options->serialNumber, QStringLiteral("ABC/123"));
    EXPECT_EQ(options->scenario.seed, 77u);
    EXPECT_EQ(options->scenario.weakStations, (QList<int>{1, 2}));
    EXPECT_DOUBLE_EQ(options->faults.drop, 0.1);
    EXPECT_DOUBLE_EQ(options->faults.corrupt, 0.2);
    EXPECT_DOUBLE_EQ(options->faults.split, 1);
    EXPECT_DOUBLE_EQ(options->faults.delay, 0);
    EXPECT_DOUBLE_EQ(options->faults.stray, 0.05);
    EXPECT_EQ(options->port, QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(options->baud, 19200);
    EXPECT_TRUE(options->stats);
    EXPECT_TRUE(options->stdinExit);
    EXPECT_FALSE(options->help);
}

TEST(SimOptions, BadOptionsAreRefusedWithAMessage)
{
    const struct
    {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--x", "Nieznana opcja: --x"},
        {"records 5", "Nieznana opcja: records"},
        {"--records", "Brak wartości opcji --records"},
        {"--records -1", "Nieprawidłowa wartość opcji --records: -1 (dozwolone 0.."},
        {"--records many", "Nieprawidłowa wartość opcji --records: many"},
        {"--record-length 13",
         "Nieprawidłowa wartość opcji --record-length: 13 (dozwolone 14..65535)"},
        {"--stations 9", "Nieprawidłowa wartość opcji --stations: 9 (dozwolone 1..8)"},
        {"--drop 1.5", "Nieprawidłowa wartość opcji --drop: 1.5 (dozwolone 0..1)"},
        {"--stray nan", "Nieprawidłowa wartość opcji --stray: nan (dozwolone 0..1)"},
        {"--baud 0", "Nieprawidłowa wartość opcji --baud: 0"},
        {"--stats=yes", "Opcja --stats nie przyjmuje wartości"},
        {"--serial 1234567890123456789012345678", "Numer seryjny może mieć najwyżej 27 znaków"},
        {"--miswire swap-ct:L1:L1", "Nieprawidłowa wartość opcji --miswire: swap-ct:L1:L1"},
        {"--miswire reverse-ct:L4", "Nieprawidłowa wartość opcji --miswire: reverse-ct:L4"},
        {"--miswire reverse-ct", "Nieprawidłowa wartość opcji --miswire: reverse-ct"},
        {"--miswire reverse-sequence:L1", "Nieprawidłowa wartość opcji --miswire"},
        {"--miswire lose-current:L1", "Nieprawidłowa wartość opcji --miswire"},
        {"--frequency 80", "Nieprawidłowa wartość opcji --frequency: 80 (dozwolone 40..70)"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(SimOptions::parse(words(c.arguments), &error)) << c.arguments;
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.message)))
            << c.arguments << ": " << error.toStdString();
    }
}

// Kinds apply in their order: a clamp swapped and then reversed is the one now on input 1.
TEST(SimOptions, MiswiringKindsComposeInTheirOrder)
{
    QString error;
    const auto options = SimOptions::parse(
        words("--miswire swap-ct:L1:L2,reverse-ct:L1,reverse-sequence,lose-voltage:L3,"
              "swap-voltage:L3:L1 --frequency 49,2"),
        &error);
    ASSERT_TRUE(options) << error.toStdString();
    const Miswiring& w = options->miswiring;
    EXPECT_EQ(w.clampPhase, (std::array<int, 3>{1, 0, 2}));
    EXPECT_EQ(w.clampReversed, (std::array<bool, 3>{true, false, false}));
    EXPECT_TRUE(w.reversedSequence);
    EXPECT_EQ(w.leadPhase, (std::array<int, 3>{2, 1, 0}));
    EXPECT_EQ(w.leadLost, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(options->recorderState().miswiring, w);
    EXPECT_EQ(options->recorderState().liveFrequency, 49.2);
    EXPECT_EQ(SimOptions::parse({})->miswiring, Miswiring());
}

TEST(SimOptions, AnEmbeddingProgramTakesTheLeadingEmulatorOptionsOnly)
{
    QStringList arguments =
        words("--drop 0.1 --stats --seed=4 --retry-rounds 3 status --records 5");
    EXPECT_EQ(SimOptions::takeLeadingOptions(arguments), words("--drop 0.1 --stats --seed=4"));
    EXPECT_EQ(arguments, words("--retry-rounds 3 status --records 5"));
}

TEST(SimOptions, TheRecorderStartsWithTheCountsAndStationsGiven)
{
    const auto options =
        SimOptions::parse(words("--records 90 --events 4 --stations 3 --serial Łódź-1"));
    ASSERT_TRUE(options);
    const RecorderState state = options->recorderState();
    EXPECT_EQ(state.recordCount, 90);
    EXPECT_EQ(state.eventCount, 4);
    EXPECT_EQ(state.stationIndex, 2);
    EXPECT_EQ(state.scenario.stationIndex(90, 90), 2);
    EXPECT_FALSE(state.fixedLengthRecords);
    // Windows-1250, one byte a letter.
    EXPECT_EQ(state.serialNumber, QByteArray("\xa3\xf3\x64\x9f-1"));
}

TEST(SimOptions, StationsComeAsAListOrACountAndPaceBaudIsBaud)
{
    const struct
    {
        const char* arguments;
        QList<int> stations;
    } cases[] = {
        {"--stations 1,3", {0, 2}},
        {"--stations 3", {0, 1, 2}},
        {"--stations 5,", {4}},
        {"--stations 8,2,5", {7, 1, 4}},
    };
    for (const auto& c : cases) {
        const auto options = SimOptions::parse(words(c.arguments));
        ASSERT_TRUE(options) << c.arguments;
        EXPECT_EQ(options->scenario.stations, c.stations) << c.arguments;
    }
    const auto paced = SimOptions::parse(words("--pace-baud 19200"));
    ASSERT_TRUE(paced);
    EXPECT_EQ(paced->baud, 19200);
}

TEST(SimOptions, AScenarioFileSetsTheMemoryAndLaterOptionsOverrideIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scenario.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# two stations\n"
               "records 500\n"
               "events 12\n\n"
               "stations 1,3   # the second station is number 3\n"
               "seed 7\n"
               "dip 120\n"
               "dip 121\n"
               "overvoltage 130\n"
               "interruption - 2 L1\n"
               "interruption 3 5 L2\n"
               "interruption 11 - L3\n");
    file.close();
    QString error;
    const auto options = SimOptions::parse(
        {QStringLiteral("--scenario"), path, QStringLiteral("--events=4")}, &error);
    ASSERT_TRUE(options) << error.toStdString();
    const Scenario& s = options->scenario;
    EXPECT_EQ(s.records, 500);
    EXPECT_EQ(s.events, 4);
    EXPECT_EQ(s.stations, (QList<int>{0, 2}));
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.dips, (QList<int>{120, 121}));
    EXPECT_EQ(s.overvoltages, QList<int>{130});
    EXPECT_EQ(s.interruptions,
              (QList<Interruption>{{std::nullopt, 2, 0}, {3, 5, 1}, {11, std::nullopt, 2}}));
    EXPECT_EQ(options->recorderState().recordCount, 500);
}

TEST(SimOptions, ABadScenarioLineIsNamedWithItsNumber)
{
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"records x", "wiersz 1: Nieprawidłowa wartość opcji records: x (dozwolone 0.."},
        {"# ok\nbogus 3", "wiersz 2: nieznane polecenie bogus"},
        {"port /dev/ttyS0", "wiersz 1: nieznane polecenie port"},
        {"--records 5", "wiersz 1: nieznane polecenie --records"},
        {"dip", "wiersz 1: Brak wartości opcji dip"},
        {"dip 0", "wiersz 1: Nieprawidłowa wartość opcji dip: 0"},
        {"events 70000", "wiersz 1: Nieprawidłowa wartość opcji events: 70000"},
        {"stations 1,1", "wiersz 1: Nieprawidłowa wartość opcji stations: 1,1"},
        {"stations 2,9", "wiersz 1: Nieprawidłowa wartość opcji stations: 2,9"},
        {"interruption 5 3 L1", "wiersz 1: Nieprawidłowa wartość opcji interruption: 5 3 L1"},
        {"interruption 3 5 L4", "wiersz 1: Nieprawidłowa wartość opcji interruption: 3 5 L4"},
        {"interruption 3 5", "wiersz 1: Nieprawidłowa wartość opcji interruption: 3 5"},
        {"interruption 1 4 L2\ninterruption 3 - L2",
         "wiersz 2: Przerwa 3 - L2 nakłada się na wcześniejszą przerwę tej samej fazy"},
        {"interruption - 4 L2\ninterruption - 1 L2", "wiersz 2: Przerwa - 1 L2 nakłada się"},
    };
    for (const auto& c : cases) {
        SimOptions options;
        const QString error = SimOptions::applyScenarioText(options, QString::fromUtf8(c.text),
                                                            QStringLiteral("s.txt"));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Plik scenariusza s.txt, ") +
                                     QString::fromUtf8(c.message)))
            << c.text << ": " << error.toStdString();
    }
    // Different phases do not overlap.
    SimOptions options;
    EXPECT_EQ(SimOptions::applyScenarioText(options, "interruption 1 4 L2\ninterruption 2 3 L1"),
              QString());
    QString error;
    EXPECT_FALSE(SimOptions::parse(words("--scenario /nonexistent/s.txt"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można odczytać pliku scenariusza")));
}

TEST(SimOptions, TheNormPresetRecordsTheNormSetOfEveryMeasuringSystem)
{
    QStringList harmonics{"THDUsr", "UH1min", "UH1max", "UH1sr"};
    for (int h = 2; h <= 24; ++h)
        for (const char* statistic : {"min", "max", "sr"})
            harmonics << QStringLiteral("UH%1%2").arg(h).arg(QLatin1String(statistic));
    const struct
    {
        const char* system;
        int phases;
        QStringList rms;
        bool unbalance;
    } cases[] = {
        {"gwiazda", 3,
         words("fmin fmax fsr UL1min UL1max UL1sr UL2min UL2max UL2sr UL3min UL3max UL3sr"), true},
        {"trójkąt", 2,
         words("fmin fmax fsr U12min U12max U12sr U23min U23max U23sr U31min U31max U31sr"), true},
        {"1faza", 1, words("Umin Umax Usr fmin fmax fsr"), false},
    };
    for (const auto& c : cases) {
        QString error;
        const auto options =
            SimOptions::parse({QStringLiteral("--system"), QString::fromUtf8(c.system),
                               QStringLiteral("--preset"), QStringLiteral("norma")},
                              &error);
        ASSERT_TRUE(options) << error.toStdString();
        const RecorderState state = options->recorderState();
        QStringList expected = c.rms;
        expected << harmonics.first();
        if (c.unbalance)
            expected << QStringLiteral("U1U2sr");
        expected << harmonics.mid(1);
        EXPECT_EQ(fieldsOf(state, c.phases), expected) << c.system;
        const config::RecorderConfiguration configuration = configurationOf(state);
        EXPECT_TRUE(configuration.selection[config::entries::NormMode]) << c.system;
        EXPECT_TRUE(configuration.selection[config::entries::FirstEventRecording]) << c.system;
        EXPECT_EQ(configuration.storagePeriod, 10) << c.system;
    }
}

TEST(SimOptions, TheFullPresetRecordsWaveformsPhasorsAndHarmonics)
{
    const auto options = SimOptions::parse(words("--preset pelna"));
    ASSERT_TRUE(options);
    const QStringList fields = fieldsOf(options->recorderState(), 3);
    for (const char* name :
         {"Epplus", "Sav", "UL1min", "IL3sr", "DFL3max", "UH0L1sr", "ProbkiUL1", "ProbkiIL3",
          "Wzm5", "THDIsr", "U0sr", "UH24sr", "IH24min", "cosH24max", "BUL1", "CIL3"})
        EXPECT_TRUE(fields.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(fields.contains(QStringLiteral("UL1ch"))); // no instantaneous values at 10 min
}

TEST(SimOptions, ASettingsFileThatCannotBeUsedStopsTheEmulator)
{
    QTemporaryDir folder;
    QFile norm(QStringLiteral(":/ustawienia/norma.ust"));
    ASSERT_TRUE(norm.open(QIODevice::ReadOnly));
    const QByteArray good = norm.readAll();
    QByteArray badPeriod = good;
    badPeriod.replace("\r\n10\r\n0\r\n", "\r\ndziesięć\r\n0\r\n"); // line 289
    const struct
    {
        QString path;
        const char* message;
    } cases[] = {
        {folder.filePath("brak.ust"), "Nie można odczytać pliku ustawień"},
        {writeFile(folder, "pusty.ust", {}), "jest niekompletny: brak wiersza 1."},
        {writeFile(folder, "krotki.ust", good.left(good.size() / 2)), "jest niekompletny"},
        {writeFile(folder, "zly.ust", badPeriod), "Błąd w wierszu 289 pliku ustawień"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(SimOptions::parse({QStringLiteral("--settings"), c.path}, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
    QString error;
    EXPECT_FALSE(SimOptions::parse(words("--preset zwykla"), &error));
    EXPECT_TRUE(error.startsWith("Nieprawidłowa wartość opcji --preset: zwykla (dozwolone norma, "
                                 "pelna)"))
        << error.toStdString();
    const auto fromFile =
        SimOptions::parse({QStringLiteral("--settings"), writeFile(folder, "n.ust", good)});
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->recorderState().configurationImage,
              SimOptions::parse(words("--preset norma"))->recorderState().configurationImage);
}

// kapstat --sim without options: a week of ten-minute records from each of two stations, whose
// events fall within the week of their station, and whose first station's evenings are too low.
TEST(SimOptions, TheDemonstrationIsAWeekOfNormRecordsFromTwoStations)
{
    const auto options = SimOptions::parse(words("--demo --seed 3"));
    ASSERT_TRUE(options);
    const RecorderState state = options->recorderState();
    EXPECT_TRUE(configurationOf(state).selection[config::entries::NormMode]);
    EXPECT_EQ(state.scenario.seed, 3u);
    const int records = state.recordCount;
    EXPECT_EQ(records, 2 * 7 * 24 * 6);
    const Scenario& s = state.scenario;
    EXPECT_EQ(s.stationIndex(1, records), 0);
    EXPECT_EQ(s.stationIndex(records, records), 1);
    EXPECT_FALSE(s.dips.isEmpty());
    EXPECT_FALSE(s.overvoltages.isEmpty());

    const ImageSettings settings = ImageSettings::fromImage(state.configurationImage);
    EXPECT_EQ(settings.storagePeriodSeconds, 600);
    const EventGenerator events(s, settings);
    for (int n = 1; n <= state.eventCount; ++n) {
        const qint64 week = RecordClock::start().secsTo(events.time(n)) / (7 * 86400);
        EXPECT_EQ(week, events.stationIndex(n)) << n;
        if (n > 1) {
            EXPECT_LT(events.time(n - 1), events.time(n)) << n;
        }
    }
    EXPECT_FALSE(s.interruptions.isEmpty());

    // 17:00-20:00 at the first station only: 3 of 24 hours out of the supply's +-10 %.
    const MainsModel mains(s, settings);
    int low[2] = {0, 0};
    for (int n = 1; n <= records; ++n) {
        const int station = s.stationIndex(n, records);
        low[station] += mains.at(n, station).voltage[0] < 0.9 * 230;
    }
    EXPECT_NEAR(low[0], records / 2 / 8, 2);
    EXPECT_EQ(low[1], 0);
}

TEST(SimOptions, TheHelpListsTheShippedSettings)
{
    const QString help = SimOptions::helpText();
    for (const char* text : {"--settings PLIK.ust", "--preset NAZWA", "--demo", "--weak-supply S",
                             "norma - badanie zgodności z PN-EN 50160", "pelna - wszystkie"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(text))) << text;
}
