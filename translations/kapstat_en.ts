<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="pl_PL">
<context>
    <name>kapstat::app::AboutBox</name>
    <message>
        <source>Ondral
Polska</source>
        <translation>Ondral
Poland</translation>
    </message>
    <message>
        <source>O programie...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Kapstat</source>
        <translation>Kapstat</translation>
    </message>
    <message>
        <source>Program służy do obsługi rejestratorów KAP-640 w wersji 1.0, 1.1, 2.0, 2.1</source>
        <translation>The program works with KAP-640 recorders of versions 1.0, 1.1, 2.0 and 2.1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>wersja 2.20</source>
        <translation>version 2.20</translation>
    </message>
    <message>
        <source>luty 2005</source>
        <translation>February 2005</translation>
    </message>
    <message>
        <source>Wprowadź hasło</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>Odblokwanie licznikow:</source>
        <translation>Unlocking the counters:</translation>
    </message>
</context>
<context>
    <name>kapstat::app::ArchiveDialog</name>
    <message>
        <source>Archiwum pomiarów</source>
        <translation>Measurement archive</translation>
    </message>
    <message>
        <source>postgresql://użytkownik@serwer/baza?sslmode=require</source>
        <translation>postgresql://user@server/database?sslmode=require</translation>
    </message>
    <message>
        <source>puste: z PGPASSWORD albo ~/.pgpass</source>
        <translation>empty: from PGPASSWORD or ~/.pgpass</translation>
    </message>
    <message>
        <source>Połącz</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Adres archiwum:</source>
        <translation>Archive address:</translation>
    </message>
    <message>
        <source>Hasło (nie jest zapamiętywane):</source>
        <translation>Password (not remembered):</translation>
    </message>
    <message>
        <source>Miejsce / odbiór</source>
        <translation>Place / download</translation>
    </message>
    <message>
        <source>Stacja</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Nr seryjny</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Pierwszy rekord</source>
        <translation>First record</translation>
    </message>
    <message>
        <source>Ostatni rekord</source>
        <translation>Last record</translation>
    </message>
    <message>
        <source>Rekordy</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Harmoniczne</source>
        <translation>Harmonics</translation>
    </message>
    <message>
        <source>Zdarzenia</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Wyślij otwarte pomiary do archiwum</source>
        <translation>Send the open measurements to the archive</translation>
    </message>
    <message>
        <source>Pobierz z archiwum</source>
        <translation>Fetch from the archive</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>kapstat::app::BrowsingActions</name>
    <message>
        <source>Otwórz pomiary</source>
        <translation>Open measurements</translation>
    </message>
    <message>
        <source>Bazy pomiarow (*.pom *.POM)</source>
        <translation>Measurement databases (*.pom *.POM)</translation>
    </message>
    <message>
        <source>Proszę najpierw wybrać miejsce założenia bazy pomiarów!</source>
        <translation>Please choose where the measurement database is to be kept first!</translation>
    </message>
    <message>
        <source>Nie wybrano żadnej wielkości! Wybierz wielkosci do wykresu z tabel wyników.!</source>
        <translation>No quantity selected! Choose the quantities to chart in the result tables.</translation>
    </message>
    <message>
        <source>Nie wybrano żadnej wielkości! Wybierz wielkosci do wykdruku z tabel wyników.!</source>
        <translation>No quantity selected! Choose the quantities to print in the result tables.</translation>
    </message>
</context>
<context>
    <name>kapstat::app::CampaignReportAction</name>
    <message>
        <source>Raport kampanii (PDF)</source>
        <translation>Campaign report (PDF)</translation>
    </message>
    <message>
        <source>Pliki PDF (*.pdf *.PDF)</source>
        <translation>PDF files (*.pdf *.PDF)</translation>
    </message>
    <message>
        <source>Raport kampanii zapisano w pliku „%1”. Otworzyć go teraz?</source>
        <translation>The campaign report was saved in “%1”. Open it now?</translation>
    </message>
    <message>
        <source>Raport kampanii…</source>
        <translation>Campaign report…</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>kapstat::app::CommandLine</name>
    <message>
        <source>Nieznana opcja: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Użycie: kapstat [--port ŚCIEŻKA] [--sim [opcje emulatora]]
  --port ŚCIEŻKA   dopisuje port (np. pseudoterminal) do listy portów i go wybiera
  --sim [opcje]    uruchamia w programie emulator rejestratora i wybiera jego port;
                   opcje jak w kapstat-sim --help; bez opcji pokaz (--demo):
                   tydzień pomiarów w trybie normy z dwóch stacji
  --screenshots KATALOG  zapisuje obrazy głównych okien w katalogu i kończy
  --version        wypisuje wersję programu
  --lang pl|en     język programu (domyślnie wybrany w menu &quot;O programie&quot; albo
                   według LC_ALL, LC_MESSAGES i LANG)
</source>
        <translation>Usage: kapstat [--port PATH] [--sim [emulator options]]
  --port PATH      adds a port (a pseudo-terminal, say) to the port list and selects it
  --sim [options]  starts an emulated recorder inside the program and selects its port;
                   options as in kapstat-sim --help; without options the demonstration
                   (--demo): a week of norm-mode measurements from two stations
  --screenshots FOLDER  saves pictures of the main windows in the folder and exits
  --version        prints the program&apos;s version
  --lang pl|en     the program&apos;s language (by default the one chosen in the menu &quot;About&quot;
                   or from LC_ALL, LC_MESSAGES and LANG)
</translation>
    </message>
</context>
<context>
    <name>kapstat::app::DatabaseDirectoryDialog</name>
    <message>
        <source>%1 niekompletny</source>
        <translation>%1 incomplete</translation>
    </message>
    <message>
        <source>Odbiór niekompletny: połączenie z rejestratorem przerwane. Odebrano %1 z %2 rekordów pomiarowych i %3 z %4 rekordów przerw i przepięć. Resztę odbierze &quot;Odbierz nowe dane pomiarowe&quot;.</source>
        <translation>Incomplete download: the connection to the recorder was lost. %1 of %2 measurement records and %3 of %4 interruption and overvoltage records arrived. &quot;Download new measurements&quot; will fetch the rest.</translation>
    </message>
    <message>
        <source>Miejsce pomiarów</source>
        <translation>Measurement site</translation>
    </message>
    <message>
        <source>Podaj nową nazwę miejsca (max 60 znaków):</source>
        <translation>Enter the new name of the site (60 characters at most):</translation>
    </message>
    <message>
        <source>Wybierz katalog bazy danych pomiarów</source>
        <translation>Choose the measurement database folder</translation>
    </message>
    <message>
        <source>Otwarcie zbioru pomiarów</source>
        <translation>Open a measurement set</translation>
    </message>
    <message>
        <source>Baza danych pomiarów:</source>
        <translation>Measurement database:</translation>
    </message>
    <message>
        <source>Znalezione miejsca pomiarowe:</source>
        <translation>Measurement sites found:</translation>
    </message>
    <message>
        <source>Znalezione zbiory pomiarów ze wskazanego miejsca:</source>
        <translation>Measurement sets found at the chosen site:</translation>
    </message>
    <message>
        <source>Data odczytu</source>
        <translation>Downloaded</translation>
    </message>
    <message>
        <source>Początek pomiarów</source>
        <translation>Measurements start</translation>
    </message>
    <message>
        <source>Nr seryjny rejestratora</source>
        <translation>Recorder serial no.</translation>
    </message>
    <message>
        <source>Otwórz z bazy</source>
        <translation>Open from database</translation>
    </message>
    <message>
        <source>Otwórz z pliku...</source>
        <translation>Open from file...</translation>
    </message>
    <message>
        <source>Zmień miejsce</source>
        <translation>Rename site</translation>
    </message>
    <message>
        <source>Zmienia nazwę miejsca pod jaką jest skatalogowany wskazany zbiór pomiarów.</source>
        <translation>Changes the name of the site under which the chosen measurement set is catalogued.</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nie można zmienić nazwy aktualnie otwartego pliku!</source>
        <translation>The file that is open at the moment cannot be renamed!</translation>
    </message>
    <message>
        <source>Raport kampanii (PDF)…</source>
        <translation>Campaign report (PDF)…</translation>
    </message>
    <message>
        <source>Ocena zgodności z normą kilku odbiorów z tego miejsca jako jednej kampanii pomiarowej (wybór wielu zbiorów: Ctrl lub Shift).</source>
        <translation>Compliance assessment of several downloads from this place as one measurement campaign (choose several sets with Ctrl or Shift).</translation>
    </message>
    <message>
        <source>Proszę podać katalog bazy danych pomiarów.</source>
        <translation>Please give the measurement database folder.</translation>
    </message>
    <message>
        <source>Nie ma katalogu „%1”.</source>
        <translation>There is no folder “%1”.</translation>
    </message>
</context>
<context>
    <name>kapstat::app::ExportActions</name>
    <message>
        <source>Eksport do pliku CSV</source>
        <translation>Export to a CSV file</translation>
    </message>
    <message>
        <source>Pliki CSV (*.csv *.CSV)</source>
        <translation>CSV files (*.csv *.CSV)</translation>
    </message>
    <message>
        <source>Eksport do pliku PRN</source>
        <translation>Export to a PRN file</translation>
    </message>
    <message>
        <source>Pliki tekstowe (*.prn *.PRN)</source>
        <translation>Text files (*.prn *.PRN)</translation>
    </message>
    <message>
        <source>Eksport danych…</source>
        <translation>Exporting data…</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>nr %1 z %2</source>
        <translation>no. %1 of %2</translation>
    </message>
    <message>
        <source>Zapisane rekordy COMTRADE: %1, w folderze „%2”.</source>
        <translation>COMTRADE records saved: %1, in folder &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>kapstat::app::LinkDiagnostics</name>
    <message>
        <source>Wł/Wył. podgląd transmisji</source>
        <translation>Transmission monitor on/off</translation>
    </message>
    <message>
        <source>Czysc podglad</source>
        <translation>Clear monitor</translation>
    </message>
    <message>
        <source>Blad licznika nr</source>
        <translation>Counter error no.</translation>
    </message>
    <message>
        <source>Błędna suma kontrolna nr</source>
        <translation>Checksum error no.</translation>
    </message>
    <message>
        <source>Timeout nr</source>
        <translation>Timeout no.</translation>
    </message>
    <message>
        <source>Odb [B]:</source>
        <translation>Rec [B]:</translation>
    </message>
</context>
<context>
    <name>kapstat::app::MainWindow</name>
    <message>
        <source>Język / Language</source>
        <extracomment>Both languages&apos; words, so that a user who reads only one of them finds it.</extracomment>
        <translation>Język / Language</translation>
    </message>
    <message>
        <source>Polski</source>
        <extracomment>Named in its own language: stays &quot;Polski&quot;.</extracomment>
        <translation>Polski</translation>
    </message>
    <message>
        <source>English</source>
        <extracomment>Named in its own language: stays &quot;English&quot;.</extracomment>
        <translation>English</translation>
    </message>
    <message>
        <source>Otwórz pomiary</source>
        <translation>Open measurements</translation>
    </message>
    <message>
        <source>Plik</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Przeglądanie pomiarów zapisanych w bazie danych na dysku.</source>
        <translation>Browse the measurements stored in the database on disk.</translation>
    </message>
    <message>
        <source>Eksportuj dane do pliku TXT</source>
        <translation>Export data to a TXT file</translation>
    </message>
    <message>
        <source>Eksport pomiarów z bazy danych do pliku tekstowego rozumianego przez arkusze kalkulacyjne.</source>
        <translation>Exports measurements from the database to a text file that spreadsheets read.</translation>
    </message>
    <message>
        <source>Eksportuj dane do pliku CSV…</source>
        <translation>Export data to a CSV file…</translation>
    </message>
    <message>
        <source>Eksport pomiarów z bazy danych do pliku CSV (przecinki, kropka dziesiętna, UTF-8) dla programów analitycznych.</source>
        <translation>Exports measurements from the database to a CSV file (commas, decimal point, UTF-8) for analysis programs.</translation>
    </message>
    <message>
        <source>Drukuj wybrane wielkosci</source>
        <translation>Print selected quantities</translation>
    </message>
    <message>
        <source>Tabelę pomiarów RMS</source>
        <translation>RMS measurements table</translation>
    </message>
    <message>
        <source>Pokaz</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Wyświetla tabele z wynikami pomiarow &quot;RMS&quot;.</source>
        <translation>Shows the table of &quot;RMS&quot; measurement results.</translation>
    </message>
    <message>
        <source>Wykres pomiarów RMS</source>
        <translation>RMS measurements chart</translation>
    </message>
    <message>
        <source>Wyświetla wykres pomirów RMS.</source>
        <translation>Shows the chart of RMS measurements.</translation>
    </message>
    <message>
        <source>Tabelę pomiarów harmonicznych</source>
        <translation>Harmonics measurements table</translation>
    </message>
    <message>
        <source>Wartości i widmo harmonicznych</source>
        <translation>Harmonic values and spectrum</translation>
    </message>
    <message>
        <source>Utwórz raport zgodnosci z normą</source>
        <translation>Create the compliance report</translation>
    </message>
    <message>
        <source>Konfiguracja</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Rejestrator</source>
        <translation>Recorder</translation>
    </message>
    <message>
        <source>Tworzenie nowej konfiguracji rejestratora lub edycja istniejącej.</source>
        <translation>Creates a new recorder configuration or edits an existing one.</translation>
    </message>
    <message>
        <source>Nawiąż komunikację</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Nawiązanie komnikacji z rejestratorem.</source>
        <translation>Connects to the recorder.</translation>
    </message>
    <message>
        <source>Pomiary Bieżące</source>
        <translation>Live measurements</translation>
    </message>
    <message>
        <source>Bieżące wyniki pomiarów.</source>
        <translation>Current measurement results.</translation>
    </message>
    <message>
        <source>Ustaw czas i datę</source>
        <translation>Set time and date</translation>
    </message>
    <message>
        <source>Ustawianie zegara rejestratora.</source>
        <translation>Sets the recorder&apos;s clock.</translation>
    </message>
    <message>
        <source>Pokaż stan rejestratora</source>
        <translation>Show recorder status</translation>
    </message>
    <message>
        <source>Stan rejestratora: zajętość pamięci, ilość zgromadzonych pomiarów,...</source>
        <translation>Recorder status: memory used, number of measurements stored, ...</translation>
    </message>
    <message>
        <source>Odbierz dane pomiarowe</source>
        <translation>Download measurements</translation>
    </message>
    <message>
        <source>Odbiór pomiarów i umieszczenie ich w bazie danych o wybranej nazwie.</source>
        <translation>Downloads the measurements and stores them in the database under the chosen name.</translation>
    </message>
    <message>
        <source>Usuń pomiary z rejestratora</source>
        <translation>Clear recorder memory</translation>
    </message>
    <message>
        <source>Bezpowrotne usunięcie pomiarów z rejestratora i zwolnienie pamięci.</source>
        <translation>Deletes the measurements from the recorder for good and frees its memory.</translation>
    </message>
    <message>
        <source>Pokaż wsp kalibracji</source>
        <translation>Show calibration coefficients</translation>
    </message>
    <message>
        <source>Doby</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Opcje</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Zaznacza kolorem kolejne doby w tabeli pomiarów</source>
        <translation>Colours successive days in the measurements table</translation>
    </message>
    <message>
        <source>Kolumny stałe</source>
        <translation>Fixed columns</translation>
    </message>
    <message>
        <source>Włącza/wyłącza opcję kolumn stałych.</source>
        <translation>Turns fixed columns on or off.</translation>
    </message>
    <message>
        <source>Zaznacz przekroczenia warunków</source>
        <translation>Mark condition violations</translation>
    </message>
    <message>
        <source>Pokaż tylko przekroczenia warunków</source>
        <translation>Show condition violations only</translation>
    </message>
    <message>
        <source>Inne</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>O programie</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Eksport pomiarów z wszystkich tabel do pliku tekstowego rozumianego przez arkusze kalkulacyjne.</source>
        <translation>Exports the measurements of all tables to a text file that spreadsheets read.</translation>
    </message>
    <message>
        <source>Wygenerowanie raportu z badania zgodności z normą.</source>
        <translation>Creates the report of compliance with the standard.</translation>
    </message>
    <message>
        <source>Pomiary chwilowe.</source>
        <translation>Live measurements.</translation>
    </message>
    <message>
        <source>Ustawienie daty i czasu bieżącego w rejestratorze.</source>
        <translation>Sets the current date and time in the recorder.</translation>
    </message>
    <message>
        <source>Kapstat wersja 2.20</source>
        <translation>Kapstat version 2.20</translation>
    </message>
    <message>
        <source>Pokaż</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Wykres wskazowy</source>
        <translation>Phasor diagram</translation>
    </message>
    <message>
        <source>Ustaw Czas</source>
        <translation>Set time</translation>
    </message>
    <message>
        <source>Dioda zapalona - port otwarty</source>
        <translation>LED lit - port open</translation>
    </message>
    <message>
        <source>Sygnalizacja odbioru danych.</source>
        <translation>Data reception indicator.</translation>
    </message>
    <message>
        <source>Wybierz port szeregowy do którego  podłączony jest rejestrator.</source>
        <translation>Choose the serial port the recorder is connected to.</translation>
    </message>
    <message>
        <source>W tym katalogu będą zapisywane wyniki pomiarów odbierane z rejestratora</source>
        <translation>Measurement results downloaded from the recorder are stored in this folder</translation>
    </message>
    <message>
        <source>Proszę wybrać miejsce założenia bazy pomiarów...</source>
        <translation>Please choose where the measurement database is to be kept...</translation>
    </message>
    <message>
        <source>Baza danych pomiarów:</source>
        <translation>Measurement database:</translation>
    </message>
    <message>
        <source>Otwarty plik:</source>
        <translation>Open file:</translation>
    </message>
    <message>
        <source>Nr seryjny rejestratora:</source>
        <translation>Recorder serial no.:</translation>
    </message>
    <message>
        <source>Data odebrania danych:</source>
        <translation>Downloaded on:</translation>
    </message>
    <message>
        <source>Ilość rekordów pomiarów:</source>
        <translation>Measurement records:</translation>
    </message>
    <message>
        <source>Ilość rekordów przerw i przepięć:</source>
        <translation>Interruption and overvoltage records:</translation>
    </message>
    <message>
        <source>Dane o otwartej sesji pomiarowej:</source>
        <translation>Open measurement session:</translation>
    </message>
    <message>
        <source>Liczniki</source>
        <translation>Counters</translation>
    </message>
    <message>
        <source>Kalibracja</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Wybrany port jest niedostępny! Proszę wybrać inny COM.</source>
        <translation>The chosen port is not available! Please choose another port.</translation>
    </message>
    <message>
        <source>Utracono połączenie z rejestratorem na porcie %1 (%2)! Proszę sprawdzić podłączenie rejestratora; następne polecenie połączy się z nim ponownie.</source>
        <translation>Connection to the recorder on port %1 lost (%2)! Please check the recorder&apos;s cable; the next command will connect to it again.</translation>
    </message>
    <message>
        <source>Baza danych pomiarów pozostaje w katalogu %1.</source>
        <translation>The measurement database stays in the folder %1.</translation>
    </message>
    <message>
        <source>Nie podano katalogu bazy danych pomiarów.</source>
        <translation>No folder was given for the measurement database.</translation>
    </message>
    <message>
        <source>Katalog bazy danych pomiarów trzeba podać pełną ścieżką, a „%1” nią nie jest.</source>
        <translation>The measurement database folder must be given as a full path, and “%1” is not one.</translation>
    </message>
    <message>
        <source>„%1” jest plikiem, a nie katalogiem.</source>
        <translation>“%1” is a file, not a folder.</translation>
    </message>
    <message>
        <source>Proszę wybrać katalog przechowywania pomiarów</source>
        <translation>Please choose the folder for the measurements</translation>
    </message>
    <message>
        <source>Odbierz nowe dane pomiarowe</source>
        <translation>Download new measurements</translation>
    </message>
    <message>
        <source>Odbiór tylko tych pomiarów, których nie ma ostatni odbiór z tego rejestratora w wybranej bazie danych (dokończenie przerwanego odbioru).</source>
        <translation>Downloads only the measurements the last download of this recorder in the chosen database lacks (finishes an interrupted download).</translation>
    </message>
    <message>
        <source>Archiwum…</source>
        <translation>Archive…</translation>
    </message>
    <message>
        <source>Archiwum pomiarów zespołu na serwerze PostgreSQL: wysyłanie do niego otwartych pomiarów i pobieranie z niego pomiarów miejsca.</source>
        <translation>The team&apos;s measurement archive on a PostgreSQL server: sending the open measurements to it and fetching a place&apos;s measurements from it.</translation>
    </message>
    <message>
        <source>Nie można połączyć się z rejestratorem pod adresem %1 (%2).</source>
        <translation>Cannot connect to the recorder at %1 (%2).</translation>
    </message>
</context>
<context>
    <name>kapstat::app::ScreenshotTour</name>
    <message>
        <source>Czy na pewno opróżnić pamięć pomiarów?</source>
        <translation>Clear the measurement memory?</translation>
    </message>
    <message>
        <source>Nawiązano komunikację z rejestratorem.</source>
        <translation>Connected to the recorder.</translation>
    </message>
</context>
<context>
    <name>kapstat::archive::ArchiveModel</name>
    <message>
        <source>Miejsc w archiwum: %1.</source>
        <translation>Places in the archive: %1.</translation>
    </message>
    <message>
        <source>Wysłano do archiwum (miejsce %1): nowe rekordy pomiarowe %2 z %3, harmoniczne %4 z %5, zdarzenia %6 z %7.</source>
        <translation>Sent to the archive (place %1): new measurement records %2 of %3, harmonics %4 of %5, events %6 of %7.</translation>
    </message>
    <message>
        <source>Wysyłanie do archiwum: %1 z %2 rekordów…</source>
        <translation>Sending to the archive: %1 of %2 records…</translation>
    </message>
    <message>
        <source>Pobieranie z archiwum: %1 z %2 rekordów…</source>
        <translation>Fetching from the archive: %1 of %2 records…</translation>
    </message>
    <message>
        <source>Łączenie z archiwum…
%1</source>
        <translation>Connecting to the archive…
%1</translation>
    </message>
    <message>
        <source>Łączenie z archiwum przerwano.</source>
        <translation>Connecting to the archive was stopped.</translation>
    </message>
    <message>
        <source>Odczytywanie archiwum…</source>
        <translation>Reading the archive…</translation>
    </message>
    <message>
        <source>Pobrano z archiwum miejsce %1.</source>
        <translation>Fetched place %1 from the archive.</translation>
    </message>
</context>
<context>
    <name>kapstat::archive::ArchiveBacklog</name>
    <message>
        <source>Nie można sprawdzić, czego brak w archiwum: %1</source>
        <translation>Cannot check what the archive lacks: %1</translation>
    </message>
</context>
<context>
    <name>kapstat::archive::ArchivePull</name>
    <message>
        <source>Nie można zapisać tabeli %1: %2</source>
        <translation>Cannot write the table %1: %2</translation>
    </message>
    <message>
        <source>Folder %1 już istnieje: pobierz z archiwum do innego folderu.</source>
        <translation>The folder %1 exists already: fetch from the archive into another folder.</translation>
    </message>
    <message>
        <source>Nie można utworzyć folderu %1.</source>
        <translation>Cannot create folder %1.</translation>
    </message>
    <message>
        <source>W archiwum nie ma miejsca %1.</source>
        <translation>The archive has no place %1.</translation>
    </message>
    <message>
        <source>W archiwum nie ma rekordów miejsca %1 w podanym czasie.</source>
        <translation>The archive has no records of the place %1 in the time given.</translation>
    </message>
    <message>
        <source>Pobieranie z archiwum przerwano: nic z niego nie zostało zapisane.</source>
        <translation>Fetching from the archive stopped: nothing of it was saved.</translation>
    </message>
    <message>
        <source>archiwum przysłało dane w nieznanej postaci</source>
        <translation>the archive sent data in an unknown form</translation>
    </message>
    <message>
        <source>Archiwum podaje pobraniu nazwę folderu „%1”, jakiej pobrania nie nadają: z archiwum nic nie zapisano.</source>
        <translation>The archive gives a download the folder name “%1”, which downloads never have: nothing was written from the archive.</translation>
    </message>
</context>
<context>
    <name>kapstat::archive::ArchivePush</name>
    <message>
        <source>Nie oceniono tygodni miejsca %1 (kapstat-cli archive assess ocenia je ponownie): %2</source>
        <translation>The weeks of place %1 were not assessed (kapstat-cli archive assess assesses them again): %2</translation>
    </message>
    <message>
        <source>Nie można otworzyć tabeli %1: %2</source>
        <translation>Cannot open the table %1: %2</translation>
    </message>
    <message>
        <source>Nie można odczytać tabeli %1: %2</source>
        <translation>Cannot read the table %1: %2</translation>
    </message>
    <message>
        <source>Nie wysłano do archiwum %1: %2</source>
        <translation>Not sent to the archive %1: %2</translation>
    </message>
    <message>
        <source>Wysyłanie do archiwum przerwano: z pomiarów %1 nic nie zostało zapisane w archiwum.</source>
        <translation>Sending to the archive stopped: nothing of the measurements %1 was stored in the archive.</translation>
    </message>
    <message>
        <source>kolumna %1 archiwum ma typ, którego ten program nie wysyła</source>
        <translation>the archive&apos;s column %1 has a type this program does not send</translation>
    </message>
    <message>
        <source>wartość „%1” pola %2 nie pasuje do typu kolumny %3 archiwum</source>
        <translation>the value “%1” of the field %2 does not fit the type of the archive&apos;s column %3</translation>
    </message>
    <message>
        <source>Nie wysłano do archiwum pomiarów z tabeli %1: ma kolumnę „%2”, której nie ma w tabelach pomiarów tego programu.</source>
        <translation>The measurements of the table %1 were not sent to the archive: it has a column “%2” that this program&apos;s measurement tables do not have.</translation>
    </message>
    <message>
        <source>miejsce „%1” ma już w archiwum rekordy rejestratora o numerze seryjnym %2 z czasu od %3 do %4, a te pomiary są z czasu od %5 do %6. Rekordy dwóch rejestratorów z jednego czasu nie mogą być jednym miejscem: wyślij je pod własną nazwą miejsca (archive push --place NAZWA albo place = NAZWA w pliku rejestratora).</source>
        <translation>the place “%1” already holds records of the recorder with serial number %2 from %3 to %4 in the archive, and these measurements are from %5 to %6. Records of two recorders of one time cannot be one place: send them under a place name of their own (archive push --place NAME, or place = NAME in the recorder&apos;s file).</translation>
    </message>
</context>
<context>
    <name>kapstat::archive::ArchiveSchema</name>
    <message>
        <source>Archiwum %1 nie ma schematu w wersji %2 (ma %3): uruchom kapstat-cli archive init --db URL.</source>
        <translation>The archive %1 does not have the schema of version %2 (it has %3): run kapstat-cli archive init --db URL.</translation>
    </message>
