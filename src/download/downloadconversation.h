#pragma once

#include "device/responsebytes.h"
#include "download/continuationrule.h"
#include "download/downloadfolders.h"
#include "download/earlierdownload.h"
#include "download/measurementtables.h"
#include "download/recordlayout.h"
#include "link/operation.h"
#include "link/recorderstatus.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace kapstat::config {
class ConfigurationModel;
class ConfigurationReader;
} // namespace kapstat::config
namespace kapstat::link {
class RecorderLink;
}

namespace kapstat::download {

class EventRecordWriter;
class MeasurementRecordWriter;
class TableStore;

// The download of the recorder's memory into a new measurement database: status, configuration,
// the measurement records one by one, the split by station, then the interruption and
// over-voltage records.
class DownloadConversation : public QObject
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Completed,
        Empty,      // the recorder holds no records
        NothingNew, // nothing since the earlier download it was to continue; no folder made
        Incomplete, // the link failed: what arrived is kept, marked incomplete
        Stopped,    // "Przerwij"
        Failed      // no download made; also when the link failed before anything arrived
    };
    Q_ENUM(Outcome)

    enum class Mode
    {
        Everything, // the whole memory, from record 1
        Continue    // only what the newest earlier download of the recorder lacks, when it may
    };

    using Clock = std::function<QDateTime()>;

    DownloadConversation(link::RecorderLink& link, config::ConfigurationModel& model,
                         config::ConfigurationReader& reader,
                         Clock now = &QDateTime::currentDateTime, QObject* parent = nullptr);
    ~DownloadConversation() override;

    // "Odbierz dane pomiarowe" (or, continuing, "Odbierz nowe dane pomiarowe") into the database
    // folder; without one the download is refused.
    void start(const std::optional<QString>& databaseFolder, Mode mode = Mode::Everything);
    // "Przerwij": the download stops at the next record.
    void requestAbort() { m_abortRequested = true; }
    // Stops the download at once, as "Przerwij" does at the next record (a signal to end the
    // program cannot wait for the recorder).
    void stop();
    bool isRunning() const { return m_running; }
    // The folder of the download running or just ended; empty before one is made.
    QString downloadFolder() const;

Q_SIGNALS:
    // The open database's tables and windows are to be closed before the download writes.
    void aboutToDownload();
    // Phase 0 measurement records, 1 events; done of total, counting only the records this
    // download asks for.
    void progress(int phase, int done, int total);
    // Continuing: one line on whether the download continues an earlier one, or why not.
    void planned(const QString& line);
    void finished(kapstat::download::DownloadConversation::Outcome outcome, const QString& message);

private:
    struct StationRecord
    {
        bool seenInRecords = false;
        bool seenInEvents = false;
        QDateTime firstRecord;
    };

    // What a continuing download asks the recorder before it decides.
    enum class Check
    {
        None,
        Configuration, // the configuration, against the earlier download's settings copy
        Record,        // record K again
        Event          // event E again
    };

    void registerRows();
    void onStatus(const device::ResponseBytes& response);
    bool prepareFolders();
    void onConfiguration(const device::ResponseBytes& response);
    void checkConfiguration();
    void checkRecord(const device::ResponseBytes& response);
    void checkEvent(const device::ResponseBytes& response);
    void requestEventCheck();
    void continueAfterEarlier();
    void downloadEverything(ContinuationRule::Reason reason);
    void beginTransfer();
    bool createTables();
    void requestRecord(int n);
    void onRecord(const device::ResponseBytes& response);
    // Where a phase stands: phase 0 measurement records, 1 events; record number of first..last.
    struct Progress
    {
        int phase = 0;
        int number = 0;
        int first = 1;
        int last = 0;
    };
    // Asks for the next record of the phase, if there is one, then stores this one and shows
    // the progress (progressText with the next number as %1 and the last as %2). False when
    // storing failed and the download ended.
    bool storeAndAskNext(Progress at, const std::function<bool(QString*)>& store,
                         const std::function<void()>& askNext, const QString& progressText);
    bool splitRecords();
    bool splitEvents();
    void finishRecords();
    void startEvents(bool afterRecords);
    void requestEvent(int n);
    void onEvent(const device::ResponseBytes& response);
    void finishEvents();

    // What a measurement record (or, with event, an event) that arrived is to the download.
    enum class Answer
    {
        NotAwaited, // no download, or one in another phase
        Abandoning, // the user asked to stop, or its station is out of range
        ForCheck,   // the check of a continued download's last record before writing
        ToStore,
    };
    Answer answerOf(const device::ResponseBytes& response, bool event) const;
    // Does what an answer not to store calls for.
    void settle(Answer answer, const device::ResponseBytes& response, bool event);
    // The station of a record to store has records (or events) and, from its first, a start.
    void noteStation(const device::ResponseBytes& response, bool event);
    // nullopt when the station's table is written, else the message why not.
    std::optional<QString> splitStation(TableKind kind, TableStore& source, int station,
                                        bool emptyFolder);
    bool writeEntryFiles();
    void showProgressText(const QString& text);
    void closeTables();
    void abandon(const QString& message);
    // The link failed: what arrived stays as a download marked incomplete.
    void keepIncomplete();
    void end(Outcome outcome, const QString& message);
    QString stationName(int station) const;

    link::RecorderLink& m_link;
    config::ConfigurationModel& m_model;
    Clock m_now;

    bool m_running = false;
    bool m_abortRequested = false;
    std::optional<QString> m_databaseFolder;
    Mode m_mode = Mode::Everything;
    Check m_check = Check::None;
    // The earlier download being continued, or checked for it.
    std::optional<EarlierDownload> m_earlier;
    link::RecorderStatus m_status;
    QDateTime m_downloadTime;
    int m_recordTotal = 0;
    int m_eventTotal = 0;
    int m_firstRecord = 1; // as the recorder numbers them: K + 1 when continuing
    int m_firstEvent = 1;
    int m_recordsReceived = 0;
    int m_eventsReceived = 0;
    std::array<StationRecord, 8> m_stations;
    QStringList m_information;
    // Declared before the tables, so that they close before a download that did not complete is
    // removed with its folder.
    std::unique_ptr<DownloadFolders> m_folders;
    RecordLayout m_layout;
    std::unique_ptr<TableStore> m_rms;
    std::unique_ptr<TableStore> m_harm;
    std::unique_ptr<TableStore> m_events;
    std::unique_ptr<MeasurementRecordWriter> m_recordWriter;
    std::unique_ptr<EventRecordWriter> m_eventWriter;
};

} // namespace kapstat::download
