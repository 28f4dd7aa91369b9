#include "archive/archiveschema.h"

#include "archive/archivetable.h"
#include "archive/pgconnection.h"

namespace kapstat::archive {

namespace {

// Two keys of our own for pg_advisory_xact_lock: migrations, and pushes of one place.
constexpr int SchemaLockKey = 640;

struct Migration
{
    int version;
    const char* description;
    QStringList (*statements)();
};

QStringList firstSchema()
{
    QStringList statements{
        QStringLiteral("CREATE TABLE kapstat.places (\n"
                       "  id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,\n"
                       "  name text NOT NULL UNIQUE)"),
        QStringLiteral("CREATE TABLE kapstat.recorders (\n"
                       "  id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,\n"
                       "  serial_number text NOT NULL UNIQUE)"),
        // A download is one station's database of one download folder: its .POM. Two downloads
        // in one second share a folder name; what they hold tells them apart.
        QStringLiteral("CREATE TABLE kapstat.downloads (\n"
                       "  id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,\n"
                       "  place_id integer NOT NULL REFERENCES kapstat.places,\n"
                       "  recorder_id integer NOT NULL REFERENCES kapstat.recorders,\n"
                       "  folder text NOT NULL,\n"
                       "  station smallint NOT NULL,\n"
                       "  selection_name text NOT NULL,\n"
                       "  total_memory text NOT NULL,\n"
                       "  calibrated text NOT NULL,\n"
                       "  received text NOT NULL,\n"
                       "  information text NOT NULL,\n"
                       "  settings text NOT NULL,\n"
                       "  rms_columns text[] NOT NULL,\n"
                       "  harm_columns text[] NOT NULL,\n"
                       "  events_columns text[] NOT NULL,\n"
                       "  first_record timestamp,\n"
                       "  last_record timestamp,\n"
                       "  records integer NOT NULL,\n"
                       "  harmonics integer NOT NULL,\n"
                       "  events integer NOT NULL,\n"
                       "  pushed_at timestamptz NOT NULL DEFAULT now(),\n"
                       "  pushed_by text NOT NULL DEFAULT current_user,\n"
                       "  UNIQUE NULLS NOT DISTINCT (recorder_id, folder, station, first_record, "
                       "last_record, records, harmonics, events))"),
        QStringLiteral(
            "CREATE INDEX downloads_place ON kapstat.downloads (place_id, first_record)"),
    };
    for (const download::TableKind kind : ArchiveTable::kinds())
        statements << ArchiveTable::of(kind).createStatement();
    return statements;
}

// The push writes a record's place_id and download_id from the download row it has inserted in
// the same transaction (whose own keys keep their references), so the record tables' checks of
// both, once a row, were half the time of a push. What they also did, refuse to delete a
// download whose records stay, a trigger keeps doing: once a statement, at no cost to the push.
QStringList recordsWithoutReferences()
{
    QStringList statements;
    QStringList recordsOf;
    for (const download::TableKind kind : ArchiveTable::kinds()) {
        const QString table = ArchiveTable::of(kind).name;
        const QString bare = table.section(QLatin1Char('.'), 1);
        statements << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2_place_id_fkey, "
                                     "DROP CONSTRAINT %2_download_id_fkey")
                          .arg(table, bare);
        recordsOf << QStringLiteral("EXISTS (SELECT FROM %1 WHERE download_id IN (SELECT id FROM "
                                    "gone))")
                         .arg(table);
    }
    statements
        << QStringLiteral(
               "CREATE FUNCTION kapstat.downloads_keep_their_records() RETURNS trigger\n"
               "LANGUAGE plpgsql AS $$\n"
               "BEGIN\n"
               "  IF %1 THEN\n"
               "    RAISE foreign_key_violation USING MESSAGE = 'Usuwane pobranie ma jeszcze "
               "rekordy w "
               "kapstat.rms, kapstat.harm lub kapstat.events: najpierw usuń jego rekordy.';\n"
               "  END IF;\n"
               "  RETURN NULL;\n"
               "END $$")
               .arg(recordsOf.join(QStringLiteral(" OR ")))
        << QStringLiteral("CREATE TRIGGER keep_records AFTER DELETE ON kapstat.downloads "
                          "REFERENCING OLD TABLE AS gone FOR EACH STATEMENT "
                          "EXECUTE FUNCTION kapstat.downloads_keep_their_records()");
    return statements;
}

// Each place's assessment week by week (Monday 00:00 to the next Monday 00:00 in the recorder's
// time), kept by the pushes that add records to it, so that a team's view reads a place's year as
// 52 rows. A place says how long its recorder may stay silent before that is an incident.
QStringList weeklyAssessments()
{
    return {
        QStringLiteral("ALTER TABLE kapstat.places ADD COLUMN silence_limit interval NOT NULL "
                       "DEFAULT interval '2 days'"),
        QStringLiteral("CREATE TABLE kapstat.weeks (\n"
                       "  place_id integer NOT NULL REFERENCES kapstat.places ON DELETE CASCADE,\n"
                       "  week_start timestamp NOT NULL,\n"
                       "  verdict text NOT NULL CHECK (verdict IN ('pass', 'fail', "
                       "'incomplete')),\n"
                       "  failing text[] NOT NULL,\n"
                       "  coverage double precision NOT NULL,\n"
                       "  interruptions integer NOT NULL,\n"
                       "  overvoltages integer NOT NULL,\n"
                       "  statistics jsonb NOT NULL,\n"
                       "  events jsonb NOT NULL,\n"
                       "  computed_at timestamptz NOT NULL DEFAULT now(),\n"
                       "  PRIMARY KEY (place_id, week_start),\n"
                       "  CHECK (week_start = date_trunc('week', week_start)))"),
    };
}

// A record is the measurement of one recorder: two recorders at one place keep their records
// apart even where their times meet. Each record takes its download's recorder; the wider key
// holds every row the narrower one did.
QStringList recordsOfTheirRecorder()
{
    QStringList statements;
    for (const download::TableKind kind : ArchiveTable::kinds()) {
        const ArchiveTable& table = ArchiveTable::of(kind);
        const QString bare = table.name.section(QLatin1Char('.'), 1);
        statements
            << QStringLiteral("ALTER TABLE %1 ADD COLUMN recorder_id integer").arg(table.name)
            << QStringLiteral("UPDATE %1 t SET recorder_id = d.recorder_id FROM kapstat.downloads "
                              "d WHERE d.id = t.download_id")
                   .arg(table.name)
            << QStringLiteral("ALTER TABLE %1 ALTER COLUMN recorder_id SET NOT NULL, DROP "
                              "CONSTRAINT %2_pkey, ADD PRIMARY KEY (place_id, recorder_id, %3)")
                   .arg(table.name, bare, table.keyColumns.join(QStringLiteral(", ")));
    }
    return statements;
}

// The events a download held, by their times at its station. Its span tells a download's
// records, which a recorder keeps in time order, but not its events: a later download's events
// may lie within an earlier one's span. Downloads archived before keep the events a pull gave
// them: those they added and those of their span.
QStringList downloadsNameTheirEvents()
{
    return {
        QStringLiteral("ALTER TABLE kapstat.downloads ADD COLUMN event_times timestamp[] NOT NULL "
                       "DEFAULT '{}'"),
        QStringLiteral("UPDATE kapstat.downloads d SET event_times = coalesce((SELECT "
                       "array_agg(e.dic ORDER BY e.dic) FROM kapstat.events e WHERE e.place_id = "
                       "d.place_id AND e.recorder_id = d.recorder_id AND e.nrst = d.station AND "
                       "(e.download_id = d.id OR e.dic BETWEEN d.first_record AND "
                       "d.last_record)), '{}')"),
    };
}

// What the team's overview reads, in time that does not grow with the archive: each place's
// newest record (how long its recorder has been silent) from one index entry however many
// downloads the place has, and the last weeks of every place without the years before them.
QStringList overviewIndexes()
{
    return {
        QStringLiteral(
            "CREATE INDEX downloads_place_newest ON kapstat.downloads (place_id, last_record)"),
        QStringLiteral("CREATE INDEX weeks_start ON kapstat.weeks (week_start)"),
    };
}

const QList<Migration>& migrations()
{
    static const QList<Migration> all{
        {1, "places, recorders, downloads, rms, harm, events", firstSchema},
        {2, "records without foreign keys; downloads keep their records", recordsWithoutReferences},
        {3, "weekly assessments of each place; silence limit of a place", weeklyAssessments},
        {4, "a record is keyed by place, recorder, station and time", recordsOfTheirRecorder},
        {5, "a download names the events it held", downloadsNameTheirEvents},
        {6, "indexes of each place's newest download and of the weeks by their start",
         overviewIndexes},
    };
    return all;
}

} // namespace

