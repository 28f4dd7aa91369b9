/*
 * Turns command-line arguments and scenario files into SimOptions, and SimOptions into the
 * RecorderState the emulator starts from. One static table of OptionDefinition entries drives all
 * of it: parse and takeLeadingOptions look entries up by name, applyScenarioText accepts only
 * entries marked inScenario, and helpText prints the entries in table order. Each entry's apply
 * function checks its value and writes it into the options or their scenario, returning an empty
 * string or the message to show. Settings files are checked when read and applied again in
 * recorderState, where an optional system change is also made before the configuration image is
 * built.
 */
#include "sim/simoptions.h"

#include "common/windows1250text.h"
#include "config/configurationmodel.h"
#include "config/imageencoder.h"
#include "config/settingsfile.h"
#include "config/shippedsettings.h"
#include "live/instantframe.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <functional>
#include <span>

namespace kapstat::sim {

namespace {

// An empty text means the value was taken.
using Apply = std::function<QString(SimOptions&, const QString& name, const QString& value)>;

// One option as the parser, the scenario reader and the help text see it; name includes the two
// leading dashes.
struct OptionDefinition
{
    const char* name;
    const char* valueName; // nullptr for a switch
    // nullptr only for the preset option, whose help lists the shipped settings when the text is
    // built.
    const char* help;
    Apply apply;
    bool inScenario = false; // also a line of a scenario file, without the dashes
};

QString outOfRange(const QString& name, const QString& value, const QString& range)
{
    // The translated message names the option, the rejected value and what is allowed.
    return SimOptions::tr("Nieprawidłowa wartość opcji %1: %2 (dozwolone %3)")
        .arg(name, value, range);
}

std::optional<qint64> parseInteger(const QString& value, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Both bounds are inclusive; text that is not a whole number also gives nullopt.
    return ok && number >= low && number <= high ? std::optional(number) : std::nullopt;
}

// A decimal number with a point or a comma.
std::optional<double> parseDecimal(const QString& value, double low, double high)
{
    bool ok = false;
    const double number = QString(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && number >= low && number <= high ? std::optional(number) : std::nullopt;
}

QString rangeText(qint64 low, qint64 high)
{
    // For example 1..8.
    return QStringLiteral("%1..%2").arg(low).arg(high);
}

template <typename T> void assign(T& target, qint64 number)
{
    // The number has already passed the bounds integer() was given before it is cast to the
    // field's type.
    target = static_cast<T>(number);
}

template <typename T> void assign(std::optional<T>& target, qint64 number)
{
    // Chosen for optional fields, which it sets to the number.
    target = static_cast<T>(number);
}

// The part of the options a field belongs to.
template <typename Owner> Owner& part(SimOptions& options);
// Field pointers of SimOptions apply to the options themselves, those of Scenario to
// options.scenario; the owner type of an entry's field picks the specialization.
template <> SimOptions& part(SimOptions& options)
{
    return options;
}
template <> Scenario& part(SimOptions& options)
{
    return options.scenario;
}

template <typename Owner, typename Field>
Apply integer(Field Owner::*field, qint64 low, qint64 high)
{
    // The field pointer and bounds are captured by value, so the function stays usable from the
    // static table.
    return [=](SimOptions& options, const QString& name, const QString& value) {
        const auto number = parseInteger(value, low, high);
        if (!number)
            return outOfRange(name, value, rangeText(low, high));
        // part<Owner> decides whether the field sits in the options or in their scenario.
        assign(part<Owner>(options).*field, *number);
        return QString();
    };
}

Apply recordNumber(QList<int> Scenario::*list)
{
    return [=](SimOptions& options, const QString& name, const QString& value) {
        // Up to 0xFFFFFF, the largest number a 3-byte record count can hold.
        constexpr int Last = 0xFFFFFF;
        const auto number = parseInteger(value, 1, Last);
        if (!number)
            return outOfRange(name, value, rangeText(1, Last));
        (options.scenario.*list).append(static_cast<int>(*number));
        return QString();
    };
}

// A count S (stations 1..S, as before lists existed) or a list with commas ("1,3", "5,").
QString setStations(SimOptions& options, const QString& name, const QString& value)
{
    // Without a comma the value is a count: "5" means stations 1 to 5, while "5," means station 5
    // alone.
    if (!value.contains(QLatin1Char(','))) {
        const auto count = parseInteger(value, 1, Scenario::MaximumStations);
        if (!count)
            return outOfRange(name, value, rangeText(1, Scenario::MaximumStations));
        options.scenario.stations = Scenario::firstStations(static_cast<int>(*count));
        return QString();
    }
    const auto stations = Scenario::parseStationList(value);
    if (!stations)
        return outOfRange(name, value,
                          SimOptions::tr("1-8 lub lista różnych numerów 1-8 po przecinku"));
    options.scenario.stations = *stations;
    return QString();
}

QString setWeakSupply(SimOptions& options, const QString& name, const QString& value)
{
    // Always read as a list, so "1" means station 1, index 0.
    const auto stations = Scenario::parseStationList(value);
    if (!stations)
        return outOfRange(name, value, SimOptions::tr("lista różnych numerów 1-8 po przecinku"));
    options.scenario.weakStations = *stations;
    return QString();
}

QString addInterruption(SimOptions& options, const QString& name, const QString& value)
{
    const auto interruption = Interruption::parse(value);
    if (!interruption)
        return outOfRange(name, value,
                          SimOptions::tr("początek koniec faza, np. 3 5 L2, - 2 L1, 11 - L3"));
    // Checked against every earlier interruption, so of two options that overlap on one phase the
    // second one fails.
    for (const Interruption& other : options.scenario.interruptions)
        if (other.overlaps(*interruption))
            return SimOptions::tr("Przerwa %1 nakłada się na wcześniejszą przerwę tej samej fazy")
                .arg(value);
    options.scenario.interruptions.append(*interruption);
    return QString();
}

QString setRefilled(SimOptions& options, const QString&, const QString&)
{
    // A switch; the value is always empty here.
    options.scenario.refilled = true;
    return QString();
}

QString readScenarioFile(SimOptions& options, const QString&, const QString& value)
{
    // Not accepted inside a scenario file, since the entry is not marked inScenario.
    return SimOptions::applyScenarioFile(options, value);
}

Apply rate(double FaultRates::*field)
{
    return [=](SimOptions& options, const QString& name, const QString& value) {
        const auto number = parseDecimal(value, 0, 1);
        if (!number)
            return outOfRange(name, value, QStringLiteral("0..1"));
        // Goes into the fault rates, not into the scenario.
        options.faults.*field = *number;
        return QString();
    };
}

Apply flag(bool SimOptions::*field)
{
    return [=](SimOptions& options, const QString&, const QString&) {
        // Repeating a switch changes nothing.
        options.*field = true;
        return QString();
    };
}

QString setSerialNumber(SimOptions& options, const QString&, const QString& value)
{
    // Counted in characters; recorderState later encodes it to Windows-1250, one byte per
    // character, and the status pads or cuts it to 27 bytes.
    if (value.size() > RecorderState::SerialNumberLength)
        return SimOptions::tr("Numer seryjny może mieć najwyżej %1 znaków: %2")
            .arg(RecorderState::SerialNumberLength)
            .arg(value);
    options.serialNumber = value;
    return QString();
}

// The file is read and checked here, so that a bad one stops the emulator before it starts.
QString readSettingsFile(SimOptions& options, const QString& path, const QString& shownName)
{
    QString error;
    // The lines are read as Windows-1250; on failure the message names the file as shown, without
    // the error text.
    const auto lines = common::Windows1250Text::readLines(path, &error);
    if (!lines)
        return SimOptions::tr("Nie można odczytać pliku ustawień %1").arg(shownName);
    // Applied to a scratch model only to find problems; the lines are kept and applied again in
    // recorderState.
    config::ConfigurationModel model;
    if (const auto problem = config::SettingsFile::apply(model, *lines, shownName))
        return *problem;
    options.settingsLines = *lines;
    options.settingsName = shownName;
    return QString();
}

QString setSettingsFile(SimOptions& options, const QString&, const QString& value)
{
    // The path doubles as the name shown in messages.
    return readSettingsFile(options, value, value);
}

QString presetNames()
{
    QStringList names;
    // Joined with commas for the error message of an unknown preset.
    for (const config::ShippedSetting& setting : config::ShippedSettings::all())
        names << setting.name;
    return names.join(QStringLiteral(", "));
}

QString setPreset(SimOptions& options, const QString& name, const QString& value)
{
    // An empty path means no shipped setting has that name; the error then lists all names.
    const QString path = config::ShippedSettings::path(value);
    if (path.isEmpty())
        return outOfRange(name, value, presetNames());
    // The preset name, not its path, appears in messages about the file.
    return readSettingsFile(options, path, value);
}

QString presetHelp()
{
    QString help = SimOptions::tr("rejestrator startuje z konfiguracją dostarczaną z programem:");
    for (const config::ShippedSetting& setting : config::ShippedSettings::all())
        help += QStringLiteral("\n%1%2 - %3")
                    .arg(QString(23, QLatin1Char(' ')), setting.name, setting.description);
    return help;
}

QString setDemonstration(SimOptions& options, const QString&, const QString&)
{
    // Replaces the whole scenario, so scenario options given before --demo are lost while those
    // after it still apply.
    options.scenario = SimOptions::demonstration();
    // Loads the shipped setting named norma exactly as --preset would.
    return setPreset(options, QStringLiteral("--preset"), QStringLiteral("norma"));
}

Apply text(QString SimOptions::*field)
{
    return [=](SimOptions& options, const QString& name, const QString& value) {
        // An empty value, as from --port=, is rejected.
        if (value.isEmpty())
            return SimOptions::tr("Brak wartości opcji %1").arg(name);
        options.*field = value;
        return QString();
    };
}

QString setSystem(SimOptions& options, const QString& name, const QString& value)
{
    // Lowercased first, so case does not matter; both spellings of delta and both single-phase
    // forms are accepted.
    const QString v = value.toLower();
    if (v == QLatin1String("gwiazda"))
        options.system = device::MeasuringSystem::Star;
    else if (v == QStringLiteral("trójkąt") || v == QLatin1String("trojkat"))
        options.system = device::MeasuringSystem::Delta;
    else if (v == QLatin1String("1faza") || v == QLatin1String("1 faza"))
        options.system = device::MeasuringSystem::SinglePhase;
    else
        return outOfRange(name, value, QStringLiteral("gwiazda, trójkąt, 1faza"));
    return QString();
}

QString setDamagedLiveValue(SimOptions& options, const QString& name, const QString& value)
{
    // The range check comes first; the number must also be one of the value fields of the
    // instantaneous frame, or it is rejected.
    const auto number = parseInteger(value, 0, 142);
    const auto& fields = live::frame::valueFields();
    const bool inBlock = number && std::any_of(fields.begin(), fields.end(),
                                               [&](const auto& f) { return f.number == *number; });
    if (!inBlock)
        return outOfRange(name, value,
                          SimOptions::tr("numer wielkości z bloku wartości ramki 07h"));
    options.damagedLiveValue = static_cast<int>(*number);
    return QString();
}

QString setMiswiring(SimOptions& options, const QString& name, const QString& value)
{
    // Miswiring::parse reads the comma-separated kinds; the error lists them.
    const auto wiring = Miswiring::parse(value);
    if (!wiring)
        return outOfRange(name, value, Miswiring::kinds() + SimOptions::tr(", po przecinku"));
    options.miswiring = *wiring;
    return QString();
}

QString setFrequency(SimOptions& options, const QString& name, const QString& value)
{
    // 40 to 70 Hz inclusive, with point or comma.
    const auto hertz = parseDecimal(value, 40, 70);
    if (!hertz)
        return outOfRange(name, value, QStringLiteral("40..70"));
    options.frequency = *hertz;
    return QString();
}

std::span<const OptionDefinition> optionSpecs()
{
    // Built once, on the first call, and kept for the program's life; the order here is the order
    // of the help text. Eight entries, records to weak-supply apart from refilled, carry
    // inScenario. The texts are only marked with QT_TRANSLATE_NOOP and are translated when shown.
    static const OptionDefinition definitions[] = {
        {"--records", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "N"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "liczba rekordów pomiarowych w pamięci (domyślnie 0)"),
         integer(&Scenario::records, 0, RecordStore::maximumRecords()), true},
        {"--events", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "N"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "liczba rekordów przerw i przepięć w pamięci (domyślnie 0)"),
         integer(&Scenario::events, 0, 0xFFFF), true},
        {"--refilled", nullptr,
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "pamięć opróżniona i zapisana od nowa: te same rekordy i zdarzenia, ale 91 dni "
             "później, więc wcześniejszy odbiór nie ma już odpowiednika w pamięci"),
         setRefilled},
        {"--stations", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "S"),
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "stacje, które kolejno zapisały rekordy: lista numerów 1-8 po przecinku (1,3; jedna "
             "stacja: 5,) albo liczba S, czyli stacje 1..S (domyślnie 1)"),
         setStations, true},
        {"--seed", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "N"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "ziarno danych pomiarowych i losowania błędów (domyślnie 1)"),
         integer(&Scenario::seed, 0, 0xFFFFFFFFLL), true},
        {"--dip", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "N"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "rekord pomiarowy N z zapadem napięcia do ok. 70% Un (można powtarzać; "
                           "bez tej opcji co ok. setny rekord)"),
         recordNumber(&Scenario::dips), true},
        {"--overvoltage", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "N"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "rekord pomiarowy N z przepięciem (jak --dip)"),
         recordNumber(&Scenario::overvoltages), true},
        {"--interruption", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "P,K,F"),
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "przerwa zasilania od rekordu zdarzeń P do K w fazie F (L1-L3); - zamiast P: zaczęła "
             "się przed pierwszym rekordem, zamiast K: trwa po ostatnim (można powtarzać; bez tej "
             "opcji cztery przerwy, w tym zaczęta przed pierwszym i niezakończona)"),
         addInterruption, true},
        {"--weak-supply", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "S"),
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "stacje na końcu długiej linii (lista numerów 1-8 po przecinku): co wieczór od 17:00 "
             "do 20:00 napięcia ich faz spadają do ok. 87% Un"),
         setWeakSupply, true},
        {"--scenario", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "PLIK"),
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "plik scenariusza: w każdym wierszu jedna z opcji records, events, stations, seed, "
             "dip, "
             "overvoltage, interruption, weak-supply bez kresek i z wartością po spacji, np. "
             "\"interruption 3 5 "
             "L2\"; # zaczyna komentarz"),
         readScenarioFile},
        {"--record-length", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "L"),
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "rekordy pomiarowe o stałej długości L z bajtów syntetycznych zamiast układu z "
             "konfiguracji"),
         integer(&SimOptions::recordLength, RecordStore::MinimumRecordLength, 0xFFFF)},
        {"--serial", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "TEKST"),
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "numer seryjny, najwyżej 27 znaków (domyślnie \"KAP-640 nr 064/2005 wer.2.1\"; "
             "znaki 12-14 i 16-19 trafiają do nazwy folderu odbioru)"),
         setSerialNumber},
        {"--settings", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "PLIK.ust"),
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "rejestrator startuje z konfiguracją z pliku ustawień (jak po wysłaniu jej z okna "
             "konfiguracji)"),
         setSettingsFile},
        {"--preset", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "NAZWA"), nullptr, setPreset},
        {"--system", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "UKŁAD"),
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "układ pomiarowy konfiguracji rejestratora na starcie: gwiazda, trójkąt (trojkat) "
             "lub 1faza (domyślnie gwiazda, albo układ z pliku ustawień, zmieniony według reguł "
             "okna konfiguracji); trójkąt bez pliku ustawień to sieć 400 V: Un i przekładnik "
             "napięciowy stacji 400 V"),
         setSystem},
        {"--demo", nullptr,
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "pokaz, z którym startuje kapstat --sim bez opcji: konfiguracja norma, tydzień "
             "rekordów co 10 minut z każdej z dwóch stacji, zapady, przepięcia i przerwy; napięcie "
             "stacji 1 co wieczór za niskie (--weak-supply 1)"),
         setDemonstration},
        {"--bad-live-value", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "NR"),
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "wartość rejestratora o tym numerze (0-142, z bloku wartości) wysyłana w każdej "
             "ramce chwilowej 07h z cyfrą powyżej 9, nie do odczytania"),
         setDamagedLiveValue},
        {"--miswire", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "RODZAJ[,RODZAJ...]"),
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "rejestrator podłączony błędnie, widać to w ramkach chwilowych 07h: reverse-ct:Lp "
             "(cęgi fazy p odwrotnie), swap-ct:Lp:Lq (cęgi faz p i q zamienione), "
             "reverse-sequence (odwrotna kolejność faz sieci), lose-voltage:Lp (przewód "
             "napięciowy fazy p odpięty), swap-voltage:Lp:Lq (przewody napięciowe faz p i q "
             "zamienione); bez tej opcji podłączenie jest poprawne, a sieć obciążona"),
         setMiswiring},
        {"--frequency", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "HZ"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "częstotliwość sieci w ramkach chwilowych 07h, 40..70 Hz (domyślnie "
                           "ok. 50 Hz)"),
         setFrequency},
        {"--drop", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "R"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "część odpowiedzi pomijanych (0..1)"),
         rate(&FaultRates::drop)},
        {"--corrupt", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "R"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "część odpowiedzi z jednym zmienionym bajtem (0..1)"),
         rate(&FaultRates::corrupt)},
        {"--split", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "R"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "część odpowiedzi wysyłanych w kawałkach (0..1)"),
         rate(&FaultRates::split)},
        {"--delay", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "R"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "część odpowiedzi spóźnionych poza czas oczekiwania PC (0..1)"),
         rate(&FaultRates::delay)},
        {"--stray", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "R"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "część odpowiedzi poprzedzonych 1-5 przypadkowymi bajtami (0..1)"),
         rate(&FaultRates::stray)},
        {"--silent-after-record", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "N"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "po wysłaniu rekordu pomiarowego N rejestrator przestaje odpowiadać "
                           "(jak po zerwaniu połączenia)"),
         integer(&SimOptions::silentAfterRecord, 1, 0xFFFFFF)},
        {"--silent-after-event", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "N"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "po wysłaniu rekordu przerw i przepięć N rejestrator przestaje "
                           "odpowiadać"),
         integer(&SimOptions::silentAfterEvent, 1, 0xFFFF)},
        {"--port", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "ŚCIEŻKA"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "port szeregowy zamiast pseudoterminala (19200 8N1)"),
         text(&SimOptions::port)},
        {"--tcp", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "[ADRES:]PORT"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "TCP zamiast pseudoterminala, jak serwer portu szeregowego w trybie "
                           "surowym: jeden klient naraz, adres domyślnie 127.0.0.1, port 0 "
                           "wybiera system; pierwszy wiersz wyjścia to tcp://ADRES:PORT"),
         text(&SimOptions::tcp)},
        {"--baud", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "B"),
         QT_TRANSLATE_NOOP(
             "kapstat::sim::SimOptions",
             "odbieraj polecenia i wysyłaj odpowiedzi w tempie łącza o tej prędkości; odpowiedź "
             "zaczyna się po odebraniu całego polecenia (domyślnie bez ograniczeń)"),
         integer(&SimOptions::baud, 50, 4000000)},
        {"--pace-baud", QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "B"),
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "to samo co --baud"),
         integer(&SimOptions::baud, 50, 4000000)},
        {"--stats", nullptr,
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "przy wyjściu wypisz na stderr liczby odebranych poleceń"),
         flag(&SimOptions::stats)},
        {"--stdin-exit", nullptr,
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions",
                           "zakończ, gdy zamknie się standardowe wejście"),
         flag(&SimOptions::stdinExit)},
        {"--help", nullptr, QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "ten opis"),
         flag(&SimOptions::help)},
        {"--version", nullptr,
         QT_TRANSLATE_NOOP("kapstat::sim::SimOptions", "wypisuje wersję programu"),
         flag(&SimOptions::version)},
    };
    // The array converts to a span over all its entries.
    return definitions;
}

