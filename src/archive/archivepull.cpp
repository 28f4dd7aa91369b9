#include "archive/archivepull.h"

#include "archive/archivetable.h"
#include "archive/batchinsert.h"
#include "archive/copybinaryreader.h"
#include "archive/pgconnection.h"
#include "common/datetimetext.h"
#include "common/storedtime.h"
#include "common/windows1250text.h"
#include "download/downloadfolders.h"
#include "download/downloadlayout.h"
#include "download/measurementtables.h"
#include "download/sqlitedatabase.h"
#include "download/tablestore.h"
#include "norm/campaign.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace kapstat::archive {

namespace {

using download::FieldDefinition;
using download::FieldType;
using download::MeasurementTables;
using download::SqliteDatabase;
using download::TableKind;

QStringList arrayValues(const QString& array)
{
    const QString inner = array.mid(1, array.size() - 2);
    return inner.isEmpty() ? QStringList() : inner.split(QLatin1Char(','));
}

// The fields of the pulled table: the download's fields in the program's order.
download::TableDefinition definitionOf(TableKind kind, const QStringList& columns)
{
    const QStringList& names = MeasurementTables::nameList(kind);
    std::vector<bool> selected(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        selected[i] = columns.contains(ArchiveTable::columnOf(names[i]));
    return MeasurementTables::definition(kind, selected);
}

// Keeps a table's rows (as t) of the recorder, station and time the one row of the temporary
// table pull_window holds. Its values are read once before the table is, so the rows come in the
// order of the table's key, with no sort that would hold back the first of them. A download's
// records are those of its span; its events are those its row names by time (a later download's
// may lie within its span), wherever they lie in the asked window. A place's pull takes them all.
QString windowCondition(TableKind kind)
{
    const auto window = [](const char* column) {
        return QStringLiteral("(SELECT %1 FROM pull_window)").arg(QLatin1String(column));
    };
    const QString station =
        QStringLiteral("WHERE t.place_id = %1 AND t.recorder_id = %2 AND t.nrst = %3 AND ")
            .arg(window("place_id"), window("recorder_id"), window("station"));
    if (kind != TableKind::Events)
        return station + QStringLiteral("t.dic BETWEEN %1 AND %2")
                             .arg(window("from_time"), window("to_time"));
    return station + QStringLiteral("t.dic BETWEEN %1 AND %2 AND (%3 IS NULL OR t.dic IN (SELECT "
                                    "unnest(event_times) FROM kapstat.downloads WHERE id = %3))")
                         .arg(window("window_from"), window("window_to"), window("events_of"));
}

// The SELECT of one station's rows in the window (the temporary table pull_window), in the
// pulled table's field order, with Nr numbered anew; harmonics take the new Nr of the RMS record
// that carried them (the same download and Nr in the archive, in pull_numbers), looked up row by
// row so that they keep their order.
QString selectOf(TableKind kind, const download::TableDefinition& definition)
{
    QStringList columns;
    for (const FieldDefinition& field : definition.fields) {
        const QString column = ArchiveTable::columnOf(field.name);
        if (column == QLatin1String("nrrz"))
            continue;
        if (column == QLatin1String("nr"))
            columns << (kind == TableKind::Harm
                            ? QStringLiteral("(SELECT n.nr FROM pull_numbers n WHERE "
                                             "n.download_id = t.download_id AND n.archived = t.nr)")
                            : QStringLiteral("row_number() OVER (ORDER BY t.dic)"));
        else
            columns << QStringLiteral("t.") + ArchiveTable::quoted(column);
    }
    return QStringLiteral("SELECT %1 FROM %2 t %3 ORDER BY %4")
        .arg(columns.join(QStringLiteral(", ")), ArchiveTable::of(kind).quotedName(),
             windowCondition(kind),
             kind == TableKind::Harm ? QStringLiteral("t.dic, t.faza") : QStringLiteral("t.dic"));
}

// The archived download whose folder name, information text, settings and table columns a pulled
// database takes.
const QString SourceColumns = QStringLiteral(
    "id, folder, information, settings, rms_columns, harm_columns, events_columns, recorder_id");

// Where in a source row (of SourceColumns) its texts, the three tables' columns and its
// recorder are.
constexpr int FolderColumn = 1;
constexpr int InformationColumn = 2;
constexpr int SettingsColumn = 3;
constexpr int FirstTableColumn = 4;
constexpr int RecorderColumn = 7;
constexpr int StationColumn = 8; // then the window's start and end, and whose events it takes

// Writes stations' records from the archive into database folders, counting them on the progress.
// What it has made is removed again when the pull fails or is stopped: nothing half-written stays.
class StationPull
{
public:
    // A scratch copy is read once and removed (a campaign's temporary folder): its tables are
    // not waited onto the disk, which cost a week's assessment more than reading them.
    StationPull(PgConnection& db, ArchiveProgress& progress, QString* error, bool scratch)
        : m_db(db), m_progress(progress), m_error(*error), m_scratch(scratch)
    {
    }

    std::optional<QString> writeStation(const QString& place, const PgResult& source, int row,
                                        const QString& databaseFolder);
    void discard();

private:
    bool writeTable(TableKind kind, const QStringList& columns, const QString& path)
    {
        if (kind == TableKind::Harm && !numberRecords())
            return fail(path, m_db.errorText());
        const download::TableDefinition definition = definitionOf(kind, columns);
        QList<FieldDefinition> fields = definition.fields;
        fields.removeIf([](const FieldDefinition& f) { return f.type == FieldType::AutoInc; });
        SqliteDatabase file;
        QString error;
        if (!download::TableStore::create(path, definition, &error,
                                          download::TableStore::StationIndex::Later) ||
            !file.open(path, SqliteDatabase::Mode::ReadWrite) ||
            (m_scratch && !file.exec(QStringLiteral("PRAGMA synchronous = OFF; PRAGMA "
                                                    "journal_mode = MEMORY"))) ||
            !file.exec(QStringLiteral("BEGIN")))
            return fail(path, error.isEmpty() ? file.errorText() : error);
        BatchInsert insert(file, fields);
        if (!insert.prepare())
            return fail(path, file.errorText());
        CopyBinaryReader reader;
        const auto store = [&](const CopyBinaryReader::Row& row) {
            return insert.add(row) && m_progress.advance();
        };
        const bool copied = m_db.copyOut(
            QStringLiteral("COPY (%1) TO STDOUT (FORMAT binary)").arg(selectOf(kind, definition)),
            [&](QByteArrayView data) { return reader.read(data, store); });
        const bool stored = copied && insert.finish();
        if (insert.malformed() || reader.malformed() || (copied && !reader.atEnd()))
            return fail(path, ArchivePull::tr("archiwum przysłało dane w nieznanej postaci"));
        if (!stored)
            return fail(path,
                        m_db.errorText().isEmpty() || copied ? file.errorText() : m_db.errorText());
        return (download::TableStore::addStationIndex(file) &&
                file.exec(QStringLiteral("COMMIT"))) ||
               fail(path, file.errorText());
    }

    // The new Nr of each RMS record in the window, by its download and archived Nr, indexed and
    // analysed. As a subquery the planner had to guess its size, and its join to the harmonics
    // grew with the square of the records: 350 000 did not come back in minutes, now in seconds.
    // Those seconds are waited for with the watcher asked on: a stop need not wait for them.
    bool numberRecords()
    {
        const auto waited = [this](const QString& sql) {
            return !m_progress.stopped() &&
                   m_db.exec(sql, {}, [this] { return m_progress.report(); }).ok();
        };
        return waited(QStringLiteral("DROP TABLE IF EXISTS pull_numbers")) &&
               waited(QStringLiteral("CREATE TEMP TABLE pull_numbers AS SELECT t.download_id, "
                                     "t.nr AS archived, row_number() OVER (ORDER BY t.dic) AS nr "
                                     "FROM kapstat.rms t %1")
                          .arg(windowCondition(TableKind::Rms))) &&
               waited(QStringLiteral("CREATE INDEX ON pull_numbers (download_id, archived)")) &&
               waited(QStringLiteral("ANALYZE pull_numbers"));
    }

    bool fail(const QString& path, const QString& reason)
    {
        m_error = ArchivePull::tr("Nie można zapisać tabeli %1: %2").arg(path, reason);
        return false;
    }

    bool failed(const QString& message)
    {
        m_error = message;
        return false;
    }
    // Marks the folder made for path, the outermost of its folders that did not exist yet.
    bool makeFolder(const QString& path);

    PgConnection& m_db;
    ArchiveProgress& m_progress;
    QString& m_error;
    const bool m_scratch;
    QStringList m_made; // folders and files this pull made, in order
};

bool StationPull::makeFolder(const QString& path)
{
    QString outermost = path;
    for (QString parent = QFileInfo(path).path(); parent != outermost && !QFileInfo::exists(parent);
         parent = QFileInfo(parent).path())
        outermost = parent;
    if (!QFileInfo::exists(outermost))
        m_made << outermost;
    return QDir().mkpath(path) ||
           failed(ArchivePull::tr("Nie można utworzyć folderu %1.").arg(path));
}

void StationPull::discard()
{
    for (const QString& path : m_made)
        QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    m_made.clear();
}

// One station's records in pull_window written as a station database of the download folder
// named by the source; the .POM written, "" when the window holds none of its records.
std::optional<QString> StationPull::writeStation(const QString& place, const PgResult& source,
                                                 int row, const QString& databaseFolder)
{
    const PgResult first = m_db.exec(
        QStringLiteral("SELECT min(first) FROM (SELECT min(t.dic) AS first FROM kapstat.rms t %1 "
                       "UNION ALL SELECT min(t.dic) FROM kapstat.events t %2) s")
            .arg(windowCondition(TableKind::Rms), windowCondition(TableKind::Events)));
    const PgResult station = m_db.exec(QStringLiteral("SELECT station FROM pull_window"));
    if (!first.ok() || !station.ok() || station.rows() != 1) {
        m_error = m_db.errorText();
        return std::nullopt;
    }
    if (first.isNull(0, 0))
        return QString();
    const QString name = ArchivePull::stationName(place, station.text(0, 0), first.text(0, 0));
    const download::DownloadLayout layout(databaseFolder + QLatin1Char('/') +
                                          source.text(row, FolderColumn));
    const QString stationFolder = layout.stationFolder(name);
    if (QDir(stationFolder).exists()) {
        failed(ArchivePull::tr("Folder %1 już istnieje: pobierz z archiwum do innego folderu.")
                   .arg(stationFolder));
        return std::nullopt;
    }
    if (!makeFolder(stationFolder))
        return std::nullopt;
    if (!common::Windows1250Text::writeLines(
            layout.settingsCopy(name), source.text(row, SettingsColumn).split(QLatin1Char('\n')),
            &m_error))
        return std::nullopt;
    for (int k = 0; k < 3; ++k) {
        const TableKind kind = ArchiveTable::kinds()[k];
        const QStringList columns = arrayValues(source.text(row, FirstTableColumn + k));
        if (!columns.isEmpty() && !writeTable(kind, columns, layout.table(name, kind)))
            return std::nullopt;
    }
    // Last: until it is there, nothing offers the database for opening.
    const QString pom = layout.selectionFile(name);
    m_made << pom;
    if (!common::Windows1250Text::writeLines(
            pom, source.text(row, InformationColumn).split(QLatin1Char('\n')), &m_error))
        return std::nullopt;
    return pom;
}

// The place's id, with the window as texts PostgreSQL reads; nullopt with the message.
struct Scope
{
    QString placeId;
    QString from;
    QString to;
};

std::optional<Scope> scopeOf(PgConnection& db, const QString& place,
                             const ArchivePull::Window& window, QString* error)
{
    const PgResult placeRow =
        db.exec(QStringLiteral("SELECT id FROM kapstat.places WHERE name = $1"), {place});
    if (!placeRow.ok() ||
        !db.run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS pull_window (place_id integer, "
                               "recorder_id integer, station smallint, from_time timestamp, "
                               "to_time timestamp, events_of integer, window_from timestamp, "
                               "window_to timestamp)"))) {
        *error = db.errorText();
        return std::nullopt;
    }
    if (placeRow.rows() == 0) {
        *error = ArchivePull::tr("W archiwum nie ma miejsca %1.").arg(place);
        return std::nullopt;
    }
    return Scope{
        placeRow.text(0, 0),
        window.from ? common::DateTimeText::dateTime(*window.from) : QStringLiteral("-infinity"),
        window.to ? common::DateTimeText::dateTime(*window.to) : QStringLiteral("infinity")};
}

// The recorder, the station, its span from..to and the download whose events alone it takes (none:
// all of them) of a source row (its columns after SourceColumns) in the scope's window.
bool setWindow(PgConnection& db, const Scope& scope, const PgResult& sources, int row,
               QString* error)
{
    if (db.run(QStringLiteral("DELETE FROM pull_window")) &&
        db.run(QStringLiteral("INSERT INTO pull_window VALUES ($1, $2, $3, $4, $5, $6, $7, $8)"),
               {scope.placeId, sources.text(row, RecorderColumn), sources.text(row, StationColumn),
                sources.text(row, StationColumn + 1), sources.text(row, StationColumn + 2),
                sources.isNull(row, StationColumn + 3) ? QString()
                                                       : sources.text(row, StationColumn + 3),
                scope.from, scope.to}))
        return true;
    *error = db.errorText();
    return false;
}

// The records the sources' stations will be written with, for the progress to count up to.
std::optional<qint64> recordsIn(PgConnection& db, const Scope& scope, const PgResult& sources,
                                QString* error)
{
    QStringList counts;
    for (const TableKind kind : ArchiveTable::kinds())
        counts << QStringLiteral("(SELECT count(*) FROM %1 t %2)")
                      .arg(ArchiveTable::of(kind).name, windowCondition(kind));
    qint64 total = 0;
    for (int row = 0; row < sources.rows(); ++row) {
        if (!setWindow(db, scope, sources, row, error))
            return std::nullopt;
        const PgResult counted =
            db.exec(QStringLiteral("SELECT ") + counts.join(QStringLiteral(", ")));
        if (!counted.ok()) {
            *error = db.errorText();
            return std::nullopt;
        }
        for (int k = 0; k < counts.size(); ++k)
            if (!arrayValues(sources.text(row, FirstTableColumn + k)).isEmpty())
                total += counted.integer(0, k);
    }
    return total;
}

// The sources' stations written one by one, each row's columns after SourceColumns being the
// station and its window; folderOf(row) is the database folder of a row's download. A pull that
// fails or is stopped takes away what it wrote.
std::optional<QList<ArchivePull::PulledDownload>>
pullSources(PgConnection& db, const QString& place, const QString& sourcesQuery, const Scope& scope,
            const std::function<QString(int row)>& folderOf, bool scratch, QString* error,
            const ArchiveProgress::Watcher& watcher = {})
{
    const PgResult sources =
        db.exec(sourcesQuery.arg(SourceColumns), {scope.placeId, scope.from, scope.to});
    if (!sources.ok()) {
        *error = db.errorText();
        return std::nullopt;
    }
    // Whoever may push writes these names: a folder is made of one only when it has the form
    // downloads give their folders, one path component.
    for (int row = 0; row < sources.rows(); ++row) {
        const QString folder = sources.text(row, FolderColumn);
        if (!download::DownloadFolders::isFolderName(folder)) {
            *error = ArchivePull::tr("Archiwum podaje pobraniu nazwę folderu „%1”, jakiej pobrania "
                                     "nie nadają: z archiwum nic nie zapisano.")
                         .arg(folder);
            return std::nullopt;
        }
    }
    ArchiveProgress progress(watcher);
    if (progress.watched()) {
        const auto total = recordsIn(db, scope, sources, error);
        if (!total)
            return std::nullopt;
        progress.setTotal(*total);
    }
    StationPull writer(db, progress, error, scratch);
    QList<ArchivePull::PulledDownload> written;
    const auto writeRow = [&](int row) {
        if (!progress.report() || !setWindow(db, scope, sources, row, error))
            return false;
        const auto pom = writer.writeStation(place, sources, row, folderOf(row));
        if (pom && !pom->isEmpty())
            written.push_back({*pom, sources.text(row, FolderColumn)});
        return pom.has_value();
    };
    bool complete = true;
    for (int row = 0; complete && row < sources.rows(); ++row)
        complete = writeRow(row);
    if (!complete || !progress.report()) {
        writer.discard();
        if (progress.stopped() || db.stopRequested())
            *error = ArchivePull::tr(
                "Pobieranie z archiwum przerwano: nic z niego nie zostało zapisane.");
        return std::nullopt;
    }
    if (!written.isEmpty())
        return written;
    *error = ArchivePull::tr("W archiwum nie ma rekordów miejsca %1 w podanym czasie.").arg(place);
    return std::nullopt;
}

} // namespace

