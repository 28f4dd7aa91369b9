#include "archive/archivepush.h"

#include "archive/archivetable.h"
#include "archive/copybinarywriter.h"
#include "archive/ownweeks.h"
#include "archive/pgconnection.h"
#include "browse/selectionfile.h"
#include "common/datetimetext.h"
#include "common/storedtime.h"
#include "common/windows1250text.h"
#include "download/downloadfolders.h"
#include "download/downloadlayout.h"
#include "download/sqlitedatabase.h"
#include "download/tablestore.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

namespace kapstat::archive {

namespace {

using download::SqliteDatabase;
using download::TableKind;

// Less than a socket's buffer holds: the server then always has rows at hand while the next
// piece is made (pieces of a megabyte left it idle, a push took half as long again).
constexpr qsizetype CopyChunkBytes = 64 * 1024;

// One table of the station's database, as it lies on disk.
struct StationTable
{
    TableKind kind;
    QString path;
    SqliteDatabase db;
    QStringList fields; // without NrRz, which the archive does not keep
    qint64 count = 0;
    QString first;
    QString last;
};

// The archived field a column of the file's table is, by our own definitions of the table; empty
// for a column they do not name.
QString archivedFieldOf(TableKind kind, const QString& column)
{
    for (const QString& field : ArchiveTable::archivedFields(kind))
        if (field.compare(column, Qt::CaseInsensitive) == 0)
            return field;
    return {};
}

bool openTable(StationTable& table, const QString& path, QString* error)
{
    table.path = path;
    if (!table.db.open(path, download::SqliteDatabase::Mode::ReadOnly)) {
        *error =
            ArchivePush::tr("Nie można otworzyć tabeli %1: %2").arg(path, table.db.errorText());
        return false;
    }
    // Only the columns our tables have go to the archive, by our names: a file names nothing
    // that a statement would carry.
    auto columns = table.db.prepare(QStringLiteral("PRAGMA table_info(tabela)"));
    while (columns && columns->step()) {
        const QString column = columns->column(1).toString();
        if (column.compare(QLatin1String("NrRz"), Qt::CaseInsensitive) == 0)
            continue;
        const QString field = archivedFieldOf(table.kind, column);
        if (field.isEmpty()) {
            *error = ArchivePush::tr("Nie wysłano do archiwum pomiarów z tabeli %1: ma kolumnę "
                                     "„%2”, której nie ma w tabelach pomiarów tego programu.")
                         .arg(path, column);
            return false;
        }
        table.fields << field;
    }
    auto summary =
        table.db.prepare(QStringLiteral("SELECT count(*), min(DiC), max(DiC) FROM tabela"));
    if (!summary || !summary->step()) {
        *error =
            ArchivePush::tr("Nie można odczytać tabeli %1: %2").arg(path, table.db.errorText());
        return false;
    }
    table.count = summary->columnInt(0);
    table.first = summary->column(1).toString();
    table.last = summary->column(2).toString();
    return true;
}

// The times of the events the table holds, as the archive's array of them, which names the
// download's own events for a pull. A time the archive cannot read is left out: the push of its
// row refuses it, naming the value.
std::optional<QString> eventTimesOf(StationTable* events, QString* error)
{
    if (!events)
        return QStringLiteral("{}");
    auto times = events->db.prepare(QStringLiteral("SELECT DISTINCT DiC FROM tabela WHERE NrSt IS "
                                                   "NOT NULL AND DiC IS NOT NULL ORDER BY DiC"));
    QStringList quoted;
    while (times && times->step())
        if (common::StoredTime::readPrecise(times->columnBytes(0)))
            quoted << QLatin1Char('"') + times->column(0).toString() + QLatin1Char('"');
    if (!times || times->failed()) {
        *error = ArchivePush::tr("Nie można odczytać tabeli %1: %2")
                     .arg(events->path, events->db.errorText());
        return std::nullopt;
    }
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

// A missing header line is an empty text, not NULL.
QString notNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString arrayOf(const QStringList& fields)
{
    QStringList columns;
    for (const QString& field : fields)
        columns << ArchiveTable::columnOf(field);
    return QLatin1Char('{') + columns.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString columnList(const QStringList& fields)
{
    QStringList columns;
    for (const QString& field : fields)
        columns << ArchiveTable::quoted(ArchiveTable::columnOf(field));
    return columns.join(QStringLiteral(", "));
}

// The archive's types of the table's columns, in the order of its fields; 0 for a column the
// archive does not have (the COPY then names it).
QList<int> columnTypes(PgConnection& db, const StationTable& table, const ArchiveTable& archived)
{
    const PgResult types =
        db.exec(QStringLiteral("SELECT coalesce(a.atttypid::int, 0) FROM unnest($1::text[]) WITH "
                               "ORDINALITY c(name, n) LEFT JOIN pg_attribute a ON a.attrelid = "
                               "$2::regclass AND a.attname = c.name ORDER BY c.n"),
                {arrayOf(table.fields), archived.name});
    QList<int> oids;
    for (int row = 0; row < types.rows(); ++row)
        oids << int(types.integer(row, 0));
    return oids;
}

// The table's rows through COPY (copySql, binary), each led by `leading` integers. False when
// the COPY fails or is stopped, which ends it without keeping a row, with *cause set when it is
// ours to tell; *copied tells how many rows it stored.
bool copyRows(PgConnection& db, StationTable& table, const QString& copySql,
              const QList<qint32>& leading, ArchiveProgress& progress, QString* cause,
              qint64* copied = nullptr)
{
    const ArchiveTable& archived = ArchiveTable::of(table.kind);
    QStringList quoted;
    for (const QString& field : table.fields)
        quoted << SqliteDatabase::quoted(field);
    auto rows = table.db.prepare(QStringLiteral("SELECT %1 FROM tabela ORDER BY rowid")
                                     .arg(quoted.join(QStringLiteral(", "))));
    if (!rows) {
        *cause = table.db.errorText();
        return false;
    }
    const QList<int> oids = columnTypes(db, table, archived);
    if (oids.size() != table.fields.size() || !db.beginCopyIn(copySql))
        return false;
    QList<CopyBinaryWriter::Type> types;
    for (int column = 0; column < oids.size(); ++column) {
        if (!CopyBinaryWriter::isKnown(oids[column])) {
            *cause = ArchivePush::tr("kolumna %1 archiwum ma typ, którego ten program nie wysyła")
                         .arg(ArchiveTable::columnOf(table.fields[column]));
            return db.abortCopyIn(*cause);
        }
        types << CopyBinaryWriter::Type(oids[column]);
    }
    CopyBinaryWriter writer(types, leading);
    QByteArray chunk = CopyBinaryWriter::header();
    while (rows->step()) {
        if (!progress.advance())
            return db.abortCopyIn(QStringLiteral("stopped"));
        if (!writer.appendRow(chunk, *rows)) {
            const int column = writer.refusedColumn();
            *cause = ArchivePush::tr("wartość „%1” pola %2 nie pasuje do typu kolumny %3 archiwum")
                         .arg(rows->column(column).toString(), table.fields[column],
                              ArchiveTable::columnOf(table.fields[column]));
            return db.abortCopyIn(*cause);
        }
        if (chunk.size() >= CopyChunkBytes) {
            if (!db.putCopyData(chunk))
                return db.abortCopyIn(QStringLiteral("not sent"));
            chunk.clear();
        }
    }
    if (rows->failed()) {
        *cause = table.db.errorText();
        return db.abortCopyIn(*cause);
    }
    return db.putCopyData(chunk + CopyBinaryWriter::trailer()) && db.endCopyIn(copied);
}

// Whom the records of a push belong to: the ids of their place, recorder and download.
struct Owner
{
    QString place;
    QString recorder;
    QString download;
};

// Whether the archive may hold a record of the recorder at the place in the table's time span
// already.
bool mayOverlap(PgConnection& db, const StationTable& table, const ArchiveTable& archived,
                const Owner& owner, bool* overlap)
{
    if (table.first.isEmpty() || table.last.isEmpty())
        return *overlap = true;
    const PgResult found =
        db.exec(QStringLiteral("SELECT EXISTS (SELECT FROM %1 WHERE place_id = $1 AND "
                               "recorder_id = $2 AND dic BETWEEN $3 AND $4)")
                    .arg(archived.quotedName()),
                {owner.place, owner.recorder, table.first, table.last});
    *overlap = found.ok() && found.text(0, 0) == QLatin1String("t");
    return found.ok();
}

// Adds the Mondays of the weeks from first to last to *weeks.
void addWeeks(const QString& first, const QString& last, QList<QDateTime>* weeks)
{
    const QDateTime end = common::DateTimeText::parseDateTime(last);
    for (QDateTime week = WeekAssessment::weekOf(common::DateTimeText::parseDateTime(first));
         week.isValid() && week <= end; week = week.addDays(7))
        if (!weeks->contains(week))
            *weeks << week;
}

// The rows into a temporary table, then the ones the archive lacks into the archive's table in
// key order; returns how many were added, -1 on failure or when stopped, and adds the weeks of
// those rows to *weeks.
qint64 pushThroughStaging(PgConnection& db, StationTable& table, const ArchiveTable& archived,
                          const Owner& owner, ArchiveProgress& progress, QString* cause,
                          QList<QDateTime>* weeks)
{
    const QString staging =
        ArchiveTable::quoted(QStringLiteral("push_") + archived.name.section(QLatin1Char('.'), 1));
    const QString columns = columnList(table.fields);
    QStringList key;
    for (const QString& column : archived.keyColumns)
        key << ArchiveTable::quoted(column);
    if (!db.run(QStringLiteral("CREATE TEMP TABLE %1 ON COMMIT DROP AS SELECT %2 FROM %3 "
                               "WITH NO DATA")
                    .arg(staging, columns, archived.quotedName())) ||
        !copyRows(db, table,
                  QStringLiteral("COPY %1 (%2) FROM STDIN (FORMAT binary)").arg(staging, columns),
                  {}, progress, cause))
        return -1;
    // The first of two rows with one key in a download is the one kept, as when browsing it.
    const PgResult added = db.exec(
        QStringLiteral("WITH added AS (INSERT INTO %1 (place_id, recorder_id, download_id, %2) "
                       "SELECT $1, $2, $3, %2 FROM %3 WHERE nrst IS NOT NULL AND dic IS NOT NULL "
                       "ORDER BY %4, nr ON CONFLICT DO NOTHING RETURNING dic) SELECT count(*), "
                       "min(w), max(w) FROM (SELECT date_trunc('week', dic) AS w FROM added) a")
            .arg(archived.quotedName(), columns, staging, key.join(QStringLiteral(", "))),
        {owner.place, owner.recorder, owner.download}, [&progress] { return progress.report(); });
    if (!added.ok() || !progress.report())
        return -1;
    if (added.integer(0, 0) > 0)
        addWeeks(added.text(0, 1), added.text(0, 2), weeks);
    return added.integer(0, 0);
}

// A record the archive cannot take as it is: one it holds already (the download holds a key
// twice) or one without its station or time. The staging table sorts those out.
bool isRecordRefused(const QByteArray& state)
{
    return state == "23505" || state == "23502";
}

// Returns how many of the table's rows were added, -1 on failure or when stopped. Rows of a span
// the archive holds nothing of go straight into its table: the usual new download costs one
// COPY, and that span then holds the download's rows alone (*own). The place's lock keeps other
// pushes from adding to that span meanwhile.
qint64 pushTable(PgConnection& db, StationTable& table, const Owner& owner,
                 ArchiveProgress& progress, QString* cause, QList<QDateTime>* weeks,
                 OwnWeeks::OwnSpan* own)
{
    const ArchiveTable& archived = ArchiveTable::of(table.kind);
    bool overlap = true;
    if (!mayOverlap(db, table, archived, owner, &overlap))
        return -1;
    if (!overlap) {
        qint64 copied = 0;
        if (!db.run(QStringLiteral("SAVEPOINT straight")))
            return -1;
        if (copyRows(db, table,
                     QStringLiteral("COPY %1 (place_id, recorder_id, download_id, %2) FROM STDIN "
                                    "(FORMAT binary)")
                         .arg(archived.quotedName(), columnList(table.fields)),
                     {owner.place.toInt(), owner.recorder.toInt(), owner.download.toInt()},
                     progress, cause, &copied)) {
            if (copied > 0)
                addWeeks(table.first, table.last, weeks);
            *own = {table.first, table.last};
            return db.run(QStringLiteral("RELEASE SAVEPOINT straight")) && progress.report()
                       ? copied
                       : -1;
        }
        if (progress.stopped() || !cause->isEmpty() || !isRecordRefused(db.errorState()) ||
            !db.run(QStringLiteral("ROLLBACK TO SAVEPOINT straight")))
            return -1;
        progress.setTotal(progress.total() + table.count); // its rows go a second time
    }
    return pushThroughStaging(db, table, archived, owner, progress, cause, weeks);
}

// Another recorder's records at the place in the time from..to, told; empty when there are none,
// nullopt when the archive cannot tell. Two
// recorders measuring at one place at once are two places: their records would be taken for one
// series.
std::optional<QString> otherRecorderAt(PgConnection& db, const QString& place, const Owner& owner,
                                       const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty())
        return QString();
    const PgResult other = db.exec(
        QStringLiteral("SELECT r.serial_number, min(d.first_record), max(d.last_record) FROM "
                       "kapstat.downloads d JOIN kapstat.recorders r ON r.id = d.recorder_id "
                       "WHERE d.place_id = $1 AND d.recorder_id <> $2 AND d.first_record <= $4 "
                       "AND d.last_record >= $3 GROUP BY r.serial_number ORDER BY 2 LIMIT 1"),
        {owner.place, owner.recorder, from, to});
    if (!other.ok())
        return std::nullopt;
    if (other.rows() == 0)
        return QString();
    return ArchivePush::tr("miejsce „%1” ma już w archiwum rekordy rejestratora o numerze "
                           "seryjnym %2 z czasu od %3 do %4, a te pomiary są z czasu od %5 do %6. "
                           "Rekordy dwóch rejestratorów z jednego czasu nie mogą być jednym "
                           "miejscem: wyślij je pod własną nazwą miejsca (archive push --place "
                           "NAZWA albo place = NAZWA w pliku rejestratora).")
        .arg(place, other.text(0, 0), other.text(0, 1), other.text(0, 2), from, to);
}

// The download folder's name as the archive keeps it: as our downloads name their folders, so
// that a pull can make a folder of it. A folder renamed by hand is kept as the name a download
// would have given it, from its first record and the recorder's digits.
QString archivedFolderName(const QString& selectionFile, const QString& firstRecord,
                           const QString& serialNumber)
{
    const QString folder = QFileInfo(selectionFile).dir().dirName();
    if (download::DownloadFolders::isFolderName(folder))
        return folder;
    const auto first = common::StoredTime::read(QStringView(firstRecord));
    return (first ? first->folderStamp() : QStringLiteral("000101-000000")) + QLatin1Char('_') +
           download::DownloadFolders::serialDigits(serialNumber);
}

// Whether the download's weeks read on disk are what a pull of them from the archive gives: a
// pull takes harmonics only within the span of the RMS records.
bool mayAssessOnDisk(const StationTable* rms, const StationTable* harmonics)
{
    return rms && rms->count > 0 &&
           (!harmonics || harmonics->count == 0 ||
            (harmonics->first >= rms->first && harmonics->last <= rms->last));
}

QString stoppedText(const QString& selectionFile)
{
    return ArchivePush::tr("Wysyłanie do archiwum przerwano: z pomiarów %1 nic nie zostało "
                           "zapisane w archiwum.")
        .arg(selectionFile);
}

} // namespace

bool ArchivePush::lockPlace(PgConnection& db, const QString& placeId, ArchiveProgress& progress)
{
    constexpr int RetryMilliseconds = 200;
    for (;;) {
        const PgResult locked =
            db.exec(QStringLiteral("SELECT pg_try_advisory_xact_lock(%1, $1)").arg(PlaceLockKey),
                    {placeId});
        if (!locked.ok() || !progress.report())
            return false;
        if (locked.text(0, 0) == QLatin1String("t"))
            return true;
        QThread::msleep(RetryMilliseconds);
    }
}

std::optional<QString> ArchivePush::informationOf(const QString& selectionFile, QString* error)
{
    const auto lines = common::Windows1250Text::readLines(selectionFile, error);
    if (!lines)
        return std::nullopt;
    return lines->join(QLatin1Char('\n'));
}

std::optional<ArchivePush::Result> ArchivePush::push(PgConnection& db, const QString& selectionFile,
                                                     QString* error, const QString& place,
                                                     const ArchiveProgress::Watcher& watcher,
                                                     bool assessWeeks)
{
    const auto selection = browse::SelectionFile::read(selectionFile, error);
    if (!selection)
        return std::nullopt;
    const QString base = selection->databaseBase();
    const auto information = informationOf(selectionFile, error);
    const auto settings = common::Windows1250Text::readLines(
        base + download::DownloadLayout::settingsSuffix(), error);
    if (!information || !settings)
        return std::nullopt;
    std::vector<std::unique_ptr<StationTable>> tables;
    for (const TableKind kind : ArchiveTable::kinds()) {
        const QString path = base + download::DownloadLayout::tableSuffix(kind);
        if (!QFileInfo::exists(path))
            continue;
        tables.push_back(std::make_unique<StationTable>());
        tables.back()->kind = kind;
        if (!openTable(*tables.back(), path, error))
            return std::nullopt;
    }
    Result result;
    result.place = place.isEmpty() ? selection->place : place;
    const auto tableOf = [&](TableKind kind) -> StationTable* {
        for (const auto& table : tables)
            if (table->kind == kind)
                return table.get();
        return nullptr;
    };
    const auto countOf = [&](TableKind kind) {
        const StationTable* table = tableOf(kind);
        return table ? table->count : 0;
    };
    result.inDownload = {countOf(TableKind::Rms), countOf(TableKind::Harm),
                         countOf(TableKind::Events)};
    const auto eventTimes = eventTimesOf(tableOf(TableKind::Events), error);
    if (!eventTimes)
        return std::nullopt;
    const StationTable* span = tableOf(TableKind::Rms) && tableOf(TableKind::Rms)->count > 0
                                   ? tableOf(TableKind::Rms)
                                   : tableOf(TableKind::Events);
    const QString first = span && span->count ? span->first : QString();
    const QString last = span && span->count ? span->last : QString();
    const QString folder = archivedFolderName(selectionFile, first, selection->serialNumber());
    std::optional<OwnWeeks> ownWeeks;
    if (assessWeeks && mayAssessOnDisk(tableOf(TableKind::Rms), tableOf(TableKind::Harm)))
        ownWeeks.emplace(OwnWeeks::Download{selectionFile, base, result.place, folder,
                                            QString::number(selection->station), first, last});
    ArchiveProgress progress(watcher);
    progress.setTotal(result.inDownload.records + result.inDownload.harmonics +
                      result.inDownload.events);
    const auto fieldsOf = [&](TableKind kind) {
        const StationTable* table = tableOf(kind);
        return arrayOf(table ? table->fields : QStringList());
    };

    QString cause; // when it is not the server's
    const auto failed = [&] {
        *error = progress.stopped() || db.stopRequested()
                     ? stoppedText(selectionFile)
                     : tr("Nie wysłano do archiwum %1: %2")
                           .arg(selectionFile, cause.isEmpty() ? db.errorText() : cause);
        db.run(QStringLiteral("ROLLBACK"));
        return std::nullopt;
    };
    if (!progress.report() || !db.run(QStringLiteral("BEGIN")) ||
        !db.run(
            QStringLiteral("INSERT INTO kapstat.places (name) VALUES ($1) ON CONFLICT DO NOTHING"),
            {result.place}) ||
        !db.run(
            QStringLiteral(
                "INSERT INTO kapstat.recorders (serial_number) VALUES ($1) ON CONFLICT DO NOTHING"),
            {selection->serialNumber()}))
        return failed();
    const PgResult ids =
        db.exec(QStringLiteral("SELECT p.id, r.id FROM kapstat.places p, kapstat.recorders r "
                               "WHERE p.name = $1 AND r.serial_number = $2"),
                {result.place, selection->serialNumber()});
    if (!ids.ok() || ids.rows() != 1)
        return failed();
    Owner owner{ids.text(0, 0), ids.text(0, 1), {}};
    if (!lockPlace(db, owner.place, progress))
        return failed();
    const auto other = otherRecorderAt(db, result.place, owner, first, last);
    if (!other || !other->isEmpty()) {
        cause = other.value_or(QString());
        return failed();
    }
    const PgResult downloadRow = db.exec(
        QStringLiteral(
            "INSERT INTO kapstat.downloads (place_id, recorder_id, folder, station, "
            "selection_name, "
            "total_memory, calibrated, received, information, settings, rms_columns, harm_columns, "
            "events_columns, first_record, last_record, records, harmonics, events, event_times) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, "
            "$18, $19) ON CONFLICT DO NOTHING RETURNING id"),
        {owner.place, owner.recorder, folder, QString::number(selection->station),
         QFileInfo(selectionFile).completeBaseName(), notNull(selection->header.totalMemory),
         notNull(selection->header.calibrated), notNull(selection->received()), *information,
         settings->join(QLatin1Char('\n')), fieldsOf(TableKind::Rms), fieldsOf(TableKind::Harm),
         fieldsOf(TableKind::Events), first, last, QString::number(result.inDownload.records),
         QString::number(result.inDownload.harmonics), QString::number(result.inDownload.events),
         *eventTimes});
    if (!downloadRow.ok())
        return failed();
    result.alreadyArchived = downloadRow.rows() == 0;
    owner.download = downloadRow.text(0, 0);
    QMap<TableKind, OwnWeeks::OwnSpan> ownSpans;
    for (const auto& table : tables) {
        if (result.alreadyArchived)
            break;
        const qint64 added =
            pushTable(db, *table, owner, progress, &cause, &result.weeks, &ownSpans[table->kind]);
        if (added < 0)
            return failed();
        (table->kind == TableKind::Rms    ? result.added.records
         : table->kind == TableKind::Harm ? result.added.harmonics
                                          : result.added.events) = added;
    }
    std::sort(result.weeks.begin(), result.weeks.end());
    // The weeks whose records all came from this download are stored with it, as assessed on
    // disk; the others are the archive's campaign's, after the commit. A record the archive
    // held already or refused leaves the download on disk unlike the archive's copy.
    QList<QDateTime> pulled = result.weeks;
    if (ownWeeks && result.added == result.inDownload) {
        const auto left = ownWeeks->store(db,
                                          {owner.place, owner.recorder, owner.download,
                                           QString::number(selection->station), ownSpans},
                                          result.weeks, &result.weekChanges);
        if (!left)
            return failed();
        pulled = *left;
    }
    QList<WeekAssessment> taken;
    if (!WeekAssessments::take(db, owner.place, pulled, &taken) ||
        !db.run(QStringLiteral("COMMIT")))
        return failed();
    // Committed, the push stands: its weeks are assessed whatever a stop asks for now.
    const std::atomic_bool* stop = db.stopFlag();
    db.setStopFlag(nullptr);
    if (assessWeeks && !pulled.isEmpty() &&
        !WeekAssessments::reassess(db, result.place, pulled, taken, &result.weekChanges,
                                   &result.weekNotes, &result.weekError))
        result.weekError = tr("Nie oceniono tygodni miejsca %1 (kapstat-cli archive assess ocenia "
                              "je ponownie): %2")
                               .arg(result.place, result.weekError);
    db.setStopFlag(stop);
    return result;
}

} // namespace kapstat::archive