const OptionDefinition* findOption(const QString& name)
{
    // Exact, case-sensitive comparison of the full name with its dashes; nullptr when none
    // matches.
    for (const OptionDefinition& definition : optionSpecs()) {
        if (name == QLatin1String(definition.name))
            return &definition;
    }
    return nullptr;
}

// As an engineer does it in the configuration window, where the norm mode locks the system
// choice: norm mode off, the new system, norm mode on again, which lights the new system's set.
void changeSystem(config::ConfigurationModel& model, device::MeasuringSystem system)
{
    const bool normMode = model.isLit(config::entries::NormMode);
    if (normMode)
        model.setSelected(config::entries::NormMode, false);
    model.applySystemChange(system);
    // Norm mode is turned back on only if it was lit before the change.
    if (normMode)
        model.setSelected(config::entries::NormMode, true);
}

// A recorder put to delta without a settings file measures a 400 V delta installation: Un, the
// line voltage there, and the VT primary at 400 V.
void setDeltaInstallation(config::ConfigurationModel& model)
{
    constexpr double DeltaUn = 400;
    for (int s = 0; s < config::StationCount; ++s) {
        // Each station is copied, changed and written back through setStation, so the model takes
        // every change through its own setter.
        config::StationSettings station = model.configuration().stations[s];
        station.un = DeltaUn;
        station.vtPrimary = DeltaUn;
        model.setStation(s, station);
    }
}

} // namespace

