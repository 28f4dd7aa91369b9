/*
 * Serves the rows of a BrowseTable to Qt views under a RecordFilter without loading the table
 * whole. A filter's RowIndex turns a row number into a start key and a skip count. It is built on
 * the calling thread, or on a worker thread for a large table whose index needs a full pass. Rows
 * are then fetched PageSize at a time and kept in a small least-recently-used cache. The indexes
 * of the last few filters are remembered, and every model reset goes through show(), which also
 * drops the page cache.
 */
#include "browse/pagedtablemodel.h"

#include "common/datetimetext.h"
#include "common/decimaltext.h"

#include <algorithm>

namespace kapstat::browse {

namespace {

// How many filter indexes remember() keeps; when a fifth arrives, the oldest is dropped.
constexpr int RememberedIndexes = 4;

} // namespace

PagedTableModel::PagedTableModel(BrowseTable& table, const RecordFilter& filter, QObject* parent,
                                 qint64 backgroundRows)
    : QAbstractTableModel(parent), m_table(table), m_filter(filter),
      m_backgroundRows(backgroundRows)
{
    // m_backgroundRows is already set from the initializer list, so even the first filter goes to
    // the worker when the table is large enough.
    setFilter(filter);
}

PagedTableModel::Indexed PagedTableModel::indexOf(BrowseTable& table, const RecordFilter& filter,
                                                  const std::atomic<bool>* stop)
{
    // On failure the rows are empty and the reason is the table's readFailure(); the table's known
    // size is passed on either way.
    if (auto index = table.index(filter, stop))
        return {std::move(*index), std::nullopt, table.knownSize()};
    return {RowIndex{}, table.readFailure(), table.knownSize()};
}

PagedTableModel::~PagedTableModel()
{
    // The flag is set before joining so that indexOf can give up early; the worker skips its
    // queued notice once m_stop is set.
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

void PagedTableModel::show(const RecordFilter& filter, Indexed indexed, Rows rows)
{
    beginResetModel();
    m_filter = filter;
    m_index = std::move(indexed.rows);
    m_readFailure = std::move(indexed.failure);
    // Cached pages and their use order belong to the old index, so both are cleared inside the
    // reset.
    m_pages.clear();
    m_recent.clear();
    // A table that cannot be read shows no rows, and is tried again at the next change.
    if (!m_readFailure && rows == Rows::Final)
        remember(filter, m_index);
    endResetModel();
}

void PagedTableModel::remember(const RecordFilter& filter, const RowIndex& index)
{
    // Dropping any entry for the same filter first keeps each filter once and moves it to the
    // newest end.
    m_indexes.erase(std::remove_if(m_indexes.begin(), m_indexes.end(),
                                   [&](const auto& entry) { return entry.first == filter; }),
                    m_indexes.end());
    m_indexes.append({filter, index});
    if (m_indexes.size() > RememberedIndexes)
        m_indexes.removeFirst();
}

int PagedTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_index.count());
}

int PagedTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_table.columns().size());
}

QVariant PagedTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != ValueRole && role != Qt::TextAlignmentRole))
        return {};
    const DisplayColumn& shown = column(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (shown.type == DisplayType::Text || shown.type == DisplayType::DateTime
                 ? Qt::AlignLeft
                 : Qt::AlignRight) |
            Qt::AlignVCenter);
    // rowAt may read a page from the table; it returns null past the end, or when a page came back
    // shorter than expected.
    const TableRow* row = rowAt(index.row());
    if (!row)
        return {};
    const QVariant& value = row->values[index.column()];
    // ValueRole hands out the stored variant unchanged; DisplayRole formats it through
    // displayText.
    return role == ValueRole ? value : displayText(shown, value);
}

QVariant PagedTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows have no numbered header: each row gets an empty string.
    if (orientation == Qt::Vertical)
        return QString();
    return section >= 0 && section < columnCount() ? column(section).title : QString();
}

