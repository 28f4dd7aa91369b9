/*
 * Runs a recorder download as a chain of link requests and routed answers: status, configuration,
 * measurement records one at a time, then interruption and over-voltage records, with each answer
 * handler sending the next request. In Continue mode, before anything is written, it asks again
 * for the configuration and for the last record and event of the newest earlier download, and from
 * those answers asks either only for newer numbers or for everything. Records go into temporary
 * tables, are split into one table and one settings copy per station, and entry files are written
 * last before the folders are completed. m_running, m_check and the writers decide which handler
 * acts on an answer, and every path ends in end().
 */
#include "download/downloadconversation.h"

#include "common/windows1250text.h"
#include "config/configurationmodel.h"
#include "config/configurationreader.h"
#include "config/settingsfile.h"
#include "device/measuringsystem.h"
#include "device/numbers.h"
#include "download/downloadinformation.h"
#include "download/eventrecordwriter.h"
#include "download/measurementrecordwriter.h"
#include "download/tablestore.h"
#include "link/bytechannel.h"
#include "link/commandtable.h"
#include "link/framecodec.h"
#include "link/prompter.h"
#include "link/recorderlink.h"
#include "link/recorderstatus.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace kapstat::download {

using link::OperationName;
using link::RecorderStatus;

namespace {

// Station bytes 0..7 index m_stations (eight entries); answerOf refuses larger bytes, and station
// numbers in names and configuration are this index plus one.
constexpr int StationSlots = 8;

// Little-endian, low byte first, and bits beyond width are dropped: n = 300 (0x012C), width 3
// gives 0x2C 0x01 0x00.
QByteArray numberBytes(int n, int width)
{
    QByteArray bytes;
    for (int i = 0; i < width; ++i)
        bytes.append(static_cast<char>((n >> (8 * i)) & 0xFF));
    return bytes;
}

// Used only when a station folder cannot be prepared; station is the 1-based number shown to the
// user.
QString splitFailureMessage(int station)
{
    return DownloadConversation::tr(
               "Nazwa stacji nr %1 w konfiguracji najprawdopodobniej nie jest prawidłową nazwą "
               "pliku. Wpisz poprawną nazwę stacji w konfiguracji i zaznacz opcję \"...użyj "
               "poniższych opisów...\", po czym NIE WYSYŁAJĄC konfiguracji do rejestratora "
               "powtórz odbiór danych. Patrz instrukcja.")
        .arg(station);
}

} // namespace

// Routes and connections are set up once here and serve every later start(); the handlers
// themselves ignore anything that arrives while no download runs.
DownloadConversation::DownloadConversation(link::RecorderLink& link,
                                           config::ConfigurationModel& model,
                                           config::ConfigurationReader& reader, Clock now,
                                           QObject* parent)
    : QObject(parent), m_link(link), m_model(model), m_now(std::move(now))
{
    // Must precede any send, or the status and configuration answers would reach no handler.
    registerRows();
    connect(&link.prompter(), &link::Prompter::abortRequested, this,
            &DownloadConversation::requestAbort);
    connect(&reader, &config::ConfigurationReader::imageDamaged, this,
            [this](const link::Operation& op) {
                // Only damage reported for a Records operation during a run ends this download, as
                // Failed with an empty message.
                if (!m_running || op.name != OperationName::Records)
                    return;
                // The reader has told the user; nothing of this download may remain.
                closeTables();
                // Reset after closeTables, so the tables are closed before their folders go.
                m_folders.reset();
                end(Outcome::Failed, {});
            });
    // A port that disappears ends the download as a refused retry does; the link gives up the
    // request in flight.
    connect(&link.channel(), &link::ByteChannel::failed, this, [this] {
        // After end() a port failure changes nothing, so the last outcome and message stay.
        if (m_running)
            keepIncomplete();
    });
}

DownloadConversation::~DownloadConversation() = default;

