/*
 * Builds a campaign from several norm-test downloads of one place and works out how they overlap,
 * so that statistics count each record once. open() runs a fixed sequence of steps: add each file,
 * read table times, sort by download time, find overlapping rows, find continued interruptions,
 * then describe downloads and gaps. The order matters: the sort key needs the times, and overlaps
 * and continuations are judged by position in m_parts, which the sort sets. sources() hands each
 * part's tables, window filter and left-out rows to ComplianceStatistics.
 */
#include "norm/campaign.h"

#include "common/datetimetext.h"
#include "config/configurationmodel.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <tuple>

namespace kapstat::norm {

namespace {

using download::TableKind;

// tables() lists each part's tables in this order, so table index t belongs to part t /
// AllTablesCount. Part::times is indexed by static_cast<int>(kind) instead.
constexpr TableKind AllTables[] = {TableKind::Rms, TableKind::Harm, TableKind::Events};
constexpr size_t AllTablesCount = std::size(AllTables);

// What a later download's table and an earlier one's may both hold.
struct Overlap
{
    // Positions in tables(); dividing either one by AllTablesCount gives its part.
    size_t earlier; // indices of the tables
    size_t later;
    // Rows of the earlier table that the later table holds too, filled in by a worker.
    browse::RowIds rows;
    std::optional<QString> failure;
};

QString fileName(const QString& selectionFile)
{
    return QDir::toNativeSeparators(selectionFile);
}

// For example, ".../a/1300/baza/x.sel" gives the list ending "a", "1300", "baza".
QStringList foldersOf(const QString& file)
{
    return QDir::cleanPath(QFileInfo(file).absolutePath()).split(QLatin1Char('/'));
}

// The fewest last folders of `own` that none of the others ends in.
QString distinctEnd(const QStringList& own, const QList<QStringList>& others)
{
    // Tries ends of 1, 2, ... folders. For example, own ending "1300/baza" against other ending
    // "1400/baza": at k=1 "baza" matches, so it goes on; at k=2 the ends differ, so it returns
    // "1300/baza" with native separators.
    for (qsizetype k = 1; k < own.size(); ++k) {
        const QStringList end = own.mid(own.size() - k);
        if (std::ranges::none_of(others, [&](const QStringList& other) {
                // For a shorter path, max keeps the whole list. That list has fewer than k items,
                // so it cannot equal `end`.
                return other.mid(std::max<qsizetype>(0, other.size() - k)) == end;
            }))
            return QDir::toNativeSeparators(end.join(QLatin1Char('/')));
    }
    // Reached when every shorter end is also some other path's end; the whole folder path is used
    // then.
    return QDir::toNativeSeparators(own.join(QLatin1Char('/')));
}

// Why the database of `other` does not belong with the campaign's first one; nullopt when it does.
std::optional<QString> difference(const browse::BrowseState& first,
                                  const browse::BrowseState& other)
{
    // Checked in this order, and only the first mismatch is reported.
    if (other.system() != first.system())
        return Campaign::tr("inny układ pomiarowy (%1, a w pierwszym zbiorze %2)")
            .arg(Campaign::systemName(other.system()), Campaign::systemName(first.system()));
    if (other.nominalVoltage() != first.nominalVoltage())
        return Campaign::tr("inne napięcie znamionowe stacji (%1 V, a w pierwszym zbiorze %2 V)")
            .arg(other.nominalVoltage())
            .arg(first.nominalVoltage());
    if (!(other.norm() == first.norm()))
        return Campaign::tr("inne parametry normy niż w pierwszym zbiorze");
    return std::nullopt;
}

} // namespace

Campaign::~Campaign() = default;

QString Campaign::systemName(device::MeasuringSystem system)
{
    // SinglePhase breaks out to share the fallback name with any value the switch does not list.
    switch (system) {
    case device::MeasuringSystem::Star:
        return tr("gwiazda");
    case device::MeasuringSystem::Delta:
        return tr("trójkąt");
    case device::MeasuringSystem::SinglePhase:
        break;
    }
    return tr("1 faza");
}

// All parts' database paths go under one guard.
common::GuardedFiles Campaign::databaseFiles() const
{
    QStringList paths;
    for (const Part& part : m_parts)
        paths << part.state->databaseFiles().paths();
    common::GuardedFiles files;
    files.guard(paths);
    return files;
}

std::unique_ptr<Campaign> Campaign::open(const QStringList& selectionFiles,
                                         const CampaignWindow& window, QString* error,
                                         const QStringList& names)
{
    // The constructor is private, so `new` is used here; make_unique could not reach it.
    std::unique_ptr<Campaign> campaign(new Campaign);
    campaign->m_window = window;
    // Returns nullptr from open. The message is stored only when the caller passed an error
    // pointer.
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return nullptr;
    };
    if (selectionFiles.isEmpty())
        return fail(tr("Nie wybrano żadnego zbioru pomiarów kampanii."));
    // names.value falls back to the selection file when names is shorter than the file list.
    for (qsizetype i = 0; i < selectionFiles.size(); ++i)
        if (auto problem = campaign->add(selectionFiles[i], names.value(i, selectionFiles[i])))
            return fail(*problem);
    // Times come before the sort because the sort key uses the last RMS record of each part.
    if (auto problem = campaign->findTimes())
        return fail(*problem);
    campaign->orderByDownloadTime();
    if (auto problem = campaign->findOverlaps())
        return fail(*problem);
    if (auto problem = campaign->findContinuedInterruptions())
        return fail(*problem);
    // Runs after the sort, so downloads() is in download order.
    campaign->describeDownloads();
    campaign->findGaps();
    return campaign;
}

