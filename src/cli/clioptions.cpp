/*
 * Reads the program's global options up to the first plain word, which names the command, and
 * keeps the rest as that command's own arguments. It then checks how the options combine: commands
 * that only read a database must come without a port, the emulator or a named recorder, and every
 * other command needs exactly one way to reach the recorder. --help and --version end parsing at
 * once and skip these checks. usage() returns the translated help text that lists the options and
 * each command's arguments.
 */
#include "cli/clioptions.h"

#include "cli/clitext.h"
#include "cli/databasesession.h"
#include "sim/simoptions.h"

namespace kapstat::cli {

namespace {

} // namespace

// Returns nullopt with *error set on the first problem found; faults in the option list are met
// left to right, so only the earliest one is reported.
std::optional<CliOptions> CliOptions::parse(QStringList arguments, QString* error)
{
    CliOptions options;
    // Each failure stores its message through error, which must therefore be non-null, and returns
    // std::nullopt, which the function's return type turns into an empty optional.
    auto fail = [error](const QString& message) {
        *error = message;
        return std::nullopt;
    };
    // The loop stops as soon as command is set, so words after the command, even ones starting
    // with a dash, are left to the command. Example: "--port /dev/ttyUSB0 clear --yes" sets
    // command to "clear" and leaves "--yes" in commandArguments.
    while (!arguments.isEmpty() && options.command.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Help returns at once with no command required and later words unread, while a bad
            // option before it still fails first, as in "--bogus --help".
            options.help = true;
            return options;
        }
        if (argument == QLatin1String("--version")) {
            options.version = true;
            return options;
        }
        // A repeated --port keeps its last value; --recorder behaves the same way.
        if (argument == QLatin1String("--port")) {
            if (arguments.isEmpty())
                return fail(tr("Opcja --port wymaga nazwy portu."));
            options.port = arguments.takeFirst();
        } else if (argument == QLatin1String("--recorder")) {
            if (arguments.isEmpty())
                return fail(tr("Opcja --recorder wymaga nazwy rejestratora."));
            options.recorder = arguments.takeFirst();
        } else if (argument == QLatin1String("--sim")) {
            options.sim = true;
            // The emulator's own options following --sim are taken out of arguments by SimOptions,
            // so they are not read as global options or as the command.
            options.simArguments = sim::SimOptions::takeLeadingOptions(arguments);
        } else if (argument == QLatin1String("--retry-rounds")) {
            bool ok = false;
            // A missing value becomes -1 with ok still false, "abc" parses as 0 with ok false, and
            // "-3" parses but is negative; all three fail, while "0" is accepted.
            options.retryRounds = arguments.isEmpty() ? -1 : arguments.takeFirst().toInt(&ok);
            if (!ok || *options.retryRounds < 0)
                return fail(
                    tr("Opcja --retry-rounds wymaga liczby całkowitej nie mniejszej od 0."));
        } else if (argument == QLatin1String("--yes")) {
            options.yes = true;
        } else if (argument.startsWith(QLatin1String("-"))) {
            return fail(tr("Nieznana opcja: %1").arg(argument));
        } else {
            options.command = argument;
        }
    }
    // Everything after the command is passed on unparsed.
    options.commandArguments = arguments;
    // Also reached when the arguments were empty or held only options.
    if (options.command.isEmpty())
        return fail(tr("Nie podano polecenia."));
    // Commands that only read a database touch no port.
    if (isDatabaseCommand(options.command)) {
        if (options.sim || !options.port.isEmpty())
            return fail(
                tr("Polecenie %1 nie używa portu: pomiń --port i --sim.").arg(options.command));
        if (!options.recorder.isEmpty())
            return fail(
                tr("Polecenie %1 nie używa rejestratora: pomiń --recorder.").arg(options.command));
        return options;
    }
    // A named recorder supplies its own port, so it rules out both other ways to reach the
    // recorder.
    if (!options.recorder.isEmpty() && (options.sim || !options.port.isEmpty()))
        return fail(tr("Opcja --recorder wyklucza --port i --sim: port podaje plik rejestratora."));
    // Without a recorder exactly one of --sim and --port must be given. Both sim with a port and
    // neither sim nor a port make the two sides equal and fail.
    if (options.recorder.isEmpty() && options.sim == !options.port.isEmpty())
        return fail(tr("Podaj dokładnie jedno z: --port ŚCIEŻKA albo --sim."));
    return options;
}