// Status and configuration answers are taken only within a Records operation, while record and
// event answers are taken by command code alone; answerOf then decides whether one is awaited.
void DownloadConversation::registerRows()
{
    link::ResponseRouter& router = m_link.router();
    router.on(link::Command::ReadStatus, OperationName::Records,
              [this](const device::ResponseBytes& r, const link::Operation&) { onStatus(r); });
    router.on(
        link::Command::ReadConfiguration, OperationName::Records,
        [this](const device::ResponseBytes& r, const link::Operation&) { onConfiguration(r); });
    router.onCode(link::Command::ReadRecord,
                  [this](const device::ResponseBytes& r, const link::Operation&) { onRecord(r); });
    router.onCode(link::Command::ReadEvent,
                  [this](const device::ResponseBytes& r, const link::Operation&) { onEvent(r); });
    // The link gave up and the user said "Nie": the download stops where it is.
    for (const OperationName op : {OperationName::Records, OperationName::Events})
        router.onFinish(op, [this](const link::Operation&) {
            // A download that has already ended keeps its last message on show.
            if (m_running)
                keepIncomplete();
        });
}

// Only the continuation state is reset here; the received counts, stations and abort flag are
// reset in onStatus once the status has arrived.
void DownloadConversation::start(const std::optional<QString>& databaseFolder, Mode mode)
{
    m_databaseFolder = databaseFolder;
    m_mode = mode;
    m_check = Check::None;
    m_earlier.reset();
    // One-based, as the recorder numbers records; Everything mode keeps these values, and only
    // continueAfterEarlier raises them.
    m_firstRecord = m_firstEvent = 1;
    m_running = true;
    m_link.send({OperationName::Records, 1}, link::framecodec::payload(link::Command::ReadStatus));
}

// Setting the flag makes abandon end the download as Stopped rather than Failed.
void DownloadConversation::stop()
{
    if (!m_running)
        return;
    m_abortRequested = true;
    abandon(tr("Odbiór danych przerwany!"));
}

// The totals come from fixed offsets of the status answer: three bytes at 5 for records, two at 8
// for events.
void DownloadConversation::onStatus(const device::ResponseBytes& response)
{
    if (!m_running)
        return;
    m_recordTotal = device::numbers::decodeUnsigned(response, 5, 3);
    m_eventTotal = device::numbers::decodeUnsigned(response, 8, 2);
    // An empty recorder is reported before the database folder is checked, so it ends as Empty
    // even with no folder chosen.
    if (m_recordTotal == 0 && m_eventTotal == 0) {
        const QString message = tr("W rejestratorze nie zgromadzono żadnych rekordów pomiarowych!");
        m_link.prompter().ask(message, -1, 0);
        end(Outcome::Empty, message);
        return;
    }
    // Reset only past the empty case, so an Empty ending leaves the previous run's counts and
    // stations untouched.
    m_recordsReceived = m_eventsReceived = 0;
    m_stations = {};
    // A "Przerwij" pressed from here on stops the download at its first record.
    m_abortRequested = false;
    // Refused with no folder made; an empty path counts as no folder.
    if (!m_databaseFolder || m_databaseFolder->isEmpty()) {
        const QString message = tr("Prosze wybrać bazę danych pomiarów!");
        m_link.prompter().ask(message, -1, 0);
        end(Outcome::Failed, message);
        return;
    }
    // Writers and tables left by a previous run are dropped before this run builds its own.
    closeTables();
    m_status = RecorderStatus::decode(response, m_model.configuration().measuringSystem);
    // One clock reading stamps both the information lines and the folder name.
    m_downloadTime = m_now();
    const QString serial = m_status.values[RecorderStatus::SerialNumber];
    // A reason from fromStatus means everything is downloaded, announced now; no reason means the
    // newest earlier download becomes a candidate, still to be confirmed by the checks.
    if (m_mode == Mode::Continue) {
        const EarlierDownloadSearch search = EarlierDownloadSearch::find(*m_databaseFolder, serial);
        if (const auto reason = ContinuationRule::fromStatus(search, m_recordTotal, m_eventTotal))
            Q_EMIT planned(ContinuationRule::fullDownloadLine(
                *reason, search.newest ? search.newest->name : QString()));
        else
            m_earlier = search.newest;
    }
    // A download that may continue makes its folder only once it knows there is something new.
    if (m_earlier)
        m_check = Check::Configuration;
    else if (!prepareFolders())
        return;
    // Shown with the Abort button, so the user can stop while the configuration is read.
    m_link.prompter().show(tr("Odbiór danych pomiarowych: odbiór konfiguracji"), 0,
                           link::PromptButton::Abort);
    m_link.send({OperationName::Records, 2},
                link::framecodec::payload(link::Command::ReadConfiguration));
}