std::optional<QStringList> ArchivePull::pull(PgConnection& db, const QString& place,
                                             const Window& window, const QString& databaseFolder,
                                             QString* error,
                                             const ArchiveProgress::Watcher& watcher)
{
    const auto scope = scopeOf(db, place, window, error);
    if (!scope)
        return std::nullopt;
    // Per recorder and station, the newest download with records in the window names the
    // database: each recorder's records under its own serial number.
    const auto written = pullSources(
        db, place,
        QStringLiteral(
            "SELECT DISTINCT ON (recorder_id, station) %1, station, $2::timestamp, "
            "$3::timestamp, NULL::integer FROM kapstat.downloads WHERE place_id = $1 ORDER BY "
            "recorder_id, station, "
            "(first_record <= $3 AND last_record >= $2) DESC NULLS LAST, "
            "last_record DESC NULLS LAST, id DESC"),
        *scope, [&](int) { return databaseFolder; }, false, error, watcher);
    if (!written)
        return std::nullopt;
    QStringList files;
    for (const PulledDownload& download : *written)
        files << download.selectionFile;
    return files;
}

std::optional<QList<ArchivePull::PulledDownload>>
ArchivePull::pullDownloads(PgConnection& db, const QString& place, const Window& window,
                           const QString& databaseFolder, QString* error,
                           const ArchiveProgress::Watcher& watcher)
{
    const auto scope = scopeOf(db, place, window, error);
    if (!scope)
        return std::nullopt;
    // Each in a folder of its own: two downloads may carry one folder name. A later download of a
    // recorder ends later: the order of the last records is the order they were made in.
    return pullSources(
        db, place,
        QStringLiteral("SELECT %1, station, greatest(first_record, $2::timestamp), "
                       "least(last_record, $3::timestamp), id FROM kapstat.downloads WHERE "
                       "place_id = $1 AND first_record <= $3 AND last_record >= $2 "
                       "ORDER BY last_record, first_record, id"),
        *scope,
        [&](int row) -> QString {
            return databaseFolder + QLatin1Char('/') + QString::number(row + 1);
        },
        true, error, watcher);
}

QString ArchivePull::stationName(const QString& place, const QString& station,
                                 const QString& firstRecord)
{
    const auto firstTime = common::StoredTime::readPrecise(firstRecord.toLatin1());
    return (firstTime ? firstTime->folderStamp() : QString()) + QLatin1Char('_') + station +
           QLatin1Char('_') + download::sanitizeFileName(place);
}

QString ArchivePull::downloadName(const QString& place, const QString& folder)
{
    return place + QLatin1Char('/') + folder;
}

std::unique_ptr<norm::Campaign> ArchivePull::campaignOf(const QString& place,
                                                        const QList<PulledDownload>& downloads,
                                                        const norm::CampaignWindow& window,
                                                        QString* error)
{
    QStringList files;
    QStringList names;
    for (const PulledDownload& download : downloads) {
        files << download.selectionFile;
        names << downloadName(place, download.folder);
    }
    return norm::Campaign::open(files, window, error, names);
}

} // namespace kapstat::archive