std::optional<SimOptions> SimOptions::parse(const QStringList& arguments, QString* error)
{
    SimOptions options;
    // Each argument is looked up by the part before '=', so "--records=5" and "--records 5" both
    // give name --records and value 5.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        // Only arguments starting with two dashes are looked up; anything else counts as unknown.
        const OptionDefinition* definition =
            argument.startsWith(QLatin1String("--")) ? findOption(name) : nullptr;
        QString problem;
        if (!definition) {
            problem = tr("Nieznana opcja: %1").arg(name);
        } else if (!definition->valueName && equals >= 0) {
            problem = tr("Opcja %1 nie przyjmuje wartości").arg(name);
        } else if (definition->valueName && equals < 0 && i + 1 >= arguments.size()) {
            problem = tr("Brak wartości opcji %1").arg(name);
        } else {
            const QString value = !definition->valueName ? QString()
                                  : equals >= 0          ? argument.mid(equals + 1)
                                                         : arguments[++i];
            problem = definition->apply(options, name, value);
        }
        // The first problem stops parsing; everything applied before it is discarded with the
        // result.
        if (!problem.isEmpty()) {
            if (error)
                *error = problem;
            return std::nullopt;
        }
    }
    // Checked after all arguments, since the two may come in either order.
    if (!options.port.isEmpty() && !options.tcp.isEmpty()) {
        if (error)
            *error = tr("Opcje --port i --tcp wykluczają się");
        return std::nullopt;
    }
    return options;
}