// Returns false only after abandon has ended the download.
bool DownloadConversation::prepareFolders()
{
    // The download starts here: a continuation that finds nothing new never gets this far.
    Q_EMIT aboutToDownload();
    // The information lines are built from the status as decoded in onStatus, with the download
    // time taken there.
    const auto& shown = m_status.values;
    m_information = downloadInformation(
        shown[RecorderStatus::TotalMemory], shown[RecorderStatus::CalibrationDate],
        shown[RecorderStatus::SerialNumber], m_downloadTime, shown[RecorderStatus::RecordCount],
        shown[RecorderStatus::EventCount]);
    // Present only on a confirmed continuation: downloadEverything clears m_earlier before calling
    // here, and continueAfterEarlier has set m_firstRecord and m_firstEvent by then.
    if (m_earlier)
        m_information << DownloadInformation::continuationLine(
            {m_earlier->name, m_firstRecord, m_firstEvent});
    QString error;
    // The error text comes from whichever step failed, folder creation or writing the information
    // lines.
    m_folders = DownloadFolders::create(*m_databaseFolder, m_downloadTime,
                                        shown[RecorderStatus::SerialNumber], &error);
    if (m_folders && common::Windows1250Text::writeLines(
                         m_folders->temporaryFile(QStringLiteral(".txt")), m_information, &error))
        return true;
    abandon(error);
    return false;
}

// The same answer serves the continuation check and the plain download; the layout is needed by
// both.
void DownloadConversation::onConfiguration(const device::ResponseBytes& response)
{
    if (!m_running)
        return;
    // The phase count comes from the configuration held in the model, not from this answer.
    const int phases = device::phaseCount(m_model.configuration().measuringSystem);
    m_layout = RecordLayout::fromConfigurationResponse(response, phases);
    // The link is told how long record and event answers are before any is asked for; both lengths
    // follow from this layout.
    m_link.setComputedResponseLength(link::Command::ReadRecord, m_layout.length);
    m_link.setComputedResponseLength(link::Command::ReadEvent,
                                     EventRecordWriter::recordLength(m_layout.phases));
    if (m_check == Check::Configuration)
        checkConfiguration();
    else
        beginTransfer();
}

// A truthy result from load is handled like a configuration that differs: everything is
// downloaded.
void DownloadConversation::checkConfiguration()
{
    config::ConfigurationModel earlier;
    if (config::SettingsFile::load(earlier, m_earlier->settingsCopy) ||
        !ContinuationRule::sameConfiguration(m_model.configuration(), earlier.configuration())) {
        downloadEverything(ContinuationRule::Reason::ConfigurationChanged);
        return;
    }
    // With no stored record mark the record check is skipped and only the event, if any, is asked
    // for again.
    if (m_earlier->record) {
        m_check = Check::Record;
        requestRecord(m_earlier->lastRecord);
    } else {
        requestEventCheck();
    }
}

// A record that no longer matches the stored mark means the memory no longer holds the earlier
// download.
void DownloadConversation::checkRecord(const device::ResponseBytes& response)
{
    if (!ContinuationRule::sameRecord(*m_earlier->record, response))
        downloadEverything(ContinuationRule::Reason::MemoryEmptied);
    else
        requestEventCheck();
}