// Duplicates are found by the trimmed serial number, but the first form seen is kept. For example,
// "123 " then "123" yields only "123 ".
QStringList Campaign::serialNumbers() const
{
    QStringList serials;
    QStringList seen;
    for (const Part& part : m_parts) {
        const QString serial = part.state->selection().serialNumber();
        if (!seen.contains(serial.trimmed())) {
            seen << serial.trimmed();
            serials << serial;
        }
    }
    return serials;
}

std::optional<QString> Campaign::add(const QString& selectionFile, const QString& name)
{
    Part part;
    part.file = selectionFile;
    part.name = name;
    // The state is built from *configuration. Both sit behind unique_ptr, so moving the Part into
    // m_parts does not move them.
    part.configuration = std::make_unique<config::ConfigurationModel>();
    part.state = std::make_unique<browse::BrowseState>(*part.configuration);
    if (auto problem = part.state->open(selectionFile))
        return tr("Nie można otworzyć zbioru pomiarów „%1”: %2").arg(fileName(name), *problem);
    if (!part.state->normTestEnabled())
        return tr("Zbiór pomiarów „%1” nie należy do kampanii: pomiary nie były zapisywane w "
                  "trybie badania zgodności z normą.")
            .arg(fileName(name));
    // The first file added is the reference every later one must match in system, voltage and
    // norm.
    if (!m_parts.empty())
        if (auto what = difference(*m_parts.front().state, *part.state))
            return tr("Zbiór pomiarów „%1” nie należy do kampanii: %2.").arg(fileName(name), *what);
    // The statistics see every phase the database has, as the report's do.
    part.state->checkEnabledPhaseItems();
    m_parts.push_back(std::move(part));
    return std::nullopt;
}

std::vector<CampaignTable> Campaign::tables() const
{
    std::vector<CampaignTable> tables;
    for (const Part& part : m_parts)
        for (TableKind kind : AllTables) {
            const browse::BrowseTable* table = part.state->table(kind);
            // Every part adds all three entries, with an empty path for a table it lacks, so the
            // index arithmetic on tables() holds.
            tables.push_back({table ? table->path() : QString(), kind, filter(part)});
        }
    return tables;
}