QString SimOptions::applyScenarioFile(SimOptions& options, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return tr("Nie można odczytać pliku scenariusza %1: %2").arg(path, file.errorString());
    // The file is read as UTF-8; the path appears in every message about it.
    return applyScenarioText(options, QString::fromUtf8(file.readAll()), path);
}

QString SimOptions::applyScenarioText(SimOptions& options, const QString& text, const QString& path)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Everything from '#' on is dropped, and lines left blank are skipped.
        const QString line = lines[i].section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        // The keyword ends at the first space and the rest, trimmed, is the value: "interruption 3
        // 5 L2" gives value "3 5 L2".
        const QString keyword = line.section(QLatin1Char(' '), 0, 0);
        const QString value = line.section(QLatin1Char(' '), 1).trimmed();
        const OptionDefinition* definition = findOption(QStringLiteral("--") + keyword);
        QString problem;
        // Options outside the scenario set, such as scenario itself, count as unknown here; the
        // keyword without dashes is the name in messages.
        if (!definition || !definition->inScenario)
            problem = tr("nieznane polecenie %1").arg(keyword);
        else if (value.isEmpty())
            problem = tr("Brak wartości opcji %1").arg(keyword);
        else
            problem = definition->apply(options, keyword, value);
        // The first bad line ends reading, reported with its 1-based number; lines before it have
        // already changed the options.
        if (!problem.isEmpty())
            return tr("Plik scenariusza %1, wiersz %2: %3").arg(path).arg(i + 1).arg(problem);
    }
    return QString();
}