void DownloadConversation::requestEventCheck()
{
    // No stored event mark: the continuation is accepted on the checks done so far.
    if (!m_earlier->event) {
        continueAfterEarlier();
        return;
    }
    m_check = Check::Event;
    requestEvent(m_earlier->lastEvent);
}

void DownloadConversation::checkEvent(const device::ResponseBytes& response)
{
    if (!ContinuationRule::sameRecord(*m_earlier->event, response))
        downloadEverything(ContinuationRule::Reason::MemoryEmptied);
    else
        continueAfterEarlier();
}

// The recorder still holds the earlier download: only what came after it is asked for.
void DownloadConversation::continueAfterEarlier()
{
    // Example: last record 120 and last event 7 give 121 and 8; with totals 150 and 7 only records
    // 121..150 are asked for, and with totals 120 and 7 nothing is new.
    m_check = Check::None;
    m_firstRecord = m_earlier->lastRecord + 1;
    m_firstEvent = m_earlier->lastEvent + 1;
    // Nothing new ends the download before prepareFolders, so no folder is made and
    // aboutToDownload is never emitted.
    if (m_firstRecord > m_recordTotal && m_firstEvent > m_eventTotal) {
        const QString message = ContinuationRule::nothingNewLine(m_earlier->name);
        m_link.prompter().show(message, -1, 0);
        end(Outcome::NothingNew, message);
        return;
    }
    Q_EMIT planned(
        ContinuationRule::continuationLine(m_earlier->name, m_firstRecord, m_firstEvent));
    if (prepareFolders())
        beginTransfer();
}

// Reached only from the checks, while m_earlier still holds the name the planned line needs.
void DownloadConversation::downloadEverything(ContinuationRule::Reason reason)
{
    Q_EMIT planned(ContinuationRule::fullDownloadLine(reason, m_earlier->name));
    m_check = Check::None;
    // With m_earlier cleared, the first numbers stay 1, the carried state is the default, and
    // prepareFolders adds no continuation line.
    m_earlier.reset();
    if (prepareFolders())
        beginTransfer();
}

// Events start here only when no records are asked for; otherwise finishRecords starts them.
void DownloadConversation::beginTransfer()
{
    // The first record is asked for at once: writing the settings file and creating the tables
    // then overlap its line time.
    const bool records = m_firstRecord <= m_recordTotal;
    if (records) {
        showProgressText(tr("Odbiór danych pomiarowych: rekord %1 z %2")
                             .arg(QString::number(m_firstRecord), QString::number(m_recordTotal)));
        requestRecord(m_firstRecord);
    }
    // If saving fails, abandon gives up the record request already sent.
    if (const auto error = config::SettingsFile::save(
            m_model.configuration(), m_folders->temporaryFile(DownloadLayout::settingsSuffix()))) {
        abandon(*error);
        return;
    }
    if (createTables() && !records)
        startEvents(false);
}