QVariant PagedTableModel::value(int row, const QString& name) const
{
    const int position = columnOf(name);
    const TableRow* found = rowAt(row);
    return found && position >= 0 ? found->values[position] : QVariant();
}

RecordValues PagedTableModel::recordValues(int row) const
{
    RecordValues values;
    const TableRow* found = rowAt(row);
    if (!found)
        return values;
    for (int i = 0; i < columnCount(); ++i)
        values.insert(column(i).name, found->values[i]);
    return values;
}

void PagedTableModel::setFilter(const RecordFilter& filter)
{
    stopIndexing();
    // A remembered index is shown at once. Otherwise a table no larger than m_backgroundRows, or a
    // filter whose index does not read every row, is indexed right here on this thread. Only the
    // rest go to the worker.
    auto known = std::find_if(m_indexes.begin(), m_indexes.end(),
                              [&](const auto& entry) { return entry.first == filter; });
    if (known != m_indexes.end())
        show(filter, {known->second, std::nullopt, std::nullopt});
    else if (m_table.sizeAtMost() <= m_backgroundRows || !m_table.indexReadsEveryRow(filter))
        show(filter, indexOf(m_table, filter));
    else
        startIndexing(filter);
}

void PagedTableModel::startIndexing(const RecordFilter& filter)
{
    QVariantList binds;
    // Until its count comes, a table shows its rows where their rowids place them: exactly
    // there when the rowids have no gaps, as a download writes them.
    if (filter.whereClause(m_table.kind(), binds).isEmpty())
        if (auto placed = m_table.provisionalIndex())
            show(filter, {std::move(*placed), std::nullopt, std::nullopt}, Rows::Provisional);
    // m_asked is the filter the worker builds; m_filter stays the filter shown until
    // finishIndexing.
    m_asked = filter;
    m_built.reset();
    // Each start takes a new generation number. The queued lambda calls finishIndexing only if no
    // stop or finish has raised the number since.
    const quint64 generation = ++m_generation;
    // The worker writes only m_built, and the GUI thread reads it only after join(), which orders
    // the two.
    m_worker = std::thread([this, filter, generation] {
        // SQLite connections are not shared between threads.
        if (auto own = m_table.reopen())
            m_built = indexOf(*own, filter, &m_stop);
        if (!m_stop)
            QMetaObject::invokeMethod(
                this,
                [this, generation] {
                    if (generation == m_generation)
                        finishIndexing();
                },
                Qt::QueuedConnection);
    });
    Q_EMIT indexingChanged(true);
}

void PagedTableModel::finishIndexing()
{
    if (!m_worker.joinable())
        return;
    m_worker.join();
    ++m_generation; // the worker's notice, still to come, finds nothing left to do
    // Without a result the worker could not open the file a second time.
    Indexed built =
        m_built ? std::move(*m_built) : Indexed{RowIndex{}, m_table.readFailure(), std::nullopt};
    // A count the worker made is handed to the table even when its index failed or is not the one
    // shown. If the rows cannot be kept as they are, show() resets to the asked filter's rows, or
    // to none with its failure.
    if (built.tableRows)
        m_table.takeCount(*built.tableRows);
    // The rows shown while counting were the table's: the grid stays as it is.
    if (!built.failure && m_asked == m_filter && built.rows == m_index)
        remember(m_filter, m_index);
    else
        show(m_asked, std::move(built));
    Q_EMIT indexingChanged(false);
}

void PagedTableModel::stopIndexing()
{
    if (!m_worker.joinable())
        return;
    // m_stop is cleared after the join so the next worker starts unstopped. Raising the generation
    // voids any notice the worker queued before it stopped.
    m_stop = true;
    m_worker.join();
    m_stop = false;
    ++m_generation;
    Q_EMIT indexingChanged(false);
}