QStringList SimOptions::takeLeadingOptions(QStringList& arguments)
{
    QStringList taken;
    // Known options are taken from the front together with their separate values; the first
    // argument that is unknown or lacks the dashes ends the run and stays in arguments.
    while (!arguments.isEmpty()) {
        const QString& argument = arguments.first();
        const bool hasInlineValue = argument.contains(QLatin1Char('='));
        const OptionDefinition* definition = findOption(argument.section(QLatin1Char('='), 0, 0));
        if (!definition || !argument.startsWith(QLatin1String("--")))
            break;
        taken.append(arguments.takeFirst());
        // A value-taking option with nothing after it is taken alone.
        if (definition->valueName && !hasInlineValue && !arguments.isEmpty())
            taken.append(arguments.takeFirst());
    }
    return taken;
}

QString SimOptions::helpHint()
{
    return tr("kapstat-sim --help opisuje opcje.\n");
}

QString SimOptions::helpText()
{
    QString text =
        tr("Użycie: kapstat-sim [opcje]\n"
           "Emulowany rejestrator KAP-640: odpowiada na polecenia PC na pseudoterminalu,\n"
           "którego ścieżkę wypisuje w pierwszym wierszu standardowego wyjścia.\n"
           "Działa do SIGTERM lub SIGINT. Błędy w opcjach: kod wyjścia 2.\n\nOpcje:\n");
    for (const OptionDefinition& definition : optionSpecs()) {
        QString left = QLatin1String(definition.name);
        if (definition.valueName)
            left += QLatin1Char(' ') + tr(definition.valueName);
        // Entries without help text get the list of shipped settings.
        const QString help = definition.help ? tr(definition.help) : presetHelp();
        // The -20 field width left-aligns the option and its placeholder and pads them to 20
        // characters.
        text += QStringLiteral("  %1 %2\n").arg(left, -20).arg(help);
    }
    // Taken by every program before its own options are read.
    text += QStringLiteral("  %1 %2\n")
                .arg(QStringLiteral("--lang pl|en"), -20)
                .arg(tr("język komunikatów: pl albo en (domyślnie według LC_ALL, LC_MESSAGES "
                        "i LANG)"));
    text += tr("\nRekordy pomiarowe mają układ wynikający z bieżącej konfiguracji rejestratora\n"
               "(zmienia ją polecenie 09h). Pierwszy rekord ma czas 2020-01-01 00:00:00, każdy\n"
               "następny o okres zapamiętywania z konfiguracji później (0 minut: 1 s). Rekordy\n"
               "przerw i przepięć następują co 10 s od tej samej chwili (w pokazie: w tygodniu\n"
               "swojej stacji). Stacje dzielą rekordy na kolejne odcinki w podanej kolejności.\n"
               "Kształty przebiegów w rekordach to 300 próbek co 0,4 ms (6 okresów 50 Hz) w\n"
               "zakresie dobranym jak w ramce chwilowej; wzmocnienia Wzm0-Wzm5 dają wolty i\n"
               "ampery stacji (prądy po stronie pierwotnej przekładnika). Każdy bajt zależy\n"
               "tylko od ziarna, scenariusza, konfiguracji i numeru rekordu.\n"
               "\nRejestrator, który zapisywał dalej od poprzedniego odbioru: te same opcje z\n"
               "większym --records lub --events. Przy jednej stacji i przerwach podanych\n"
               "opcjami --interruption pierwsze rekordy i zdarzenia się nie zmieniają (kilka\n"
               "stacji dzieli pamięć według liczby rekordów, a przerwy domyślne zależą od\n"
               "liczby zdarzeń). --refilled: pamięć opróżniona i zapisana od nowa.\n"
               "\nRamka chwilowa (07h) niesie przebiegi sieci stacji, przy której stoi\n"
               "rejestrator: napięcia z 3. i 5. harmoniczną, prądy (IL2 przez przetwornik\n"
               "pętli, zakresy 128-133) z 7. i 11., małą składową stałą, zakresy dobrane do\n"
               "amplitudy, LICZNIK z częstotliwości i IMAX obejmujący całe okresy. Wartości\n"
               "rejestratora w ramce są wyliczone z tych samych parametrów.\n"
               "\nKalibracja: 11h ustala zakres (kody 00h, 09h, 12h, 1Bh, 27h, 2Fh; 7Fh wraca do\n"
               "automatycznego doboru); dopóki zakres jest ustalony, na wszystkich wejściach\n"
               "jest generator kalibracyjny: sinusoida 50 Hz, 220 V i 5 A, bez składowej\n"
               "stałej. Próbki wynikają z rzeczywistych wzmocnień i przesunięć przetworników\n"
               "(fabryczne współczynniki), a skala i wartości rejestratora ze współczynników\n"
               "wysłanych rozkazem 12h, więc automatyczna kalibracja DC i wzmocnienia zbiega\n"
               "się do fabrycznych. 19h przepisuje współczynniki do EEPROM-u.\n"
               "\nPrzykładowy plik scenariusza:\n"
               "  records 500\n  events 12\n  stations 1,3\n  seed 7\n  dip 120\n"
               "  overvoltage 130\n  interruption - 2 L1\n  interruption 3 5 L2\n"
               "  interruption 11 - L3\n  weak-supply 1\n"
               "Błędny wiersz pliku: komunikat z numerem wiersza i kod wyjścia 2.\n");
    return text;
}

