#include "cli/archivecommand.h"

#include "archive/archivebacklog.h"
#include "archive/archivelist.h"
#include "archive/archivepull.h"
#include "archive/archivepush.h"
#include "archive/archiveschema.h"
#include "archive/incidents.h"
#include "archive/pgconnection.h"
#include "archive/weekassessment.h"
#include "cli/clioptions.h"
#include "cli/clitext.h"
#include "common/stopsignals.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMultiMap>
#include <QTextStream>
#include <algorithm>

namespace kapstat::cli {

namespace {

using archive::PgConnection;

// The options after the subcommand: each "--name value", or a lone "--json".
struct ArchiveOptions
{
    QMultiMap<QString, QString> values;
    bool json = false;

    QString value(const QString& name) const { return values.value(name); }
};

std::optional<ArchiveOptions> parseOptions(const QStringList& arguments, const QStringList& allowed)
{
    ArchiveOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (name == QLatin1String("--json") && allowed.contains(name))
            options.json = true;
        else if (allowed.contains(name) && i + 1 < arguments.size())
            options.values.insert(name, arguments[++i]);
        else
            return std::nullopt;
    }
    if (!options.values.contains(QStringLiteral("--db")))
        return std::nullopt;
    return options;
}

QString usage()
{
    return CliText::tr("Użycie: archive init --db URL\n"
                       "       archive push --db URL [--place MIEJSCE] --pom PLIK.pom [--pom "
                       "PLIK.pom …]\n"
                       "       archive list --db URL [--json]\n"
                       "       archive pull --db URL --place MIEJSCE [--from \"rrrr-MM-dd "
                       "gg:mm:ss\"] [--to \"rrrr-MM-dd gg:mm:ss\"] --out FOLDER\n"
                       "       archive assess --db URL [--place MIEJSCE]\n"
                       "       archive incidents --db URL [--since \"rrrr-MM-dd gg:mm:ss\"] "
                       "[--place MIEJSCE] [--json]");
}

int failed(QTextStream& err, const QString& message)
{
    err << message << Qt::endl;
    return ExitStatus::Failed;
}

int init(PgConnection& db, const QString& url, QTextStream& out, QTextStream& err)
{
    archive::ArchiveSchema::Upgrade upgrade;
    QString error;
    if (!archive::ArchiveSchema::upgrade(db, &upgrade, &error))
        return failed(err, error);
    if (upgrade.from == upgrade.to)
        out << CliText::tr("Archiwum %1: schemat aktualny (wersja %2).")
                   .arg(PgConnection::shownUrl(url))
                   .arg(upgrade.to)
            << Qt::endl;
    else
        out << CliText::tr("Archiwum %1: schemat uaktualniony z wersji %2 do wersji %3.")
                   .arg(PgConnection::shownUrl(url))
                   .arg(upgrade.from)
                   .arg(upgrade.to)
            << Qt::endl;
    return ExitStatus::Done;
}

// A week's assessment as the line `archive assess` prints.
QString weekLine(const archive::WeekAssessments::Change& change)
{
    const archive::WeekAssessment& week = *change.after;
    const QString start = week.start.toString(QStringLiteral("yyyy-MM-dd"));
    const QString coverage = QString::number(qRound(week.coverage * 100));
    if (week.verdict == QLatin1String("pass"))
        return CliText::tr("%1, tydzień od %2: spełnia normę.").arg(change.place, start);
    if (week.verdict == QLatin1String("fail"))
        return CliText::tr("%1, tydzień od %2: nie spełnia normy: %3.")
            .arg(change.place, start, week.failing.join(QStringLiteral(", ")));
    return CliText::tr("%1, tydzień od %2: niepełny (rekordy z %3 % tygodnia).")
        .arg(change.place, start, coverage);
}

// Pushes the downloads in their order to the place given (the station's description when
// empty), a line on each and a summary line; stops at the first that fails. The incidents the
// pushes brought (weeks that now fail, new events) go into *incidents; *pushed counts the
// downloads the archive now holds.
int push(PgConnection& db, const QStringList& selectionFiles, const QString& place,
         QTextStream& out, QTextStream& err, QList<archive::Incident>* incidents,
         qsizetype* pushed = nullptr)
{
    archive::ArchivePush::Counts added;
    bool assessed = true;
    for (const QString& file : selectionFiles) {
        QString error;
        const auto result = archive::ArchivePush::push(db, file, &error, place);
        if (!result)
            return failed(err, error);
        if (pushed)
            ++*pushed;
        out << CliText::tr("Wysłano do archiwum %1 (miejsce %2): nowe rekordy pomiarowe %3 z %4, "
                           "harmoniczne %5 z %6, zdarzenia %7 z %8.")
                   .arg(file, result->place)
                   .arg(result->added.records)
                   .arg(result->inDownload.records)
                   .arg(result->added.harmonics)
                   .arg(result->inDownload.harmonics)
                   .arg(result->added.events)
                   .arg(result->inDownload.events)
            << Qt::endl;
        for (const QString& note : result->weekNotes)
            err << note << Qt::endl;
        if (!result->weekError.isEmpty()) {
            err << result->weekError << Qt::endl;
            assessed = false;
        }
        if (incidents)
            *incidents += archive::Incident::newIn(result->weekChanges);
        added.records += result->added.records;
        added.harmonics += result->added.harmonics;
        added.events += result->added.events;
    }
    out << CliText::tr("Nowe w archiwum: rekordy pomiarowe %1, harmoniczne %2, zdarzenia %3.")
               .arg(added.records)
               .arg(added.harmonics)
               .arg(added.events)
        << Qt::endl;
    return assessed ? ExitStatus::Done : ExitStatus::Failed;
}

int assess(PgConnection& db, const QString& place, QTextStream& out, QTextStream& err)
{
    QList<archive::WeekAssessments::Change> changes;
    QStringList notes;
    QString error;
    if (!archive::WeekAssessments::reassessAll(db, place, &changes, &notes, &error))
        return failed(err, error);
    for (const QString& note : notes)
        err << note << Qt::endl;
    qsizetype count = 0;
    for (const archive::WeekAssessments::Change& change : changes)
        if (change.after) {
            out << weekLine(change) << Qt::endl;
            ++count;
        }
    out << CliText::tr("Ocenione tygodnie: %1.").arg(count) << Qt::endl;
    return ExitStatus::Done;
}

int incidents(PgConnection& db, const ArchiveOptions& options, QTextStream& out, QTextStream& err)
{
    QString error;
    QDateTime since = QDateTime::currentDateTime().addDays(-7);
    if (options.values.contains(QStringLiteral("--since"))) {
        const auto given = moment(options.value(QStringLiteral("--since")), &error);
        if (!given)
            return failed(err, error);
        since = *given;
    }
    const auto found =
        archive::Incident::since(db, since, options.value(QStringLiteral("--place")), &error);
    if (!found)
        return failed(err, error);
    for (const archive::Incident& incident : *found)
        out << (options.json ? QString::fromUtf8(incident.json()) : incident.text()) << Qt::endl;
    return ExitStatus::Done;
}

QJsonObject jsonOf(const archive::ArchivedDownload& download)
{
    return {{QStringLiteral("folder"), download.folder},
            {QStringLiteral("station"), download.station},
            {QStringLiteral("serialNumber"), download.serialNumber},
            {QStringLiteral("firstRecord"), download.firstRecord},
            {QStringLiteral("lastRecord"), download.lastRecord},
            {QStringLiteral("records"), download.records},
            {QStringLiteral("harmonics"), download.harmonics},
            {QStringLiteral("events"), download.events},
            {QStringLiteral("pushedAt"), download.pushedAt},
            {QStringLiteral("pushedBy"), download.pushedBy}};
}

int list(PgConnection& db, bool json, QTextStream& out, QTextStream& err)
{
    QString error;
    const auto places = archive::listArchive(db, &error);
    if (!places)
        return failed(err, error);
    QJsonArray jsonPlaces;
    for (const archive::ArchivedPlace& place : *places) {
        QJsonArray downloads;
        if (!json)
            out << CliText::tr("Miejsce: %1").arg(place.name) << Qt::endl;
        for (const archive::ArchivedDownload& download : place.downloads) {
            downloads.append(jsonOf(download));
            if (!json)
                out << CliText::tr("  %1 stacja %2 (nr seryjny %3): %4 – %5, rekordy pomiarowe "
                                   "%6, harmoniczne %7, zdarzenia %8")
                           .arg(download.folder)
                           .arg(download.station)
                           .arg(download.serialNumber, download.firstRecord, download.lastRecord)
                           .arg(download.records)
                           .arg(download.harmonics)
                           .arg(download.events)
                    << Qt::endl;
        }
        jsonPlaces.append(QJsonObject{{QStringLiteral("place"), place.name},
                                      {QStringLiteral("downloads"), downloads}});
    }
    if (json)
        out << QJsonDocument(QJsonObject{{QStringLiteral("places"), jsonPlaces}})
                   .toJson(QJsonDocument::Compact)
            << Qt::endl;
    return ExitStatus::Done;
}

int pull(PgConnection& db, const ArchiveOptions& options, QTextStream& out, QTextStream& err)
{
    archive::ArchivePull::Window window;
    QString error;
    for (const auto& [name, bound] : {std::pair{QStringLiteral("--from"), &window.from},
                                      std::pair{QStringLiteral("--to"), &window.to}}) {
        if (!options.values.contains(name))
            continue;
        *bound = moment(options.value(name), &error);
        if (!*bound)
            return failed(err, error);
    }
    const QString folder = QDir(options.value(QStringLiteral("--out"))).absolutePath();
    // Ctrl-C or a SIGTERM stops the pull, which then takes away what it wrote.
    common::StopSignals stopSignals;
    stopSignals.watch();
    const auto written = archive::ArchivePull::pull(
        db, options.value(QStringLiteral("--place")), window, folder, &error,
        [&stopSignals](qint64, qint64) { return !stopSignals.arrived(); });
    if (!written) {
        err << error << Qt::endl;
        return stopSignals.arrived() ? ExitStatus::Stopped : ExitStatus::Failed;
    }
    for (const QString& file : *written)
        out << CliText::tr("Pomiary z archiwum zapisane na dysku w pliku:  %1").arg(file)
            << Qt::endl;
    return ExitStatus::Done;
}

} // namespace