// Returns false after abandoning; the record and event writers are built over the tables opened
// here.
bool DownloadConversation::createTables()
{
    link::Prompter& prompter = m_link.prompter();
    // Each table is given its schema file, then opened, then put in a transaction that lasts until
    // it is split.
    auto open = [this, &prompter](TableKind kind, std::unique_ptr<TableStore>& table) {
        const QString path = m_folders->temporaryFile(DownloadLayout::tableSuffix(kind));
        table = std::make_unique<TableStore>();
        return MeasurementTables::create(kind, path, m_layout.selection, prompter) &&
               table->open(path) && table->beginTransaction();
    };
    // A continued download carries on the earlier download's harmonics stamp and interruptions; a
    // full one starts from the default.
    const CarriedState carried = m_earlier ? m_earlier->carried : CarriedState{};
    bool ok = true;
    if (m_firstRecord <= m_recordTotal) {
        ok = open(TableKind::Rms, m_rms) &&
             (!m_layout.hasHarmonics() || open(TableKind::Harm, m_harm));
        // Passed the count of records before the first one asked for, 0 in a full download.
        m_recordWriter = std::make_unique<MeasurementRecordWriter>(
            m_layout, *m_rms, m_harm.get(), m_firstRecord - 1, carried.harmonicsStamp);
    }
    if (ok && m_firstEvent <= m_eventTotal) {
        // Every event column of each phase is selected, whatever the configuration chose: with 3
        // phases, indices 3g+f for g 0..9 and f 0..2 cover 0..29. This changes m_layout, which
        // splitStation uses later.
        auto& events = m_layout.selection.events;
        for (int g = 0; g < 10; ++g)
            for (int f = 0; f < m_layout.phases; ++f)
                events[3 * g + f] = true;
        ok = open(TableKind::Events, m_events);
        m_eventWriter =
            std::make_unique<EventRecordWriter>(m_layout.phases, *m_events, carried.interruptions);
    }
    if (!ok)
        abandon(tr("Błąd utworzenia bazy danych"));
    return ok;
}

// The record number goes out as three bytes, the width of the record total in the status.
void DownloadConversation::requestRecord(int n)
{
    m_link.send({OperationName::Records, 3},
                link::framecodec::payload(link::Command::ReadRecord, numberBytes(n, 3)));
}

// Called only for answers classed ToStore, so the station byte is already below StationSlots.
void DownloadConversation::noteStation(const device::ResponseBytes& response, bool event)
{
    StationRecord& station = m_stations[response.at(RecordLayout::StationPosition)];
    (event ? station.seenInEvents : station.seenInRecords) = true;
    // The first record's time is kept across both phases, so a station first seen among records
    // keeps that record's time.
    if (!station.firstRecord.isValid())
        station.firstRecord =
            device::numbers::decodeBcdDateTime(response, RecordLayout::TimePosition).value;
}

// The order of tests matters: an unawaited answer is ignored even when an abort is pending, an
// abort outranks a check, and the station is tested only for records to store.
DownloadConversation::Answer DownloadConversation::answerOf(const device::ResponseBytes& response,
                                                            bool event) const
{
    const Check check = event ? Check::Event : Check::Record;
    const bool writing = event ? m_eventWriter != nullptr : m_recordWriter != nullptr;
    // Example: during Check::Record no writer exists yet, so an event answer is NotAwaited and a
    // record answer falls through to ForCheck.
    if (!m_running || (!writing && m_check != check))
        return Answer::NotAwaited;
    if (m_abortRequested)
        return Answer::Abandoning;
    if (m_check == check)
        return Answer::ForCheck;
    // An out-of-range station ends the download as Failed, or as Stopped if an abort was
    // requested.
    if (response.at(RecordLayout::StationPosition) >= StationSlots)
        return Answer::Abandoning;
    return Answer::ToStore;
}

void DownloadConversation::settle(Answer answer, const device::ResponseBytes& response, bool event)
{
    // NotAwaited needs nothing, so it falls through both branches.
    if (answer == Answer::Abandoning)
        abandon(tr("Odbiór danych przerwany!"));
    else if (answer == Answer::ForCheck)
        event ? checkEvent(response) : checkRecord(response);
}

void DownloadConversation::onRecord(const device::ResponseBytes& response)
{
    if (const Answer answer = answerOf(response, false); answer != Answer::ToStore)
        return settle(answer, response, false);
    noteStation(response, false);
    // Numbers come from the arrival count, not from the answer: with first record 121 the third
    // answer stored is 123.
    const int n = m_firstRecord + m_recordsReceived++;
    const bool stored = storeAndAskNext(
        {0, n, m_firstRecord, m_recordTotal},
        [&](QString* error) { return m_recordWriter->write(response, n, error); },
        [&] { requestRecord(n + 1); }, tr("Odbiór danych pomiarowych: rekord %1 z %2"));
    // Records finish only when the last one asked for is stored; a failed store has already ended
    // the download.
    if (stored && n == m_recordTotal)
        finishRecords();
}