QString PagedTableModel::displayText(const DisplayColumn& column, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (column.type) {
    case DisplayType::Integer:
    case DisplayType::AutoInc:
        return QString::number(value.toLongLong());
    case DisplayType::Float:
        return common::DecimalText::shownGeneral(value.toDouble());
    case DisplayType::DateTime: {
        // Stored "yyyy-MM-dd hh:mm:ss", shown "yy-MM-dd hh:mm:ss".
        const QString text = value.toString();
        // A 19-character text is taken as the full stored form and loses its first two characters;
        // a text of any other length is shown unchanged.
        return text.size() == 19 ? text.mid(2) : text;
    }
    case DisplayType::Samples:
        return tr("(próbki)");
    case DisplayType::Text:
        break;
    }
    return value.toString();
}

const TableRow* PagedTableModel::rowAt(int row) const
{
    // Row r lies on page r / PageSize at offset r % PageSize: row 450 is page 2, offset 50.
    if (row < 0 || row >= m_index.count())
        return nullptr;
    const QVector<TableRow>& rows = page(row / PageSize);
    const int offset = row % PageSize;
    return offset < rows.size() ? &rows[offset] : nullptr;
}

const QVector<TableRow>& PagedTableModel::page(int index) const
{
    // m_recent holds the same pages as m_pages, in use order, and the page asked for is moved to
    // its end first. So takeFirst evicts the least recently used page, never the one being
    // fetched.
    m_recent.removeOne(index);
    m_recent.append(index);
    auto found = m_pages.find(index);
    if (found != m_pages.end())
        return *found;
    if (m_pages.size() >= CachedPages)
        m_pages.remove(m_recent.takeFirst());
    // The returned reference is good only until page() is called again, since that call may evict
    // or insert pages.
    QVector<TableRow> rows = fetchPage(index);
    return *m_pages.insert(index, std::move(rows));
}

QVector<TableRow> PagedTableModel::fetchPage(int index) const
{
    const qint64 first = qint64(index) * PageSize;
    // The last page is short: with 450 rows, page 2 starts at row 400 and asks for 50.
    const int limit = static_cast<int>(std::min<qint64>(PageSize, m_index.count() - first));
    // startOf turns the first row number into the key to read after and the count of rows to skip
    // from there.
    const RowIndex::Start start = m_index.startOf(first);
    return m_table.rows(m_filter, BrowseTable::Direction::Forward, start.after, start.skip, limit);
}

QString PagedTableModel::storedTime(qint64 row, int timeColumn) const
{
    const RowIndex::Start start = m_index.startOf(row);
    const auto found =
        m_table.rows(m_filter, BrowseTable::Direction::Forward, start.after, start.skip, 1);
    return found.isEmpty() ? QString() : found.first().values[timeColumn].toString();
}

std::optional<int> PagedTableModel::firstRowFrom(const QDateTime& moment) const
{
    const int timeColumn = columnOf(QStringLiteral("DiC"));
    if (timeColumn < 0)
        return std::nullopt;
    // Stored times compare as their texts.
    const QString wanted = common::DateTimeText::dateTime(moment);
    // Each probe reads one row from the table, so the search costs a logarithmic number of
    // single-row reads.
    auto earlier = [&](qint64 row) { return storedTime(row, timeColumn) < wanted; };
    for (const RowIndex::Span& span : m_index.stationSpans()) {
        // Spans are tried in stationSpans order. A span that is empty, or whose last row is still
        // earlier than the moment, is passed over; the first span left holds the answer.
        if (span.first == span.end || earlier(span.end - 1))
            continue;
        qint64 low = span.first;
        qint64 high = span.end - 1; // not earlier
        // Invariant: high is never earlier than the moment, and low moves past earlier rows. For a
        // span of rows 100 to 110 where rows from 104 on are not earlier, the loop ends at 104.
        while (low < high) {
            const qint64 middle = low + (high - low) / 2;
            if (earlier(middle))
                low = middle + 1;
            else
                high = middle;
        }
        return static_cast<int>(low);
    }
    return std::nullopt;
}

} // namespace kapstat::browse