</context>
<context>
    <name>kapstat::archive::PgConnection</name>
    <message>
        <source>Nie można połączyć się z archiwum %1: %2</source>
        <translation>Cannot connect to the archive %1: %2</translation>
    </message>
    <message>
        <source>Błąd archiwum (%1): %2</source>
        <translation>Archive error (%1): %2</translation>
    </message>
    <message>
        <source>łączenie przerwano</source>
        <translation>connecting was stopped</translation>
    </message>
    <message>
        <source>serwer nie odpowiedział w ciągu %1 s</source>
        <translation>the server did not answer within %1 s</translation>
    </message>
    <message>
        <source>Nie można połączyć się z archiwum: jego adresu nie da się odczytać, więc nie jest tu pokazany (może zawierać hasło). Znaki @ / ? : # % w nazwie użytkownika i w haśle zapisuje się kodem, np. @ jako %40, / jako %2F.</source>
        <translation>Cannot connect to the archive: its address cannot be read, so it is not shown here (it may hold a password). The characters @ / ? : # % in the user name and password are written as codes, e.g. @ as %40, / as %2F.</translation>
    </message>
    <message>
        <source>Archiwum nie odpowiada od %1 s: połączenie zamknięto, nic z tego, co było w toku, nie zostało zatwierdzone.</source>
        <translation>The archive has not answered for %1 s: the connection was closed, and nothing of what was under way was committed.</translation>
    </message>
    <message>
        <source>(adres, którego nie da się odczytać)</source>
        <translation>(an address that cannot be read)</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::BrowseState</name>
    <message>
        <source>Można wybrać maksymalnie 4 wielkosci!</source>
        <translation>Up to 4 quantities can be selected!</translation>
    </message>
    <message>
        <source>Można wybrać maksymalnie 6 wielkosci!</source>
        <translation>Up to 6 quantities can be selected!</translation>
    </message>
    <message>
        <source>Zbiór pomiarów %1 nie zawiera żadnej tabeli pomiarów.</source>
        <translation>Measurement set %1 holds no measurement table.</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::BrowseTable</name>
    <message>
        <source>Plik %1 nie jest tabelą pomiarów programu Kapstat: %2.</source>
        <translation>File %1 is not a Kapstat measurement table: %2.</translation>
    </message>
    <message>
        <source>Nie można odczytać tabeli „%1”: %2.</source>
        <translation>Cannot read table &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>plik jest uszkodzony</source>
        <translation>the file is damaged</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::ChartOptionsWindow</name>
    <message>
        <source>oznaczenia:</source>
        <translation>labels:</translation>
    </message>
    <message>
        <source>oznaczenia pionowo</source>
        <translation>vertical labels</translation>
    </message>
    <message>
        <source>Opcje wykresu</source>
        <translation>Chart options</translation>
    </message>
    <message>
        <source>Tytuł wykresu:</source>
        <translation>Chart title:</translation>
    </message>
    <message>
        <source>Oś X:</source>
        <translation>X axis:</translation>
    </message>
    <message>
        <source>Oś Y:</source>
        <translation>Y axis:</translation>
    </message>
    <message>
        <source>Tło:</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>Margines:</source>
        <translation>Margin:</translation>
    </message>
    <message>
        <source>Legenda:</source>
        <translation>Legend:</translation>
    </message>
    <message>
        <source>Ciągła</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>Maksymalna ilosć punktów na stronie wykresu:</source>
        <translation>Maximum number of points per chart page:</translation>
    </message>
    <message>
        <source>Marginesy wydruku [%]:</source>
        <translation>Print margins [%]:</translation>
    </message>
    <message>
        <source>lewy:</source>
        <translation>left:</translation>
    </message>
    <message>
        <source>prawy:</source>
        <translation>right:</translation>
    </message>
    <message>
        <source>górny:</source>
        <translation>top:</translation>
    </message>
    <message>
        <source>dolny:</source>
        <translation>bottom:</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Czcionka...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Przebieg: %1</source>
        <translation>Trace: %1</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::ChartSettings</name>
    <message>
        <source>Data i czas rejestracji pomiaru</source>
        <translation>Measurement date and time</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::ChartWindow</name>
    <message>
        <source>Wykres pomiarów</source>
        <translation>Measurement chart</translation>
    </message>
    <message>
        <source>Lewy przycisk myszy - powiększenie/zmniejszenie prostokątnego fragmentu wykresu. </source>
        <translation>Left mouse button - zoom in/out on a rectangle of the chart. </translation>
    </message>
    <message>
        <source>Prawy przycisk myszy - przesuwanie wykresu.</source>
        <translation>Right mouse button - pan the chart.</translation>
    </message>
    <message>
        <source>Nawigacja po rekordach wyników.</source>
        <translation>Navigation through the result records.</translation>
    </message>
    <message>
        <source>Pozycja kursora:</source>
        <translation>Cursor position:</translation>
    </message>
    <message>
        <source>Chwilowe wyłączenie widoku poszczególnych przebiegów.</source>
        <translation>Hides individual traces for a while.</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>śr.</source>
        <translation>avg.</translation>
    </message>
    <message>
        <source>Limit górny</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>Limit dolny</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>Uaktywnienie limitu górnego.</source>
        <translation>Turns the upper limit on.</translation>
    </message>
    <message>
        <source>Uaktywnienie limitu dolnego.</source>
        <translation>Turns the lower limit on.</translation>
    </message>
    <message>
        <source>Limit górny.</source>
        <translation>Upper limit.</translation>
    </message>
    <message>
        <source>Limit dolny.</source>
        <translation>Lower limit.</translation>
    </message>
    <message>
        <source>Wskazanie limitu górnego.</source>
        <translation>Marks the upper limit.</translation>
    </message>
    <message>
        <source>Wskazanie limitu dolnego.</source>
        <translation>Marks the lower limit.</translation>
    </message>
    <message>
        <source>Doba obliczeniowa</source>
        <translation>Computing day</translation>
    </message>
    <message>
        <source>Data początku doby obliczeniowej.</source>
        <translation>Date the computing day starts.</translation>
    </message>
    <message>
        <source>Godzina początku doby obliczeniowej.</source>
        <translation>Time the computing day starts.</translation>
    </message>
    <message>
        <source>Doba poprzednia / kolejna.</source>
        <translation>Previous / next day.</translation>
    </message>
    <message>
        <source>Opcje</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Opcje wykresu.</source>
        <translation>Chart options.</translation>
    </message>
    <message>
        <source>Drukuj wykres</source>
        <translation>Print chart</translation>
    </message>
    <message>
        <source>Wydruk widocznej częsci wykresu.</source>
        <translation>Prints the visible part of the chart.</translation>
    </message>
    <message>
        <source>Zapisz obraz</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Zapis obrazu wykresu do pliku graficznego BMP.</source>
        <translation>Saves the chart as a BMP image file.</translation>
    </message>
    <message>
        <source>Drukuj tabelę</source>
        <translation>Print table</translation>
    </message>
    <message>
        <source>Wydruk wyników pomiarów wielkości widocznych na wykresie.</source>
        <translation>Prints the measurement results of the quantities shown on the chart.</translation>
    </message>
    <message>
        <source>Eksportuj</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Eksport danych pomiarowych do pliku tekstowego, tylko z przedziału zasu widocznego na wykresie.</source>
        <translation>Exports the measurement data to a text file, only from the time span visible on the chart.</translation>
    </message>
    <message>
        <source>Statystyki</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Wartości min. max. i średnie liczone z punktów wykresu.</source>
        <translation>Minimum, maximum and average values computed from the chart&apos;s points.</translation>
    </message>
    <message>
        <source>Pliki graficzne (*.bmp *.BMP)</source>
        <translation>Image files (*.bmp *.BMP)</translation>
    </message>
    <message>
        <source>Obrazy PNG (*.png *.PNG)</source>
        <translation>PNG images (*.png *.PNG)</translation>
    </message>
    <message>
        <source>Dokumenty PDF (*.pdf *.PDF)</source>
        <translation>PDF documents (*.pdf *.PDF)</translation>
    </message>
    <message>
        <source>Zapisz obraz wykresu</source>
        <translation>Save chart image</translation>
    </message>
    <message>
        <source>Od %1 dnia %2</source>
        <translation>From %1 on %2</translation>
    </message>
    <message>
        <source>do %1 dnia %2</source>
        <translation>to %1 on %2</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::ComtradeExport</name>
    <message>
        <source>nie można utworzyć folderu</source>
        <translation>cannot create the folder</translation>
    </message>
    <message>
        <source>W tym zbiorze pomiarów nie zapisano przebiegów.</source>
        <translation>No waveforms were recorded in this measurement set.</translation>
    </message>
    <message>
        <source>Żaden z wybranych rekordów nie ma zapisanych przebiegów.</source>
        <translation>None of the chosen records has recorded waveforms.</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::ComtradeExportDialog</name>
    <message>
        <source>tekstowy (ASCII)</source>
        <translation>text (ASCII)</translation>
    </message>
    <message>
        <source>binarny (BINARY), mniejszy</source>
        <translation>binary (BINARY), smaller</translation>
    </message>
    <message>
        <source>Eksport przebiegów do COMTRADE</source>
        <translation>Export waveforms to COMTRADE</translation>
    </message>
    <message>
        <source>Wybierz…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Eksportuj</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Rekordy</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Plik danych</source>
        <translation>Data file</translation>
    </message>
    <message>
        <source>Każdy rekord z przebiegami daje plik .cfg i plik .dat (IEEE C37.111-2013).</source>
        <translation>Each record with waveforms gives a .cfg file and a .dat file (IEEE C37.111-2013).</translation>
    </message>
    <message>
        <source>bieżący rekord (%1)</source>
        <translation>current record (%1)</translation>
    </message>
    <message>
        <source>wszystkie pokazane rekordy (%1)</source>
        <translation>all records shown (%1)</translation>
    </message>
    <message>
        <source>Folder plików COMTRADE</source>
        <translation>Folder of the COMTRADE files</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::DatabaseCatalog</name>
    <message>
        <source>Plik lub folder „%1” już istnieje</source>
        <translation>File or folder &quot;%1&quot; already exists</translation>
    </message>
    <message>
        <source>Nie udało się zmienić nazwy pliku „%1”</source>
        <translation>Could not rename file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Nie udało się skopiować bazy pomiarów do folderu „%1”: %2</source>
        <translation>Could not copy the measurement database to folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Miejsce zmieniono, lecz nie udało się usunąć starego folderu bazy pomiarów „%1”.</source>
        <translation>The site was renamed, but the old measurement database folder &quot;%1&quot; could not be removed.</translation>
    </message>
    <message>
        <source>Baza pomiarów pozostała bez zmian.</source>
        <translation>The measurement database is unchanged.</translation>
    </message>
    <message>
        <source>Nie udało się przywrócić poprzednich nazw plików w folderze „%1”.</source>
        <translation>Could not restore the previous file names in folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Nazwa pliku „%1” nie kończy się miejscem „%2”. Baza pomiarów pozostała bez zmian.</source>
        <translation>File name &quot;%1&quot; does not end with site &quot;%2&quot;. The measurement database is unchanged.</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::DisplayColumn</name>
    <message>
        <source>Czas Pomiaru</source>
        <translation>Time of measurement</translation>
    </message>
    <message>
        <source>Wskazy UI</source>
        <translation>UI phasors</translation>
    </message>
    <message>
        <source>brak kolumny „%1”</source>
        <translation>no column &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::FolderCopy</name>
    <message>
        <source>plik „%1”: %2</source>
        <translation>file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>nie można utworzyć folderu „%1”</source>
        <translation>cannot create folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>kopia nie zawiera tych samych plików co oryginał</source>
        <translation>the copy does not hold the same files as the original</translation>
    </message>
    <message>
        <source>plik „%1” w kopii różni się od oryginału</source>
        <translation>file &quot;%1&quot; in the copy differs from the original</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::NormParameterSet</name>
    <message>
        <source>„%1” nie jest poprawną wartością parametru normy: %2.</source>
        <translation>&quot;%1&quot; is not a valid value of a standard parameter: %2.</translation>
    </message>
    <message>
        <source>Błąd w wierszu %1 pliku ustawień %2: „%3” nie jest poprawną wartością parametru normy: %4.</source>
        <translation>Error in line %1 of settings file %2: &quot;%3&quot; is not a valid value of the norm parameter %4.</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::PagedTableModel</name>
    <message>
        <source>(próbki)</source>
        <translation>(samples)</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::RecordPreview</name>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>napięcie [V]</source>
        <translation>voltage [V]</translation>
    </message>
    <message>
        <source>prąd [A]</source>
        <translation>current [A]</translation>
    </message>
    <message>
        <source>czas [ms]</source>
        <translation>time [ms]</translation>
    </message>
    <message>
        <source>I0ch</source>
        <translation>I0ch</translation>
    </message>
    <message>
        <source>prąd I0ch [A]</source>
        <translation>current I0ch [A]</translation>
    </message>
    <message>
        <source>wartość harmnicznej [%]</source>
        <translation>harmonic value [%]</translation>
    </message>
    <message>
        <source>max.</source>
        <translation>max.</translation>
    </message>
    <message>
        <source>śr.</source>
        <translation>avg.</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>min.</translation>
    </message>
    <message>
        <source>chwil.</source>
        <translation>inst.</translation>
    </message>
    <message>
        <source>numer harmonicznej</source>
        <translation>harmonic order</translation>
    </message>
    <message>
        <source>U13</source>
        <translation>U13</translation>
    </message>
    <message>
        <source>U32</source>
        <translation>U32</translation>
    </message>
    <message>
        <source>U21</source>
        <translation>U21</translation>
    </message>
    <message>
        <source>UL</source>
        <translation>UL</translation>
    </message>
    <message>
        <source>IL</source>
        <translation>IL</translation>
    </message>
    <message>
        <source>napięcia - groty wąskie; prądy - groty szerokie</source>
        <translation>voltages - narrow arrowheads; currents - wide arrowheads</translation>
    </message>
    <message>
        <source>Pomiary z pliku: %1</source>
        <translation>Measurements from file: %1</translation>
    </message>
    <message>
        <source>Wykresy kształtów przebiegów z rekordu nr %1 z %2</source>
        <translation>Waveforms of record no. %1 at %2</translation>
    </message>
    <message>
        <source>Wykres kształtu przebiegu prądu zerowego I0 z rekordu nr %1 z %2</source>
        <translation>Neutral current I0 waveform of record no. %1 at %2</translation>
    </message>
    <message>
        <source>Wykresy wskazowe napięć i prądów z rekordu nr %1 z %2</source>
        <translation>Voltage and current phasor diagrams of record no. %1 at %2</translation>
    </message>
    <message>
        <source>Wykresy harmonicznych %1 z %2</source>
        <translation>Harmonics of %1 at %2</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::SelectionFile</name>
    <message>
        <source>Nazwa pliku %1 nie jest nazwą zbioru pomiarów: na 15. pozycji nie stoi numer stacji (1-8).</source>
        <translation>File name %1 is not the name of a measurement set: there is no station number (1-8) at position 15.</translation>
    </message>
    <message>
        <source>plik jest pusty</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>w wierszu 3 nie ma numeru seryjnego rejestratora</source>
        <translation>line 3 holds no serial number of a recorder</translation>
    </message>
    <message>
        <source>w wierszu 4 nie ma daty odebrania danych, jest „%1”</source>
        <translation>line 4 holds no date of the download but &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Plik %1 nie jest plikiem zbioru pomiarów: %2.</source>
        <translation>File %1 is not the selection file of a measurement database: %2.</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::TableWindow</name>
    <message>
        <source>Wyniki pomiarów</source>
        <translation>Measurement results</translation>
    </message>
    <message>
        <source>Wyniki pomiarów odkształceń</source>
        <translation>Distortion measurement results</translation>
    </message>
    <message>
        <source>Przerwy i przepięcia</source>
        <translation>Interruptions and overvoltages</translation>
    </message>
    <message>
        <source>Eksport do pliku PRN...</source>
        <translation>Export to a PRN file...</translation>
    </message>
    <message>
        <source>Pokaz fazy</source>
        <translation>Show phases</translation>
    </message>
    <message>
        <source>Zaznaczenie do wykresu</source>
        <translation>Select for chart</translation>
    </message>
    <message>
        <source>Usuń wszystkie zaznaczenia do wykresu</source>
        <translation>Clear all chart selections</translation>
    </message>
    <message>
        <source>Zaznaczenie do wydruku</source>
        <translation>Select for printout</translation>
    </message>
    <message>
        <source>Usuń wszystkie zaznaczenia do wydruku</source>
        <translation>Clear all printout selections</translation>
    </message>
    <message>
        <source>Eksportuj przebiegi do COMTRADE…</source>
        <translation>Export waveforms to COMTRADE…</translation>
    </message>
    <message>
        <source>Przejdź do czasu…</source>
        <translation>Go to time…</translation>
    </message>
    <message>
        <source>Brak rekordów od %1.</source>
        <translation>No records from %1 on.</translation>
    </message>
</context>
<context>
    <name>kapstat::browse::JumpToTimeDialog</name>
    <message>
        <source>Przejdź do czasu</source>
        <translation>Go to time</translation>
    </message>
    <message>
        <source>Pierwszy rekord od:</source>
        <translation>First record from:</translation>
    </message>