bool DownloadConversation::storeAndAskNext(Progress at, const std::function<bool(QString*)>& store,
                                           const std::function<void()>& askNext,
                                           const QString& progressText)
{
    // The next request goes out first: storing this record then overlaps the next exchange's
    // line time instead of adding to it.
    const bool more = at.number < at.last;
    if (more)
        askNext();
    QString error;
    if (!store(&error)) {
        // The request already sent for the next record is given up by abandon.
        abandon(tr("Błąd zapisu na dysk (%1). Odbiór danych przerwany!").arg(error));
        return false;
    }
    const int done = at.number - at.first + 1;
    const int total = at.last - at.first + 1;
    Q_EMIT progress(at.phase, done, total);
    m_link.prompter().showProgress(done, total);
    if (more)
        showProgressText(
            progressText.arg(QString::number(at.number + 1), QString::number(at.last)));
    return true;
}

// Each station seen among records gets its RMS table, with its folder emptied first, then its
// harmonics table when there is one.
bool DownloadConversation::splitRecords()
{
    for (int i = 0; i < StationSlots; ++i) {
        if (!m_stations[i].seenInRecords)
            continue;
        auto failure = splitStation(TableKind::Rms, *m_rms, i + 1, true);
        if (!failure && m_harm)
            failure = splitStation(TableKind::Harm, *m_harm, i + 1, false);
        if (failure) {
            abandon(*failure);
            return false;
        }
    }
    // Released only after every station succeeded; the writer goes with the tables it wrote to.
    m_rms.reset();
    m_harm.reset();
    m_recordWriter.reset();
    return true;
}

bool DownloadConversation::splitEvents()
{
    for (int i = 0; i < StationSlots; ++i) {
        if (!m_stations[i].seenInEvents)
            continue;
        if (const auto failure =
                splitStation(TableKind::Events, *m_events, i + 1, !m_stations[i].seenInRecords)) {
            abandon(*failure);
            return false;
        }
    }
    m_events.reset();
    m_eventWriter.reset();
    return true;
}

void DownloadConversation::finishRecords()
{
    if (!splitRecords())
        return;
    // With no events to fetch the download completes here; otherwise the events still follow.
    if (m_firstEvent > m_eventTotal) {
        if (!writeEntryFiles())
            return;
        m_folders->complete();
        const QString message = tr("Dane pomiarowe odebrane i zapisane na dysku w pliku   %1")
                                    .arg(QDir::toNativeSeparators(m_folders->downloadFolder()));
        m_link.prompter().show(message, -1, 0);
        end(Outcome::Completed, message);
        return;
    }
    startEvents(true);
}

void DownloadConversation::startEvents(bool afterRecords)
{
    // Only the first progress line depends on whether records came before; onEvent uses the second
    // wording for the rest.
    const QString first = afterRecords ? tr("Odbiór danych zaników i przepięć: rekord %1 z %2")
                                       : tr("Odbiór danych przerw i przepięć: rekord %1 z %2");
    showProgressText(first.arg(QString::number(m_firstEvent), QString::number(m_eventTotal)));
    requestEvent(m_firstEvent);
}

void DownloadConversation::requestEvent(int n)
{
    // The event number goes out as two bytes, the width of the event total in the status.
    m_link.send({OperationName::Events, 2},
                link::framecodec::payload(link::Command::ReadEvent, numberBytes(n, 2)));
}

