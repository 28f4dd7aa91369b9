#include "norm/campaign.h"

#include "common/datetimetext.h"
#include "config/configurationmodel.h"
#include "download/sqlitedatabase.h"
#include "download/tablestore.h"

#include <QDir>
#include <algorithm>

namespace kapstat::norm {

namespace {

using download::TableKind;

constexpr TableKind AllTables[] = {TableKind::Rms, TableKind::Harm, TableKind::Events};

QString fileName(const QString& selectionFile)
{
    return QDir::toNativeSeparators(selectionFile);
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

// The unary + keeps SQLite off the station index, under which it would compare every pair of a
// station's rows; on the time (and phase) it builds an automatic index of the later table.
QString keyMatch(TableKind kind)
{
    QString match = QStringLiteral("b.\"DiC\" = a.\"DiC\" AND +b.\"NrSt\" = +a.\"NrSt\"");
    if (kind == TableKind::Harm)
        match += QStringLiteral(" AND b.\"Faza\" = a.\"Faza\"");
    return match;
}

// The rows of `table` under the filter whose station and time (and phase) the table at `later`
// holds too. SQLite indexes the later table for the look itself, so neither is read into memory.
bool addRowsHeldBy(browse::BrowseTable& table, const QString& later,
                   const browse::RecordFilter& filter, browse::RowIds& rows, QString* error)
{
    download::SqliteDatabase database;
    auto fail = [&] {
        *error = Campaign::tr("Nie można odczytać tabeli „%1”: %2.")
                     .arg(QDir::toNativeSeparators(table.path()), database.errorText());
        return false;
    };
    if (!database.open(table.path(), false))
        return fail();
    auto attach = database.prepare(QStringLiteral("ATTACH DATABASE ? AS later"));
    if (!attach)
        return fail();
    attach->bind(1, later);
    attach->step();
    if (attach->failed())
        return fail();
    const QLatin1String name(download::TableStore::TableName);
    QString query = QStringLiteral("SELECT a.rowid FROM main.%1 AS a JOIN later.%1 AS b ON %2")
                        .arg(name, keyMatch(table.kind()));
    QVariantList binds;
    // The filter names its columns unqualified: it applies to the rows of the main table alone.
    if (const QString where = filter.whereClause(table.kind(), binds); !where.isEmpty())
        query += QStringLiteral(" WHERE a.rowid IN (SELECT rowid FROM main.%1 WHERE %2)")
                     .arg(name, where);
    auto statement = database.prepare(query);
    if (!statement)
        return fail();
    for (int i = 0; i < binds.size(); ++i)
        statement->bind(i + 1, binds[i]);
    while (statement->step())
        rows.insert(statement->columnInt(0));
    if (statement->failed())
        return fail();
    return true;
}

// The first and last time of the table's rows under the filter.
std::pair<QString, QString> timeSpan(browse::BrowseTable& table, const browse::RecordFilter& filter)
{
    QVariantList binds;
    const QString where = filter.whereClause(table.kind(), binds);
    auto statement = table.database().prepare(
        QStringLiteral("SELECT min(\"DiC\"), max(\"DiC\") FROM %1 %2")
            .arg(QLatin1String(download::TableStore::TableName),
                 where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where));
    if (!statement)
        return {};
    for (int i = 0; i < binds.size(); ++i)
        statement->bind(i + 1, binds[i]);
    if (!statement->step())
        return {};
    return {statement->column(0).toString(), statement->column(1).toString()};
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
    for (size_t i = 0; i < m_parts.size(); ++i) {
        Part& part = m_parts[i];
        const browse::RecordFilter shown = filter(part);
        for (size_t j = i + 1; j < m_parts.size(); ++j)
            for (TableKind kind : AllTables) {
                browse::BrowseTable* table = part.state->table(kind);
                browse::BrowseTable* later = m_parts[j].state->table(kind);
                if (!table || !later)
                    continue;
                QString error;
                if (!addRowsHeldBy(*table, later->path(), shown,
                                   part.countedLater.rows[static_cast<int>(kind)], &error))
                    return error;
            }
    }
    return std::nullopt;
}

void Campaign::describeDownloads(const QStringList& selectionFiles)
{
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        const browse::RecordFilter shown = filter(part);
        CampaignDownload download;
        download.file = selectionFiles[static_cast<qsizetype>(i)];
        auto countOf = [&](TableKind kind) {
            browse::BrowseTable* table = part.state->table(kind);
            return table ? table->count(shown) : 0;
        };
        download.records = countOf(TableKind::Rms);
        download.harmonicRecords = countOf(TableKind::Harm);
        download.events = countOf(TableKind::Events);
        if (browse::BrowseTable* rms = part.state->table(TableKind::Rms))
            std::tie(download.first, download.last) = timeSpan(*rms, shown);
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
