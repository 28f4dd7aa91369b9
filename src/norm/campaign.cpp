#include "norm/campaign.h"

#include "common/datetimetext.h"
#include "config/configurationmodel.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kapstat::norm {

namespace {

using download::TableKind;

constexpr TableKind AllTables[] = {TableKind::Rms, TableKind::Harm, TableKind::Events};
constexpr size_t AllTablesCount = std::size(AllTables);

// What a later download's table and an earlier one's may both hold.
struct Overlap
{
    size_t earlier; // indices of the tables
    size_t later;
    browse::RowIds rows;
    std::optional<QString> failure;
};

QString fileName(const QString& selectionFile)
{
    return QDir::toNativeSeparators(selectionFile);
}

QStringList foldersOf(const QString& file)
{
    return QDir::cleanPath(QFileInfo(file).absolutePath()).split(QLatin1Char('/'));
}

// The fewest last folders of `own` that none of the others ends in.
QString distinctEnd(const QStringList& own, const QList<QStringList>& others)
{
    for (qsizetype k = 1; k < own.size(); ++k) {
        const QStringList end = own.mid(own.size() - k);
        if (std::ranges::none_of(others, [&](const QStringList& other) {
                return other.mid(std::max<qsizetype>(0, other.size() - k)) == end;
            }))
            return QDir::toNativeSeparators(end.join(QLatin1Char('/')));
    }
    return QDir::toNativeSeparators(own.join(QLatin1Char('/')));
}

// Why the database of `other` does not belong with the campaign's first one; nullopt when it does.
std::optional<QString> difference(const browse::BrowseState& first,
                                  const browse::BrowseState& other)
{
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
                                         const CampaignWindow& window, QString* error)
{
    std::unique_ptr<Campaign> campaign(new Campaign);
    campaign->m_window = window;
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return nullptr;
    };
    if (selectionFiles.isEmpty())
        return fail(tr("Nie wybrano żadnego zbioru pomiarów kampanii."));
    for (const QString& file : selectionFiles)
        if (auto problem = campaign->add(file))
            return fail(*problem);
    if (auto problem = campaign->findOverlaps())
        return fail(*problem);
    campaign->describeDownloads(selectionFiles);
    campaign->findGaps();
    return campaign;
}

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

std::optional<QString> Campaign::add(const QString& selectionFile)
{
    Part part;
    part.configuration = std::make_unique<config::ConfigurationModel>();
    part.state = std::make_unique<browse::BrowseState>(*part.configuration);
    if (auto problem = part.state->open(selectionFile))
        return tr("Nie można otworzyć zbioru pomiarów „%1”: %2")
            .arg(fileName(selectionFile), *problem);
    if (!part.state->normTestEnabled())
        return tr("Zbiór pomiarów „%1” nie należy do kampanii: pomiary nie były zapisywane w "
                  "trybie badania zgodności z normą.")
            .arg(fileName(selectionFile));
    if (!m_parts.empty())
        if (auto what = difference(*m_parts.front().state, *part.state))
            return tr("Zbiór pomiarów „%1” nie należy do kampanii: %2.")
                .arg(fileName(selectionFile), *what);
    // The statistics see every phase the database has, as the report's do.
    part.state->checkEnabledPhaseItems();
    m_parts.push_back(std::move(part));
    return std::nullopt;
}

std::optional<QString> Campaign::findOverlaps()
{
    std::vector<CampaignTable> tables;
    for (const Part& part : m_parts)
        for (TableKind kind : AllTables) {
            const browse::BrowseTable* table = part.state->table(kind);
            tables.push_back({table ? table->path() : QString(), kind, filter(part)});
        }
    std::vector<TableTimes> times(tables.size());
    std::vector<std::optional<QString>> failures(tables.size());
    browse::runOnScanWorkers(tables.size(), [&](size_t t) {
        if (!tables[t].path.isEmpty())
            failures[t] = CampaignOverlap::timesOf(tables[t], times[t]);
    });
    for (size_t t = 0; t < tables.size(); ++t) {
        if (failures[t])
            return failures[t];
        m_parts[t / AllTablesCount].times[static_cast<int>(tables[t].kind)] = times[t];
    }
    // Only tables whose times meet can share records: downloads apart in time cost nothing.
    std::vector<Overlap> overlaps;
    for (size_t earlier = 0; earlier < tables.size(); ++earlier)
        for (size_t later = earlier + AllTablesCount; later < tables.size();
             later += AllTablesCount)
            if (!CampaignOverlap::commonSpan(times[earlier], times[later]).first.isEmpty())
                overlaps.push_back({earlier, later, {}, {}});
    browse::runOnScanWorkers(overlaps.size(), [&](size_t i) {
        Overlap& o = overlaps[i];
        o.failure = CampaignOverlap::rowsHeldByLater(tables[o.earlier], times[o.earlier],
                                                     tables[o.later], times[o.later], o.rows);
    });
    for (const Overlap& o : overlaps) {
        if (o.failure)
            return o.failure;
        m_parts[o.earlier / AllTablesCount]
            .countedLater.rows[static_cast<int>(tables[o.earlier].kind)]
            .unite(o.rows);
    }
    return std::nullopt;
}

QStringList Campaign::distinguishingFolders(const QStringList& files)
{
    QStringList folders;
    for (const QString& file : files) {
        QList<QStringList> namesakes;
        for (const QString& other : files)
            if (other != file && QFileInfo(other).fileName() == QFileInfo(file).fileName())
                namesakes << foldersOf(other);
        folders << (namesakes.isEmpty() ? QString() : distinctEnd(foldersOf(file), namesakes));
    }
    return folders;
}

void Campaign::describeDownloads(const QStringList& selectionFiles)
{
    const QStringList folders = distinguishingFolders(selectionFiles);
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        const browse::RecordFilter shown = filter(part);
        CampaignDownload download;
        download.file = selectionFiles[static_cast<qsizetype>(i)];
        download.folder = folders[static_cast<qsizetype>(i)];
        auto countOf = [&](TableKind kind) {
            browse::BrowseTable* table = part.state->table(kind);
            return table ? table->count(shown) : 0;
        };
        download.records = countOf(TableKind::Rms);
        download.harmonicRecords = countOf(TableKind::Harm);
        download.events = countOf(TableKind::Events);
        const TableSpan& rms = part.times[static_cast<int>(TableKind::Rms)].span;
        download.first = rms.first;
        download.last = rms.last;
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
    std::sort(byTime.begin(), byTime.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    if (byTime.empty())
        return;
    const double longest = 2 * first().norm().recordPeriodSeconds;
    QString coveredUntil = byTime.front()->last;
    for (const CampaignDownload* download : byTime) {
        const QDateTime end = common::DateTimeText::parseDateTime(coveredUntil);
        const QDateTime start = common::DateTimeText::parseDateTime(download->first);
        if (end.secsTo(start) > longest)
            m_gaps.push_back({coveredUntil, download->first});
        coveredUntil = std::max(coveredUntil, download->last);
    }
}

browse::RecordFilter Campaign::filter(const Part& part) const
{
    browse::RecordFilter shown = part.state->filter();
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
        sources.push_back(std::move(source));
    }
    return sources;
}

std::optional<ComplianceStatistics> Campaign::statistics(QString* error) const
{
    return ComplianceStatistics::compute(sources(), error);
}

} // namespace kapstat::norm