void DownloadConversation::onEvent(const device::ResponseBytes& response)
{
    if (const Answer answer = answerOf(response, true); answer != Answer::ToStore)
        return settle(answer, response, true);
    noteStation(response, true);
    // Numbered by arrival, as in onRecord.
    const int n = m_firstEvent + m_eventsReceived++;
    const bool stored = storeAndAskNext(
        {1, n, m_firstEvent, m_eventTotal},
        [&](QString* error) { return m_eventWriter->write(response, n, error); },
        [&] { requestEvent(n + 1); }, tr("Odbiór danych przerw i przepięć: rekord %1 z %2"));
    if (stored && n == m_eventTotal)
        finishEvents();
}

void DownloadConversation::finishEvents()
{
    // Records were split in finishRecords, so only the events are split here.
    if (!splitEvents() || !writeEntryFiles())
        return;
    m_folders->complete();
    const QString message = tr("Dane pomiarowe odebrane i zapisane na dysku w pliku:  %1")
                                .arg(QDir::toNativeSeparators(m_folders->downloadFolder()));
    m_link.prompter().show(message, -1, 0);
    end(Outcome::Completed, message);
}

QString DownloadConversation::stationName(int station) const
{
    // station is 1-based; the name joins that station's first record time with its configured
    // description.
    return DownloadFolders::stationName(m_stations[station - 1].firstRecord, station,
                                        m_model.configuration().stations[station - 1].description);
}

std::optional<QString> DownloadConversation::splitStation(TableKind kind, TableStore& source,
                                                          int station, bool emptyFolder)
{
    const QString name = stationName(station);
    const QString folder = m_folders->stationFolder(name);
    // A station folder the file system refuses can only come from the station's name.
    if (emptyFolder && !prepareEmptyFolder(folder))
        return splitFailureMessage(station);
    // The station's table is created with the schema of this kind's selection, then filled from
    // the temporary table.
    const QString path = m_folders->layout().table(name, kind);
    auto tableFailure = [&](const QString& cause) {
        return tr("Nie można zapisać bazy danych stacji nr %1 w pliku %2: %3. Odbiór danych "
                  "przerwany!")
            .arg(station)
            .arg(QDir::toNativeSeparators(path), cause);
    };
    QString cause;
    TableStore target;
    OpenFailure failure;
    if (!TableStore::create(path, MeasurementTables::definition(kind, m_layout.selection.of(kind)),
                            &cause))
        return tableFailure(cause);
    if (!target.open(path, SqliteDatabase::Mode::ReadWrite, &failure))
        return tableFailure(failure.cause);
    // The filter is cleared even when copying failed, so the next station's split sees every row
    // again.
    source.setStationFilter(station);
    bool ok = target.beginTransaction() && source.copyVisibleRowsTo(target);
    source.setStationFilter(std::nullopt);
    if (ok && kind == TableKind::Events)
        ok = EventRecordWriter::completeInterruptions(target, m_layout.phases, &cause);
    // The first cause kept wins: the step's own cause, then the target's error, then the source's.
    if (!ok && cause.isEmpty())
        cause = target.errorText().isEmpty() ? source.errorText() : target.errorText();
    // Commit is tried even after a failure; its error replaces the cause only when everything
    // before it succeeded.
    if (!target.commit() && ok)
        cause = target.errorText();
    // Closed before any failure is reported.
    target.close();
    if (!cause.isEmpty())
        return tableFailure(cause);
    // Each station folder receives the settings file saved in beginTransfer.
    const QString settings = m_folders->layout().settingsCopy(name);
    if (!copyReplacing(m_folders->temporaryFile(DownloadLayout::settingsSuffix()), settings))
        return tr("Nie można zapisać pliku %1. Odbiór danych przerwany!")
            .arg(QDir::toNativeSeparators(settings));
    return std::nullopt;
}

// The entries that make the stations' databases visible are written last, so that a download
// stopped half-way never looks complete.
bool DownloadConversation::writeEntryFiles()
{
    // Every station seen in either phase gets the same information file; the first copy that fails
    // abandons the download.
    for (int i = 0; i < StationSlots; ++i) {
        const StationRecord& station = m_stations[i];
        if (!station.seenInRecords && !station.seenInEvents)
            continue;
        if (!copyReplacing(m_folders->temporaryFile(QStringLiteral(".txt")),
                           m_folders->entryFile(stationName(i + 1)))) {
            abandon(tr("Nie można zapisać pliku %1. Odbiór danych przerwany!")
                        .arg(QDir::toNativeSeparators(m_folders->entryFile(stationName(i + 1)))));
            return false;
        }
    }
    return true;
}