bool openArchive(PgConnection& db, const QString& url, QTextStream& err)
{
    if (!db.open(url)) {
        err << db.errorText() << Qt::endl;
        return false;
    }
    QString error;
    if (archive::ArchiveSchema::isCurrent(db, url, &error))
        return true;
    err << error << Qt::endl;
    return false;
}

int pushWaitingDownloads(const QString& url, const QString& databaseFolder, const QString& place,
                         QTextStream& out, QTextStream& err,
                         QList<archive::Incident>* incidents)
{
    PgConnection db;
    QString error;
    const auto waiting = openArchive(db, url, err)
                             ? archive::ArchiveBacklog::waiting(db, databaseFolder, &error)
                             : std::nullopt;
    if (!waiting) {
        if (!error.isEmpty())
            err << error << Qt::endl;
        err << CliText::tr("Czeka na wysłanie do archiwum: odbiory z folderu %1, których "
                           "archiwum jeszcze nie ma.")
                   .arg(QDir::toNativeSeparators(databaseFolder))
            << Qt::endl;
        return ExitStatus::Failed;
    }
    qsizetype pushed = 0;
    if (push(db, *waiting, place, out, err, incidents, &pushed) == ExitStatus::Done)
        return ExitStatus::Done;
    QStringList left;
    for (const QString& file : waiting->mid(pushed))
        left << QDir::toNativeSeparators(file);
    err << CliText::tr("Czeka na wysłanie do archiwum (%1): %2")
               .arg(left.size())
               .arg(left.join(QStringLiteral(", ")))
        << Qt::endl;
    return ExitStatus::Failed;
}

int runArchiveCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString subcommand = arguments.value(0);
    static const QMap<QString, QStringList> allowed{
        {QStringLiteral("init"), {QStringLiteral("--db")}},
        {QStringLiteral("push"),
         {QStringLiteral("--db"), QStringLiteral("--pom"), QStringLiteral("--place")}},
        {QStringLiteral("list"), {QStringLiteral("--db"), QStringLiteral("--json")}},
        {QStringLiteral("pull"),
         {QStringLiteral("--db"), QStringLiteral("--place"), QStringLiteral("--from"),
          QStringLiteral("--to"), QStringLiteral("--out")}},
        {QStringLiteral("assess"), {QStringLiteral("--db"), QStringLiteral("--place")}},
        {QStringLiteral("incidents"),
         {QStringLiteral("--db"), QStringLiteral("--since"), QStringLiteral("--place"),
          QStringLiteral("--json")}},
    };
    const auto options = allowed.contains(subcommand)
                             ? parseOptions(arguments.mid(1), allowed.value(subcommand))
                             : std::nullopt;
    const bool complete = options &&
                          (subcommand != QLatin1String("push") ||
                           options->values.contains(QStringLiteral("--pom"))) &&
                          (subcommand != QLatin1String("pull") ||
                           (options->values.contains(QStringLiteral("--place")) &&
                            options->values.contains(QStringLiteral("--out"))));
    if (!complete) {
        err << usage() << Qt::endl;
        return ExitStatus::Usage;
    }
    const QString url = options->value(QStringLiteral("--db"));
    PgConnection db;
    if (subcommand == QLatin1String("init")) {
        if (!db.open(url))
            return failed(err, db.errorText());
        db.waitWithoutLimit(); // a migration may rewrite a large archive's tables
        return init(db, url, out, err);
    }
    if (!openArchive(db, url, err))
        return ExitStatus::Failed;
    if (subcommand == QLatin1String("push")) {
        QStringList files = options->values.values(QStringLiteral("--pom"));
        std::reverse(files.begin(), files.end()); // QMultiMap keeps the newest first
        return push(db, files, options->value(QStringLiteral("--place")), out, err, nullptr);
    }
    if (subcommand == QLatin1String("assess"))
        return assess(db, options->value(QStringLiteral("--place")), out, err);
    if (subcommand == QLatin1String("incidents"))
        return incidents(db, *options, out, err);
    if (subcommand == QLatin1String("list"))
        return list(db, options->json, out, err);
    return pull(db, *options, out, err);
}

} // namespace kapstat::cli