std::optional<QString> Campaign::findTimes()
{
    const std::vector<CampaignTable> all = tables();
    std::vector<std::optional<QString>> failures(all.size());
    // Each call writes only its own slot of failures and its own part's times entry. An empty path
    // leaves that entry untouched.
    browse::runOnScanWorkers(all.size(), [&](size_t t) {
        if (!all[t].path.isEmpty())
            failures[t] = CampaignOverlap::timesOf(
                all[t], m_parts[t / AllTablesCount].times[static_cast<int>(all[t].kind)]);
    });
    // The first failure in table order is reported.
    for (const auto& failure : failures)
        if (failure)
            return failure;
    return std::nullopt;
}

// A record several downloads hold counts from the one downloaded last, and each download's
// duplicates are the rows a later one holds: the order is the downloads', not the arguments'.
// Of two downloaded within one second, the one whose records end later is the later.
void Campaign::orderByDownloadTime()
{
    // The file path is the last tie-breaker, so equal download and record times still give a fixed
    // order. stable_sort keeps the given order for a file listed twice.
    auto key = [](const Part& part) {
        return std::tuple(part.state->selection().received(),
                          part.times[static_cast<int>(TableKind::Rms)].span.last, part.file);
    };
    std::stable_sort(m_parts.begin(), m_parts.end(),
                     [&](const Part& a, const Part& b) { return key(a) < key(b); });
}

std::optional<QString> Campaign::findOverlaps()
{
    const std::vector<CampaignTable> all = tables();
    auto timesOf = [&](size_t t) -> const TableTimes& {
        return m_parts[t / AllTablesCount].times[static_cast<int>(all[t].kind)];
    };
    // Only tables whose times meet can share records: downloads apart in time cost nothing.
    std::vector<Overlap> overlaps;
    // Pairs only the same kind of table in later parts: `later` starts 3 past `earlier` and steps
    // by 3. For example, index 1 (part 0's Harm) pairs with 4 and 7, the Harm tables of parts 1
    // and 2.
    for (size_t earlier = 0; earlier < all.size(); ++earlier)
        for (size_t later = earlier + AllTablesCount; later < all.size(); later += AllTablesCount)
            if (!CampaignOverlap::commonSpan(timesOf(earlier), timesOf(later)).first.isEmpty())
                overlaps.push_back({earlier, later, {}, {}});
    browse::runOnScanWorkers(overlaps.size(), [&](size_t i) {
        Overlap& o = overlaps[i];
        o.failure = CampaignOverlap::rowsHeldByLater(all[o.earlier], timesOf(o.earlier),
                                                     all[o.later], timesOf(o.later), o.rows);
    });
    // Merged after all workers finish, in pair order. A row that several later downloads hold is
    // united into the earlier part's set once.
    for (const Overlap& o : overlaps) {
        if (o.failure)
            return o.failure;
        m_parts[o.earlier / AllTablesCount]
            .countedLater.rows[static_cast<int>(all[o.earlier].kind)]
            .unite(o.rows);
    }
    return std::nullopt;
}

std::optional<QString> Campaign::findContinuedInterruptions()
{
    // One entry per part in m_parts order, empty when the part has no event table, so result i
    // belongs to part i.
    QStringList eventTables;
    for (const Part& part : m_parts) {
        const browse::BrowseTable* events = part.state->table(TableKind::Events);
        eventTables << (events ? events->path() : QString());
    }
    QString error;
    // The first part's phase count serves for all, since add rejects a different system.
    const auto found =
        ContinuedInterruptions::find(eventTables, device::phaseCount(first().system()), &error);
    if (!found)
        return error;
    for (size_t i = 0; i < m_parts.size(); ++i)
        m_parts[i].continuedLater = (*found)[i];
    return std::nullopt;
}