RecorderState SimOptions::recorderState() const
{
    RecorderState state;
    state.scenario = scenario;
    // The state's counts start from the scenario; commands such as clearing memory later change
    // only the state's copies.
    state.recordCount = scenario.records;
    state.eventCount = scenario.events;
    if (recordLength)
        state.fixedLengthRecords = RecordStore(*recordLength, int(scenario.stations.size()));
    // The recorder stands at the station it recorded last.
    state.stationIndex = scenario.stations.isEmpty() ? 0 : scenario.stations.last();
    // Stored as Windows-1250 bytes, the form the status answer sends.
    state.serialNumber = common::Windows1250Text::encode(serialNumber);
    state.damagedLiveValue = damagedLiveValue;
    state.silentAfterRecord = silentAfterRecord;
    state.silentAfterEvent = silentAfterEvent;
    state.miswiring = miswiring;
    state.liveFrequency = frequency;
    // The image is rebuilt only when a settings file or a system was given; otherwise the state
    // keeps its default image.
    if (!settingsLines.isEmpty() || system) {
        config::ConfigurationModel model;
        // Checked when the option was read.
        config::SettingsFile::apply(model, settingsLines, settingsName);
        if (system)
            changeSystem(model, *system);
        // Only without a settings file, so a file's own Un and VT values are kept.
        if (system == device::MeasuringSystem::Delta && settingsLines.isEmpty())
            setDeltaInstallation(model);
        // Built with the state's factory coefficients, the same ones the default image is built
        // with.
        const config::ImageBuild build =
            config::imageencoder::build(model.configuration(), state.calibration.coefficients());
        // If the build fails the default image stays.
        if (build.ok())
            state.configurationImage = build.image;
    }
    return state;
}