int ArchiveSchema::latestVersion()
{
    return migrations().last().version;
}

int ArchiveSchema::versionOf(PgConnection& db, QString* error)
{
    const PgResult found = db.exec(
        QStringLiteral("SELECT CASE WHEN to_regclass('kapstat.migrations') IS NULL THEN 0 END"));
    if (!found.ok()) {
        *error = db.errorText();
        return -1;
    }
    if (!found.isNull(0, 0))
        return 0;
    const PgResult version =
        db.exec(QStringLiteral("SELECT coalesce(max(version), 0) FROM kapstat.migrations"));
    if (!version.ok()) {
        *error = db.errorText();
        return -1;
    }
    return int(version.integer(0, 0));
}

bool ArchiveSchema::isCurrent(PgConnection& db, const QString& url, QString* error)
{
    const int version = versionOf(db, error);
    if (version == latestVersion())
        return true;
    if (version >= 0)
        *error = tr("Archiwum %1 nie ma schematu w wersji %2 (ma %3): uruchom kapstat-cli archive "
                    "init --db URL.")
                     .arg(PgConnection::shownUrl(url))
                     .arg(latestVersion())
                     .arg(version);
    return false;
}

bool ArchiveSchema::upgrade(PgConnection& db, Upgrade* done, QString* error)
{
    const auto failed = [&] {
        *error = db.errorText();
        db.run(QStringLiteral("ROLLBACK"));
        return false;
    };
    // One machine at a time; the others then find the work done.
    if (!db.run(QStringLiteral("BEGIN")) ||
        !db.run(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(SchemaLockKey)) ||
        !db.run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS kapstat")) ||
        !db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS kapstat.migrations (\n"
                               "  version integer PRIMARY KEY,\n"
                               "  description text NOT NULL,\n"
                               "  applied_at timestamptz NOT NULL DEFAULT now())")))
        return failed();
    done->from = versionOf(db, error);
    if (done->from < 0)
        return failed();
    for (const Migration& migration : migrations()) {
        if (migration.version <= done->from)
            continue;
        for (const QString& statement : migration.statements())
            if (!db.run(statement))
                return failed();
        if (!db.run(QStringLiteral("INSERT INTO kapstat.migrations (version, description) "
                                   "VALUES ($1, $2)"),
                    {QString::number(migration.version), QString::fromUtf8(migration.description)}))
            return failed();
    }
    if (!db.run(QStringLiteral("COMMIT")))
        return failed();
    done->to = latestVersion();
    return true;
}

} // namespace kapstat::archive