QStringList Campaign::distinguishingFolders(const QStringList& files)
{
    QStringList folders;
    // A file counts as a namesake only if its file name is equal and its path differs, so the same
    // path listed twice gets no folder.
    for (const QString& file : files) {
        QList<QStringList> namesakes;
        for (const QString& other : files)
            if (other != file && QFileInfo(other).fileName() == QFileInfo(file).fileName())
                namesakes << foldersOf(other);
        folders << (namesakes.isEmpty() ? QString() : distinctEnd(foldersOf(file), namesakes));
    }
    return folders;
}

void Campaign::describeDownloads()
{
    QStringList names;
    for (const Part& part : m_parts)
        names << part.name;
    // Works on the names the lists show, not on the selection files.
    const QStringList folders = distinguishingFolders(names);
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        CampaignDownload download;
        download.file = part.name;
        download.folder = folders[static_cast<qsizetype>(i)];
        // Counted as their times were read: a count of its own would read each table again.
        auto countOf = [&](TableKind kind) { return part.times[static_cast<int>(kind)].shownRows; };
        download.records = countOf(TableKind::Rms);
        download.harmonicRecords = countOf(TableKind::Harm);
        download.events = countOf(TableKind::Events);
        const TableSpan& rms = part.times[static_cast<int>(TableKind::Rms)].span;
        download.first = rms.first;
        download.last = rms.last;
        // Duplicates are summed over all three tables.
        for (const browse::RowIds& rows : part.countedLater.rows)
            download.duplicates += rows.size();
        m_downloads.push_back(download);
    }
}

void Campaign::findGaps()
{
    std::vector<const CampaignDownload*> byTime;
    for (const CampaignDownload& download : m_downloads)
        if (!download.first.isEmpty())
            byTime.push_back(&download);
    // "yyyy-MM-dd hh:mm:ss" strings sort in time order, so string comparison is enough.
    std::sort(byTime.begin(), byTime.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    if (byTime.empty())
        return;
    // For example, a period of 600 s reports a gap when the next download starts more than 1200 s
    // after the covered end.
    const double longest = 2 * first().norm().recordPeriodSeconds;
    // On the first pass the download is compared with its own end, which gives a negative span and
    // no gap.
    QString coveredUntil = byTime.front()->last;
    for (const CampaignDownload* download : byTime) {
        const QDateTime end = common::DateTimeText::parseDateTime(coveredUntil);
        const QDateTime start = common::DateTimeText::parseDateTime(download->first);
        if (end.secsTo(start) > longest)
            m_gaps.push_back({coveredUntil, download->first});
        // Keeps the latest end seen, so a download lying wholly inside another does not shrink the
        // coverage.
        coveredUntil = std::max(coveredUntil, download->last);
    }
}

browse::RecordFilter Campaign::filter(const Part& part) const
{
    browse::RecordFilter shown = part.state->filter();
    // The campaign's window replaces each part's own from and to.
    shown.from = m_window.from;
    shown.to = m_window.to;
    return shown;
}

QString Campaign::firstRecord() const
{
    QString first;
    for (const CampaignDownload& download : m_downloads)
        if (!download.first.isEmpty() && (first.isEmpty() || download.first < first))
            first = download.first;
    return first;
}

QString Campaign::lastRecord() const
{
    QString last;
    for (const CampaignDownload& download : m_downloads)
        last = std::max(last, download.last);
    return last;
}

std::vector<ComplianceSource> Campaign::sources() const
{
    std::vector<ComplianceSource> sources;
    for (const Part& part : m_parts) {
        ComplianceSource source = ComplianceSource::of(*part.state, true);
        source.filter = filter(part);
        source.countedElsewhere = part.countedLater;
        source.continuedElsewhere = part.continuedLater;
        sources.push_back(std::move(source));
    }
    return sources;
}

// Computed from the same sources() the reports use.
std::optional<ComplianceStatistics> Campaign::statistics(QString* error) const
{
    return ComplianceStatistics::compute(sources(), error);
}

} // namespace kapstat::norm
