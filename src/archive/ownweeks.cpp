#include "archive/ownweeks.h"

#include "archive/archivepull.h"
#include "archive/archivetable.h"
#include "archive/pgconnection.h"
#include "common/datetimetext.h"
#include "download/downloadlayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kapstat::archive {

using download::DownloadLayout;

namespace {

// The download's files linked under the names a pull gives them (the place of its report is
// taken from the name); the selection file to open, empty when a link cannot be made.
QString linkedAsPulled(const OwnWeeks::Download& download, const QString& folder)
{
    const QString name = ArchivePull::stationName(download.place, download.station, download.first);
    const DownloadLayout layout(folder + QLatin1Char('/') + download.folder);
    if (!QDir().mkpath(layout.stationFolder(name)))
        return {};
    bool linked = QFile::link(download.selectionFile, layout.selectionFile(name)) &&
                  QFile::link(download.databaseBase + DownloadLayout::settingsSuffix(),
                              layout.settingsCopy(name));
    for (const download::TableKind kind : ArchiveTable::kinds()) {
        const QString table = download.databaseBase + DownloadLayout::tableSuffix(kind);
        if (QFileInfo::exists(table))
            linked = linked && QFile::link(table, layout.table(name, kind));
    }
    return linked ? layout.selectionFile(name) : QString();
}

} // namespace

OwnWeeks::OwnWeeks(const Download& download) : m_place(download.place)
{
    m_assessed =
        std::async(std::launch::async, [download, this] { return assess(download, m_stopped); });
}

QMap<QDateTime, WeekAssessment> OwnWeeks::assess(const Download& download,
                                                 const std::atomic<bool>& stopped)
{
    QMap<QDateTime, WeekAssessment> assessed;
    QTemporaryDir folder;
    const QString selectionFile = folder.isValid() ? linkedAsPulled(download, folder.path()) : "";
    if (selectionFile.isEmpty())
        return assessed; // the archive's campaign assesses them
    const QDateTime last = common::DateTimeText::parseDateTime(download.last);
    const QString name = ArchivePull::downloadName(download.place, download.folder);
    for (QDateTime week =
             WeekAssessment::weekOf(common::DateTimeText::parseDateTime(download.first));
         week.isValid() && week <= last && !stopped; week = week.addDays(7)) {
        QString why; // a week that cannot be assessed so is left to the archive's campaign
        if (const auto assessment = WeekAssessment::ofDownload(selectionFile, name, week, &why))
            assessed.insert(week, *assessment);
    }
    return assessed;
}

OwnWeeks::~OwnWeeks()
{
    m_stopped = true;
    if (m_assessed.valid())
        m_assessed.wait();
}

std::optional<QList<QDateTime>> OwnWeeks::aloneIn(PgConnection& db, const Ids& ids,
                                                  const QList<QDateTime>& weeks) const
{
    // As a pull of the week finds them: other downloads of the place spanning part of the week,
    // and rows other downloads left in it (events may lie outside their download's span). Where
    // a table's rows are this download's alone, the week's rows are not read: on each side of
    // that stretch, two short ranges of the key. OFFSET 0 keeps each look a subplan of its own
    // week: as anti-joins, their planning cost more than the push's COPY of a week, and their
    // key ranges lost the week's bounds (a look read the station's whole past).
    QString condition = QStringLiteral(
        "NOT EXISTS (SELECT FROM kapstat.downloads d WHERE d.place_id = $2 AND d.id <> $3 AND "
        "d.first_record <= w + interval '7 days' AND d.last_record >= w OFFSET 0)");
    QStringList params{WeekAssessments::timestampArray(weeks), ids.place, ids.download,
                       ids.recorder, ids.station};
    for (const download::TableKind kind : ArchiveTable::kinds()) {
        const OwnSpan own = ids.ownSpans.value(kind);
        const QString first = QStringLiteral("$%1::timestamp").arg(params.size() + 1);
        const QString last = QStringLiteral("$%1::timestamp").arg(params.size() + 2);
        params << own.first << own.last;
        const QStringList sides{QString(QStringLiteral("t.dic < ") + first),
                                QString(QStringLiteral("t.dic > ") + last)};
        for (const QString& side : sides)
            condition += QStringLiteral(" AND NOT EXISTS (SELECT FROM %1 t WHERE t.place_id = $2 "
                                        "AND t.recorder_id = $4 AND t.nrst = $5 AND t.dic BETWEEN "
                                        "w AND w + interval '7 days' AND %2 AND t.download_id IS "
                                        "DISTINCT FROM $3 OFFSET 0)")
                             .arg(ArchiveTable::of(kind).quotedName(), side);
    }
    const PgResult alone = db.exec(
        QStringLiteral("SELECT w FROM unnest($1::timestamp[]) w WHERE %1").arg(condition), params);
    if (!alone.ok())
        return std::nullopt;
    QList<QDateTime> found;
    for (int row = 0; row < alone.rows(); ++row)
        found << common::DateTimeText::parseDateTime(alone.text(row, 0));
    return found;
}

std::optional<QList<QDateTime>> OwnWeeks::store(PgConnection& db, const Ids& ids,
                                                const QList<QDateTime>& weeks,
                                                QList<WeekAssessments::Change>* changes)
{
    const auto alone = aloneIn(db, ids, weeks);
    if (!alone)
        return std::nullopt;
    const QMap<QDateTime, WeekAssessment> assessed = m_assessed.get();
    QList<QDateTime> own;
    QList<QDateTime> left;
    for (const QDateTime& week : weeks)
        (alone->contains(week) && assessed.contains(week) ? own : left) << week;
    QList<WeekAssessment> taken;
    if (!own.isEmpty() && !WeekAssessments::take(db, ids.place, own, &taken))
        return std::nullopt;
    for (const QDateTime& week : own) {
        WeekAssessments::Change change{m_place, std::nullopt, assessed.value(week)};
        for (const WeekAssessment& before : taken)
            if (before.start == week)
                change.before = before;
        if (!WeekAssessments::store(db, ids.place, *change.after))
            return std::nullopt;
        *changes << change;
    }
    return left;
}

} // namespace kapstat::archive