void DownloadConversation::showProgressText(const QString& text)
{
    link::Prompter& prompter = m_link.prompter();
    // Updates the text in place when the prompt is already shown, otherwise opens it with the
    // Abort button.
    if (prompter.isShown())
        prompter.updateText(text);
    else
        prompter.show(text, 0, link::PromptButton::Abort);
}

void DownloadConversation::closeTables()
{
    // Writers are released before the tables they write to.
    m_recordWriter.reset();
    m_eventWriter.reset();
    m_rms.reset();
    m_harm.reset();
    m_events.reset();
}

void DownloadConversation::abandon(const QString& message)
{
    // A request already sent is answered unseen: its answer ends the link's operation.
    if (m_link.isBusy())
        m_link.requestAbort();
    closeTables();
    m_folders.reset();
    m_link.prompter().show(message, -1, 0);
    // An abort requested by the user or by stop() makes this Stopped; any other cause makes it
    // Failed.
    end(m_abortRequested ? Outcome::Stopped : Outcome::Failed, message);
}

void DownloadConversation::keepIncomplete()
{
    m_link.prompter().close();
    // What was still to come is counted from the first number asked for and clamped at zero: total
    // 150 from 121 gives 30.
    const int recordsToCome = std::max(m_recordTotal - m_firstRecord + 1, 0);
    const int eventsToCome = std::max(m_eventTotal - m_firstEvent + 1, 0);
    // Nothing is kept without folders, during a continuation check, or before any record or event
    // arrived.
    if (!m_folders || m_check != Check::None || (m_recordsReceived == 0 && m_eventsReceived == 0)) {
        // Nothing arrived that could be opened: nothing stays, not even the temporary tables,
        // and the recorder did not answer.
        closeTables();
        m_folders.reset();
        end(Outcome::Failed, {});
        return;
    }
    // The incomplete line goes into the information file before it is copied to the stations.
    m_information << DownloadInformation::incompleteLine(
        {m_recordsReceived, recordsToCome, m_eventsReceived, eventsToCome});
    QString error;
    if (!common::Windows1250Text::writeLines(m_folders->temporaryFile(QStringLiteral(".txt")),
                                             m_information, &error)) {
        abandon(error);
        return;
    }
    // Tables still open were not split yet: records when the link failed during them, events
    // otherwise.
    if ((m_rms && !splitRecords()) || (m_events && !splitEvents()) || !writeEntryFiles())
        return;
    m_folders->complete();
    const QString message =
        tr("Połączenie z rejestratorem przerwane. Odebrane dane (%1 z %2 rekordów pomiarowych, %3 "
           "z %4 rekordów przerw i przepięć) zapisane na dysku jako niekompletne w pliku %5. "
           "Resztę odbierze \"Odbierz nowe dane pomiarowe\".")
            .arg(m_recordsReceived)
            .arg(recordsToCome)
            .arg(m_eventsReceived)
            .arg(eventsToCome)
            .arg(QDir::toNativeSeparators(m_folders->downloadFolder()));
    m_link.prompter().show(message, -1, 0);
    end(Outcome::Incomplete, message);
}

QString DownloadConversation::downloadFolder() const
{
    // Empty before prepareFolders has run and after abandon has released the folders.
    return m_folders ? m_folders->downloadFolder() : QString();
}

void DownloadConversation::end(Outcome outcome, const QString& message)
{
    // Cleared before the signal, so any receiver already sees no download running.
    m_running = false;
    Q_EMIT finished(outcome, message);
}

} // namespace kapstat::download