Scenario SimOptions::demonstration()
{
    // Six records an hour: 7 × 24 × 6 = 1008 a week.
    constexpr int RecordsPerWeek = 7 * 24 * 6;
    constexpr qint64 Day = 86400;
    // Seconds after the first moment: at(1, 3, 12, 7) = 86 400 + 10 800 + 720 + 7 = 97 927.
    auto at = [](int day, int hour, int minute, int second) {
        return day * Day + hour * 3600 + minute * 60 + second;
    };
    Scenario demo;
    // Two weeks, 2016 records; with stations {0, 1} stationIndex gives records 1-1008 to the first
    // station and 1009-2016 to the second.
    demo.records = 2 * RecordsPerWeek;
    demo.stations = {0, 1};
    demo.dips = {143, 401, 688, 1150, 1399, 1790};
    demo.overvoltages = {260, 955, 1566};
    demo.weakStations = {0};
    // Five events in each station's week: at the first station a three-phase interruption of a
    // minute and a half and one of 22 minutes on L2, at the second one of 40 s on L3.
    demo.eventSeconds = {at(1, 3, 12, 7),   at(2, 14, 40, 5),  at(2, 14, 41, 37), at(5, 9, 30, 0),
                         at(5, 9, 52, 40),  at(8, 16, 47, 12), at(10, 11, 5, 3),  at(10, 11, 5, 42),
                         at(11, 21, 5, 10), at(13, 6, 18, 55)};
    // Ten events, counted from the list so that the count and the times never disagree.
    demo.events = int(demo.eventSeconds.size());
    // Events 2 to 3 on all three phases make the three-phase interruption; 4-5 on L2 and 7-8 on L3
    // follow.
    for (int phase = 0; phase < 3; ++phase)
        demo.interruptions.append({2, 3, phase});
    demo.interruptions.append({4, 5, 1});
    demo.interruptions.append({7, 8, 2});
    return demo;
}

} // namespace kapstat::sim