</context>
<context>
    <name>kapstat::cli::CliOptions</name>
    <message>
        <source>Opcja --port wymaga nazwy portu.</source>
        <translation>Option --port needs a port name.</translation>
    </message>
    <message>
        <source>Opcja --retry-rounds wymaga liczby całkowitej nie mniejszej od 0.</source>
        <translation>Option --retry-rounds needs a whole number of at least 0.</translation>
    </message>
    <message>
        <source>Nieznana opcja: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Nie podano polecenia.</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>Polecenie %1 nie używa portu: pomiń --port i --sim.</source>
        <translation>Command %1 uses no port: leave out --port and --sim.</translation>
    </message>
    <message>
        <source>Podaj dokładnie jedno z: --port ŚCIEŻKA albo --sim.</source>
        <translation>Give exactly one of: --port PATH or --sim.</translation>
    </message>
    <message>
        <source>Opcja --recorder wymaga nazwy rejestratora.</source>
        <translation>The option --recorder needs the name of a recorder.</translation>
    </message>
    <message>
        <source>Polecenie %1 nie używa rejestratora: pomiń --recorder.</source>
        <translation>The command %1 uses no recorder: leave out --recorder.</translation>
    </message>
    <message>
        <source>Opcja --recorder wyklucza --port i --sim: port podaje plik rejestratora.</source>
        <translation>The option --recorder excludes --port and --sim: the recorder&apos;s file gives the port.</translation>
    </message>
    <message>
        <source>Użycie: kapstat-cli (--port ŚCIEŻKA|tcp://HOST:PORT | --sim [opcje emulatora] | --recorder NAZWA)
                   [--retry-rounds N] [--yes] [--lang pl|en] POLECENIE [ARGUMENTY]

Rozmawia z rejestratorem KAP-640 bez okien programu.

Opcje:
  --port ŚCIEŻKA      port szeregowy rejestratora (np. /dev/ttyUSB0 albo pseudoterminal)
  --port tcp://HOST:PORT
                      rejestrator za serwerem portu szeregowego w trybie surowym TCP
  --recorder NAZWA    rejestrator nazwany w pliku ~/.config/kapstat/recorders/NAZWA.conf
                      (wiersze port = …, db = FOLDER, archive = URL, place = MIEJSCE,
                      retry-rounds = N, continue = yes|no); download bez --db odbiera
                      do jego folderu,
                      kontynuując ostatni odbiór (continue = no: odbiera wszystko);
                      postęp i komunikaty na stderr (dziennik systemd)
  --sim [opcje]       uruchamia emulator rejestratora w programie; opcje jak w kapstat-sim --help
  --retry-rounds N    ile razy odpowiedzieć &quot;Tak&quot; na pytanie o ponowienie komunikacji
                      w jednej operacji (domyślnie 2), potem &quot;Nie&quot;
  --yes               odpowiada &quot;Tak&quot; na pytania potwierdzające (np. opróżnienie pamięci)
  --lang pl|en        język komunikatów i raportów (domyślnie według LC_ALL,
                      LC_MESSAGES i LANG)
  --help              ten opis
  --version           wypisuje wersję programu

Polecenia rejestratora (z --port albo --sim):
  status              stan rejestratora jak w oknie &quot;Stan rejestratora&quot; i akumulatory
  clock [--set now | --set &quot;rrrr-mm-dd gg:mm:ss&quot;]
                      czas rejestratora i komputera; --set ustawia zegar rejestratora
  clear               opróżnia pamięć rejestratora (pyta; --yes odpowiada &quot;Tak&quot;)
  config read PLIK.ust | config send PLIK.ust
                      zapisuje konfigurację rejestratora jako plik ustawień albo
                      wysyła do niego konfigurację z pliku
  download --db FOLDER [--continue] [--archive URL [--place MIEJSCE]]
                      odbiera rekordy pomiarowe i rekordy przerw i przepięć do nowej
                      bazy pomiarów w folderze (po zerwanym połączeniu odebrane dane
                      zostają jako odbiór niekompletny); --continue odbiera tylko to,
                      czego nie ma ostatni odbiór z tego rejestratora w folderze, gdy
                      pamięć rejestratora wciąż go zawiera
                      --archive wysyła do archiwum PostgreSQL każdy odbiór z folderu
                      (ukończony i niekompletny), którego archiwum jeszcze nie ma,
                      od najstarszego; status 1, dopóki któryś czeka
                      (--place: jako to miejsce)
  live, wiring, counters, calibration: niżej

Polecenia, które tylko czytają bazę pomiarów (bez --port i --sim):
  info --pom PLIK.pom wypisuje nagłówek bazy, jej tabele i parametry normy
  export --pom PLIK.pom --out NAZWA.prn [--conditions-only]
                      zapisuje tabele bazy do plików NAZWA.prn, NAZWA.HARM.prn i
                      NAZWA.PRZE.prn (po 60000 rekordów w pliku) i wypisuje ich nazwy;
                      --conditions-only: tylko przekroczenia warunków
  export --pom PLIK.pom --csv PLIK.csv [--table rms|harm|events] [--conditions-only]
        [--from &quot;rrrr-MM-dd gg:mm:ss&quot;] [--to &quot;rrrr-MM-dd gg:mm:ss&quot;]
                      zapisuje tabelę (domyślnie rms) jako CSV (RFC 4180): UTF-8,
                      przecinki, kropka dziesiętna, czasy ISO 8601, jeden plik
  export --pom PLIK.pom --comtrade FOLDER [--binary] [--conditions-only]
        [--from &quot;rrrr-MM-dd gg:mm:ss&quot;] [--to &quot;rrrr-MM-dd gg:mm:ss&quot;]
                      zapisuje przebiegi rekordów RMS jako COMTRADE (IEEE C37.111-2013):
                      MIEJSCE_Nr_rrrrMMdd_ggmmss.cfg i .dat (ASCII, z --binary BINARY)
                      w folderze i wypisuje nazwy plików .cfg
  print --pom PLIK.pom --table rms|harm|events --columns NAZWA[,NAZWA...] --pdf PLIK.pdf
        [--from &quot;rrrr-MM-dd gg:mm:ss&quot; --to &quot;rrrr-MM-dd gg:mm:ss&quot;]
        [--title TYTUŁ] [--author AUTOR] [--shading]
                      zapisuje wydruk do 6 kolumn tabeli jako plik PDF
                      (bez --from i --to: wszystkie rekordy)
  report --pom PLIK.pom [--service] [--pdf PLIK.pdf]
                      raport zgodności z normą: tytuł, raport główny i dodatkowe wyniki
                      statystyczne, rozdzielone wierszem ze znakiem nowej strony;
                      --service pomija wymóg 100 rekordów, --pdf zapisuje też wydruk
  campaign --pom PLIK.pom [--pom PLIK.pom ...] [--from &quot;rrrr-MM-dd gg:mm:ss&quot;]
        [--to &quot;rrrr-MM-dd gg:mm:ss&quot;] [--json] [--pdf PLIK.pdf]
                      raport zgodności z normą kampanii, czyli kilku odbiorów z jednego
                      miejsca (rekord zawarty w kilku odbiorach liczy się raz); --json
                      wypisuje wynik jako jeden obiekt JSON, --pdf zapisuje też raport
                      graficzny
  campaign --archive URL --place MIEJSCE [--from &quot;rrrr-MM-dd gg:mm:ss&quot;]
        [--to &quot;rrrr-MM-dd gg:mm:ss&quot;] [--json] [--pdf PLIK.pdf]
                      ta sama kampania z odbiorów miejsca wysłanych do archiwum
                      PostgreSQL
  archive init --db URL
                      tworzy albo uaktualnia schemat archiwum PostgreSQL; URL jak w libpq
                      (postgresql://użytkownik@serwer/baza?sslmode=…), hasło z
                      PGPASSWORD albo ~/.pgpass
  archive push --db URL [--place MIEJSCE] --pom PLIK.pom [--pom PLIK.pom …]
                      wysyła bazy do archiwum; rekord, który już tam jest, nie wchodzi
                      drugi raz; wiersz podsumowania mówi, ile rekordów było nowych;
                      miejscem jest --place albo opis stanowiska, a miejsce z rekordami
                      innego rejestratora z tego samego czasu odmawia
  archive list --db URL [--json]
                      miejsca w archiwum i ich odbiory: pierwszy i ostatni rekord, liczby
  archive pull --db URL --place MIEJSCE [--from &quot;rrrr-MM-dd gg:mm:ss&quot;]
        [--to &quot;rrrr-MM-dd gg:mm:ss&quot;] --out FOLDER
                      zapisuje rekordy miejsca jako bazę pomiarów w folderze
  archive assess --db URL [--place MIEJSCE]
                      ocenia od nowa tygodnie miejsc (kapstat.weeks)
  archive incidents --db URL [--since &quot;rrrr-MM-dd gg:mm:ss&quot;] [--place MIEJSCE] [--json]
                      tygodnie niezgodne z normą, przerwy, przepięcia od --since
                      (domyślnie tydzień wstecz) i milczące rejestratory

Wyniki trafiają na standardowe wyjście, postęp i komunikaty na standardowe wyjście błędów.
Kod wyjścia: 0 wykonano; 1 rejestrator nie odpowiedział lub operacja się nie powiodła;
2 błędne wywołanie; 3 przerwano (albo odpowiedziano &quot;Nie&quot;); 4 sprawdzenie znalazło
błąd (wiring).

live [--frames N] [--json]
  czyta współczynniki kalibracji i konfigurację, potem N ramek pomiarów chwilowych
  (domyślnie 1); bez --json wypisuje obie strony wartości okna pomiarów chwilowych,
  po wierszu na pole:
  &quot;Opis&lt;TAB&gt;wartość&lt;TAB&gt;jednostka&quot; (na stronie fazowej opis z kolumną, np. &quot;U L1&quot;);
  z --json jeden obiekt JSON na ramkę w jednym wierszu.

wiring [--frames N] [--json]
  czyta konfigurację, potem N ramek pomiarów chwilowych (domyślnie 1) i z ostatniej
  sprawdza podłączenie rejestratora (napięcia, kolejność faz, prądy, cęgi) wobec Un i
  przekładnika stacji 1; bez --json wypisuje &quot;Podłączenie poprawne&quot; albo &quot;Sprawdź
  podłączenie&quot;, potem po wierszu na ustalenie: &quot;kod&lt;TAB&gt;fazy&lt;TAB&gt;zdanie&quot;; z --json
  jeden obiekt JSON w jednym wierszu. Kod wyjścia 0: podłączenie poprawne, 4: nie.

counters [--polls N] [--pom PLIK.pom]
  odczytuje ramkę pomiarów chwilowych, potem liczniki rejestratora N razy (domyślnie 1)
  i wypisuje stronę &quot;Liczniki&quot; okna liczników po ostatnim odczycie; z --pom obok
  liczników rejestratora stoją liczniki komputera ze statystyk zgodności z normą tej
  bazy (bez --pom: 0).

calibration read PLIK.kal
  odbiera współczynniki kalibracji (13h) i zapisuje je jako plik .kal (127 wierszy)
calibration send PLIK.kal [--eeprom]
  wysyła współczynniki z pliku .kal (12h), z --eeprom przepisuje je też do EEPROM-u
  (19h); plik, który nie ma 127 poprawnych liczb całkowitych, jest odrzucany i nic
  nie zostaje wysłane
calibration auto-dc --range R [--loop] [--channels UL1,...,IL3]
calibration auto-gain --range R [--loop] [--un 220] [--in 5] [--channels UL1,...,IL3]
  automatyczna kalibracja DC albo wzmocnienia zakresu R (0-3, z --loop zakresy 0-5
  przetwornika pętli prądowej) kanałów z listy (domyślnie wszystkich, z --loop
  prądowych); postęp na standardowym wyjściu błędów, nowe współczynniki na wyjściu;
  kalibracja, która nie skończy się po 50 ramkach, zostaje przerwana (kod 1).
</source>
        <translation>Usage: kapstat-cli (--port PATH|tcp://HOST:PORT | --sim [emulator options] | --recorder NAME)
                   [--retry-rounds N] [--yes] [--lang pl|en] COMMAND [ARGUMENTS]

Talks to the KAP-640 recorder without the program&apos;s windows.

Options:
  --port PATH         the recorder&apos;s serial port (e.g. /dev/ttyUSB0 or a pseudo-terminal)
  --port tcp://HOST:PORT
                      a recorder behind a serial device server in raw TCP mode
  --recorder NAME     a recorder named in the file ~/.config/kapstat/recorders/NAME.conf
                      (lines port = …, db = FOLDER, archive = URL, place = PLACE,
                      retry-rounds = N, continue = yes|no); download without --db downloads
                      into its folder,
                      continuing the last download (continue = no: downloads everything);
                      progress and messages on stderr (the systemd journal)
  --sim [options]     starts an emulated recorder inside the program; options as in kapstat-sim --help
  --retry-rounds N    how many times to answer &quot;Yes&quot; when asked whether to retry communication
                      within one operation (default 2), &quot;No&quot; after that
  --yes               answers &quot;Yes&quot; to confirmation questions (e.g. clearing the memory)
  --lang pl|en        language of messages and reports (by default from LC_ALL,
                      LC_MESSAGES and LANG)
  --help              this description
  --version           prints the program&apos;s version

Recorder commands (with --port or --sim):
  status              the recorder&apos;s status as in the &quot;Recorder status&quot; window, and the batteries
  clock [--set now | --set &quot;yyyy-mm-dd hh:mm:ss&quot;]
                      recorder and computer time; --set sets the recorder&apos;s clock
  clear               clears the recorder&apos;s memory (asks; --yes answers &quot;Yes&quot;)
  config read FILE.ust | config send FILE.ust
                      saves the recorder&apos;s configuration as a settings file, or
                      sends it the configuration from the file
  download --db FOLDER [--continue] [--archive URL [--place PLACE]]
                      downloads the measurement records and the interruption and overvoltage
                      records into a new measurement database in the folder (after a lost
                      connection what arrived stays as an incomplete download); --continue
                      downloads only what the last download of this recorder in the folder
                      lacks, while the recorder&apos;s memory still holds it
                      --archive sends every download of the folder (complete or
                      incomplete) that the PostgreSQL archive lacks, oldest first;
                      status 1 while any waits
                      (--place: as that place)
  live, wiring, counters, calibration: below

Commands that only read a measurement database (no --port or --sim):
  info --pom FILE.pom prints the database&apos;s header, its tables and the standard&apos;s parameters
  export --pom FILE.pom --out NAME.prn [--conditions-only]
                      writes the database&apos;s tables to NAME.prn, NAME.HARM.prn and
                      NAME.PRZE.prn (60000 records per file) and prints their names;
                      --conditions-only: condition violations only
  export --pom FILE.pom --csv FILE.csv [--table rms|harm|events] [--conditions-only]
        [--from &quot;yyyy-MM-dd hh:mm:ss&quot;] [--to &quot;yyyy-MM-dd hh:mm:ss&quot;]
                      writes a table (rms by default) as CSV (RFC 4180): UTF-8,
                      commas, decimal point, ISO 8601 times, one file
  export --pom FILE.pom --comtrade FOLDER [--binary] [--conditions-only]
        [--from &quot;yyyy-MM-dd hh:mm:ss&quot;] [--to &quot;yyyy-MM-dd hh:mm:ss&quot;]
                      writes the waveforms of the RMS records as COMTRADE (IEEE C37.111-2013):
                      SITE_No_yyyyMMdd_hhmmss.cfg and .dat (ASCII, with --binary BINARY)
                      in the folder and prints the names of the .cfg files
  print --pom FILE.pom --table rms|harm|events --columns NAME[,NAME...] --pdf FILE.pdf
        [--from &quot;yyyy-MM-dd hh:mm:ss&quot; --to &quot;yyyy-MM-dd hh:mm:ss&quot;]
        [--title TITLE] [--author AUTHOR] [--shading]
                      saves a printout of up to 6 columns of a table as a PDF file
                      (without --from and --to: every record)
  report --pom FILE.pom [--service] [--pdf FILE.pdf]
                      the compliance report: title, main report and additional
                      statistics, separated by a line holding a form feed;
                      --service waives the 100-record minimum, --pdf also saves the printout
  campaign --pom FILE.pom [--pom FILE.pom ...] [--from &quot;yyyy-MM-dd hh:mm:ss&quot;]
        [--to &quot;yyyy-MM-dd hh:mm:ss&quot;] [--json] [--pdf FILE.pdf]
                      the compliance report of a campaign: several downloads from one
                      place (a record held by several downloads counts once); --json
                      prints the result as one JSON object, --pdf also saves the
                      graphical report
  campaign --archive URL --place PLACE [--from &quot;yyyy-MM-dd hh:mm:ss&quot;]
        [--to &quot;yyyy-MM-dd hh:mm:ss&quot;] [--json] [--pdf FILE.pdf]
                      the same campaign from the place&apos;s downloads pushed to the
                      PostgreSQL archive
  archive init --db URL
                      creates or upgrades the schema of the PostgreSQL archive; URL as in libpq
                      (postgresql://user@server/database?sslmode=…), the password from
                      PGPASSWORD or ~/.pgpass
  archive push --db URL [--place PLACE] --pom FILE.pom [--pom FILE.pom …]
                      sends databases to the archive; a record already there does not go in
                      a second time; the summary line says how many records were new;
                      the place is --place or the station&apos;s description, and a place
                      holding another recorder&apos;s records of the same time refuses
  archive list --db URL [--json]
                      the archive&apos;s places and their downloads: first and last record, counts
  archive pull --db URL --place PLACE [--from &quot;yyyy-MM-dd hh:mm:ss&quot;]
        [--to &quot;yyyy-MM-dd hh:mm:ss&quot;] --out FOLDER
                      writes the place&apos;s records as a measurement database in the folder
  archive assess --db URL [--place PLACE]
                      assesses the places&apos; weeks again (kapstat.weeks)
  archive incidents --db URL [--since &quot;yyyy-MM-dd hh:mm:ss&quot;] [--place PLACE] [--json]
                      weeks failing the standard, interruptions, over-voltages since --since
                      (a week back by default) and silent recorders

Results go to standard output, progress and messages to standard error.
Exit status: 0 done; 1 the recorder did not answer or the operation failed;
2 wrong usage; 3 stopped (or answered &quot;No&quot;); 4 a check found a fault
(wiring).

live [--frames N] [--json]
  reads the calibration coefficients and the configuration, then N frames of live measurements
  (default 1); without --json prints both value pages of the live measurements window,
  one line per field:
  &quot;Description&lt;TAB&gt;value&lt;TAB&gt;unit&quot; (on the phase page with the column, e.g. &quot;U L1&quot;);
  with --json one JSON object per frame on one line.

wiring [--frames N] [--json]
  reads the configuration, then N frames of live measurements (default 1), and checks the
  recorder&apos;s connection from the last one (voltages, phase sequence, currents, clamps)
  against Un and the CT of station 1; without --json prints &quot;Connection correct&quot; or &quot;Check
  the connection&quot;, then one line per finding: &quot;code&lt;TAB&gt;phases&lt;TAB&gt;sentence&quot;; with --json
  one JSON object on one line. Exit status 0: the connection is right, 4: it is not.

counters [--polls N] [--pom FILE.pom]
  reads a live measurement frame, then the recorder&apos;s counters N times (default 1),
  and prints the &quot;Counters&quot; page of the counters window after the last reading; with --pom
  the computer&apos;s counters from this database&apos;s compliance statistics stand beside the
  recorder&apos;s (without --pom: 0).

calibration read FILE.kal
  receives the calibration coefficients (13h) and saves them as a .kal file (127 lines)
calibration send FILE.kal [--eeprom]
  sends the coefficients of a .kal file (12h); with --eeprom also writes them to the EEPROM
  (19h); a file without 127 valid whole numbers is rejected and nothing
  is sent
calibration auto-dc --range R [--loop] [--channels UL1,...,IL3]
calibration auto-gain --range R [--loop] [--un 220] [--in 5] [--channels UL1,...,IL3]
  automatic DC or gain calibration of range R (0-3; with --loop ranges 0-5 of the
  current loop transducer) of the listed channels (by default all of them, with --loop
  the current ones); progress on standard error, the new coefficients on standard output;
  a calibration not finished after 50 frames is stopped (status 1).
</translation>
    </message>
</context>
<context>
    <name>kapstat::cli::CliPrompter</name>
    <message>
        <source>→ Tak</source>
        <translation>→ Yes</translation>
    </message>
    <message>
        <source>→ Nie</source>
        <translation>→ No</translation>
    </message>
</context>
<context>
    <name>kapstat::cli::CliSession</name>
    <message>
        <source>Utracono połączenie z rejestratorem: %1</source>
        <translation>Connection to the recorder lost: %1</translation>
    </message>
    <message>
        <source>Wybrany port jest niedostępny! Proszę wybrać inny COM.</source>
        <translation>The chosen port is not available! Please choose another port.</translation>
    </message>
    <message>
        <source>Rejestrator nie odpowiada.</source>
        <translation>The recorder does not answer.</translation>
    </message>
    <message>
        <source>Nie można połączyć się z rejestratorem pod adresem %1 (%2).</source>
        <translation>Cannot connect to the recorder at %1 (%2).</translation>
    </message>
</context>
<context>
    <name>kapstat::cli::CliText</name>
    <message>
        <source>%1, tydzień od %2: spełnia normę.</source>
        <translation>%1, week from %2: complies with the standard.</translation>
    </message>
    <message>
        <source>%1, tydzień od %2: nie spełnia normy: %3.</source>
        <translation>%1, week from %2: does not comply with the standard: %3.</translation>
    </message>
    <message>
        <source>%1, tydzień od %2: niepełny (rekordy z %3 % tygodnia).</source>
        <translation>%1, week from %2: incomplete (records of %3 % of the week).</translation>
    </message>
    <message>
        <source>Ocenione tygodnie: %1.</source>
        <translation>Weeks assessed: %1.</translation>
    </message>
    <message>
        <source>Powiadomienie o zdarzeniach (%1): kod wyjścia %2.</source>
        <translation>Incident notification (%1): exit code %2.</translation>
    </message>
    <message>
        <source>Powiadomienie o zdarzeniach (%1) nie powiodło się: %2.</source>
        <translation>Incident notification (%1) failed: %2.</translation>
    </message>
    <message>
        <source>Użycie: calibration read PLIK.kal | calibration send PLIK.kal [--eeprom]
  | calibration auto-dc --range R [--loop] [--channels UL1,...,IL3]
  | calibration auto-gain --range R [--loop] [--un 220] [--in 5] [--channels UL1,...,IL3]</source>
        <translation>Usage: calibration read FILE.kal | calibration send FILE.kal [--eeprom]
  | calibration auto-dc --range R [--loop] [--channels UL1,...,IL3]
  | calibration auto-gain --range R [--loop] [--un 220] [--in 5] [--channels UL1,...,IL3]</translation>
    </message>
    <message>
        <source>Ramka %1:</source>
        <translation>Frame %1:</translation>
    </message>
    <message>
        <source>zakres</source>
        <translation>range</translation>
    </message>
    <message>
        <source>Kalibracja nie zakończyła się po %1 ramkach.</source>
        <translation>Calibration did not finish after %1 frames.</translation>
    </message>
    <message>
        <source>gwiazda</source>
        <translation>star</translation>
    </message>
    <message>
        <source>trójkąt</source>
        <translation>delta</translation>
    </message>
    <message>
        <source>1 faza</source>
        <translation>single-phase</translation>
    </message>
    <message>
        <source>Nieznana tabela: %1 (rms, harm albo events).</source>
        <translation>Unknown table: %1 (rms, harm or events).</translation>
    </message>
    <message>
        <source>Nieprawidłowa data i czas: %1 (oczekiwano rrrr-MM-dd gg:mm:ss).</source>
        <translation>Invalid date and time: %1 (expected yyyy-MM-dd hh:mm:ss).</translation>
    </message>
    <message>
        <source>Baza %1 nie zawiera tej tabeli.</source>
        <translation>Database %1 does not hold this table.</translation>
    </message>
    <message>
        <source>Użycie: config read PLIK.ust | config send PLIK.ust</source>
        <translation>Usage: config read FILE.ust | config send FILE.ust</translation>
    </message>
    <message>
        <source>Czy na pewno wysłać ustawienia do rejestratora?</source>
        <translation>Send the settings to the recorder?</translation>
    </message>
    <message>
        <source>Użycie: counters [--polls N] [--pom PLIK.pom] (N: liczba odczytów liczników, co najmniej 1)</source>
        <translation>Usage: counters [--polls N] [--pom FILE.pom] (N: number of counter readings, at least 1)</translation>
    </message>
    <message>
        <source>Okres zapisu rekordu [s]:</source>
        <translation>Record period [s]:</translation>
    </message>
    <message>
        <source>Czas uśredniania [min]:</source>
        <translation>Averaging time [min]:</translation>
    </message>
    <message>
        <source>Częstotliwość, pasmo 1, minus [%]:</source>
        <translation>Frequency, band 1, minus [%]:</translation>
    </message>
    <message>
        <source>Częstotliwość, pasmo 1, plus [%]:</source>
        <translation>Frequency, band 1, plus [%]:</translation>
    </message>
    <message>
        <source>Częstotliwość, pasmo 1, udział [%]:</source>
        <translation>Frequency, band 1, share [%]:</translation>
    </message>
    <message>
        <source>Częstotliwość, pasmo 2, minus [%]:</source>
        <translation>Frequency, band 2, minus [%]:</translation>
    </message>
    <message>
        <source>Częstotliwość, pasmo 2, plus [%]:</source>
        <translation>Frequency, band 2, plus [%]:</translation>
    </message>
    <message>
        <source>Częstotliwość, pasmo 2, udział [%]:</source>
        <translation>Frequency, band 2, share [%]:</translation>
    </message>
    <message>
        <source>Tolerancja napięcia, minus [% Un]:</source>
        <translation>Voltage tolerance, minus [% Un]:</translation>
    </message>
    <message>
        <source>Tolerancja napięcia, plus [% Un]:</source>
        <translation>Voltage tolerance, plus [% Un]:</translation>
    </message>
    <message>
        <source>Tolerancja napięcia, udział [%]:</source>
        <translation>Voltage tolerance, share [%]:</translation>
    </message>
    <message>
        <source>Asymetria, granica [% U1]:</source>
        <translation>Unbalance, limit [% U1]:</translation>
    </message>
    <message>
        <source>Asymetria, udział [%]:</source>
        <translation>Unbalance, share [%]:</translation>
    </message>
    <message>
        <source>Harmoniczne, udział [%]:</source>
        <translation>Harmonics, share [%]:</translation>
    </message>
    <message>
        <source>Harmoniczna %1, granica [% H1]:</source>
        <translation>Harmonic %1, limit [% H1]:</translation>
    </message>
    <message>
        <source>THD, granica [%]:</source>
        <translation>THD, limit [%]:</translation>
    </message>
    <message>
        <source>Próg przerwy [% Un]:</source>
        <translation>Interruption threshold [% Un]:</translation>
    </message>
    <message>
        <source>Próg długiej przerwy [s]:</source>
        <translation>Long interruption threshold [s]:</translation>
    </message>
    <message>
        <source>Próg przepięcia [% Un]:</source>
        <translation>Overvoltage threshold [% Un]:</translation>
    </message>
    <message>
        <source>Stacja %1, </source>
        <translation>Station %1, </translation>
    </message>
    <message>
        <source>Un [V]:</source>
        <translation>Un [V]:</translation>
    </message>
    <message>
        <source>przekładnik napięciowy, strona pierwotna [V]:</source>
        <translation>voltage transformer, primary [V]:</translation>
    </message>
    <message>
        <source>przekładnik napięciowy, strona wtórna [V]:</source>
        <translation>voltage transformer, secondary [V]:</translation>
    </message>
    <message>
        <source>przekładnik prądowy, strona pierwotna [A]:</source>
        <translation>current transformer, primary [A]:</translation>
    </message>
    <message>
        <source>przekładnik prądowy, strona wtórna [V]:</source>
        <translation>current transformer, secondary [V]:</translation>
    </message>
    <message>
        <source>Tabela RMS, rekordów:</source>
        <translation>RMS table, records:</translation>
    </message>
    <message>
        <source>Tabela HARM, rekordów:</source>
        <translation>HARM table, records:</translation>
    </message>
    <message>
        <source>Tabela ZANIK, rekordów:</source>
        <translation>ZANIK table, records:</translation>
    </message>
    <message>
        <source>Użycie: info --pom PLIK.pom</source>
        <translation>Usage: info --pom FILE.pom</translation>
    </message>
    <message>
        <source>Otwarty plik:</source>
        <translation>Open file:</translation>
    </message>
    <message>
        <source>Nr seryjny rejestratora:</source>
        <translation>Recorder serial no.:</translation>
    </message>
    <message>
        <source>Data odebrania danych:</source>
        <translation>Downloaded on:</translation>
    </message>
    <message>
        <source>Układ pomiarowy:</source>
        <translation>Measuring system:</translation>
    </message>
    <message>
        <source>Stacja raportu:</source>
        <translation>Report station:</translation>
    </message>
    <message>
        <source>Stacja napięcia znamionowego:</source>
        <translation>Nominal voltage station:</translation>
    </message>
    <message>
        <source>Pierwszy pomiar:</source>
        <translation>First measurement:</translation>
    </message>
    <message>
        <source>Ostatni pomiar:</source>
        <translation>Last measurement:</translation>
    </message>
    <message>
        <source>Nieznana opcja: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Opcja --table dotyczy tylko --csv.</source>
        <translation>Option --table applies to --csv only.</translation>
    </message>
    <message>
        <source>Opcje --from i --to nie dotyczą --out.</source>
        <translation>Options --from and --to do not apply to --out.</translation>
    </message>
    <message>
        <source>Opcja %1 wymaga wartości.</source>
        <translation>Option %1 needs a value.</translation>
    </message>
    <message>
        <source>Polecenie status nie przyjmuje argumentów.</source>
        <translation>Command status takes no arguments.</translation>
    </message>
    <message>
        <source>Użycie: clock [--set now | --set &quot;rrrr-mm-dd gg:mm:ss&quot;]</source>
        <translation>Usage: clock [--set now | --set &quot;yyyy-mm-dd hh:mm:ss&quot;]</translation>
    </message>
    <message>
        <source>Nieprawidłowa data i czas: %1 (oczekiwano &quot;rrrr-mm-dd gg:mm:ss&quot; z rokiem 2000-2099).</source>
        <translation>Invalid date and time: %1 (expected &quot;yyyy-mm-dd hh:mm:ss&quot; with a year of 2000-2099).</translation>
    </message>
    <message>
        <source>Rejestrator:</source>
        <translation>Recorder:</translation>
    </message>
    <message>
        <source>Komputer:</source>
        <translation>Computer:</translation>
    </message>
    <message>
        <source>Polecenie clear nie przyjmuje argumentów.</source>
        <translation>Command clear takes no arguments.</translation>
    </message>
    <message>
        <source>Użycie: live [--frames N] [--json] (N: liczba ramek, co najmniej 1)</source>
        <translation>Usage: live [--frames N] [--json] (N: number of frames, at least 1)</translation>
    </message>
    <message>
        <source>Nieznane polecenie: %1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>Użycie: print --pom PLIK.pom --table rms|harm|events --columns NAZWA[,NAZWA...] --pdf PLIK.pdf [--from &quot;rrrr-MM-dd gg:mm:ss&quot; --to &quot;rrrr-MM-dd gg:mm:ss&quot;] [--title TYTUŁ] [--author AUTOR] [--shading]</source>
        <translation>Usage: print --pom FILE.pom --table rms|harm|events --columns NAME[,NAME...] --pdf FILE.pdf [--from &quot;yyyy-MM-dd hh:mm:ss&quot; --to &quot;yyyy-MM-dd hh:mm:ss&quot;] [--title TITLE] [--author AUTHOR] [--shading]</translation>
    </message>
    <message>
        <source>Podaj --pom, --table, --columns i --pdf.</source>
        <translation>Give --pom, --table, --columns and --pdf.</translation>
    </message>
    <message>
        <source>Każdą kolumnę można wybrać tylko raz.</source>
        <translation>Each column can be chosen only once.</translation>
    </message>
    <message>
        <source>Kolumny %1 nie można wydrukować z tej tabeli.</source>
        <translation>Column %1 cannot be printed from this table.</translation>
    </message>
    <message>
        <source>Zapisano wydruk w pliku %1, stron: %2.</source>
        <translation>Printout saved in file %1, pages: %2.</translation>
    </message>
    <message>
        <source>Użycie: report --pom PLIK.pom [--service] [--pdf PLIK.pdf]</source>
        <translation>Usage: report --pom FILE.pom [--service] [--pdf FILE.pdf]</translation>
    </message>
    <message>
        <source>Użycie: export --pom PLIK.pom (--out NAZWA.prn | --csv PLIK.csv [--table rms|harm|events] | --comtrade FOLDER [--binary]) [--conditions-only] [--from &quot;rrrr-MM-dd gg:mm:ss&quot;] [--to &quot;rrrr-MM-dd gg:mm:ss&quot;]</source>
        <translation>Usage: export --pom FILE.pom (--out NAME.prn | --csv FILE.csv [--table rms|harm|events] | --comtrade FOLDER [--binary]) [--conditions-only] [--from &quot;yyyy-MM-dd hh:mm:ss&quot;] [--to &quot;yyyy-MM-dd hh:mm:ss&quot;]</translation>
    </message>
    <message>
        <source>Podaj dokładnie jedno z: --out, --csv albo --comtrade.</source>
        <translation>Give exactly one of: --out, --csv or --comtrade.</translation>
    </message>
    <message>
        <source>Opcja --binary dotyczy tylko --comtrade.</source>
        <translation>Option --binary applies to --comtrade only.</translation>
    </message>
    <message>
        <source>Podaj --pom i jedno z: --out, --csv albo --comtrade.</source>
        <translation>Give --pom and one of: --out, --csv or --comtrade.</translation>
    </message>
    <message>
        <source>Stan odbioru:</source>
        <translation>Download state:</translation>
    </message>
    <message>
        <source>Tabela „%1” nie zawiera żadnego rekordu - nie ma czego wydrukować.</source>
        <translation>Table &quot;%1&quot; holds no record - there is nothing to print.</translation>
    </message>
    <message>
        <source>Użycie: campaign --pom PLIK.pom [--pom PLIK.pom ...] [--from &quot;rrrr-MM-dd gg:mm:ss&quot;] [--to &quot;rrrr-MM-dd gg:mm:ss&quot;] [--json] [--pdf PLIK.pdf]
       campaign --archive URL --place MIEJSCE [--from &quot;rrrr-MM-dd gg:mm:ss&quot;] [--to &quot;rrrr-MM-dd gg:mm:ss&quot;] [--json] [--pdf PLIK.pdf]</source>
        <translation>Usage: campaign --pom FILE.pom [--pom FILE.pom ...] [--from &quot;yyyy-MM-dd hh:mm:ss&quot;] [--to &quot;yyyy-MM-dd hh:mm:ss&quot;] [--json] [--pdf FILE.pdf]
       campaign --archive URL --place PLACE [--from &quot;yyyy-MM-dd hh:mm:ss&quot;] [--to &quot;yyyy-MM-dd hh:mm:ss&quot;] [--json] [--pdf FILE.pdf]</translation>
    </message>
    <message>
        <source>Nie można utworzyć folderu tymczasowego: %1</source>
        <translation>Cannot create a temporary folder: %1</translation>
    </message>
    <message>
        <source>Archiwum %1: schemat aktualny (wersja %2).</source>
        <translation>Archive %1: schema up to date (version %2).</translation>
    </message>
    <message>
        <source>Archiwum %1: schemat uaktualniony z wersji %2 do wersji %3.</source>
        <translation>Archive %1: schema upgraded from version %2 to version %3.</translation>
    </message>
    <message>
        <source>Wysłano do archiwum %1 (miejsce %2): nowe rekordy pomiarowe %3 z %4, harmoniczne %5 z %6, zdarzenia %7 z %8.</source>
        <translation>Sent to the archive %1 (place %2): new measurement records %3 of %4, harmonics %5 of %6, events %7 of %8.</translation>
    </message>
    <message>
        <source>Nowe w archiwum: rekordy pomiarowe %1, harmoniczne %2, zdarzenia %3.</source>
        <translation>New in the archive: measurement records %1, harmonics %2, events %3.</translation>
    </message>
    <message>
        <source>Miejsce: %1</source>
        <translation>Place: %1</translation>
    </message>
    <message>
        <source>  %1 stacja %2 (nr seryjny %3): %4 – %5, rekordy pomiarowe %6, harmoniczne %7, zdarzenia %8</source>
        <translation>  %1 station %2 (serial number %3): %4 – %5, measurement records %6, harmonics %7, events %8</translation>
    </message>
    <message>
        <source>Pomiary z archiwum zapisane na dysku w pliku:  %1</source>
        <translation>Measurements from the archive saved on disk in the file:  %1</translation>
    </message>
    <message>
        <source>Rejestrator %1 (%2): %3</source>
        <translation>Recorder %1 (%2): %3</translation>
    </message>
    <message>
        <source>Czeka na wysłanie do archiwum: odbiory z folderu %1, których archiwum jeszcze nie ma.</source>
        <translation>Waiting to be sent to the archive: the downloads of the folder %1 that the archive does not hold yet.</translation>
    </message>
    <message>
        <source>Czeka na wysłanie do archiwum (%1): %2</source>
        <translation>Waiting to be sent to the archive (%1): %2</translation>
    </message>
    <message>
        <source>Użycie: archive init --db URL
       archive push --db URL [--place MIEJSCE] --pom PLIK.pom [--pom PLIK.pom …]
       archive list --db URL [--json]
       archive pull --db URL --place MIEJSCE [--from &quot;rrrr-MM-dd gg:mm:ss&quot;] [--to &quot;rrrr-MM-dd gg:mm:ss&quot;] --out FOLDER
       archive assess --db URL [--place MIEJSCE]
       archive incidents --db URL [--since &quot;rrrr-MM-dd gg:mm:ss&quot;] [--place MIEJSCE] [--json]</source>
        <translation>Usage: archive init --db URL
       archive push --db URL [--place PLACE] --pom FILE.pom [--pom FILE.pom …]
       archive list --db URL [--json]
       archive pull --db URL --place PLACE [--from &quot;yyyy-MM-dd hh:mm:ss&quot;] [--to &quot;yyyy-MM-dd hh:mm:ss&quot;] --out FOLDER
       archive assess --db URL [--place PLACE]
       archive incidents --db URL [--since &quot;yyyy-MM-dd hh:mm:ss&quot;] [--place PLACE] [--json]</translation>
    </message>
    <message>
        <source>Użycie: download --db FOLDER [--continue] [--archive URL [--place MIEJSCE] [--notify POLECENIE]]</source>
        <translation>Usage: download --db FOLDER [--continue] [--archive URL [--place PLACE] [--notify COMMAND]]</translation>
    </message>
</context>
<context>
    <name>kapstat::cli::NamedRecorder</name>
    <message>
        <source>Niepoprawna nazwa rejestratora: %1 (dozwolone litery, cyfry, _ . -).</source>
        <translation>Invalid recorder name: %1 (letters, digits, _ . - allowed).</translation>
    </message>
    <message>
        <source>Nie ma rejestratora o nazwie %1: nie można odczytać pliku %2 (%3).</source>
        <translation>There is no recorder named %1: cannot read the file %2 (%3).</translation>
    </message>
    <message>
        <source>Plik %1 nie podaje portu rejestratora (port = …).</source>
        <translation>The file %1 gives no port of the recorder (port = …).</translation>
    </message>
    <message>
        <source>z kluczem „%1”</source>
        <translation>with the key “%1”</translation>
    </message>
    <message>
        <source>bez poprawnego klucza</source>
        <translation>without a valid key</translation>
    </message>
    <message>
        <source>Plik %1, wiersz %2: oczekiwano &quot;port = …&quot;, &quot;db = …&quot;, &quot;archive = …&quot;, &quot;place = …&quot;, &quot;notify = …&quot;, &quot;retry-rounds = N&quot; albo &quot;continue = yes|no&quot;; jest wiersz %3.</source>
        <translation>File %1, line %2: expected &quot;port = …&quot;, &quot;db = …&quot;, &quot;archive = …&quot;, &quot;place = …&quot;, &quot;notify = …&quot;, &quot;retry-rounds = N&quot; or &quot;continue = yes|no&quot;; the line is one %3.</translation>
    </message>
</context>
<context>
    <name>kapstat::cli::WiringCommand</name>
    <message>
        <source>Użycie: wiring [--frames N] [--json] (N: liczba ramek, co najmniej 1)</source>
        <translation>Usage: wiring [--frames N] [--json] (N: number of frames, at least 1)</translation>
    </message>
    <message>
        <source>Podłączenie poprawne</source>
        <translation>Connection correct</translation>
    </message>
    <message>
        <source>Sprawdź podłączenie</source>
        <translation>Check the connection</translation>
    </message>
</context>
<context>
    <name>kapstat::common::FileError</name>
    <message>
        <source>brak miejsca na dysku</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>przekroczony przydział miejsca na dysku</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>brak uprawnień</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>nośnik jest tylko do odczytu</source>
        <translation>the medium is read-only</translation>
    </message>
    <message>
        <source>plik nie istnieje</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>folder nie istnieje</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>to jest folder</source>
        <translation>this is a folder</translation>
    </message>
    <message>
        <source>za długa nazwa</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>błąd wejścia/wyjścia</source>
        <translation>input/output error</translation>
    </message>
</context>
<context>
    <name>kapstat::common::InterfaceLanguage</name>
    <message>
        <source>Opcja --lang wymaga języka: pl albo en.</source>
        <translation>Option --lang needs a language: pl or en.</translation>
    </message>
</context>
<context>
    <name>kapstat::common::OutputFile</name>
    <message>
        <source>Nie można utworzyć pliku „%1”: %2.</source>
        <translation>Cannot create file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku „%1”: %2.</source>
        <translation>Cannot write file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>to jeden z plików otwartego zbioru pomiarów</source>
        <translation>it is one of the files of the open measurement set</translation>
    </message>
    <message>
        <source>brak uprawnień do zapisu</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>w tym folderze nie można tworzyć plików</source>
        <translation>files cannot be created in this folder</translation>
    </message>
    <message>
        <source>folder nie istnieje</source>
        <translation>the folder does not exist</translation>
    </message>
</context>
<context>
    <name>kapstat::common::PlotImage</name>
    <message>
        <source>nie udało się utworzyć obrazu wykresu</source>
        <translation>could not create the chart image</translation>
    </message>
</context>
<context>
    <name>kapstat::common::ProgramVersion</name>
    <message>
        <source>Wykonano programem Kapstat firmy ONDRAL</source>
        <translation>Made with Kapstat by ONDRAL</translation>
    </message>
</context>
<context>
    <name>kapstat::common::RemainingTime</name>
    <message>
        <source>pozostało około %1</source>
        <translation>about %1 left</translation>
    </message>
</context>
<context>
    <name>kapstat::common::Windows1250Text</name>
    <message>
        <source>Nie można odczytać pliku %1: %2.</source>
        <translation>Cannot read file %1: %2.</translation>
    </message>
</context>
<context>
    <name>kapstat::config::ConditionQuantities</name>
    <message>
        <source>wyłączony</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>kapstat::config::ConfigurationModel</name>
    <message>
        <source>Aby wykonywać badanie zgodności z normą należy ustawić okres zapamiętywania pomiarów, na stronie SET-UP, na &gt;=1 min.</source>
        <translation>For a compliance measurement the record period on the SET-UP page must be set to 1 min or more.</translation>
    </message>
    <message>
        <source>Na pewno przywrócić domyślne ustawienia parametrów normy?</source>
        <translation>Restore the default values of the standard&apos;s parameters?</translation>
    </message>
</context>
<context>
    <name>kapstat::config::ConfigurationReader</name>
    <message>
        <source>W rejestratorze jest uszkodzona konfiguracja! Odbiór danych niemożliwy.</source>
        <translation>The configuration in the recorder is damaged! The data cannot be downloaded.</translation>
    </message>
</context>
<context>
    <name>kapstat::config::ConfigurationTransfer</name>
    <message>
        <source>Konfiguracja dotarła do rejestratora.</source>
        <translation>The configuration has reached the recorder.</translation>
    </message>
    <message>
        <source>Odczytano konfigurację rejestratora.</source>
        <translation>The recorder&apos;s configuration has been read.</translation>
    </message>
    <message>
        <source>Wystąpił błąd! Konfiguracja nie została odebrana!</source>
        <translation>An error occurred! The configuration was not received!</translation>
    </message>
    <message>
        <source>Wystąpił błąd! Konfiguracja mogła nie zostać poprawnie przesłana do rejestratora!</source>
        <translation>An error occurred! The configuration may not have reached the recorder correctly!</translation>
    </message>
    <message>
        <source>Czy na pewno wysłać ustawienia do rejestratora?</source>
        <translation>Send the settings to the recorder?</translation>
    </message>
    <message>
        <source>Proszę czekać na zakończenie transmisji...</source>
        <translation>Please wait for the transmission to finish...</translation>
    </message>
</context>
<context>
    <name>kapstat::config::ConfigurationWindow</name>
    <message>
        <source>Konfiguracja Pomiarów</source>
        <translation>Measurement configuration</translation>
    </message>
    <message>
        <source>Sumaryczne</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>Fazowe</source>
        <translation>Phases</translation>
    </message>
    <message>
        <source>Moce</source>
        <translation>Powers</translation>
    </message>
    <message>
        <source>Harmoniczne</source>
        <translation>Harmonics</translation>
    </message>
    <message>
        <source>Norma</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>SET-UP</source>
        <translation>SET-UP</translation>
    </message>
    <message>
        <source>Stacje</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>  Napięcia znam. i parametry przekładników stacji  </source>
        <translation>  Nominal voltages and transformer ratios of the stations  </translation>
    </message>
    <message>
        <source>  Początek i koniec rejestracji  </source>
        <translation>  Start and end of recording  </translation>
    </message>
    <message>
        <source> Opis stacji  </source>
        <translation> Station descriptions  </translation>
    </message>
    <message>
        <source>gwiazda</source>
        <translation>star</translation>
    </message>
    <message>
        <source>trójkąt</source>
        <translation>delta</translation>
    </message>
    <message>
        <source>1 faza</source>
        <translation>single-phase</translation>
    </message>
    <message>
        <source>Układ</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Otwórz...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Zachowaj...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Wyślij</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Odbierz</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kapstat::config::ImageEncoder</name>
    <message>
        <source>Konfiguracja nie zostanie wysłana.</source>
        <translation>The configuration will not be sent.</translation>
    </message>
    <message>
        <source>Nieprawidłowa wartość „%1”: %2.</source>
        <translation>Invalid value &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>dolna granica warunku %1</source>
        <translation>lower limit of condition %1</translation>
    </message>
    <message>
        <source>górna granica warunku %1</source>
        <translation>upper limit of condition %1</translation>
    </message>
    <message>
        <source>przekładnik napięciowy stacji %1, strona pierwotna</source>
        <translation>voltage transformer of station %1, primary</translation>
    </message>
    <message>
        <source>przekładnik napięciowy stacji %1, strona wtórna</source>
        <translation>voltage transformer of station %1, secondary</translation>
    </message>
    <message>
        <source>brak</source>
        <translation>none</translation>
    </message>
    <message>
        <source>przekładnik prądowy stacji %1, strona pierwotna</source>
        <translation>current transformer of station %1, primary</translation>
    </message>
    <message>
        <source>przekładnik prądowy stacji %1, strona wtórna</source>
        <translation>current transformer of station %1, secondary</translation>
    </message>
    <message>
        <source>okres uśredniania mocy szczytowych</source>
        <translation>averaging period of the peak powers</translation>
    </message>
    <message>
        <source>okres zapamiętywania pomiarów</source>
        <translation>record period</translation>
    </message>
    <message>
        <source>Un stacji %1</source>
        <translation>Un of station %1</translation>
    </message>
    <message>
        <source>Nieprawidłowe wartości współczynników kalibracji! Konfiguracja nie zostanie wysłana.</source>
        <translation>Invalid calibration coefficients! The configuration will not be sent.</translation>
    </message>
    <message>
        <source>okres zapamiętywania w przeciwnym wypadku</source>
        <translation>record period otherwise</translation>
    </message>
</context>
<context>
    <name>kapstat::config::NormInlineEditor</name>
    <message>
        <source>Podaj wartość.</source>
        <translation>Enter a value.</translation>
    </message>
</context>
<context>
    <name>kapstat::config::NormPage</name>
    <message>
        <source>Częstotliwość, napięcie</source>
        <translation>Frequency, voltage</translation>
    </message>
    <message>
        <source>Harmoniczne</source>
        <translation>Harmonics</translation>
    </message>
    <message>
        <source>Zapady i przerwy</source>
        <translation>Dips and interruptions</translation>
    </message>
    <message>
        <source>Przepięcia</source>
        <translation>Overvoltages</translation>
    </message>
    <message>
        <source>PN-EN 50160</source>
        <translation>PN-EN 50160</translation>
    </message>
    <message>
        <source>% tygodnia;</source>
        <translation>% of the week;</translation>
    </message>
    <message>
        <source>Częstotliwość</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>częstotliwość w przedziale 50 Hz -</source>
        <translation>frequency within 50 Hz -</translation>
    </message>
    <message>
        <source>% / +</source>
        <translation>% / +</translation>
    </message>
    <message>
        <source>% przez</source>
        <translation>% for</translation>
    </message>
    <message>
        <source>Napięcie</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>wartość skuteczna napięcia w przedziale Un -</source>
        <translation>RMS voltage within Un -</translation>
    </message>
    <message>
        <source>Asymetria napięcia</source>
        <translation>Voltage unbalance</translation>
    </message>
    <message>
        <source>składowa przeciwna U2 nie większa niż</source>
        <translation>negative-sequence U2 not above</translation>
    </message>
    <message>
        <source>% składowej zgodnej U1 przez</source>
        <translation>% of positive-sequence U1 for</translation>
    </message>
    <message>
        <source>Dopuszczalne wartości harmonicznych napięcia [% UH1]</source>
        <translation>Permitted voltage harmonic levels [% UH1]</translation>
    </message>
    <message>
        <source>H3</source>
        <translation>H3</translation>
    </message>
    <message>
        <source>H5</source>
        <translation>H5</translation>
    </message>
    <message>
        <source>H7</source>
        <translation>H7</translation>
    </message>
    <message>
        <source>H9</source>
        <translation>H9</translation>
    </message>
    <message>
        <source>H11</source>
        <translation>H11</translation>
    </message>
    <message>
        <source>H13</source>
        <translation>H13</translation>
    </message>
    <message>
        <source>H15</source>
        <translation>H15</translation>
    </message>
    <message>
        <source>H17</source>
        <translation>H17</translation>
    </message>
    <message>
        <source>H19</source>
        <translation>H19</translation>
    </message>
    <message>
        <source>H21</source>
        <translation>H21</translation>
    </message>
    <message>
        <source>H23</source>
        <translation>H23</translation>
    </message>
    <message>
        <source>H2</source>
        <translation>H2</translation>
    </message>
    <message>
        <source>H4</source>
        <translation>H4</translation>
    </message>
    <message>
        <source>H6 - H24</source>
        <translation>H6 - H24</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>każda harmoniczna napięcia nie większa niż jej wartość dopuszczalna przez</source>
        <translation>each voltage harmonic not above its permitted level for</translation>
    </message>
    <message>
        <source>współczynnik THD napięcia nie większy niż</source>
        <translation>voltage THD not above</translation>
    </message>
    <message>
        <source>Zapady</source>
        <translation>Dips</translation>
    </message>
    <message>
        <source>zapad: napięcie od</source>
        <translation>dip: voltage from</translation>
    </message>
    <message>
        <source>% do</source>
        <translation>% to</translation>
    </message>
    <message>
        <source>% Un</source>
        <translation>% Un</translation>
    </message>
    <message>
        <source>Przerwy w zasilaniu</source>
        <translation>Supply interruptions</translation>
    </message>
    <message>
        <source>przerwa: napięcie poniżej</source>
        <translation>interruption: voltage below</translation>
    </message>
    <message>
        <source>przerwy krótkie: trwające do</source>
        <translation>short interruptions: lasting up to</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>przerwy długie: trwające dłużej niż</source>
        <translation>long interruptions: lasting longer than</translation>
    </message>
    <message>
        <source>przepięcie: napięcie powyżej Un +</source>
        <translation>overvoltage: voltage above Un +</translation>
    </message>
    <message>
        <source>rejestrator zapisuje zdarzenie przepięcia, gdy napięcie przekroczy</source>
        <translation>the recorder logs an overvoltage event when the voltage exceeds</translation>
    </message>
    <message>
        <source>Czas uśedniania przy pomiarach wartości skutecznych, symetrycznych składowych i harmonicznych napięcia jest równy okresowi zapamiętywania pomiarów ustawionemu na stronie SET-UP.</source>
        <translation>The averaging time of the RMS values, symmetrical components and voltage harmonics equals the record period set on the SET-UP page.</translation>
    </message>
    <message>
        <source>dla niskiego napięcia</source>
        <translation>for low voltage</translation>
    </message>
    <message>
        <source>dla średniego napięcia</source>
        <translation>for medium voltage</translation>
    </message>
    <message>
        <source>Przywróć parametry normy PN-EN 50160</source>
        <translation>Restore the PN-EN 50160 parameters</translation>
    </message>
</context>
<context>
    <name>kapstat::config::NormParameters</name>
    <message>
        <source>odchyłka częstotliwości w dół (przedział 1)</source>
        <translation>frequency deviation down (band 1)</translation>
    </message>
    <message>
        <source>odchyłka częstotliwości w górę (przedział 1)</source>
        <translation>frequency deviation up (band 1)</translation>
    </message>
    <message>
        <source>udział tygodnia dla częstotliwości (przedział 1)</source>
        <translation>share of the week for frequency (band 1)</translation>
    </message>
    <message>
        <source>odchyłka częstotliwości w dół (przedział 2)</source>
        <translation>frequency deviation down (band 2)</translation>
    </message>
    <message>
        <source>odchyłka częstotliwości w górę (przedział 2)</source>
        <translation>frequency deviation up (band 2)</translation>
    </message>
    <message>
        <source>udział tygodnia dla częstotliwości (przedział 2)</source>
        <translation>share of the week for frequency (band 2)</translation>
    </message>
    <message>
        <source>udział tygodnia dla napięcia</source>
        <translation>share of the week for voltage</translation>
    </message>
    <message>
        <source>tolerancja napięcia w dół</source>
        <translation>voltage tolerance down</translation>
    </message>
    <message>
        <source>tolerancja napięcia w górę</source>
        <translation>voltage tolerance up</translation>
    </message>
    <message>
        <source>udział tygodnia dla asymetrii</source>
        <translation>share of the week for unbalance</translation>
    </message>
    <message>
        <source>dopuszczalna asymetria napięcia</source>
        <translation>permitted voltage unbalance</translation>
    </message>
    <message>
        <source>udział tygodnia dla harmonicznych</source>
        <translation>share of the week for harmonics</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H2</source>
        <translation>permitted harmonic H2</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H3</source>
        <translation>permitted harmonic H3</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H4</source>
        <translation>permitted harmonic H4</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H5</source>
        <translation>permitted harmonic H5</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H7</source>
        <translation>permitted harmonic H7</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H9</source>
        <translation>permitted harmonic H9</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H11</source>
        <translation>permitted harmonic H11</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H13</source>
        <translation>permitted harmonic H13</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H15</source>
        <translation>permitted harmonic H15</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H17</source>
        <translation>permitted harmonic H17</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H19</source>
        <translation>permitted harmonic H19</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H21</source>
        <translation>permitted harmonic H21</translation>
    </message>
    <message>
        <source>dopuszczalna harmoniczna H23</source>
        <translation>permitted harmonic H23</translation>
    </message>
    <message>
        <source>dopuszczalne harmoniczne parzyste H6-H24</source>
        <translation>permitted even harmonics H6-H24</translation>
    </message>
    <message>
        <source>dopuszczalny THD napięcia</source>
        <translation>permitted voltage THD</translation>
    </message>
    <message>
        <source>próg przerwy w zasilaniu</source>
        <translation>supply interruption threshold</translation>
    </message>
    <message>
        <source>granica długiej przerwy</source>
        <translation>long interruption limit</translation>
    </message>
    <message>
        <source>próg przepięcia</source>
        <translation>overvoltage threshold</translation>
    </message>
    <message>
        <source>szybkie zmiany napięcia, dolna granica</source>
        <translation>rapid voltage changes, lower limit</translation>
    </message>
    <message>
        <source>szybkie zmiany napięcia, górna granica</source>
        <translation>rapid voltage changes, upper limit</translation>
    </message>
</context>
<context>
    <name>kapstat::config::QuantityPages</name>
    <message>
        <source>okres uśredniania:</source>
        <translation>averaging period:</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Podstawa THD i harmonicznych</source>
        <translation>Reference of THD and harmonics</translation>
    </message>
    <message>
        <source>RMS</source>
        <translation>RMS</translation>
    </message>
    <message>
        <source>H1</source>
        <translation>H1</translation>
    </message>
    <message>
        <source>Pomiary sumaryczne 3-fazowe</source>
        <translation>Three-phase totals</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>PF</source>
        <translation>PF</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>tg</source>
        <translation>tan</translation>
    </message>
    <message>
        <source>DF</source>
        <translation>DF</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>Energies</translation>
    </message>
    <message>
        <source>Ep+</source>
        <translation>Ep+</translation>
    </message>
    <message>
        <source>Ep-</source>
        <translation>Ep-</translation>
    </message>
    <message>
        <source>Eq+</source>
        <translation>Eq+</translation>
    </message>
    <message>
        <source>Eq-</source>
        <translation>Eq-</translation>
    </message>
    <message>
        <source>Es</source>
        <translation>Es</translation>
    </message>
    <message>
        <source>Wartości szczytowe mocy średnich</source>
        <translation>Peak demand powers</translation>
    </message>
    <message>
        <source>Pav</source>
        <translation>Pav</translation>
    </message>
    <message>
        <source>Qav</source>
        <translation>Qav</translation>
    </message>
    <message>
        <source>Sav</source>
        <translation>Sav</translation>
    </message>
    <message>
        <source>Częstotliwość</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>f</source>
        <translation>f</translation>
    </message>
    <message>
        <source>Prąd w przewodzie zerowym</source>
        <translation>Neutral conductor current</translation>
    </message>
    <message>
        <source>I0</source>
        <translation>I0</translation>
    </message>
    <message>
        <source>Pomiary</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>UL</source>
        <translation>UL</translation>
    </message>
    <message>
        <source>U12</source>
        <translation>U12</translation>
    </message>
    <message>
        <source>U23</source>
        <translation>U23</translation>
    </message>
    <message>
        <source>U31</source>
        <translation>U31</translation>
    </message>
    <message>
        <source>IL</source>
        <translation>IL</translation>
    </message>
    <message>
        <source>Przerwy i przepięcia faz L1, L2, L3</source>
        <translation>Interruptions and overvoltages of phases L1, L2, L3</translation>
    </message>
    <message>
        <source>napięć</source>
        <translation>voltages</translation>
    </message>
    <message>
        <source>Kształty przebiegów faz L1, L2, L3</source>
        <translation>Waveforms of phases L1, L2, L3</translation>
    </message>
    <message>
        <source>prądów</source>
        <translation>currents</translation>
    </message>
    <message>
        <source>Wykresy wskazowe</source>
        <translation>Phasor diagrams</translation>
    </message>
    <message>
        <source>napięć i prądów</source>
        <translation>voltages and currents</translation>
    </message>
    <message>
        <source>Moce i współczynniki</source>
        <translation>Powers and factors</translation>
    </message>
    <message>
        <source>PFL</source>
        <translation>PFL</translation>
    </message>
    <message>
        <source>PL</source>
        <translation>PL</translation>
    </message>
    <message>
        <source>QL</source>
        <translation>QL</translation>
    </message>
    <message>
        <source>SL</source>
        <translation>SL</translation>
    </message>
    <message>
        <source>DL</source>
        <translation>DL</translation>
    </message>
    <message>
        <source>tgL</source>
        <translation>tanL</translation>
    </message>
    <message>
        <source>DFL</source>
        <translation>DFL</translation>
    </message>
    <message>
        <source>Harmoniczne dla faz L1, L2, L3</source>
        <translation>Harmonics of phases L1, L2, L3</translation>
    </message>
    <message>
        <source>UH0</source>
        <translation>UH0</translation>
    </message>
    <message>
        <source>UH1 [V]</source>
        <translation>UH1 [V]</translation>
    </message>
    <message>
        <source>UH2 - UH24 [%]</source>
        <translation>UH2 - UH24 [%]</translation>
    </message>
    <message>
        <source>IH0</source>
        <translation>IH0</translation>
    </message>
    <message>
        <source>IH1 [A]</source>
        <translation>IH1 [A]</translation>
    </message>
    <message>
        <source>IH2 - IH24 [%]</source>
        <translation>IH2 - IH24 [%]</translation>
    </message>
    <message>
        <source>cosH1</source>
        <translation>cosH1</translation>
    </message>
    <message>
        <source>cosH2 - cosH24</source>
        <translation>cosH2 - cosH24</translation>
    </message>
    <message>
        <source>Zniekształcenia dla faz L1, L2, L3</source>
        <translation>Distortion of phases L1, L2, L3</translation>
    </message>
    <message>
        <source>THDU</source>
        <translation>THDU</translation>
    </message>
    <message>
        <source>THDI</source>
        <translation>THDI</translation>
    </message>
    <message>
        <source>CFU</source>
        <translation>CFU</translation>
    </message>
    <message>
        <source>CFI</source>
        <translation>CFI</translation>
    </message>
    <message>
        <source>Składowe symetryczne napięcia</source>
        <translation>Voltage symmetrical components</translation>
    </message>
    <message>
        <source>U0</source>
        <translation>U0</translation>
    </message>
    <message>
        <source>U2</source>
        <translation>U2</translation>
    </message>
    <message>
        <source>U1</source>
        <translation>U1</translation>
    </message>
    <message>
        <source>U2/U1</source>
        <translation>U2/U1</translation>
    </message>
</context>
<context>
    <name>kapstat::config::RecordCapacity</name>
    <message>
        <source>Mozliwa rejestracja %1 rekordów przez:</source>
        <translation>Memory for %1 records</translation>
    </message>
    <message>
        <source>Mozliwa rejestracja %1 rekordów przez: %2 dni, %3 godzin, %4 minut,</source>
        <translation>Memory for %1 records, covering %2 days, %3 hours, %4 minutes</translation>
    </message>
    <message>
        <source>Mozliwa rejestracja %1 rekordów przez: %2 dni, %3 godzin, %4 minut, %5 sekund</source>
        <translation>Memory for %1 records, covering %2 days, %3 hours, %4 minutes, %5 seconds</translation>
    </message>
</context>
<context>
    <name>kapstat::config::SelectionGroupBox</name>
    <message>
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Śred.</source>
        <translation>Avg.</translation>
    </message>
    <message>
        <source>Chwil.</source>
        <translation>Inst.</translation>
    </message>
</context>
<context>
    <name>kapstat::config::SendChecks</name>
    <message>
        <source>Wybrano pomiary dla badania zgodności z normą ale ilość rekordów, które można zarejestrować jest &lt;100 i nie wystarczy do wykonania raportu ze zgodności z normą.</source>
        <translation>Measurements for a compliance measurement are selected, but fewer than 100 records can be recorded, which is not enough for a compliance report.</translation>
    </message>
    <message>
        <source>Wybrano zbyt wysoki próg przepięcia (%1% Un). Próg ten jest powyżej zakresu pomiarowego rejestratora. Konfiguracja nie zostanie wysłana, proszę poprawić wskazaną wartość. Najwiekszy dopuszczalny próg wynosi %2% Un. Patrz instrukcja programu.</source>
        <translation>The overvoltage threshold chosen (%1% Un) is too high: it lies above the recorder&apos;s measuring range. The configuration will not be sent; please correct the value shown. The highest permitted threshold is %2% Un. See the program&apos;s manual.</translation>
    </message>
    <message>
        <source>Ponieważ została wybrana rejestracja przerw i przepięć, różnica między Un a wartością strony pierwotnej przekładnika napięciowego nie może przekraczać 10% dla każdej stacji. Konfiguracja nie zostanie wysłana aż do wprowadzenia poprawnych wartości. Patrz instrukcja programu.</source>
        <translation>Since recording of interruptions and overvoltages is selected, Un may not differ from the voltage transformer&apos;s primary by more than 10% for any station. The configuration will not be sent until correct values are entered. See the program&apos;s manual.</translation>
    </message>
    <message>
        <source>Dla conajmniej jednej stacji napięce Un jest różne od napięcia strony pierwotnej przekładnika napięciowego! Może to spowodować niedokładności w pomiarze przepięć. Ponieważ różnica nie przekracza 10% konfiguracja zostanie wysłana.</source>
        <translation>For at least one station the voltage Un differs from the voltage transformer&apos;s primary! This may make the overvoltage measurement less accurate. Since the difference does not exceed 10%, the configuration will be sent.</translation>
    </message>
</context>
<context>
    <name>kapstat::config::SettingsFile</name>
    <message>
        <source>Plik ustawień %1 jest niekompletny: brak wiersza %2.</source>
        <translation>Settings file %1 is incomplete: line %2 is missing.</translation>
    </message>
    <message>
        <source>Błąd w wierszu %1 pliku ustawień %2: „%3” nie jest poprawną wartością.</source>
        <translation>Error in line %1 of settings file %2: &quot;%3&quot; is not a valid value.</translation>
    </message>
</context>
<context>
    <name>kapstat::config::SettingsFileChooser</name>
    <message>
        <source>Pliki ustawien (*.ust *.UST)</source>
        <translation>Settings files (*.ust *.UST)</translation>
    </message>
</context>
<context>
    <name>kapstat::config::SetupPage</name>
    <message>
        <source>ustaw pomiary pod kątem badania zgodności z normą</source>
        <translation>set up the measurements for a compliance measurement</translation>
    </message>
    <message>
        <source>Okres zapamiętywania pomiarów </source>
        <translation>Record period </translation>
    </message>
    <message>
        <source>Jeżeli warunek:</source>
        <translation>If the condition:</translation>
    </message>
    <message>
        <source>jest spełniony lub wyłączony to zapamiętuj pomiary co </source>
        <translation>is met or off, record measurements every </translation>
    </message>
    <message>
        <source>w przeciwnym wypadku zapamiętuj pomiary co </source>
        <translation>otherwise record measurements every </translation>
    </message>
    <message>
        <source>* 0 minut oznacza zapamiętywanie co najmniej co 1 sekundę</source>
        <translation>* 0 minutes means recording at least every second</translation>
    </message>
    <message>
        <source>i</source>
        <translation>and</translation>
    </message>
    <message>
        <source>minut*</source>
        <translation>minutes*</translation>
    </message>
</context>
<context>
    <name>kapstat::config::ShippedSettings</name>
    <message>
        <source>badanie zgodności z PN-EN 50160: tryb normy, zapis co 10 minut, przerwy i przepięcia</source>
        <translation>PN-EN 50160 compliance measurement: norm mode, a record every 10 minutes, interruptions and overvoltages</translation>
    </message>
    <message>
        <source>wszystkie wielkości i statystyki, harmoniczne, wykresy wskazowe, kształty przebiegów napięć i prądów, przerwy i przepięcia, zapis co 10 minut</source>
        <translation>every quantity and statistic, harmonics, phasor diagrams, voltage and current waveforms, interruptions and overvoltages, a record every 10 minutes</translation>
    </message>
</context>
<context>
    <name>kapstat::config::StationDescriptionsPage</name>
    <message>
        <source>Opis stacji:</source>
        <translation>Station description:</translation>
    </message>
    <message>
        <source>(maks. długość 60 znaków)</source>
        <translation>(60 characters at most)</translation>
    </message>
    <message>
        <source>Stacja %1</source>
        <translation>Station %1</translation>
    </message>
    <message>
        <source>podczas odbioru danych pomiarowych użyj poniższych opisów zamiast opisów odebranych z rejestratora</source>
        <translation>when downloading measurements use the descriptions below instead of those received from the recorder</translation>
    </message>
</context>
<context>
    <name>kapstat::config::StationRatiosPage</name>
    <message>
        <source>Napięcie znamionowe Un</source>
        <translation>Nominal voltage Un</translation>
    </message>
    <message>
        <source>Przekładniki napięciowe</source>
        <translation>Voltage transformers</translation>
    </message>
    <message>
        <source>Przekładniki prądowe</source>
        <translation>Current transformers</translation>
    </message>
    <message>
        <source>[V]:</source>
        <translation>[V]:</translation>
    </message>
    <message>
        <source>pierwotna [V]:</source>
        <translation>primary [V]:</translation>
    </message>
    <message>
        <source>wtórna [V]:</source>
        <translation>secondary [V]:</translation>
    </message>
    <message>
        <source>pierwotna [A]:</source>
        <translation>primary [A]:</translation>
    </message>
    <message>
        <source>Skopiuj wartość stacji 1 do stacji 2-8</source>
        <translation>Copy station 1&apos;s value to stations 2-8</translation>
    </message>
    <message>
        <source>Stacja %1</source>
        <translation>Station %1</translation>
    </message>
</context>
<context>
    <name>kapstat::config::StationSettings</name>
    <message>
        <source>Proszę wpisać liczbę od 0,20 do 1,00</source>
        <translation>Please enter a number from 0.20 to 1.00</translation>
    </message>
</context>
<context>
    <name>kapstat::config::StationTimesPage</name>
    <message>
        <source>Czas rozpoczęcia rejestracji:</source>
        <translation>Recording start time:</translation>
    </message>
    <message>
        <source>Czas zakończenia rejestracji:</source>
        <translation>Recording end time:</translation>
    </message>
    <message>
        <source>zmień stację</source>
        <translation>change station</translation>
    </message>
    <message>
        <source>warunek ważny</source>
        <translation>condition valid</translation>
    </message>
    <message>
        <source>Stacja %1</source>
        <translation>Station %1</translation>
    </message>
</context>
<context>
    <name>kapstat::device::CalibrationBlock</name>
    <message>
        <source>Współczynnik wzmocnienia kanału %1, zakres %2 nie mieści się w pięciu cyfrach.</source>
        <translation>The gain coefficient of channel %1, range %2, does not fit in five digits.</translation>
    </message>
</context>
<context>
    <name>kapstat::download::ContinuationRule</name>
    <message>
        <source>w tym folderze nie ma wcześniejszego odbioru z tego rejestratora</source>
        <translation>this folder holds no earlier download of this recorder</translation>
    </message>
    <message>
        <source>w tym folderze są tylko odbiory z innych rejestratorów</source>
        <translation>this folder holds only downloads of other recorders</translation>
    </message>
    <message>
        <source>pamięć rejestratora opróżniona od odbioru %1</source>
        <translation>the recorder&apos;s memory was cleared since download %1</translation>
    </message>
    <message>
        <source>konfiguracja rejestratora zmieniona od odbioru %1</source>
        <translation>the recorder&apos;s configuration changed since download %1</translation>
    </message>
    <message>
        <source>Odbiór wszystkich danych: %1.</source>
        <translation>Downloading everything: %1.</translation>
    </message>
    <message>
        <source>Odbiór nowych danych po odbiorze %1: od rekordu %2 i zdarzenia %3.</source>
        <translation>Downloading new data after download %1: from record %2 and event %3.</translation>
    </message>
    <message>
        <source>Brak nowych danych w rejestratorze od odbioru %1.</source>
        <translation>No new data in the recorder since download %1.</translation>
    </message>
</context>
<context>
    <name>kapstat::download::DownloadConversation</name>
    <message>
        <source>Odbiór danych przerwany!</source>
        <translation>Download stopped!</translation>
    </message>
    <message>
        <source>W rejestratorze nie zgromadzono żadnych rekordów pomiarowych!</source>
        <translation>The recorder holds no measurement records!</translation>
    </message>
    <message>
        <source>Prosze wybrać bazę danych pomiarów!</source>
        <translation>Please choose the measurement database!</translation>
    </message>
    <message>
        <source>Odbiór danych pomiarowych: odbiór konfiguracji</source>
        <translation>Downloading measurements: receiving the configuration</translation>
    </message>
    <message>
        <source>Błąd utworzenia bazy danych</source>
        <translation>Error creating the database</translation>
    </message>
    <message>
        <source>Błąd zapisu na dysk (%1). Odbiór danych przerwany!</source>
        <translation>Error writing to disk (%1). Download stopped!</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku %1. Odbiór danych przerwany!</source>
        <translation>Cannot write file %1. Download stopped!</translation>
    </message>
    <message>
        <source>Połączenie z rejestratorem przerwane. Odebrane dane (%1 z %2 rekordów pomiarowych, %3 z %4 rekordów przerw i przepięć) zapisane na dysku jako niekompletne w pliku %5. Resztę odbierze &quot;Odbierz nowe dane pomiarowe&quot;.</source>
        <translation>The connection to the recorder was lost. The data received (%1 of %2 measurement records, %3 of %4 interruption and overvoltage records) was saved on disk as incomplete in %5. &quot;Download new measurements&quot; will fetch the rest.</translation>
    </message>
    <message>
        <source>Nie można zapisać bazy danych stacji nr %1 w pliku %2: %3. Odbiór danych przerwany!</source>
        <translation>Cannot write the database of station no. %1 to file %2: %3. Download stopped!</translation>
    </message>
    <message>
        <source>Odbiór danych pomiarowych: rekord %1 z %2</source>
        <translation>Downloading measurements: record %1 of %2</translation>
    </message>
    <message>
        <source>Odbiór danych przerw i przepięć: rekord %1 z %2</source>
        <translation>Downloading interruptions and overvoltages: record %1 of %2</translation>
    </message>
    <message>
        <source>Odbiór danych zaników i przepięć: rekord %1 z %2</source>
        <translation>Downloading dips and overvoltages: record %1 of %2</translation>
    </message>
    <message>
        <source>Nazwa stacji nr %1 w konfiguracji najprawdopodobniej nie jest prawidłową nazwą pliku. Wpisz poprawną nazwę stacji w konfiguracji i zaznacz opcję &quot;...użyj poniższych opisów...&quot;, po czym NIE WYSYŁAJĄC konfiguracji do rejestratora powtórz odbiór danych. Patrz instrukcja.</source>
        <translation>The name of station no. %1 in the configuration is most probably not a valid file name. Enter a valid station name in the configuration and tick &quot;...use the descriptions below...&quot;, then, WITHOUT SENDING the configuration to the recorder, download the data again. See the manual.</translation>
    </message>
    <message>
        <source>Dane pomiarowe odebrane i zapisane na dysku w pliku   %1</source>
        <translation>Measurements downloaded and saved on disk in   %1</translation>
    </message>
    <message>
        <source>Dane pomiarowe odebrane i zapisane na dysku w pliku:  %1</source>
        <translation>Measurements downloaded and saved on disk in:  %1</translation>
    </message>
</context>
<context>
    <name>kapstat::download::DownloadFolders</name>
    <message>
        <source>Nie można utworzyć bazy danych w folderze %1: %2. Odbiór danych niemożliwy.</source>
        <translation>Cannot create a database in folder %1: %2. The data cannot be downloaded.</translation>
    </message>
</context>
<context>
    <name>kapstat::download::MeasurementTables</name>
    <message>
        <source>Błąd utworzenia bazy danych</source>
        <translation>Error creating the database</translation>
    </message>
    <message>
        <source>Próba utworzenia tabeli nieznanego typu</source>
        <translation>Attempt to create a table of an unknown kind</translation>
    </message>
</context>
<context>
    <name>kapstat::download::SqliteDatabase</name>
    <message>
        <source>za długa ścieżka pliku (%1 bajtów, baza danych przyjmuje najwyżej %2)</source>
        <translation>the file path is too long (%1 bytes, the database accepts at most %2)</translation>
    </message>
    <message>
        <source>brak pamięci</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>obok pliku leży dziennik przerwanego zapisu (-journal), a odczyt go nie wycofuje</source>
        <translation>a journal of an interrupted write (-journal) lies beside the file, and reading does not roll it back</translation>
    </message>
    <message>
        <source>plik jest uszkodzony</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>to nie jest plik bazy danych</source>
        <translation>this is not a database file</translation>
    </message>
    <message>
        <source>plik jest zablokowany przez inny program</source>
        <translation>the file is locked by another program</translation>
    </message>
    <message>
        <source>plik jest tylko do odczytu</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>błąd wejścia/wyjścia</source>
        <translation>input/output error</translation>
    </message>
</context>
<context>
    <name>kapstat::download::TableStore</name>
    <message>
        <source>w pliku nie ma tabeli „%1”</source>
        <translation>the file holds no table &quot;%1&quot;</translation>
    </message>
    <message>
        <source>„%1” jest w pliku obiektem typu „%2”, a nie tabelą</source>
        <translation>&quot;%1&quot; is an object of type &quot;%2&quot; in the file, not a table</translation>
    </message>
    <message>
        <source>kolumna „%1” ma typ „%2”, którego program nie zna</source>
        <translation>column &quot;%1&quot; has the type &quot;%2&quot;, which the program does not know</translation>
    </message>
    <message>
        <source>tabela „%1” nie ma kolumn</source>
        <translation>table &quot;%1&quot; has no columns</translation>
    </message>
</context>
<context>
    <name>kapstat::link::BatteryReport</name>
    <message>
        <source>stan dobry</source>
        <translation>good</translation>
    </message>
    <message>
        <source>stan zły</source>
        <translation>bad</translation>
    </message>
    <message>
        <source>Akumulator podtrzymujący pracę:</source>
        <translation>Operation backup battery:</translation>
    </message>
    <message>
        <source>Akumulator podtrzymujący pamięć:</source>
        <translation>Memory backup battery:</translation>
    </message>
    <message>
        <source>Zbadaj stan akumulatorów</source>
        <translation>Test the batteries</translation>
    </message>
    <message>
        <source>nacisnij &quot;%1&quot;</source>
        <translation>press &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>kapstat::link::ClearMemoryConversation</name>
    <message>
        <source>Pamięć pomiarów została opróżniona.</source>
        <translation>The measurement memory has been cleared.</translation>
    </message>
    <message>
        <source>Czy na pewno opróżnić pamięć pomiarów?</source>
        <translation>Clear the measurement memory?</translation>
    </message>
</context>
<context>
    <name>kapstat::link::ClockWindow</name>
    <message>
        <source>Ustawienie daty i czasu bieżącego w rejestratorze</source>
        <translation>Setting the current date and time in the recorder</translation>
    </message>
    <message>
        <source>Data (kalentarz)</source>
        <translation>Date (calendar)</translation>
    </message>
    <message>
        <source>Godzina</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Wyslij</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Wyslij czas i datę ustawione ręcznie do rejestratora</source>
        <translation>Sends the time and date set by hand to the recorder</translation>
    </message>
    <message>
        <source>Synchronizuj</source>
        <translation>Synchronise</translation>
    </message>
    <message>
        <source>Synchronizuj zegar rejestartora z czasem i datą PC</source>
        <translation>Synchronises the recorder&apos;s clock with the PC&apos;s time and date</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Czas</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Rejestrator:</source>
        <translation>Recorder:</translation>
    </message>
    <message>
        <source>Komputer:</source>
        <translation>Computer:</translation>
    </message>
</context>
<context>
    <name>kapstat::link::ConnectConversation</name>
    <message>
        <source>Nawiązano komunikację z rejestratorem.</source>
        <translation>Connected to the recorder.</translation>
    </message>
    <message>
        <source>Próba komunikacji...</source>
        <translation>Trying to connect...</translation>
    </message>
</context>
<context>
    <name>kapstat::link::MessageWindow</name>
    <message>
        <source>kliknij aby zamknąć szybciej...</source>
        <translation>click to close sooner...</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nie</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>kapstat::link::RecorderLink</name>
    <message>
        <source>Trzy razy z rzędu rejestrator nie odpowiedział na rozkaz komputera. Proszę sprawdzić poprawnosć podłączenia rejestartora z komputerem. Powtórzyć próbę komunikacji?</source>
        <translation>The recorder did not answer the computer&apos;s command three times in a row. Please check the connection between the recorder and the computer. Retry communication?</translation>
    </message>
    <message>
        <source>Trzy razy z rzędu wystąpił błąd przy przesyłaniu danych. Proszę sprawdzić poprawnosć podłączenia rejestartora z komputerem. Powtórzyć próbę komunikacji?</source>
        <translation>A transmission error occurred three times in a row. Please check the connection between the recorder and the computer. Retry communication?</translation>
    </message>
    <message>
        <source>Proszę czekać na zakończenie transmisji...</source>
        <translation>Please wait for the transmission to finish...</translation>
    </message>
</context>
<context>
    <name>kapstat::link::RecorderStatus</name>
    <message>
        <source>Rejestracja:</source>
        <translation>Recording:</translation>
    </message>
    <message>
        <source>Aktualna stacja:</source>
        <translation>Current station:</translation>
    </message>
    <message>
        <source>Licznik rekordów pomiarowych:</source>
        <translation>Measurement records:</translation>
    </message>
    <message>
        <source>Zajętosć pamięci pomiarów:</source>
        <translation>Measurement memory used:</translation>
    </message>
    <message>
        <source>Licznik rekordów przerw i przep.:</source>
        <translation>Interruption and overv. records:</translation>
    </message>
    <message>
        <source>Zajętosć pamięci przerw i przep.:</source>
        <translation>Interruption and overv. memory used:</translation>
    </message>
    <message>
        <source>Całkowita ilosć pamięci:</source>
        <translation>Total memory:</translation>
    </message>
    <message>
        <source>Kalibrowano dnia:</source>
        <translation>Calibrated on:</translation>
    </message>
    <message>
        <source>Nr seryjny:</source>
        <translation>Serial no.:</translation>
    </message>
    <message>
        <source>Zasilanie sieciowe:</source>
        <translation>Mains supply:</translation>
    </message>
    <message>
        <source>zatrzymana</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>w toku</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>brak sieci</source>
        <translation>no mains</translation>
    </message>
    <message>
        <source>stan dobry</source>
        <translation>good</translation>
    </message>
</context>
<context>
    <name>kapstat::link::StatusWindow</name>
    <message>
        <source>Stan rejestratora</source>
        <translation>Recorder status</translation>
    </message>
    <message>
        <source>Zbadaj stan akumulatorów</source>
        <translation>Test the batteries</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kapstat::link::TcpChannel</name>
    <message>
        <source>adres musi mieć postać tcp://HOST:PORT</source>
        <translation>the address must have the form tcp://HOST:PORT</translation>
    </message>
    <message>
        <source>połączenie zamknięte przez drugą stronę</source>
        <translation>connection closed by the other end</translation>
    </message>
</context>
<context>
    <name>kapstat::live::HarmonicsPage</name>
    <message>
        <source>Numer harmonicznej</source>
        <translation>Harmonic order</translation>
    </message>
    <message>
        <source>Harm.</source>
        <translation>Harm.</translation>
    </message>
    <message>
        <source>f</source>
        <translation>f</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>UH0</source>
        <translation>UH0</translation>
    </message>
    <message>
        <source>UH1</source>
        <translation>UH1</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>IH0</source>
        <translation>IH0</translation>
    </message>
    <message>
        <source>IH1</source>
        <translation>IH1</translation>
    </message>
</context>
<context>
    <name>kapstat::live::HarmonicsView</name>
    <message>
        <source>Harmoniczne U %1 [%]</source>
        <translation>Harmonics U %1 [%]</translation>
    </message>
    <message>
        <source>U [% względem H01]</source>
        <translation>U [% of H01]</translation>
    </message>
    <message>
        <source>Harmoniczne I %1 [%]</source>
        <translation>Harmonics I %1 [%]</translation>
    </message>
    <message>
        <source>I [% względem H01]</source>
        <translation>I [% of H01]</translation>
    </message>
    <message>
        <source>Harmoniczne U i I %1 [%]</source>
        <translation>Harmonics U and I %1 [%]</translation>
    </message>
    <message>
        <source>U i I [% względem H01]</source>
        <translation>U and I [% of H01]</translation>
    </message>
    <message>
        <source>U31[%]</source>
        <translation>U31[%]</translation>
    </message>
    <message>
        <source>U23[%]</source>
        <translation>U23[%]</translation>
    </message>
    <message>
        <source>U12[%]</source>
        <translation>U12[%]</translation>
    </message>
    <message>
        <source>U%1[%]</source>
        <translation>U%1[%]</translation>
    </message>
    <message>
        <source>I%1[%]</source>
        <translation>I%1[%]</translation>
    </message>
    <message>
        <source>cos%1</source>
        <translation>cos%1</translation>
    </message>
    <message>
        <source>UL1</source>
        <translation>UL1</translation>
    </message>
    <message>
        <source>UL2</source>
        <translation>UL2</translation>
    </message>
    <message>
        <source>UL3</source>
        <translation>UL3</translation>
    </message>
    <message>
        <source>IL1</source>
        <translation>IL1</translation>
    </message>
    <message>
        <source>IL2</source>
        <translation>IL2</translation>
    </message>
    <message>
        <source>IL3</source>
        <translation>IL3</translation>
    </message>
    <message>
        <source>UL1+IL1</source>
        <translation>UL1+IL1</translation>
    </message>
    <message>
        <source>UL2+IL2</source>
        <translation>UL2+IL2</translation>
    </message>
    <message>
        <source>UL3+IL3</source>
        <translation>UL3+IL3</translation>
    </message>
</context>
<context>
    <name>kapstat::live::LiveValuePages</name>
    <message>
        <source>Wartości sumaryczne</source>
        <translation>Total values</translation>
    </message>
    <message>
        <source>Składowe symetryczne napięcia</source>
        <translation>Voltage symmetrical components</translation>
    </message>
    <message>
        <source>Składowa zerowa prądu</source>
        <translation>Zero-sequence current</translation>
    </message>
    <message>
        <source>Częstotliwość napięcia</source>
        <translation>Voltage frequency</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>Energies</translation>
    </message>
    <message>
        <source>* lub U1/U2 w przypadku gdy U2&gt;U1</source>
        <translation>* or U1/U2 when U2&gt;U1</translation>
    </message>
</context>
<context>
    <name>kapstat::live::LiveValuesView</name>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>PF</source>
        <translation>PF</translation>
    </message>
    <message>
        <source>tg</source>
        <translation>tan</translation>
    </message>
    <message>
        <source>DF</source>
        <translation>DF</translation>
    </message>
    <message>
        <source>UDC</source>
        <translation>UDC</translation>
    </message>
    <message>
        <source>IDC</source>
        <translation>IDC</translation>
    </message>
    <message>
        <source>THDU</source>
        <translation>THDU</translation>
    </message>
    <message>
        <source>THDI</source>
        <translation>THDI</translation>
    </message>
    <message>
        <source>CFU</source>
        <translation>CFU</translation>
    </message>
    <message>
        <source>CFI</source>
        <translation>CFI</translation>
    </message>
    <message>
        <source>Uo</source>
        <translation>Uo</translation>
    </message>
    <message>
        <source>U1</source>
        <translation>U1</translation>
    </message>
    <message>
        <source>U2</source>
        <translation>U2</translation>
    </message>
    <message>
        <source>U2/U1*</source>
        <translation>U2/U1*</translation>
    </message>
    <message>
        <source>Io</source>
        <translation>Io</translation>
    </message>
    <message>
        <source>f</source>
        <translation>f</translation>
    </message>
    <message>
        <source>Ep(+)</source>
        <translation>Ep(+)</translation>
    </message>
    <message>
        <source>Ep(-)</source>
        <translation>Ep(-)</translation>
    </message>
    <message>
        <source>Eq(+)</source>
        <translation>Eq(+)</translation>
    </message>
    <message>
        <source>Eq(-)</source>
        <translation>Eq(-)</translation>
    </message>
    <message>
        <source>Es</source>
        <translation>Es</translation>
    </message>
    <message>
        <source>U31</source>
        <translation>U31</translation>
    </message>
    <message>
        <source>U23</source>
        <translation>U23</translation>
    </message>
    <message>
        <source>U12</source>
        <translation>U12</translation>
    </message>
    <message>
        <source>UL1 = </source>
        <translation>UL1 = </translation>
    </message>
    <message>
        <source>IL1 = </source>
        <translation>IL1 = </translation>
    </message>
    <message>
        <source>UL2 = </source>
        <translation>UL2 = </translation>
    </message>
    <message>
        <source>IL2 = </source>
        <translation>IL2 = </translation>
    </message>
    <message>
        <source>UL3 = </source>
        <translation>UL3 = </translation>
    </message>
    <message>
        <source>IL3 = </source>
        <translation>IL3 = </translation>
    </message>
    <message>
        <source>UL31 = </source>
        <translation>UL31 = </translation>
    </message>
    <message>
        <source>UL23 = </source>
        <translation>UL23 = </translation>
    </message>
    <message>
        <source>U=</source>
        <translation>U=</translation>
    </message>
    <message>
        <source>I=</source>
        <translation>I=</translation>
    </message>
</context>
<context>
    <name>kapstat::live::LiveWindow</name>
    <message>
        <source>Pomiary chwilowe</source>
        <translation>Live measurements</translation>
    </message>
    <message>
        <source>Przebiegi</source>
        <translation>Waveforms</translation>
    </message>
    <message>
        <source>Pomiary chwilowe sumaryczne</source>
        <translation>Live totals</translation>
    </message>
    <message>
        <source>Pomiary chwilowe fazowe</source>
        <translation>Live phase values</translation>
    </message>
    <message>
        <source>Wykres wskazowy</source>
        <translation>Phasor diagram</translation>
    </message>
    <message>
        <source>Harmoniczne</source>
        <translation>Harmonics</translation>
    </message>
    <message>
        <source>Porównanie</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Kontrola podłączenia</source>
        <translation>Wiring check</translation>
    </message>
</context>
<context>
    <name>kapstat::live::PhasorDiagram</name>
    <message>
        <source>UL1</source>
        <translation>UL1</translation>
    </message>
    <message>
        <source>UL2</source>
        <translation>UL2</translation>
    </message>
    <message>
        <source>UL3</source>
        <translation>UL3</translation>
    </message>
    <message>
        <source>IL1</source>
        <translation>IL1</translation>
    </message>
    <message>
        <source>IL2</source>
        <translation>IL2</translation>
    </message>
    <message>
        <source>IL3</source>
        <translation>IL3</translation>
    </message>
    <message>
        <source>U13</source>
        <translation>U13</translation>
    </message>
    <message>
        <source>U21</source>
        <translation>U21</translation>
    </message>
    <message>
        <source>U32</source>
        <translation>U32</translation>
    </message>
    <message>
        <source>UL1 = </source>
        <translation>UL1 = </translation>
    </message>
    <message>
        <source>UL2 = </source>
        <translation>UL2 = </translation>
    </message>
    <message>
        <source>UL3 = </source>
        <translation>UL3 = </translation>
    </message>
    <message>
        <source>IL1 = </source>
        <translation>IL1 = </translation>
    </message>
    <message>
        <source>IL2 = </source>
        <translation>IL2 = </translation>
    </message>
    <message>
        <source>IL3 = </source>
        <translation>IL3 = </translation>
    </message>
    <message>
        <source>U31 = </source>
        <translation>U31 = </translation>
    </message>
    <message>
        <source>U23 = </source>
        <translation>U23 = </translation>
    </message>
    <message>
        <source>U12 = </source>
        <translation>U12 = </translation>
    </message>
</context>
<context>
    <name>kapstat::live::PhasorPage</name>
    <message>
        <source>napięcie</source>
        <translation>voltage</translation>
    </message>
    <message>
        <source>prąd</source>
        <translation>current</translation>
    </message>
</context>
<context>
    <name>kapstat::live::WaveformPage</name>
    <message>
        <source>U [V]</source>
        <translation>U [V]</translation>
    </message>
    <message>
        <source>I [A]</source>
        <translation>I [A]</translation>
    </message>
    <message>
        <source>UL1,L2,L3</source>
        <translation>UL1,L2,L3</translation>
    </message>
    <message>
        <source>IL1,L2,L3</source>
        <translation>IL1,L2,L3</translation>
    </message>
</context>
<context>
    <name>kapstat::live::WiringCheck</name>
    <message>
        <source>Na wejściu %1 nie ma napięcia (%2 V): przewód napięciowy nie jest wpięty, ma luźny styk albo bezpiecznik jest przepalony.</source>
        <translation>There is no voltage at input %1 (%2 V): the voltage lead is not plugged in, has a loose contact, or the fuse has blown.</translation>
    </message>
    <message>
        <source>Napięcie %1 wynosi %2 V, czyli %3% znamionowego %4 V: sprawdź przekładnię napięciową stacji w konfiguracji i czy przewód jest wpięty we właściwy punkt.</source>
        <translation>Voltage %1 is %2 V, that is %3% of the nominal %4 V: check the station&apos;s voltage transformer ratio in the configuration and that the lead is connected at the right point.</translation>
    </message>
    <message>
        <source>%1 i %2 mają prawie ten sam kąt (różnią się o %3°): oba przewody napięciowe są wpięte na tę samą fazę. Jeden z nich przepnij na jego właściwą fazę.</source>
        <translation>%1 and %2 have almost the same angle (%3° apart): both voltage leads are on the same phase. Move one of them to its own phase.</translation>
    </message>
    <message>
        <source>Kolejność faz jest odwrotna: %1 leży na %2° względem %3 zamiast na %4°. Zamień miejscami przewody napięciowe dwóch faz razem z ich cęgami; jeśli podłączenie jest dobre, odwrotną kolejność ma sama sieć.</source>
        <translation>The phase sequence is reversed: %1 lies at %2° from %3 instead of %4°. Swap the voltage leads of two phases together with their clamps; if the connection is right, the network itself has the reverse sequence.</translation>
    </message>
    <message>
        <source>Nie da się ustalić kolejności faz: %1 leży na %2° względem %3, a nie na %4° (kolejność poprawna) ani na %5° (odwrotna). Sprawdź, czy każdy przewód napięciowy jest wpięty na swoją fazę.</source>
        <translation>The phase sequence cannot be determined: %1 lies at %2° from %3, neither at %4° (correct sequence) nor at %5° (reversed). Check that each voltage lead is on its own phase.</translation>
    </message>
    <message>
        <source>W cęgach %1 prawie nie ma prądu (%2 A przy przekładniku %3 A): cęgi nie są założone albo wpięte do rejestratora, albo odbiór jest wyłączony. Bez prądu nie da się sprawdzić, jak są założone.</source>
        <translation>There is hardly any current in clamp %1 (%2 A with a %3 A transformer): the clamp is not on the conductor or not plugged into the recorder, or the load is off. Without current there is no telling how the clamp is fitted.</translation>
    </message>
    <message>
        <source>Prąd %1 jest przesunięty o %2° względem napięcia fazy %3: tego nie tłumaczy ani obciążenie, ani jedna zamiana czy odwrócenie cęgów. Sprawdź cęgi i przewody napięciowe tej fazy.</source>
        <translation>Current %1 is shifted by %2° from the voltage of phase %3: neither the load nor a single swap or reversal of the clamps explains that. Check this phase&apos;s clamp and voltage lead.</translation>
    </message>
    <message>
        <source>Cęgi IL%1 są założone odwrotnie: obróć je strzałką w stronę odbioru.</source>
        <translation>Clamp IL%1 is fitted the wrong way round: turn it so that the arrow points towards the load.</translation>
    </message>
    <message>
        <source>Cęgi IL%1 obejmują przewód fazy L%2: przełóż je na przewód L%1. Wszystkie troje cęgów są przesunięte o jedną fazę, co wygląda tak samo jak obciążenie o kącie większym o 120°; sprawdzenie zakłada, że kąt obciążenia nie przekracza 60°.</source>
        <translation>Clamp IL%1 is on the conductor of phase L%2: move it to conductor L%1. All three clamps are shifted by one phase, which looks just like a load angle 120° larger; the check assumes the load angle does not exceed 60°.</translation>
    </message>
    <message>
        <source>Cęgi IL%1 obejmują przewód fazy L%2: przełóż je na przewód L%1.</source>
        <translation>Clamp IL%1 is on the conductor of phase L%2: move it to conductor L%1.</translation>
    </message>
    <message>
        <source>Częstotliwość %1 Hz jest poza przedziałem 49,5–50,5 Hz: to cecha zasilania (na przykład pracy z agregatu), nie podłączenia.</source>
        <translation>The frequency of %1 Hz is outside 49.5–50.5 Hz: that is a property of the supply (a generator set, for instance), not of the connection.</translation>
    </message>
    <message>
        <source>Asymetria napięć wynosi %1% (dopuszczalne 2%): to cecha sieci, nie podłączenia, o ile żaden przewód napięciowy nie ma złego styku.</source>
        <translation>The voltage unbalance is %1% (2% permitted): that is a property of the network, not of the connection, unless a voltage lead has a bad contact.</translation>
    </message>
    <message>
        <source>Rejestrator przysłał wartości %1 w postaci, której nie da się odczytać (%2): sprawdzenia, które ich potrzebują, pominięto.</source>
        <translation>The recorder sent the values of %1 in a form that cannot be read (%2): the checks that need them were skipped.</translation>
    </message>
    <message>
        <source>Prąd %1 opóźnia się o %2° za napięciem fazy %3: jak na zwykłe obciążenie to dużo, ale bywa tak przy nieobciążonym transformatorze albo silniku na biegu jałowym. Jeśli nic takiego tu nie pracuje, sprawdź cęgi tej fazy.</source>
        <translation>Current %1 lags the voltage of phase %3 by %2°: a lot for an ordinary load, but it happens with an unloaded transformer or an idling motor. If nothing of the kind is running here, check this phase&apos;s clamp.</translation>
    </message>
    <message>
        <source>Prąd %1 wyprzedza napięcie fazy %3 o %2°: jak na zwykłe obciążenie to dużo, ale bywa tak przy baterii kondensatorów. Jeśli nic takiego tu nie pracuje, sprawdź cęgi tej fazy.</source>
        <translation>Current %1 leads the voltage of phase %3 by %2°: a lot for an ordinary load, but it happens with a capacitor bank. If nothing of the kind is running here, check this phase&apos;s clamp.</translation>
    </message>
</context>
<context>
    <name>kapstat::live::WiringPage</name>
    <message>
        <source>Kanał</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>RMS</source>
        <translation>RMS</translation>
    </message>
    <message>
        <source>Kąt [°]</source>
        <translation>Angle [°]</translation>
    </message>
    <message>
        <source>Podłączenie poprawne</source>
        <translation>Connection correct</translation>
    </message>
    <message>
        <source>Sprawdź podłączenie</source>
        <translation>Check the connection</translation>
    </message>
    <message>
        <source>Napięcia, kolejność faz, prądy i cęgi są w porządku; sieć też.</source>
        <translation>Voltages, phase sequence, currents and clamps are all right; so is the network.</translation>
    </message>
    <message>
        <source>Odniesienie: stacja %1, Un = %2 V, prąd pierwotny przekładnika %3 A</source>
        <translation>Judged by station %1: Un = %2 V, CT primary %3 A</translation>
    </message>
</context>
<context>
    <name>kapstat::norm::AdditionalReportText</name>
    <message>
        <source>  DODATKOWE WYNIKI STATYSTYCZNE</source>
        <translation>  ADDITIONAL STATISTICAL RESULTS</translation>
    </message>
    <message>
        <source>  ? - oznacza ilość większą niż 60000</source>
        <translation>  ? - means a count above 60000</translation>
    </message>
    <message>
        <source>  NA PODSTAWIE TABELI POMIARÓW RMS</source>
        <translation>  FROM THE RMS MEASUREMENTS TABLE</translation>
    </message>
    <message>
        <source>  TWORZONYCH CO OKRES UŚREDNIANIA:</source>
        <translation>  RECORDED EVERY AVERAGING PERIOD:</translation>
    </message>
    <message>
        <source>  PRZERWY W ZASILANIU</source>
        <translation>  SUPPLY INTERRUPTIONS</translation>
    </message>
    <message>
        <source>  ZAPADY NAPIĘCIA</source>
        <translation>  VOLTAGE DIPS</translation>
    </message>
    <message>
        <source>  Największa głębokość zapadu z wszystkich</source>
        <translation>  Deepest dip of all the records</translation>
    </message>
    <message>
        <source>  wybranych uprzednio rekordów</source>
        <translation>  selected above</translation>
    </message>
    <message>
        <source>  PRZEPIĘCIA DORYWCZE</source>
        <translation>  TEMPORARY OVERVOLTAGES</translation>
    </message>
    <message>
        <source>  Największe przepięcie z wszystkich</source>
        <translation>  Highest overvoltage of all the records</translation>
    </message>
    <message>
        <source>  NA PODSTAWIE TABELI PRZERW I PRZEPIĘĆ</source>
        <translation>  FROM THE INTERRUPTIONS AND OVERVOLTAGES TABLE</translation>
    </message>
    <message>
        <source>  Ilość przerw dla których U &lt;ok. 1.0% *Un </source>
        <translation>  Interruptions with U &lt; approx. 1.0% *Un </translation>
    </message>
    <message>
        <source>  czas</source>
        <translation>  duration</translation>
    </message>
    <message>
        <source>  PRZEPIĘCIA PRZEJŚCIOWE</source>
        <translation>  TRANSIENT OVERVOLTAGES</translation>
    </message>
    <message>
        <source>  Ilość sekund, w których wystąpiły przepięcia</source>
        <translation>  Seconds in which overvoltages occurred</translation>
    </message>
    <message>
        <source>  ilość sekund      </source>
        <translation>  seconds           </translation>
    </message>
    <message>
        <source>  Parametry krytyczne przepięć</source>
        <translation>  Critical overvoltage parameters</translation>
    </message>
    <message>
        <source>  czas# [ms/s]     </source>
        <translation>  time# [ms/s]     </translation>
    </message>
    <message>
        <source>  amplituda [V]    </source>
        <translation>  amplitude [V]    </translation>
    </message>
    <message>
        <source>  # - maksymalny, łączny czas przekroczenia</source>
        <translation>  # - longest total time the instantaneous</translation>
    </message>
    <message>
        <source>      przebiegu chwilowego powyżej ustawionego</source>
        <translation>      waveform stayed above the set</translation>
    </message>
    <message>
        <source>      progu, wybrany z kaźdej sekundy</source>
        <translation>      threshold, taken from each second</translation>
    </message>
    <message>
        <source>                  sporządził</source>
        <translation>                  prepared by</translation>
    </message>
    <message>
        <source>  Ilość rekordów w których Umin lub Usr &lt; %1% *Un</source>
        <translation>  Records in which Umin or Usr &lt; %1% *Un</translation>
    </message>
    <message>
        <source>  Ilość rekordów w których Umin lub Usr &lt; Un-%1%</source>
        <translation>  Records in which Umin or Usr &lt; Un-%1%</translation>
    </message>
    <message>
        <source>  Ilość rekordów w których Umax lub Usr &gt; Un+%1%</source>
        <translation>  Records in which Umax or Usr &gt; Un+%1%</translation>
    </message>
    <message>
        <source>  o amplitudzie U(t) &gt; 1,41*(Un+%1%)</source>
        <translation>  with amplitude U(t) &gt; 1.41*(Un+%1%)</translation>
    </message>
</context>
<context>
    <name>kapstat::norm::Campaign</name>
    <message>
        <source>gwiazda</source>
        <translation>star</translation>
    </message>
    <message>
        <source>trójkąt</source>
        <translation>delta</translation>
    </message>
    <message>
        <source>1 faza</source>
        <translation>single phase</translation>
    </message>
    <message>
        <source>inny układ pomiarowy (%1, a w pierwszym zbiorze %2)</source>
        <translation>another measuring system (%1, the first database has %2)</translation>
    </message>
    <message>
        <source>inne napięcie znamionowe stacji (%1 V, a w pierwszym zbiorze %2 V)</source>
        <translation>another nominal station voltage (%1 V, the first database has %2 V)</translation>
    </message>
    <message>
        <source>inne parametry normy niż w pierwszym zbiorze</source>
        <translation>other norm parameters than the first database</translation>
    </message>
    <message>
        <source>Nie wybrano żadnego zbioru pomiarów kampanii.</source>
        <translation>No measurement database of the campaign was chosen.</translation>
    </message>
    <message>
        <source>Nie można otworzyć zbioru pomiarów „%1”: %2</source>
        <translation>Cannot open the measurement database “%1”: %2</translation>
    </message>
    <message>
        <source>Zbiór pomiarów „%1” nie należy do kampanii: pomiary nie były zapisywane w trybie badania zgodności z normą.</source>
        <translation>The measurement database “%1” does not belong to the campaign: it was not recorded in the norm compliance mode.</translation>
    </message>
    <message>
        <source>Zbiór pomiarów „%1” nie należy do kampanii: %2.</source>
        <translation>The measurement database “%1” does not belong to the campaign: %2.</translation>
    </message>
</context>
<context>
    <name>kapstat::norm::CampaignEvents</name>
    <message>
        <source>Nie można odczytać tabeli „%1”.</source>
        <translation>The table “%1” cannot be read.</translation>
    </message>
</context>
<context>
    <name>kapstat::norm::CampaignOverlap</name>
    <message>
        <source>Nie można odczytać tabeli „%1”: %2.</source>
        <translation>Cannot read the table “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>kapstat::norm::CampaignSeries</name>
    <message>
        <source>Nie można odczytać tabeli „%1”.</source>
        <translation>The table “%1” cannot be read.</translation>
    </message>
</context>
<context>
    <name>kapstat::norm::ComplianceReport</name>
    <message>
        <source>Konfiguracja pomiarów nie pozwala na wykonanie raportu zgodnosci z normą lub ilosć zgromadzonych rekordów w tabeli pomiarów jest mniejsza od 100.</source>
        <translation>The measurement configuration does not allow a compliance report, or the measurements table holds fewer than 100 records.</translation>
    </message>
    <message>
        <source>RAPORT ZGODNOŚCI Z NORMĄ: PN-EN 50160</source>
        <translation>COMPLIANCE REPORT: PN-EN 50160</translation>
    </message>
    <message>
        <source>RAPORT ZGODNOŚCI Z NORMĄ UŻYTKOWNIKA</source>
        <translation>COMPLIANCE REPORT: USER&apos;S STANDARD</translation>
    </message>
</context>
<context>
    <name>kapstat::norm::ComplianceStatistics</name>
    <message>
        <source>pomiarów RMS</source>
        <translation>RMS measurements</translation>
    </message>
    <message>
        <source>harmonicznych</source>
        <translation>harmonics</translation>
    </message>
    <message>
        <source>przerw i przepięć</source>
        <translation>interruptions and overvoltages</translation>
    </message>
    <message>
        <source>W tabeli %1 brak kolumny %2 potrzebnej do raportu zgodności z normą.</source>
        <translation>The table of %1 has no column %2, which the compliance report needs.</translation>
    </message>
    <message>
        <source>W tabeli „%1” w kolumnie %2 rekordu Nr %3 jest „%4”, a nie liczba - nie można utworzyć raportu zgodności z normą.</source>
        <translation>In table &quot;%1&quot;, column %2 of record no. %3 holds &quot;%4&quot;, not a number - the compliance report cannot be created.</translation>
    </message>
    <message>
        <source>Nie można odczytać tabeli „%1”: %2.</source>
        <translation>Cannot read table &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Baza pomiarów nie zawiera tabeli pomiarów RMS - nie można utworzyć raportu zgodności z normą.</source>
        <translation>The measurement database has no RMS measurements table - the compliance report cannot be created.</translation>
    </message>
    <message>
        <source>Baza pomiarów nie zawiera tabeli harmonicznych - nie można utworzyć raportu zgodności z normą.</source>
        <translation>The measurement database has no harmonics table - the compliance report cannot be created.</translation>
    </message>
    <message>
        <source>Tabela pomiarów RMS nie zawiera żadnego wyświetlanego rekordu - nie można obliczyć statystyk zgodności z normą.</source>
        <translation>The RMS measurements table holds no record that is shown - the compliance statistics cannot be computed.</translation>
    </message>
    <message>
        <source>Tabela harmonicznych nie zawiera żadnego wyświetlanego rekordu fazy L1 - nie można obliczyć udziałów harmonicznych, THD i niesymetrii.</source>
        <translation>The harmonics table holds no record of phase L1 that is shown - the harmonic shares, THD and unbalance cannot be computed.</translation>
    </message>
    <message>
        <source>Pierwszy rekord tabeli „%1” ma numer stacji %2, a stacje mają numery 1-%3 - nie można ustalić napięcia znamionowego.</source>
        <translation>The first record of table &quot;%1&quot; has station number %2, but stations are numbered 1-%3 - the nominal voltage cannot be determined.</translation>
    </message>
    <message>
        <source>Napięcie znamionowe stacji nr %1 w pliku ustawień %2 wynosi %3 V - nie można obliczyć odchyleń napięcia od normy.</source>
        <translation>The nominal voltage of station no. %1 in settings file %2 is %3 V - the voltage deviations from the norm cannot be computed.</translation>
    </message>
</context>
<context>
    <name>kapstat::norm::MainReportText</name>
    <message>
        <source>1 Faza</source>
        <translation>Single-phase</translation>
    </message>
    <message>
        <source>Trójkąt</source>
        <translation>Delta</translation>
    </message>
    <message>
        <source>Gwiazda</source>
        <translation>Star</translation>
    </message>
    <message>
        <source>  Układ pomiarowy:            </source>
        <translation>  Measuring system:           </translation>
    </message>
    <message>
        <source>  Nr seryjny rejestratora:    </source>
        <translation>  Recorder serial no.:        </translation>
    </message>
    <message>
        <source>  Miejsce wykonania pomiarów:</source>
        <translation>  Measurement site:</translation>
    </message>
    <message>
        <source>  Przekladniki napieciowe[V/V]:   </source>
        <translation>  Transformers, voltage [V/V]:    </translation>
    </message>
    <message>
        <source>                  pradowe[A/V]:   </source>
        <translation>                current [A/V]:    </translation>
    </message>
    <message>
        <source>  Data odebrania danych:      </source>
        <translation>  Downloaded on:              </translation>
    </message>
    <message>
        <source>  Pomiary rozpoczęto:         </source>
        <translation>  Measurements started:       </translation>
    </message>
    <message>
        <source>  Pomiary zakończono:         </source>
        <translation>  Measurements ended:         </translation>
    </message>
    <message>
        <source>  Pomiarów zebrano:         N=</source>
        <translation>  Measurements taken:       N=</translation>
    </message>
    <message>
        <source>  * oznacza niezgodnosć wyników z normą</source>
        <translation>  * marks results not complying with the standard</translation>
    </message>
    <message>
        <source>  Rekordy bez pomiaru:        %1 (pominięte)</source>
        <translation>  Records without values:     %1 (left out)</translation>
    </message>
    <message>
        <source>  Wiersze harm. bez pomiaru:  %1 (pominięte)</source>
        <translation>  Harm. rows without values:  %1 (left out)</translation>
    </message>
    <message>
        <source>  Rekordy powtórzone:         %1 (liczone raz)</source>
        <translation>  Repeated records:           %1 (counted once)</translation>
    </message>
    <message>
        <source>  CZĘSTOTLIWOŚĆ NAPIĘCIA ZASILAJACEGO</source>
        <translation>  FREQUENCY OF THE SUPPLY VOLTAGE</translation>
    </message>
    <message>
        <source>  WYNIKI:</source>
        <translation>  RESULTS:</translation>
    </message>
    <message>
        <source>  NAPIĘCIE ZASILAJĄCE</source>
        <translation>  SUPPLY VOLTAGE</translation>
    </message>
    <message>
        <source>  (M = N z pominięciem przerw U&lt;=1.00%Un)</source>
        <translation>  (M = N leaving out interruptions U&lt;=1.00%Un)</translation>
    </message>
    <message>
        <source>  NIESYMETRIA NAPIĘCIA ZASILAJĄCEGO</source>
        <translation>  SUPPLY VOLTAGE UNBALANCE</translation>
    </message>
    <message>
        <source>   gdzie: U1 - składowa symetryczna kolejności zgodnej</source>
        <translation>   where: U1 - positive-sequence symmetrical component</translation>
    </message>
    <message>
        <source>          U2 - składowa symetryczna kolejności przeciwnej</source>
        <translation>          U2 - negative-sequence symmetrical component</translation>
    </message>
    <message>
        <source>  HARMONICZNE NAPIĘCIA ZASILAJĄCEGO</source>
        <translation>  SUPPLY VOLTAGE HARMONICS</translation>
    </message>
    <message>
        <source>  Średnie wartości skuteczne poszczególnych harmonicznych</source>
        <translation>  The mean RMS values of the individual harmonics</translation>
    </message>
    <message>
        <source>  muszą być &lt;= od podanych poniżej wartości progowych</source>
        <translation>  must be &lt;= the limits given below</translation>
    </message>
    <message>
        <source>    wartość          wzgędny czas pomiaru:</source>
        <translation>    set              relative measuring time:</translation>
    </message>
    <message>
        <source>    zadana    </source>
        <translation>    threshold </translation>
    </message>
    <message>
        <source>  gdzie: H1  - średnia wartość skuteczna podstawowej</source>
        <translation>  where: H1  - mean RMS value of the fundamental</translation>
    </message>
    <message>
        <source>               harmonicznej</source>
        <translation>               harmonic</translation>
    </message>
    <message>
        <source>         THD - liczony względem H1</source>
        <translation>         THD - relative to H1</translation>
    </message>
    <message>
        <source>  Napięcie znamionowe:     Un=%1V</source>
        <translation>  Nominal voltage:         Un=%1V</translation>
    </message>
    <message>
        <source>  Czas uśredniania:           %1 min</source>
        <translation>  Averaging time:             %1 min</translation>
    </message>
    <message>
        <source>50Hz-%1%+%2% %3%N (min. %4%N)</source>
        <translation>50Hz-%1%+%2% %3%N (min. %4%N)</translation>
    </message>
    <message>
        <source>  Un -%1%+%2% przez min. %3%M</source>
        <translation>  Un -%1%+%2% for at least %3%M</translation>
    </message>
    <message>
        <source>  U1/U2&lt;=%1% przez %2% czasu N</source>
        <translation>  U1/U2&lt;=%1% for %2% of time N</translation>
    </message>
    <message>
        <source>WYNIK: %1%N</source>
        <translation>RESULT: %1%N</translation>
    </message>
    <message>
        <source>  przez %1% czasu wszystkich pomiarów N:</source>
        <translation>  for %1% of the time of all measurements N:</translation>
    </message>
</context>
<context>
    <name>kapstat::norm::ReportGrid</name>
    <message>
        <source>    progowa</source>
        <translation>    value</translation>
    </message>
    <message>
        <source>      dla</source>
        <translation>      for</translation>
    </message>
    <message>
        <source>  przerwy t</source>
        <translation>  interruption t</translation>
    </message>
</context>
<context>
    <name>kapstat::print::CampaignReportPdf</name>
    <message>
        <source>Raport kampanii pomiarowej</source>
        <translation>Measurement campaign report</translation>
    </message>
    <message>
        <source>norma użytkownika</source>
        <translation>user standard</translation>
    </message>
    <message>
        <source>Okres: %1 – %2</source>
        <translation>Period: %1 – %2</translation>
    </message>
    <message>
        <source>Rejestrator: %1   Układ: %2   Un = %3 V</source>
        <translation>Recorder: %1   System: %2   Un = %3 V</translation>
    </message>
    <message>
        <source>Norma: %1</source>
        <translation>Standard: %1</translation>
    </message>
    <message>
        <source>strona %1 z %2</source>
        <translation>page %1 of %2</translation>
    </message>
    <message>
        <source>SPEŁNIA WYMAGANIA NORMY</source>
        <translation>MEETS THE STANDARD</translation>
    </message>
    <message>
        <source>NIE SPEŁNIA WYMAGAŃ NORMY</source>
        <translation>DOES NOT MEET THE STANDARD</translation>
    </message>
    <message>
        <source>Ocenę wykonano na %1 rekordach pomiarowych z %2 dni.</source>
        <translation>Assessed on %1 measurement records over %2 days.</translation>
    </message>
    <message>
        <source>NIEPEŁNY TYDZIEŃ: %1 z 7 dni</source>
        <translation>INCOMPLETE WEEK: %1 of 7 days</translation>
    </message>
    <message>
        <source>Norma ocenia pełny tydzień; %1 rekordów pomiarowych obejmuje %2 dni (bez oceny całości).</source>
        <translation>The standard assesses a whole week; the %1 measurement records cover %2 days (no overall verdict).</translation>
    </message>
    <message>
        <source>Odbiory danych</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Przerwy w zapisie</source>
        <translation>Gaps in the recording</translation>
    </message>
    <message>
        <source>Podsumowanie</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Zbiór pomiarów</source>
        <translation>Measurement set</translation>
    </message>
    <message>
        <source>Pierwszy rekord</source>
        <translation>First record</translation>
    </message>
    <message>
        <source>Ostatni rekord</source>
        <translation>Last record</translation>
    </message>
    <message>
        <source>Rekordy RMS</source>
        <translation>RMS records</translation>
    </message>
    <message>
        <source>Rekordy harmonicznych</source>
        <translation>Harmonics records</translation>
    </message>
    <message>
        <source>Zdarzenia</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Powtórzone</source>
        <translation>Repeated</translation>
    </message>
    <message>
        <source>Brak przerw dłuższych niż dwa okresy zapisu.</source>
        <translation>No gaps longer than two storage periods.</translation>
    </message>
    <message>
        <source>od %1 do %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>… i %1 dalszych przerw.</source>
        <translation>… and %1 more gaps.</translation>
    </message>
    <message>
        <source>Częstotliwość, pasmo 1</source>
        <translation>Frequency, band 1</translation>
    </message>
    <message>
        <source>50 Hz −%1 % / +%2 %</source>
        <translation>50 Hz −%1 % / +%2 %</translation>
    </message>
    <message>
        <source>Częstotliwość, pasmo 2</source>
        <translation>Frequency, band 2</translation>
    </message>
    <message>
        <source>Napięcie %1</source>
        <translation>Voltage %1</translation>
    </message>
    <message>
        <source>Un −%1 % / +%2 % (%3–%4 V)</source>
        <translation>Un −%1 % / +%2 % (%3–%4 V)</translation>
    </message>
    <message>
        <source>%1–%2 V</source>
        <translation>%1–%2 V</translation>
    </message>
    <message>
        <source>Asymetria napięcia</source>
        <translation>Voltage unbalance</translation>
    </message>
    <message>
        <source>≤ %1 %</source>
        <translation>≤ %1 %</translation>
    </message>
    <message>
        <source>THD %1</source>
        <translation>THD %1</translation>
    </message>
    <message>
        <source>Harmoniczne 2–24 %1</source>
        <translation>Harmonics 2–24 %1</translation>
    </message>
    <message>
        <source>≤ wartości progowych</source>
        <translation>≤ the limits</translation>
    </message>
    <message>
        <source>%1 (najmniej: H%2)</source>
        <translation>%1 (lowest: H%2)</translation>
    </message>
    <message>
        <source>spełnia</source>
        <translation>meets</translation>
    </message>
    <message>
        <source>nie spełnia</source>
        <translation>fails</translation>
    </message>
    <message>
        <source>Parametr</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Wymaganie</source>
        <translation>Requirement</translation>
    </message>
    <message>
        <source>Wymagany udział</source>
        <translation>Required share</translation>
    </message>
    <message>
        <source>Zmierzony udział</source>
        <translation>Measured share</translation>
    </message>
    <message>
        <source>Wartości skrajne</source>
        <translation>Extremes</translation>
    </message>
    <message>
        <source>Wynik</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Napięcie – wartość średnia</source>
        <translation>Voltage – mean value</translation>
    </message>
    <message>
        <source>U [V]</source>
        <translation>U [V]</translation>
    </message>
    <message>
        <source>Un −%1 % … +%2 %</source>
        <translation>Un −%1 % … +%2 %</translation>
    </message>
    <message>
        <source>Częstotliwość</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>f [Hz]</source>
        <translation>f [Hz]</translation>
    </message>
    <message>
        <source>f</source>
        <translation>f</translation>
    </message>
    <message>
        <source>pasmo 1</source>
        <translation>band 1</translation>
    </message>
    <message>
        <source>pasmo 2</source>
        <translation>band 2</translation>
    </message>
    <message>
        <source>asymetria [%]</source>
        <translation>unbalance [%]</translation>
    </message>
    <message>
        <source>asymetria</source>
        <translation>unbalance</translation>
    </message>
    <message>
        <source>granica %1 %</source>
        <translation>limit %1 %</translation>
    </message>
    <message>
        <source>Współczynnik THD napięcia</source>
        <translation>Voltage THD</translation>
    </message>
    <message>
        <source>THD [%]</source>
        <translation>THD [%]</translation>
    </message>
    <message>
        <source>Harmoniczne 2–24: udział czasu w granicach</source>
        <translation>Harmonics 2–24: share of time within the limits</translation>
    </message>
    <message>
        <source>udział czasu [%]</source>
        <translation>share of time [%]</translation>
    </message>
    <message>
        <source>rząd harmonicznej</source>
        <translation>harmonic order</translation>
    </message>
    <message>
        <source>wymagany udział %1 %</source>
        <translation>required share %1 %</translation>
    </message>
    <message>
        <source>Przerwy i przepięcia z tabeli zdarzeń</source>
        <translation>Interruptions and over-voltages from the events table</translation>
    </message>
    <message>
        <source>Brak zdarzeń w okresie kampanii.</source>
        <translation>No events during the campaign.</translation>
    </message>
    <message>
        <source>przerwa</source>
        <translation>interruption</translation>
    </message>
    <message>
        <source>przepięcie</source>
        <translation>over-voltage</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 V</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>Czas</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Faza</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Zdarzenie</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Czas trwania</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Wartość szczytowa</source>
        <translation>Peak value</translation>
    </message>
    <message>
        <source>Pokazano pierwsze %1 z %2 zdarzeń; wszystkie są policzone w raporcie.</source>
        <translation>The first %1 of %2 events are listed; the report counts them all.</translation>
    </message>
    <message>
        <source>Załącznik: %1</source>
        <translation>Appendix: %1</translation>
    </message>
    <message>
        <source>nie udało się utworzyć dokumentu PDF</source>
        <translation>the PDF document could not be created</translation>
    </message>
</context>
<context>
    <name>kapstat::print::MeasurementPrintout</name>
    <message>
        <source>Nr</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Data i czas</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>War.</source>
        <translation>Cond.</translation>
    </message>
    <message>
        <source>Faza</source>
        <translation>Phase</translation>
    </message>
</context>
<context>
    <name>kapstat::print::PagedReport</name>
    <message>
        <source>nie udało się utworzyć dokumentu PDF</source>
        <translation>could not create the PDF document</translation>
    </message>
</context>
<context>
    <name>kapstat::print::PrintOptionsWindow</name>
    <message>
        <source>Opcje wydruku pomiarów</source>
        <translation>Measurement printout options</translation>
    </message>
    <message>
        <source>Tytuł raportu:</source>
        <translation>Report title:</translation>
    </message>
    <message>
        <source>Komentarz do raportu:</source>
        <translation>Report comment:</translation>
    </message>
    <message>
        <source>Nazwa wykonującego raport (firma, pracownik...)</source>
        <translation>Name of the person making the report (company, employee...)</translation>
    </message>
    <message>
        <source>Rekordy umieszczone w raporcie:</source>
        <translation>Records in the report:</translation>
    </message>
    <message>
        <source>wszystkie</source>
        <translation>all</translation>
    </message>
    <message>
        <source>od:</source>
        <translation>from:</translation>
    </message>
    <message>
        <source>do:</source>
        <translation>to:</translation>
    </message>
    <message>
        <source>liniowanie pomocnicze</source>
        <translation>auxiliary ruling</translation>
    </message>
    <message>
        <source>Podgląd</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Drukuj</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Zapisz PDF...</source>
        <translation>Save PDF...</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Podgląd wydruku</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Nie udało się wydrukować raportu. Sprawdź, czy w systemie jest ustawiona drukarka domyślna.</source>
        <translation>The report could not be printed. Check that a default printer is set up in the system.</translation>
    </message>
    <message>
        <source>Zapisz PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Pliki PDF (*.pdf *.PDF)</source>
        <translation>PDF files (*.pdf *.PDF)</translation>
    </message>
</context>
<context>
    <name>kapstat::print::QuickPreviewWindow</name>
    <message>
        <source>Zapisz do pliku graficznego bitmapy</source>
        <translation>Save to a bitmap image file</translation>
    </message>
    <message>
        <source>Pliki graficzne (*.bmp *.BMP)</source>
        <translation>Image files (*.bmp *.BMP)</translation>
    </message>
    <message>
        <source>Zapisz do pliku PDF...</source>
        <translation>Save to a PDF file...</translation>
    </message>
    <message>
        <source>Pliki PDF (*.pdf *.PDF)</source>
        <translation>PDF files (*.pdf *.PDF)</translation>
    </message>
    <message>
        <source>Zapisz do pliku PNG...</source>
        <translation>Save to a PNG file...</translation>
    </message>
    <message>
        <source>Pliki PNG (*.png *.PNG)</source>
        <translation>PNG files (*.png *.PNG)</translation>
    </message>
    <message>
        <source>Szybki podgląd</source>
        <translation>Quick preview</translation>
    </message>
    <message>
        <source>Wydrukuj podgląd</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Nie udało się wydrukować podglądu. Sprawdź, czy w systemie jest ustawiona drukarka domyślna.</source>
        <translation>The preview could not be printed. Check that a default printer is set up in the system.</translation>
    </message>
</context>
<context>
    <name>kapstat::print::ReportTexts</name>
    <message>
        <source>Miejsce wykonania pomiarów: </source>
        <translation>Measurement site: </translation>
    </message>
    <message>
        <source>Nr seryjny rejestratora: </source>
        <translation>Recorder serial no.: </translation>
    </message>
    <message>
        <source>Data odebrania danych: </source>
        <translation>Downloaded on: </translation>
    </message>
    <message>
        <source>UWAGA! Raport zawiera jedynie rekordy z przedziału czasu zdefiniowanego przez użytkownika!</source>
        <translation>NOTE! The report holds only the records of the time span the user chose!</translation>
    </message>
    <message>
        <source>UWAGA! Raport zawiera jedynie rekordy zapamiętane z powodu przekroczenia zadanych warunków lub powrotu z przekroczenia.</source>
        <translation>NOTE! The report holds only the records stored because set conditions were exceeded or returned from being exceeded.</translation>
    </message>
    <message>
        <source>Pomiary wykonał: </source>
        <translation>Measured by: </translation>
    </message>
    <message>
        <source>Data wykonania wydruku: </source>
        <translation>Printed on: </translation>
    </message>
    <message>
        <source>Nazwa pliku: </source>
        <translation>File name: </translation>
    </message>
    <message>
        <source>Strona: </source>
        <translation>Page: </translation>
    </message>
    <message>
        <source>KONIEC RAPORTU</source>
        <translation>END OF REPORT</translation>
    </message>
    <message>
        <source>sporządził</source>
        <translation>prepared by</translation>
    </message>
</context>
<context>
    <name>kapstat::service::CalibrationConversation</name>
    <message>
        <source>Wzmocnienie zablokowane</source>
        <translation>Gain locked</translation>
    </message>
    <message>
        <source>Wzmocnienie automatyczne</source>
        <translation>Automatic gain</translation>
    </message>
    <message>
        <source>Wysłano współczynniki kalibracji</source>
        <translation>Calibration coefficients sent</translation>
    </message>
    <message>
        <source>Odebrano współczynniki kalibracji</source>
        <translation>Calibration coefficients received</translation>
    </message>
    <message>
        <source>Współczynniki kalibracji przepisano poprawnie do EEPROMU.</source>
        <translation>The calibration coefficients have been written to the EEPROM correctly.</translation>
    </message>
    <message>
        <source>Kalibracja przerwana! Wracam do automatycznej zmiany zakresu</source>
        <translation>Calibration stopped! Returning to automatic range switching</translation>
    </message>
    <message>
        <source>Kalibracja %1 zakresu %2 PĘTLI zakonczona!</source>
        <translation>Calibration %1 of LOOP range %2 finished!</translation>
    </message>
    <message>
        <source>Kalibracja DC zakresu %1 zakonczona!</source>
        <translation>DC calibration of range %1 finished!</translation>
    </message>
    <message>
        <source>Kalibracja WZM zakresu %1zakonczona!</source>
        <translation>Gain calibration of range %1 finished!</translation>
    </message>
    <message>
        <source>Kanał %1: zmierzona wartość skuteczna wynosi 0. Współczynnik wzmocnienia pozostawiono bez zmian.</source>
        <translation>Channel %1: the measured RMS value is 0. The gain coefficient was left unchanged.</translation>
    </message>
    <message>
        <source>Kanał %1: nowy współczynnik wzmocnienia nie jest dodatni albo nie mieści się w pięciu cyfrach. Współczynnik pozostawiono bez zmian.</source>
        <translation>Channel %1: the new gain coefficient is not positive or does not fit in five digits. The coefficient was left unchanged.</translation>
    </message>
    <message>
        <source>Przepelnienie!
Przesunięcie DC musi leżeć w zakresie -127..127. Nie wysłano współczynników kalibracji.</source>
        <translation>Overflow!
The DC offset must lie within -127..127. The calibration coefficients were not sent.</translation>
    </message>
    <message>
        <source>%1 Nie wysłano współczynników kalibracji.</source>
        <translation>%1 The calibration coefficients were not sent.</translation>
    </message>
</context>
<context>
    <name>kapstat::service::CalibrationFile</name>
    <message>
        <source>Plik kalibracji %1 powinien mieć %2 wierszy z liczbami, a ma ich %3. Nie wczytano współczynników.</source>
        <translation>Calibration file %1 should have %2 lines of numbers but has %3. The coefficients were not loaded.</translation>
    </message>
    <message>
        <source>Błąd w wierszu %1 pliku kalibracji %2: „%3” nie jest poprawną wartością. Nie wczytano współczynników.</source>
        <translation>Error in line %1 of calibration file %2: &quot;%3&quot; is not a valid value. The coefficients were not loaded.</translation>
    </message>
</context>
<context>
    <name>kapstat::service::CalibrationWindow</name>
    <message>
        <source>U L1:</source>
        <translation>U L1:</translation>
    </message>
    <message>
        <source>U L2:</source>
        <translation>U L2:</translation>
    </message>
    <message>
        <source>U L3:</source>
        <translation>U L3:</translation>
    </message>
    <message>
        <source>I L1:</source>
        <translation>I L1:</translation>
    </message>
    <message>
        <source>I L2:</source>
        <translation>I L2:</translation>
    </message>
    <message>
        <source>I L3:</source>
        <translation>I L3:</translation>
    </message>
    <message>
        <source>abs(max)</source>
        <translation>abs(max)</translation>
    </message>
    <message>
        <source>nr wzm.</source>
        <translation>gain no.</translation>
    </message>
    <message>
        <source>DC</source>
        <translation>DC</translation>
    </message>
    <message>
        <source>War. sk.</source>
        <translation>RMS</translation>
    </message>
    <message>
        <source>War. odb.</source>
        <translation>Ref. val.</translation>
    </message>
    <message>
        <source>Pliki kalibracji (*.kal *.KAL)</source>
        <translation>Calibration files (*.kal *.KAL)</translation>
    </message>
    <message>
        <source>Kalibracja</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Wzmocnienie: </source>
        <translation>Gain: </translation>
    </message>
    <message>
        <source>wzmocnienia</source>
        <translation>gain</translation>
    </message>
    <message>
        <source>exp.</source>
        <translation>exp.</translation>
    </message>
    <message>
        <source>Ustaw wzmocnienie</source>
        <translation>Set gain</translation>
    </message>
    <message>
        <source>Zapisz do EEPROM</source>
        <translation>Save to EEPROM</translation>
    </message>
    <message>
        <source>Poprawka generatora:</source>
        <translation>Generator correction:</translation>
    </message>
    <message>
        <source>Przekładniki</source>
        <translation>Transducers</translation>
    </message>
    <message>
        <source>cęgi</source>
        <translation>clamps</translation>
    </message>
    <message>
        <source>pętla</source>
        <translation>loop</translation>
    </message>
    <message>
        <source>Un = </source>
        <translation>Un = </translation>
    </message>
    <message>
        <source>In = </source>
        <translation>In = </translation>
    </message>
    <message>
        <source>Odbierz</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>Wyślij</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Odczytaj</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Włącz automatyke</source>
        <translation>Automatic on</translation>
    </message>
    <message>
        <source>Data ostatniej kalibracji:  </source>
        <translation>Last calibrated on:  </translation>
    </message>
    <message>
        <source>Autokalibracja WZM</source>
        <translation>Gain autocalibration</translation>
    </message>
    <message>
        <source>Autokalibracja DC</source>
        <translation>DC autocalibration</translation>
    </message>
    <message>
        <source>Un i In muszą być liczbami dodatnimi (np. 220 i 5).</source>
        <translation>Un and In must be positive numbers (e.g. 220 and 5).</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
</context>
<context>
    <name>kapstat::service::ComparisonTable</name>
    <message>
        <source>liczone z kwadratow P,Q - NIEPRAWIDLOWO!!!</source>
        <translation>computed from the squares of P,Q - WRONG!!!</translation>
    </message>
    <message>
        <source>S odebrana:</source>
        <translation>S received:</translation>
    </message>
    <message>
        <source>S z trójkąta P, Q:</source>
        <translation>S from the P, Q triangle:</translation>
    </message>
    <message>
        <source>S z szescianu P,Q,D:</source>
        <translation>S from the P,Q,D cube:</translation>
    </message>
    <message>
        <source>liczone z szescianu P,Q,D</source>
        <translation>computed from the P,Q,D cube</translation>
    </message>
    <message>
        <source>S z szescianu P,Q,QD:</source>
        <translation>S from the P,Q,QD cube:</translation>
    </message>
    <message>
        <source>liczone z szescianu P,Q,QD - jak Wlosi - nieprawidlowo!!!!</source>
        <translation>computed from the P,Q,QD cube - the Italian way - wrong!!!!</translation>
    </message>
    <message>
        <source>Moc odkształcenia 3F:</source>
        <translation>3-phase distortion power:</translation>
    </message>
    <message>
        <source>suamryczna Moc Odksztalcenia 3F (DL1+DL2+DL3)</source>
        <translation>total 3-phase distortion power (DL1+DL2+DL3)</translation>
    </message>
    <message>
        <source>moc dystorsji</source>
        <translation>distortion power</translation>
    </message>
    <message>
        <source>Sumaryczne za 3 fazy:</source>
        <translation>Totals of the 3 phases:</translation>
    </message>
    <message>
        <source>Skuteczne osobnych faz:</source>
        <translation>RMS of the separate phases:</translation>
    </message>
    <message>
        <source>Moc odkształcenia:</source>
        <translation>Distortion power:</translation>
    </message>
    <message>
        <source>Moc dystorsji:</source>
        <translation>Distortion power:</translation>
    </message>
    <message>
        <source>THD wzgl. H1 dla osobnych faz liczone dwiema metodami:</source>
        <translation>THD relative to H1 of the separate phases, computed two ways:</translation>
    </message>
    <message>
        <source>suma H1-24</source>
        <translation>sum of H1-24</translation>
    </message>
    <message>
        <source>różnica SK-H1</source>
        <translation>difference RMS-H1</translation>
    </message>
    <message>
        <source>Wsp. szczytu dla osobnych faz</source>
        <translation>Crest factor of the separate phases</translation>
    </message>
    <message>
        <source>Składowe symetryczne:</source>
        <translation>Symmetrical components:</translation>
    </message>
    <message>
        <source>z &quot;b&quot; i &quot;c&quot;</source>
        <translation>from &quot;b&quot; and &quot;c&quot;</translation>
    </message>
    <message>
        <source>z stalych cos</source>
        <translation>from fixed cos</translation>
    </message>
    <message>
        <source>Napięcia międzyfazowe:</source>
        <translation>Line-to-line voltages:</translation>
    </message>
    <message>
        <source>Energie:</source>
        <translation>Energies:</translation>
    </message>
    <message>
        <source>Moce szczytowe srednie15-miutowe:</source>
        <translation>Peak 15-minute mean powers:</translation>
    </message>
    <message>
        <source>B i C napiecia</source>
        <translation>B and C of voltage</translation>
    </message>
    <message>
        <source>B i C prądu</source>
        <translation>B and C of current</translation>
    </message>
</context>
<context>
    <name>kapstat::service::CountersText</name>
    <message>
        <source>Czestotliwosci</source>
        <translation>Frequencies</translation>
    </message>
    <message>
        <source>L. zapadow napiecia sr. Un-10%</source>
        <translation>Dips, mean, Un-10%</translation>
    </message>
    <message>
        <source>L. przpeiec napiecia sr. Un+10%</source>
        <translation>Swells, mean, Un+10%</translation>
    </message>
    <message>
        <source>L. przerw napiecia sr. U-&lt;1%Un</source>
        <translation>Interruptions, mean, U-&lt;1%Un</translation>
    </message>
    <message>
        <source>L. zapadow napiecia min. Un-10%</source>
        <translation>Dips, minimum, Un-10%</translation>
    </message>
    <message>
        <source>L. przepiec napiecia maks. Un+10%</source>
        <translation>Swells, maximum, Un+10%</translation>
    </message>
    <message>
        <source>L. przerw napiecia min. U-&lt;1%Un</source>
        <translation>Interruptions, minimum, U-&lt;1%Un</translation>
    </message>
    <message>
        <source>Glebokosc zapadu z kolumny min.</source>
        <translation>Dip depth, minimum column</translation>
    </message>
    <message>
        <source>Glebokosc zapadu z kolumny sr.</source>
        <translation>Dip depth, mean column</translation>
    </message>
    <message>
        <source>Wysokosc przep. z kolumny maks.</source>
        <translation>Swell height, maximum column</translation>
    </message>
    <message>
        <source>Wysokosc przep. z kolumny sr.</source>
        <translation>Swell height, mean column</translation>
    </message>
    <message>
        <source>Niesymetria</source>
        <translation>Unbalance</translation>
    </message>
    <message>
        <source>uPrzerwy</source>
        <translation>Micro-int.</translation>
    </message>
    <message>
        <source>&lt;3 minut</source>
        <translation>&lt;3 minutes</translation>
    </message>
    <message>
        <source>&gt;3 minut</source>
        <translation>&gt;3 minutes</translation>
    </message>
    <message>
        <source>Ilosc sekund w ktorych byly przep.</source>
        <translation>Seconds with transients</translation>
    </message>
    <message>
        <source>Najdluzsze przep. lacznie w sek.</source>
        <translation>Longest transients in total, s</translation>
    </message>
    <message>
        <source>Najwieksza probka przy przep.</source>
        <translation>Largest transient sample</translation>
    </message>
    <message>
        <source>Wystapil blad!!!</source>
        <translation>An error occurred!</translation>
    </message>
</context>
<context>
    <name>kapstat::service::CountersWindow</name>
    <message>
        <source>Liczniki</source>
        <translation>Counters</translation>
    </message>
    <message>
        <source>Wyniki</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>STOP WYNIKI!</source>
        <translation>STOP RESULTS!</translation>
    </message>
    <message>
        <source>Czekaj...</source>
        <translation>Wait...</translation>
    </message>
</context>
<context>
    <name>kapstat::sim::PtyPort</name>
    <message>
        <source>Nie można utworzyć pseudoterminala (%1): %2</source>
        <translation>Cannot create a pseudo-terminal (%1): %2</translation>
    </message>
</context>
<context>
    <name>kapstat::sim::SimOptions</name>
    <message>
        <source>Nieprawidłowa wartość opcji %1: %2 (dozwolone %3)</source>
        <translation>Invalid value of option %1: %2 (allowed: %3)</translation>
    </message>
    <message>
        <source>1-8 lub lista różnych numerów 1-8 po przecinku</source>
        <translation>1-8 or a list of different numbers 1-8 separated by commas</translation>
    </message>
    <message>
        <source>lista różnych numerów 1-8 po przecinku</source>
        <translation>a list of different numbers 1-8 separated by commas</translation>
    </message>
    <message>
        <source>początek koniec faza, np. 3 5 L2, - 2 L1, 11 - L3</source>
        <translation>start end phase, e.g. 3 5 L2, - 2 L1, 11 - L3</translation>
    </message>
    <message>
        <source>Przerwa %1 nakłada się na wcześniejszą przerwę tej samej fazy</source>
        <translation>Interruption %1 overlaps an earlier interruption of the same phase</translation>
    </message>
    <message>
        <source>Numer seryjny może mieć najwyżej %1 znaków: %2</source>
        <translation>The serial number may have %1 characters at most: %2</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku ustawień %1</source>
        <translation>Cannot read settings file %1</translation>
    </message>
    <message>
        <source>rejestrator startuje z konfiguracją dostarczaną z programem:</source>
        <translation>the recorder starts with a configuration shipped with the program:</translation>
    </message>
    <message>
        <source>Brak wartości opcji %1</source>
        <translation>Option %1 has no value</translation>
    </message>
    <message>
        <source>numer wielkości z bloku wartości ramki 07h</source>
        <translation>quantity number in the value block of frame 07h</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>liczba rekordów pomiarowych w pamięci (domyślnie 0)</source>
        <translation>number of measurement records in the memory (default 0)</translation>
    </message>
    <message>
        <source>liczba rekordów przerw i przepięć w pamięci (domyślnie 0)</source>
        <translation>number of interruption and overvoltage records in the memory (default 0)</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>stacje, które kolejno zapisały rekordy: lista numerów 1-8 po przecinku (1,3; jedna stacja: 5,) albo liczba S, czyli stacje 1..S (domyślnie 1)</source>
        <translation>stations that wrote the records in turn: a comma-separated list of numbers 1-8 (1,3; a single station: 5,) or a number S, meaning stations 1..S (default 1)</translation>
    </message>
    <message>
        <source>ziarno danych pomiarowych i losowania błędów (domyślnie 1)</source>
        <translation>seed of the measurement data and of the fault draws (default 1)</translation>
    </message>
    <message>
        <source>rekord pomiarowy N z zapadem napięcia do ok. 70% Un (można powtarzać; bez tej opcji co ok. setny rekord)</source>
        <translation>measurement record N with a voltage dip to about 70% Un (may be repeated; without this option about every hundredth record)</translation>
    </message>
    <message>
        <source>rekord pomiarowy N z przepięciem (jak --dip)</source>
        <translation>measurement record N with an overvoltage (like --dip)</translation>
    </message>
    <message>
        <source>P,K,F</source>
        <translation>S,E,P</translation>
    </message>
    <message>
        <source>przerwa zasilania od rekordu zdarzeń P do K w fazie F (L1-L3); - zamiast P: zaczęła się przed pierwszym rekordem, zamiast K: trwa po ostatnim (można powtarzać; bez tej opcji cztery przerwy, w tym zaczęta przed pierwszym i niezakończona)</source>
        <translation>supply interruption from event record S to E in phase P (L1-L3); - instead of S: it began before the first record, instead of E: it lasts beyond the last (may be repeated; without this option four interruptions, one begun before the first record and one not ended)</translation>
    </message>
    <message>
        <source>stacje na końcu długiej linii (lista numerów 1-8 po przecinku): co wieczór od 17:00 do 20:00 napięcia ich faz spadają do ok. 87% Un</source>
        <translation>stations at the end of a long line (a comma-separated list of numbers 1-8): every evening from 17:00 to 20:00 their phase voltages sag to about 87% Un</translation>
    </message>
    <message>
        <source>PLIK</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>plik scenariusza: w każdym wierszu jedna z opcji records, events, stations, seed, dip, overvoltage, interruption, weak-supply bez kresek i z wartością po spacji, np. &quot;interruption 3 5 L2&quot;; # zaczyna komentarz</source>
        <translation>scenario file: each line one of the options records, events, stations, seed, dip, overvoltage, interruption, weak-supply without the dashes and with its value after a space, e.g. &quot;interruption 3 5 L2&quot;; # starts a comment</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>rekordy pomiarowe o stałej długości L z bajtów syntetycznych zamiast układu z konfiguracji</source>
        <translation>measurement records of fixed length L of synthetic bytes instead of the configuration&apos;s layout</translation>
    </message>
    <message>
        <source>TEKST</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>numer seryjny, najwyżej 27 znaków (domyślnie &quot;KAP-640 nr 064/2005 wer.2.1&quot;; znaki 12-14 i 16-19 trafiają do nazwy folderu odbioru)</source>
        <translation>serial number, 27 characters at most (default &quot;KAP-640 nr 064/2005 wer.2.1&quot;; characters 12-14 and 16-19 go into the download folder&apos;s name)</translation>
    </message>
    <message>
        <source>PLIK.ust</source>
        <translation>FILE.ust</translation>
    </message>
    <message>
        <source>rejestrator startuje z konfiguracją z pliku ustawień (jak po wysłaniu jej z okna konfiguracji)</source>
        <translation>the recorder starts with the configuration of a settings file (as after sending it from the configuration window)</translation>
    </message>
    <message>
        <source>NAZWA</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>UKŁAD</source>
        <translation>SYSTEM</translation>
    </message>
    <message>
        <source>pokaz, z którym startuje kapstat --sim bez opcji: konfiguracja norma, tydzień rekordów co 10 minut z każdej z dwóch stacji, zapady, przepięcia i przerwy; napięcie stacji 1 co wieczór za niskie (--weak-supply 1)</source>
        <translation>the demonstration kapstat --sim starts without options: configuration norma, a week of records every 10 minutes from each of two stations, dips, overvoltages and interruptions; station 1&apos;s voltage too low every evening (--weak-supply 1)</translation>
    </message>
    <message>
        <source>NR</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>wartość rejestratora o tym numerze (0-142, z bloku wartości) wysyłana w każdej ramce chwilowej 07h z cyfrą powyżej 9, nie do odczytania</source>
        <translation>the recorder value of this number (0-142, from the value block) sent in every live frame 07h with a digit above 9, unreadable</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>część odpowiedzi pomijanych (0..1)</source>
        <translation>share of responses left out (0..1)</translation>
    </message>
    <message>
        <source>część odpowiedzi z jednym zmienionym bajtem (0..1)</source>
        <translation>share of responses with one byte changed (0..1)</translation>
    </message>
    <message>
        <source>część odpowiedzi wysyłanych w kawałkach (0..1)</source>
        <translation>share of responses sent in pieces (0..1)</translation>
    </message>
    <message>
        <source>część odpowiedzi spóźnionych poza czas oczekiwania PC (0..1)</source>
        <translation>share of responses late beyond the PC&apos;s waiting time (0..1)</translation>
    </message>
    <message>
        <source>część odpowiedzi poprzedzonych 1-5 przypadkowymi bajtami (0..1)</source>
        <translation>share of responses preceded by 1-5 random bytes (0..1)</translation>
    </message>
    <message>
        <source>ŚCIEŻKA</source>
        <translation>PATH</translation>
    </message>
    <message>
        <source>port szeregowy zamiast pseudoterminala (19200 8N1)</source>
        <translation>a serial port instead of a pseudo-terminal (19200 8N1)</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>odbieraj polecenia i wysyłaj odpowiedzi w tempie łącza o tej prędkości; odpowiedź zaczyna się po odebraniu całego polecenia (domyślnie bez ograniczeń)</source>
        <translation>receive commands and send responses at the pace of a line of this speed; a response starts once the whole command is received (default no limit)</translation>
    </message>
    <message>
        <source>to samo co --baud</source>
        <translation>the same as --baud</translation>
    </message>
    <message>
        <source>przy wyjściu wypisz na stderr liczby odebranych poleceń</source>
        <translation>on exit print the counts of commands received to stderr</translation>
    </message>
    <message>
        <source>zakończ, gdy zamknie się standardowe wejście</source>
        <translation>exit when standard input closes</translation>
    </message>
    <message>
        <source>ten opis</source>
        <translation>this description</translation>
    </message>
    <message>
        <source>wypisuje wersję programu</source>
        <translation>prints the program&apos;s version</translation>
    </message>
    <message>
        <source>Nieznana opcja: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Opcja %1 nie przyjmuje wartości</source>
        <translation>Option %1 takes no value</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku scenariusza %1: %2</source>
        <translation>Cannot read scenario file %1: %2</translation>
    </message>
    <message>
        <source>nieznane polecenie %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <source>Plik scenariusza %1, wiersz %2: %3</source>
        <translation>Scenario file %1, line %2: %3</translation>
    </message>
    <message>
        <source>Użycie: kapstat-sim [opcje]
Emulowany rejestrator KAP-640: odpowiada na polecenia PC na pseudoterminalu,
którego ścieżkę wypisuje w pierwszym wierszu standardowego wyjścia.
Działa do SIGTERM lub SIGINT. Błędy w opcjach: kod wyjścia 2.

Opcje:
</source>
        <translation>Usage: kapstat-sim [options]
An emulated KAP-640 recorder: it answers the PC&apos;s commands on a pseudo-terminal
whose path it prints on the first line of standard output.
Runs until SIGTERM or SIGINT. Option errors: exit status 2.

Options:
</translation>
    </message>
    <message>
        <source>kapstat-sim --help opisuje opcje.
</source>
        <translation>kapstat-sim --help describes the options.
</translation>
    </message>
    <message>
        <source>język komunikatów: pl albo en (domyślnie według LC_ALL, LC_MESSAGES i LANG)</source>
        <translation>language of messages: pl or en (by default from LC_ALL, LC_MESSAGES and LANG)</translation>
    </message>
    <message>
        <source>pamięć opróżniona i zapisana od nowa: te same rekordy i zdarzenia, ale 91 dni później, więc wcześniejszy odbiór nie ma już odpowiednika w pamięci</source>
        <translation>memory cleared and filled again: the same records and events, but 91 days later, so an earlier download no longer matches the memory</translation>
    </message>
    <message>
        <source>po wysłaniu rekordu pomiarowego N rejestrator przestaje odpowiadać (jak po zerwaniu połączenia)</source>
        <translation>after sending measurement record N the recorder stops answering (as when the connection is cut)</translation>
    </message>
    <message>
        <source>po wysłaniu rekordu przerw i przepięć N rejestrator przestaje odpowiadać</source>
        <translation>after sending interruption and overvoltage record N the recorder stops answering</translation>
    </message>
    <message>
        <source>
Rekordy pomiarowe mają układ wynikający z bieżącej konfiguracji rejestratora
(zmienia ją polecenie 09h). Pierwszy rekord ma czas 2020-01-01 00:00:00, każdy
następny o okres zapamiętywania z konfiguracji później (0 minut: 1 s). Rekordy
przerw i przepięć następują co 10 s od tej samej chwili (w pokazie: w tygodniu
swojej stacji). Stacje dzielą rekordy na kolejne odcinki w podanej kolejności.
Kształty przebiegów w rekordach to 300 próbek co 0,4 ms (6 okresów 50 Hz) w
zakresie dobranym jak w ramce chwilowej; wzmocnienia Wzm0-Wzm5 dają wolty i
ampery stacji (prądy po stronie pierwotnej przekładnika). Każdy bajt zależy
tylko od ziarna, scenariusza, konfiguracji i numeru rekordu.

Rejestrator, który zapisywał dalej od poprzedniego odbioru: te same opcje z
większym --records lub --events. Przy jednej stacji i przerwach podanych
opcjami --interruption pierwsze rekordy i zdarzenia się nie zmieniają (kilka
stacji dzieli pamięć według liczby rekordów, a przerwy domyślne zależą od
liczby zdarzeń). --refilled: pamięć opróżniona i zapisana od nowa.

Ramka chwilowa (07h) niesie przebiegi sieci stacji, przy której stoi
rejestrator: napięcia z 3. i 5. harmoniczną, prądy (IL2 przez przetwornik
pętli, zakresy 128-133) z 7. i 11., małą składową stałą, zakresy dobrane do
amplitudy, LICZNIK z częstotliwości i IMAX obejmujący całe okresy. Wartości
rejestratora w ramce są wyliczone z tych samych parametrów.

Kalibracja: 11h ustala zakres (kody 00h, 09h, 12h, 1Bh, 27h, 2Fh; 7Fh wraca do
automatycznego doboru); dopóki zakres jest ustalony, na wszystkich wejściach
jest generator kalibracyjny: sinusoida 50 Hz, 220 V i 5 A, bez składowej
stałej. Próbki wynikają z rzeczywistych wzmocnień i przesunięć przetworników
(fabryczne współczynniki), a skala i wartości rejestratora ze współczynników
wysłanych rozkazem 12h, więc automatyczna kalibracja DC i wzmocnienia zbiega
się do fabrycznych. 19h przepisuje współczynniki do EEPROM-u.

Przykładowy plik scenariusza:
  records 500
  events 12
  stations 1,3
  seed 7
  dip 120
  overvoltage 130
  interruption - 2 L1
  interruption 3 5 L2
  interruption 11 - L3
  weak-supply 1
Błędny wiersz pliku: komunikat z numerem wiersza i kod wyjścia 2.
</source>
        <translation>
Measurement records are laid out by the recorder&apos;s current configuration
(command 09h changes it). The first record is dated 2020-01-01 00:00:00, each
next one a record period of the configuration later (0 minutes: 1 s). Interruption
and overvoltage records follow every 10 s from the same moment (in the demonstration:
in the week of their station). Stations share the records in successive stretches
in the order given. The waveforms in the records are 300 samples 0.4 ms apart
(6 periods of 50 Hz) in a range chosen as in the live frame; gains Wzm0-Wzm5 give
the station&apos;s volts and amperes (currents on the transformer&apos;s primary side). Every
byte depends only on the seed, the scenario, the configuration and the record number.

A recorder that kept recording since the last download: the same options with a
larger --records or --events. With one station and interruptions given by
--interruption options the first records and events stay the same (several
stations share the memory by the number of records, and the default
interruptions depend on the number of events). --refilled: memory cleared and filled again.

The live frame (07h) carries the waveforms of the network of the station the
recorder stands at: voltages with the 3rd and 5th harmonic, currents (IL2 through
the loop transducer, ranges 128-133) with the 7th and 11th, a small DC component,
ranges chosen for the amplitude, LICZNIK from the frequency and IMAX spanning whole
periods. The recorder values in the frame are computed from the same parameters.

Calibration: 11h fixes the range (codes 00h, 09h, 12h, 1Bh, 27h, 2Fh; 7Fh returns
to automatic choice); while the range is fixed, every input sees the calibration
generator: a 50 Hz sine, 220 V and 5 A, without DC. The samples follow from the
transducers&apos; real gains and offsets (the factory coefficients), and the scale and
recorder values from the coefficients sent by command 12h, so automatic DC and gain
calibration converge on the factory ones. 19h writes the coefficients to the EEPROM.

Example scenario file:
  records 500
  events 12
  stations 1,3
  seed 7
  dip 120
  overvoltage 130
  interruption - 2 L1
  interruption 3 5 L2
  interruption 11 - L3
  weak-supply 1
A wrong line in the file: a message with the line number and exit status 2.
</translation>
    </message>
    <message>
        <source>, po przecinku</source>
        <translation>, separated by commas</translation>
    </message>
    <message>
        <source>RODZAJ[,RODZAJ...]</source>
        <translation>KIND[,KIND...]</translation>
    </message>
    <message>
        <source>rejestrator podłączony błędnie, widać to w ramkach chwilowych 07h: reverse-ct:Lp (cęgi fazy p odwrotnie), swap-ct:Lp:Lq (cęgi faz p i q zamienione), reverse-sequence (odwrotna kolejność faz sieci), lose-voltage:Lp (przewód napięciowy fazy p odpięty), swap-voltage:Lp:Lq (przewody napięciowe faz p i q zamienione); bez tej opcji podłączenie jest poprawne, a sieć obciążona</source>
        <translation>the recorder wired wrong, as the 07h live frames show it: reverse-ct:Lp (clamp of phase p the wrong way round), swap-ct:Lp:Lq (clamps of phases p and q exchanged), reverse-sequence (the network in the reversed phase sequence), lose-voltage:Lp (voltage lead of phase p off), swap-voltage:Lp:Lq (voltage leads of phases p and q exchanged); without this option the connection is right and the network loaded</translation>
    </message>
    <message>
        <source>HZ</source>
        <translation>HZ</translation>
    </message>
    <message>
        <source>częstotliwość sieci w ramkach chwilowych 07h, 40..70 Hz (domyślnie ok. 50 Hz)</source>
        <translation>the network&apos;s frequency in the 07h live frames, 40..70 Hz (by default about 50 Hz)</translation>
    </message>
    <message>
        <source>[ADRES:]PORT</source>
        <translation>[ADDRESS:]PORT</translation>
    </message>
    <message>
        <source>TCP zamiast pseudoterminala, jak serwer portu szeregowego w trybie surowym: jeden klient naraz, adres domyślnie 127.0.0.1, port 0 wybiera system; pierwszy wiersz wyjścia to tcp://ADRES:PORT</source>
        <translation>TCP instead of a pseudo-terminal, like a serial device server in raw mode: one client at a time, address 127.0.0.1 by default, port 0 lets the system choose; the first line of output is tcp://ADDRESS:PORT</translation>
    </message>
    <message>
        <source>Opcje --port i --tcp wykluczają się</source>
        <translation>The options --port and --tcp exclude each other</translation>
    </message>
    <message>
        <source>układ pomiarowy konfiguracji rejestratora na starcie: gwiazda, trójkąt (trojkat) lub 1faza (domyślnie gwiazda, albo układ z pliku ustawień, zmieniony według reguł okna konfiguracji); trójkąt bez pliku ustawień to sieć 400 V: Un i przekładnik napięciowy stacji 400 V</source>
        <translation>the measuring system of the recorder&apos;s configuration at start: gwiazda (star), trójkąt or trojkat (delta) or 1faza (single-phase) (default star, or the system of the settings file, changed by the configuration window&apos;s rules); delta without a settings file is a 400 V network: the stations&apos; Un and VT primary 400 V</translation>
    </message>
</context>
<context>
    <name>kapstat::sim::SimServer</name>
    <message>
        <source>Nie można otworzyć portu %1: %2</source>
        <translation>Cannot open port %1: %2</translation>
    </message>
</context>
<context>
    <name>kapstat::sim::TcpLine</name>
    <message>
        <source>Niepoprawny adres %1: oczekiwano [ADRES:]PORT, np. 127.0.0.1:4001</source>
        <translation>Invalid address %1: expected [ADDRESS:]PORT, e.g. 127.0.0.1:4001</translation>
    </message>
    <message>
        <source>Nie można nasłuchiwać na %1: %2</source>
        <translation>Cannot listen on %1: %2</translation>
    </message>
</context>
<context>
    <name>kapstat::archive::WeekAssessment</name>
    <message>
        <source>Nie można utworzyć folderu tymczasowego: %1</source>
        <translation>Cannot create a temporary folder: %1</translation>
    </message>
</context>
<context>
    <name>kapstat::archive::WeekAssessments</name>
    <message>
        <source>Tydzień od %1 miejsca %2 bez oceny: %3</source>
        <translation>The week from %1 of place %2 is not assessed: %3</translation>
    </message>
</context>
<context>
    <name>kapstat::archive::Incident</name>
    <message>
        <source>%1 %2: tydzień nie spełnia normy: %3</source>
        <translation>%1 %2: the week does not comply with the standard: %3</translation>
    </message>
    <message>
        <source>%1 %2: przerwa w zasilaniu %3, %4 s</source>
        <translation>%1 %2: supply interruption %3, %4 s</translation>
    </message>
    <message>
        <source>%1 %2: przepięcie %3, %4 ms, %5 V</source>
        <translation>%1 %2: over-voltage %3, %4 ms, %5 V</translation>
    </message>
    <message>
        <source>%1 %2: rejestrator milczy, najnowszy rekord jest starszy niż %3</source>
        <translation>%1 %2: the recorder is silent, its newest record is older than %3</translation>
    </message>
</context>
<context>
    <name>kapstat::web::OverviewPage</name>
    <message>
        <source>spełnia</source>
        <translation>complies</translation>
    </message>
    <message>
        <source>nie spełnia</source>
        <translation>fails</translation>
    </message>
    <message>
        <source>niepełny</source>
        <translation>incomplete</translation>
    </message>
    <message>
        <source>Tydzień od %1: %2</source>
        <translation>Week from %1: %2</translation>
    </message>
    <message>
        <source>pokrycie %1</source>
        <translation>coverage %1</translation>
    </message>
    <message>
        <source>częstotliwość (pasmo 1)</source>
        <translation>frequency (band 1)</translation>
    </message>
    <message>
        <source>częstotliwość (pasmo 2)</source>
        <translation>frequency (band 2)</translation>
    </message>
    <message>
        <source>napięcie</source>
        <translation>voltage</translation>
    </message>
    <message>
        <source>asymetria</source>
        <translation>unbalance</translation>
    </message>
    <message>
        <source>THD</source>
        <translation>THD</translation>
    </message>
    <message>
        <source>harmoniczna %1</source>
        <translation>harmonic %1</translation>
    </message>
    <message>
        <source>brak danych</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>stan na %1</source>
        <translation>as of %1</translation>
    </message>
    <message>
        <source>brak rekordów</source>
        <translation>no records</translation>
    </message>
    <message>
        <source>milczy</source>
        <translation>silent</translation>
    </message>
    <message>
        <source>Archiwum pomiarów: miejsca</source>
        <translation>Measurement archive: places</translation>
    </message>
    <message>
        <source>Szukaj miejsca</source>
        <translation>Find a place</translation>
    </message>
    <message>
        <source>Miejsce</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Rejestrator</source>
        <translation>Recorder</translation>
    </message>
    <message>
        <source>Najnowszy rekord</source>
        <translation>Newest record</translation>
    </message>
    <message>
        <source>Przerwy</source>
        <translation>Interruptions</translation>
    </message>
    <message>
        <source>Przepięcia</source>
        <translation>Over-voltages</translation>
    </message>
    <message>
        <source>w tygodniach ostatnich 30 dni</source>
        <translation>in the weeks of the last 30 days</translation>
    </message>
    <message>
        <source>Archiwum nie zawiera jeszcze żadnego miejsca.</source>
        <translation>The archive holds no place yet.</translation>
    </message>
    <message>
        <source>Kapstat — miejsca</source>
        <translation>Kapstat — places</translation>
    </message>
</context>
<context>
    <name>kapstat::web::PlacePage</name>
    <message>
        <source>Początek i koniec okna to daty rrrr-MM-dd lub czasy rrrr-MM-dd gg:mm:ss.</source>
        <translation>The window's start and end are dates yyyy-MM-dd or times yyyy-MM-dd hh:mm:ss.</translation>
    </message>
    <message>
        <source>Koniec okna musi być po jego początku, najwyżej %1 dni dalej.</source>
        <translation>The window's end must come after its start, at most %1 days later.</translation>
    </message>
    <message>
        <source>Archiwum nie ma jeszcze ocen tygodni tego miejsca.</source>
        <translation>The archive has no assessed weeks of this place yet.</translation>
    </message>
    <message>
        <source>Od</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Do</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Pokaż</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Tydzień od %1: %2</source>
        <translation>Week from %1: %2</translation>
    </message>
    <message>
        <source>pokrycie %1 %, przerwy %2, przepięcia %3, ocena z %4</source>
        <translation>coverage %1 %, interruptions %2, over-voltages %3, assessed %4</translation>
    </message>
    <message>
        <source>Raport kampanii (PDF)</source>
        <translation>Campaign report (PDF)</translation>
    </message>
    <message>
        <source>Rekordy (CSV)</source>
        <translation>Records (CSV)</translation>
    </message>
    <message>
        <source>Kampania (JSON)</source>
        <translation>Campaign (JSON)</translation>
    </message>
    <message>
        <source>min–maks</source>
        <translation>min–max</translation>
    </message>
    <message>
        <source>Un ± tolerancja</source>
        <translation>Un ± tolerance</translation>
    </message>
    <message>
        <source>pasmo 1</source>
        <translation>band 1</translation>
    </message>
    <message>
        <source>pasmo 2</source>
        <translation>band 2</translation>
    </message>
    <message>
        <source>granica</source>
        <translation>limit</translation>
    </message>
    <message>
        <source>faza</source>
        <translation>phase</translation>
    </message>
    <message>
        <source>rząd</source>
        <translation>order</translation>
    </message>
    <message>
        <source>czas w granicach [%]</source>
        <translation>time within limits [%]</translation>
    </message>
    <message>
        <source>Brak rekordów w tym oknie.</source>
        <translation>No records in this window.</translation>
    </message>
    <message>
        <source>Nie udało się wczytać danych: </source>
        <translation>The data could not be loaded: </translation>
    </message>
    <message>
        <source>Brak zdarzeń w tym oknie.</source>
        <translation>No events in this window.</translation>
    </message>
    <message>
        <source>Brak przerw w zapisie.</source>
        <translation>No gaps in the recording.</translation>
    </message>
    <message>
        <source>przerwa</source>
        <translation>interruption</translation>
    </message>
    <message>
        <source>przepięcie</source>
        <translation>over-voltage</translation>
    </message>
    <message>
        <source>… i %1 dalszych</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Wykresy</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Najedź na wykres, aby odczytać wartość; przeciągnij, aby powiększyć wycinek czasu.</source>
        <translation>Point at a chart to read its values; drag across it to zoom into that time.</translation>
    </message>
    <message>
        <source>Napięcie: średnia faz z obwiednią min–maks</source>
        <translation>Voltage: mean of each phase with its min–max envelope</translation>
    </message>
    <message>
        <source>Częstotliwość [Hz]</source>
        <translation>Frequency [Hz]</translation>
    </message>
    <message>
        <source>Asymetria U2/U1 [%]</source>
        <translation>Unbalance U2/U1 [%]</translation>
    </message>
    <message>
        <source>THD napięcia [%]</source>
        <translation>Voltage THD [%]</translation>
    </message>
    <message>
        <source>Harmoniczne: czas w granicach [%]</source>
        <translation>Harmonics: time within limits [%]</translation>
    </message>
    <message>
        <source>Żadne pobranie nie obejmuje tego okna.</source>
        <translation>No download covers this window.</translation>
    </message>
    <message>
        <source>Rejestrator</source>
        <translation>Recorder</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Stacja</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Pierwszy rekord</source>
        <translation>First record</translation>
    </message>
    <message>
        <source>Ostatni rekord</source>
        <translation>Last record</translation>
    </message>
    <message>
        <source>Rekordy</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Wysłane</source>
        <translation>Pushed</translation>
    </message>
    <message>
        <source>← Wszystkie miejsca</source>
        <translation>← All places</translation>
    </message>
    <message>
        <source>Zdarzenia</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Przerwy w zapisie</source>
        <translation>Gaps in the recording</translation>
    </message>
    <message>
        <source>Pobrania</source>
        <translation>Downloads</translation>
    </message>
</context>
<context>
    <name>kapstat::web::WebOptions</name>
    <message>
        <source>Brak biblioteki wykresów %1 (pakiet libjs-chart.js): strony miejsc będą bez wykresów.</source>
        <translation>The chart library %1 is missing (package libjs-chart.js): the pages of places will have no charts.</translation>
    </message>
    <message>
        <source>Nie można nasłuchiwać na %1, port %2.</source>
        <translation>Cannot listen on %1, port %2.</translation>
    </message>
    <message>
        <source>kapstat-web: http://%1:%2/ (archiwum %3)</source>
        <translation>kapstat-web: http://%1:%2/ (archive %3)</translation>
    </message>
    <message>
        <source>Nieznana lub niepełna opcja: %1</source>
        <translation>Unknown or incomplete option: %1</translation>
    </message>
    <message>
        <source>Adres do nasłuchu ma postać ADRES:PORT, np. 127.0.0.1:8640: %1</source>
        <translation>The address to listen on has the form ADDRESS:PORT, e.g. 127.0.0.1:8640: %1</translation>
    </message>
    <message>
        <source>Nieznany język: %1 (pl lub en)</source>
        <translation>Unknown language: %1 (pl or en)</translation>
    </message>
    <message>
        <source>Brak adresu archiwum (--db URL).</source>
        <translation>No archive address (--db URL).</translation>
    </message>
    <message>
        <source>Bez pliku użytkowników (--users PLIK) kapstat-web słucha tylko na tym komputerze: na adresie %1 archiwum zobaczyłby każdy w sieci.</source>
        <translation>Without a users file (--users FILE) kapstat-web listens on this computer only: on the address %1 anyone on the network would see the archive.</translation>
    </message>
    <message>
        <source>Użycie: kapstat-web --db URL [--listen ADRES:PORT] [--users PLIK] [--lang pl|en]
  --db URL             archiwum PostgreSQL (rola z samym prawem SELECT)
  --listen ADRES:PORT  gdzie słuchać (domyślnie 127.0.0.1:8640); adres spoza tego
                       komputera wymaga --users
  --users PLIK         wiersze nazwa:skrót (mkpasswd -m yescrypt); hasło w HTTP Basic
  --lang pl|en         język stron (domyślnie ten, o który prosi przeglądarka)
  --help, --version
</source>
        <translation>Usage: kapstat-web --db URL [--listen ADDRESS:PORT] [--users FILE] [--lang pl|en]
  --db URL               the PostgreSQL archive (a role that may only SELECT)
  --listen ADDRESS:PORT  where to listen (default 127.0.0.1:8640); an address beyond this
                         computer needs --users
  --users FILE           lines name:hash (mkpasswd -m yescrypt); the password by HTTP Basic
  --lang pl|en           the pages' language (default: the one the browser asks for)
  --help, --version
</translation>
    </message>
</context>
<context>
    <name>kapstat::web::WebPage</name>
    <message>
        <source>%1 min temu</source>
        <translation>%1 min ago</translation>
    </message>
    <message>
        <source>%1 h temu</source>
        <translation>%1 h ago</translation>
    </message>
    <message>
        <source>%1 d temu</source>
        <translation>%1 d ago</translation>
    </message>
</context>
<context>
    <name>kapstat::web::WebRoutes</name>
    <message>
        <source>Podaj nazwę i hasło użytkownika Kapstat.</source>
        <translation>Give the name and password of a Kapstat user.</translation>
    </message>
    <message>
        <source>Ten serwer tylko pokazuje archiwum.</source>
        <translation>This server only shows the archive.</translation>
    </message>
    <message>
        <source>Za długi adres.</source>
        <translation>The address is too long.</translation>
    </message>
    <message>
        <source>Za długie nagłówki zapytania.</source>
        <translation>The request&apos;s headers are too long.</translation>
    </message>
    <message>
        <source>Niepoprawny adres.</source>
        <translation>Not a valid address.</translation>
    </message>
    <message>
        <source>Nie ma takiej strony.</source>
        <translation>There is no such page.</translation>
    </message>
    <message>
        <source>Archiwum nie zna miejsca %1.</source>
        <translation>The archive does not know the place %1.</translation>
    </message>
    <message>
        <source>Archiwum nie odpowiada: %1</source>
        <translation>The archive does not answer: %1</translation>
    </message>
</context>
<context>
    <name>kapstat::web::WebUsers</name>
    <message>
        <source>Nie można odczytać pliku użytkowników %1: %2</source>
        <translation>Cannot read the users file %1: %2</translation>
    </message>
    <message>
        <source>Wiersz %1 pliku użytkowników nie ma postaci nazwa:skrót (skrót z mkpasswd -m yescrypt).</source>
        <translation>Line %1 of the users file is not name:hash (a hash made by mkpasswd -m yescrypt).</translation>
    </message>
    <message>
        <source>Plik użytkowników nie zawiera nikogo.</source>
        <translation>The users file names nobody.</translation>
    </message>
</context>
<context>
    <name>kapstat::web::WindowReport</name>
    <message>
        <source>Brak rekordów w tym oknie.</source>
        <translation>No records in this window.</translation>
    </message>
</context>
</TS>
