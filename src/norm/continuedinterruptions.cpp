/*
 * Decides, for each download of a campaign, whether its last event is an interruption that another
 * download of the same recording carries on. Each events table is opened read-only through an
 * EventTable, and its last event is fetched. Every other table is then asked for the same
 * station's first event after that time, and the earliest such event decides the result per phase.
 * Any failure to open or read a table stops the search and returns that table's message instead.
 */
#include "norm/continuedinterruptions.h"

#include "download/sqlitedatabase.h"
#include "download/tablestore.h"
#include "norm/campaignoverlap.h"

#include <QDir>
#include <memory>

namespace kapstat::norm {

namespace {

using download::SqliteDatabase;

// The interruption marker of an event inside an interruption that neither starts nor ends there,
// or that starts there.
constexpr int InsideOnly = 1;

// An event of one station: its time and, per phase, its interruption marker and duration.
struct EventRow
{
    int station = 0;
    QByteArray time;
    std::array<int, 3> marker{};
    // Stays nullopt when the column is NULL; only the first m_phases entries are filled.
    std::array<std::optional<double>, 3> duration{};
};

// Wraps one events table; failed() tells a query that failed apart from one that found no row, so
// callers check it after each lookup.
class EventTable
{
public:
    bool open(const QString& path, int phases)
    {
        m_phases = phases;
        // The phase count is stored first so that later queries know how many marker/duration
        // column pairs to select.
        return m_db.open(path, SqliteDatabase::Mode::ReadOnly);
    }
    QString failure(const QString& path) const
    {
        return CampaignOverlap::tr("Nie można odczytać tabeli „%1”: %2.")
            .arg(QDir::toNativeSeparators(path), m_db.errorText());
    }
    // The table's last event; nullopt when it has none, or on failure (failed() tells).
    std::optional<EventRow> last() { return first(QString(), {}, QStringLiteral("DESC")); }
    // The station's first event after a time.
    std::optional<EventRow> firstAfter(int station, const QByteArray& time)
    {
        // The time is bound as text, so DiC is compared against that string.
        return first(QStringLiteral("WHERE \"NrSt\" = ? AND \"DiC\" > ?"),
                     {station, QString::fromLatin1(time)}, QStringLiteral("ASC"));
    }
    bool failed() const { return m_failed; }

private:
    std::optional<EventRow> first(const QString& where, const QVariantList& binds,
                                  const QString& order)
    {
        // Selects NrSt, DiC, then per phase the marker PrzerwaL<k> and the duration Czas_PL<k>;
        // with 3 phases that is 8 columns, indices 0..7.
        QStringList columns{QStringLiteral("\"NrSt\""), QStringLiteral("\"DiC\"")};
        for (int k = 1; k <= m_phases; ++k)
            columns << QStringLiteral("\"PrzerwaL%1\"").arg(k)
                    << QStringLiteral("\"Czas_PL%1\"").arg(k);
        // %4 fills both sort directions, so DESC gives the latest event and ASC the earliest;
        // rowid settles ties between events with the same DiC.
        auto select =
            m_db.prepare(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY \"DiC\" %4, rowid %4 "
                                        "LIMIT 1")
                             .arg(columns.join(QLatin1Char(',')),
                                  QLatin1String(download::TableStore::TableName), where, order));
        // Binding is skipped when prepare failed, and SQLite parameters are numbered from 1.
        for (int i = 0; select && i < binds.size(); ++i)
            select->bind(i + 1, binds[i]);
        // No row and no error leaves m_failed false, so nullopt then means "none"; a failed
        // prepare or step sets it.
        if (!select || !select->step()) {
            m_failed = !select || select->failed();
            return std::nullopt;
        }
        EventRow row;
        row.station = int(select->columnInt(0));
        row.time = select->columnBytes(1).toByteArray();
        for (int k = 0; k < m_phases; ++k) {
            // Phase k's marker is in column 2+2k and its duration in column 3+2k; for example,
            // phase L2 (k=1) reads columns 4 and 5.
            row.marker[k] = int(select->columnInt(2 + 2 * k));
            // A NULL duration stays nullopt, and nullopt never equals 0.0 in find(), so such an
            // event is not treated as continued.
            if (!select->columnIsNull(3 + 2 * k))
                row.duration[k] = select->columnDouble(3 + 2 * k);
        }
        return row;
    }

    SqliteDatabase m_db;
    int m_phases = 0;
    bool m_failed = false;
};

} // namespace

std::optional<std::vector<ContinuedInterruptions>>
ContinuedInterruptions::find(const QStringList& eventTables, int phases, QString* error)
{
    // Tables keep the positions of eventTables: an empty path gets a null entry, so results line
    // up with the input and eventTables[t] names table t.
    std::vector<std::unique_ptr<EventTable>> tables;
    for (const QString& path : eventTables) {
        tables.push_back(path.isEmpty() ? nullptr : std::make_unique<EventTable>());
        // error is written without a check, so the caller must pass a non-null pointer.
        if (tables.back() && !tables.back()->open(path, phases)) {
            *error = tables.back()->failure(path);
            return std::nullopt;
        }
    }
    // There is one entry per input table; an entry that is skipped keeps an empty time and all
    // phases false, meaning none.
    std::vector<ContinuedInterruptions> found(tables.size());
    for (size_t t = 0; t < tables.size(); ++t) {
        // A null table yields nullopt without a query, and the failed() check below is skipped for
        // it.
        const auto last = tables[t] ? tables[t]->last() : std::nullopt;
        if (tables[t] && tables[t]->failed()) {
            *error = tables[t]->failure(eventTables[qsizetype(t)]);
            return std::nullopt;
        }
        if (!last)
            continue;
        // The event that follows it in the recording, whichever other download holds it.
        std::optional<EventRow> next;
        for (size_t other = 0; other < tables.size(); ++other) {
            if (other == t || !tables[other])
                continue;
            const auto after = tables[other]->firstAfter(last->station, last->time);
            if (tables[other]->failed()) {
                *error = tables[other]->failure(eventTables[qsizetype(other)]);
                return std::nullopt;
            }
            // Keeps the earliest following event across all other tables; for example, next events
            // at 10:05 and 10:02 give 10:02.
            if (after && (!next || after->time < next->time))
                next = after;
        }
        if (!next)
            continue;
        found[t].time = last->time;
        // For example, a last marker of 1 with duration 0 and a next marker of 2 gives true; a
        // next marker of 0, or a nonzero duration, gives false.
        for (int k = 0; k < phases; ++k)
            // Still going on when read, and the next event is inside it or ends it.
            found[t].phases[k] =
                last->marker[k] == InsideOnly && last->duration[k] == 0.0 && next->marker[k] != 0;
    }
    return found;
}

} // namespace kapstat::norm