// Has no state; the text goes through tr() as one block, so a translation replaces it whole. The
// exit codes it lists match the ExitStatus values declared with CliOptions.
QString CliOptions::usage()
{
    return tr(
        "Użycie: kapstat-cli (--port ŚCIEŻKA|tcp://HOST:PORT | --sim [opcje emulatora] | "
        "--recorder NAZWA)\n"
        "                   [--retry-rounds N] [--yes] [--lang pl|en] POLECENIE [ARGUMENTY]\n"
        "\n"
        "Rozmawia z rejestratorem KAP-640 bez okien programu.\n"
        "\n"
        "Opcje:\n"
        "  --port ŚCIEŻKA      port szeregowy rejestratora (np. /dev/ttyUSB0 albo pseudoterminal)\n"
        "  --port tcp://HOST:PORT\n"
        "                      rejestrator za serwerem portu szeregowego w trybie surowym TCP\n"
        "  --recorder NAZWA    rejestrator nazwany w pliku ~/.config/kapstat/recorders/NAZWA.conf\n"
        "                      (wiersze port = …, db = FOLDER, archive = URL, place = MIEJSCE,\n"
        "                      retry-rounds = N, continue = yes|no); download bez --db odbiera\n"
        "                      do jego folderu,\n"
        "                      kontynuując ostatni odbiór (continue = no: odbiera wszystko);\n"
        "                      postęp i komunikaty na stderr (dziennik systemd)\n"
        "  --sim [opcje]       uruchamia emulator rejestratora w programie; opcje jak w "
        "kapstat-sim --help\n"
        "  --retry-rounds N    ile razy odpowiedzieć \"Tak\" na pytanie o ponowienie komunikacji\n"
        "                      w jednej operacji (domyślnie 2), potem \"Nie\"\n"
        "  --yes               odpowiada \"Tak\" na pytania potwierdzające (np. opróżnienie "
        "pamięci)\n"
        "  --lang pl|en        język komunikatów i raportów (domyślnie według LC_ALL,\n"
        "                      LC_MESSAGES i LANG)\n"
        "  --help              ten opis\n"
        "  --version           wypisuje wersję programu\n"
        "\n"
        "Polecenia rejestratora (z --port albo --sim):\n"
        "  status              stan rejestratora jak w oknie \"Stan rejestratora\" i akumulatory\n"
        "  clock [--set now | --set \"rrrr-mm-dd gg:mm:ss\"]\n"
        "                      czas rejestratora i komputera; --set ustawia zegar rejestratora\n"
        "  clear               opróżnia pamięć rejestratora (pyta; --yes odpowiada \"Tak\")\n"
        "  config read PLIK.ust | config send PLIK.ust\n"
        "                      zapisuje konfigurację rejestratora jako plik ustawień albo\n"
        "                      wysyła do niego konfigurację z pliku\n"
        "  download --db FOLDER [--continue] [--archive URL [--place MIEJSCE]]\n"
        "                      odbiera rekordy pomiarowe i rekordy przerw i przepięć do nowej\n"
        "                      bazy pomiarów w folderze (po zerwanym połączeniu odebrane dane\n"
        "                      zostają jako odbiór niekompletny); --continue odbiera tylko to,\n"
        "                      czego nie ma ostatni odbiór z tego rejestratora w folderze, gdy\n"
        "                      pamięć rejestratora wciąż go zawiera\n"
        "                      --archive wysyła do archiwum PostgreSQL każdy odbiór z folderu\n"
        "                      (ukończony i niekompletny), którego archiwum jeszcze nie ma,\n"
        "                      od najstarszego; status 1, dopóki któryś czeka\n"
        "                      (--place: jako to miejsce)\n"
        "  live, wiring, counters, calibration: niżej\n"
        "\n"
        "Polecenia, które tylko czytają bazę pomiarów (bez --port i --sim):\n"
        "  info --pom PLIK.pom wypisuje nagłówek bazy, jej tabele i parametry normy\n"
        "  export --pom PLIK.pom --out NAZWA.prn [--conditions-only]\n"
        "                      zapisuje tabele bazy do plików NAZWA.prn, NAZWA.HARM.prn i\n"
        "                      NAZWA.PRZE.prn (po 60000 rekordów w pliku) i wypisuje ich nazwy;\n"
        "                      --conditions-only: tylko przekroczenia warunków\n"
        "  export --pom PLIK.pom --csv PLIK.csv [--table rms|harm|events] [--conditions-only]\n"
        "        [--from \"rrrr-MM-dd gg:mm:ss\"] [--to \"rrrr-MM-dd gg:mm:ss\"]\n"
        "                      zapisuje tabelę (domyślnie rms) jako CSV (RFC 4180): UTF-8,\n"
        "                      przecinki, kropka dziesiętna, czasy ISO 8601, jeden plik\n"
        "  export --pom PLIK.pom --comtrade FOLDER [--binary] [--conditions-only]\n"
        "        [--from \"rrrr-MM-dd gg:mm:ss\"] [--to \"rrrr-MM-dd gg:mm:ss\"]\n"
        "                      zapisuje przebiegi rekordów RMS jako COMTRADE (IEEE C37.111-2013):\n"
        "                      MIEJSCE_Nr_rrrrMMdd_ggmmss.cfg i .dat (ASCII, z --binary BINARY)\n"
        "                      w folderze i wypisuje nazwy plików .cfg\n"
        "  print --pom PLIK.pom --table rms|harm|events --columns NAZWA[,NAZWA...] --pdf "
        "PLIK.pdf\n"
        "        [--from \"rrrr-MM-dd gg:mm:ss\" --to \"rrrr-MM-dd gg:mm:ss\"]\n"
        "        [--title TYTUŁ] [--author AUTOR] [--shading]\n"
        "                      zapisuje wydruk do 6 kolumn tabeli jako plik PDF\n"
        "                      (bez --from i --to: wszystkie rekordy)\n"
        "  report --pom PLIK.pom [--service] [--pdf PLIK.pdf]\n"
        "                      raport zgodności z normą: tytuł, raport główny i dodatkowe wyniki\n"
        "                      statystyczne, rozdzielone wierszem ze znakiem nowej strony;\n"
        "                      --service pomija wymóg 100 rekordów, --pdf zapisuje też wydruk\n"
        "  campaign --pom PLIK.pom [--pom PLIK.pom ...] [--from \"rrrr-MM-dd gg:mm:ss\"]\n"
        "        [--to \"rrrr-MM-dd gg:mm:ss\"] [--json] [--pdf PLIK.pdf]\n"
        "                      raport zgodności z normą kampanii, czyli kilku odbiorów z jednego\n"
        "                      miejsca (rekord zawarty w kilku odbiorach liczy się raz); --json\n"
        "                      wypisuje wynik jako jeden obiekt JSON, --pdf zapisuje też raport\n"
        "                      graficzny\n"
        "  campaign --archive URL --place MIEJSCE [--from \"rrrr-MM-dd gg:mm:ss\"]\n"
        "        [--to \"rrrr-MM-dd gg:mm:ss\"] [--json] [--pdf PLIK.pdf]\n"
        "                      ta sama kampania z odbiorów miejsca wysłanych do archiwum\n"
        "                      PostgreSQL\n"
        "  archive init --db URL\n"
        "                      tworzy albo uaktualnia schemat archiwum PostgreSQL; URL jak w "
        "libpq\n"
        "                      (postgresql://użytkownik@serwer/baza?sslmode=…), hasło z\n"
        "                      PGPASSWORD albo ~/.pgpass\n"
        "  archive push --db URL [--place MIEJSCE] --pom PLIK.pom [--pom PLIK.pom …]\n"
        "                      wysyła bazy do archiwum; rekord, który już tam jest, nie wchodzi\n"
        "                      drugi raz; wiersz podsumowania mówi, ile rekordów było nowych;\n"
        "                      miejscem jest --place albo opis stanowiska, a miejsce z rekordami\n"
        "                      innego rejestratora z tego samego czasu odmawia\n"
        "  archive list --db URL [--json]\n"
        "                      miejsca w archiwum i ich odbiory: pierwszy i ostatni rekord, "
        "liczby\n"
        "  archive pull --db URL --place MIEJSCE [--from \"rrrr-MM-dd gg:mm:ss\"]\n"
        "        [--to \"rrrr-MM-dd gg:mm:ss\"] --out FOLDER\n"
        "                      zapisuje rekordy miejsca jako bazę pomiarów w folderze\n"
        "  archive assess --db URL [--place MIEJSCE]\n"
        "                      ocenia od nowa tygodnie miejsc (kapstat.weeks)\n"
        "  archive incidents --db URL [--since \"rrrr-MM-dd gg:mm:ss\"] [--place MIEJSCE] "
        "[--json]\n"
        "                      tygodnie niezgodne z normą, przerwy, przepięcia od --since\n"
        "                      (domyślnie tydzień wstecz) i milczące rejestratory\n"
        "\n"
        "Wyniki trafiają na standardowe wyjście, postęp i komunikaty na standardowe wyjście "
        "błędów.\n"
        "Kod wyjścia: 0 wykonano; 1 rejestrator nie odpowiedział lub operacja się nie powiodła;\n"
        "2 błędne wywołanie; 3 przerwano (albo odpowiedziano \"Nie\"); 4 sprawdzenie znalazło\n"
        "błąd (wiring).\n"
        "\n"
        "live [--frames N] [--json]\n"
        "  czyta współczynniki kalibracji i konfigurację, potem N ramek pomiarów chwilowych\n"
        "  (domyślnie 1); bez --json wypisuje obie strony wartości okna pomiarów chwilowych,\n"
        "  po wierszu na pole:\n"
        "  \"Opis<TAB>wartość<TAB>jednostka\" (na stronie fazowej opis z kolumną, np. \"U L1\");\n"
        "  z --json jeden obiekt JSON na ramkę w jednym wierszu.\n"
        "\n"
        "wiring [--frames N] [--json]\n"
        "  czyta konfigurację, potem N ramek pomiarów chwilowych (domyślnie 1) i z ostatniej\n"
        "  sprawdza podłączenie rejestratora (napięcia, kolejność faz, prądy, cęgi) wobec Un i\n"
        "  przekładnika stacji 1; bez --json wypisuje \"Podłączenie poprawne\" albo \"Sprawdź\n"
        "  podłączenie\", potem po wierszu na ustalenie: \"kod<TAB>fazy<TAB>zdanie\"; z --json\n"
        "  jeden obiekt JSON w jednym wierszu. Kod wyjścia 0: podłączenie poprawne, 4: nie.\n"
        "\n"
        "counters [--polls N] [--pom PLIK.pom]\n"
        "  odczytuje ramkę pomiarów chwilowych, potem liczniki rejestratora N razy (domyślnie 1)\n"
        "  i wypisuje stronę \"Liczniki\" okna liczników po ostatnim odczycie; z --pom obok\n"
        "  liczników rejestratora stoją liczniki komputera ze statystyk zgodności z normą tej\n"
        "  bazy (bez --pom: 0).\n"
        "\n"
        "calibration read PLIK.kal\n"
        "  odbiera współczynniki kalibracji (13h) i zapisuje je jako plik .kal (127 wierszy)\n"
        "calibration send PLIK.kal [--eeprom]\n"
        "  wysyła współczynniki z pliku .kal (12h), z --eeprom przepisuje je też do EEPROM-u\n"
        "  (19h); plik, który nie ma 127 poprawnych liczb całkowitych, jest odrzucany i nic\n"
        "  nie zostaje wysłane\n"
        "calibration auto-dc --range R [--loop] [--channels UL1,...,IL3]\n"
        "calibration auto-gain --range R [--loop] [--un 220] [--in 5] [--channels UL1,...,IL3]\n"
        "  automatyczna kalibracja DC albo wzmocnienia zakresu R (0-3, z --loop zakresy 0-5\n"
        "  przetwornika pętli prądowej) kanałów z listy (domyślnie wszystkich, z --loop\n"
        "  prądowych); postęp na standardowym wyjściu błędów, nowe współczynniki na wyjściu;\n"
        "  kalibracja, która nie skończy się po 50 ramkach, zostaje przerwana (kod 1).\n");
}

} // namespace kapstat::cli
