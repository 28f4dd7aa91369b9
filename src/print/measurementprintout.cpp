/*
 * The constructor chooses the printed columns and their headers from the browse table. forEachRow
 * then reads in one query the printed columns followed by the limit test's columns. It skips
 * records out of the time range or failing the test, and turns each kept record into display texts
 * for the visitor. The ShadingSequence is held by reference, so its alternation runs on between
 * printouts that share it.
 */
#include "print/measurementprintout.h"

#include "browse/browsetable.h"
#include "browse/pagedtablemodel.h"
#include "common/datetimetext.h"
#include "print/conditionmarks.h"

#include <QCoreApplication>
#include <QVector>

namespace kapstat::print {

namespace {

using download::TableKind;

// A name the table lacks still gets a column titled by that name, so its header is not empty and
// the column stays on.
browse::DisplayColumn displayColumn(const browse::BrowseTable& table, const QString& name)
{
    if (const int index = table.columnIndex(name); index >= 0)
        return table.columns()[index];
    browse::DisplayColumn missing;
    missing.name = name;
    missing.title = name;
    return missing;
}

} // namespace

MeasurementPrintout::MeasurementPrintout(browse::BrowseTable& table,
                                         const browse::RecordFilter& filter,
                                         const browse::PrintSelection& selection,
                                         const PrintOptions& options, ShadingSequence& shading,
                                         std::optional<RecordLimitTest> limit)
    : m_table(table), m_filter(filter), m_options(options), m_shading(shading),
      m_limit(std::move(limit)), m_from(common::DateTimeText::dateTime(options.from)),
      m_to(common::DateTimeText::dateTime(options.to))
{
    // The headers decide which columns are on, so a column left without a header here is never
    // queried or printed.
    const TableKind kind = table.kind();
    m_headers[Number] = MeasurementPrintout::tr("Nr");
    m_columns[Number] = displayColumn(table, QStringLiteral("Nr"));
    m_headers[Time] = MeasurementPrintout::tr("Data i czas");
    m_columns[Time] = displayColumn(table, QStringLiteral("DiC"));
    if (kind != TableKind::Events) {
        m_headers[Marks] = MeasurementPrintout::tr("War.");
        m_columns[Marks] = displayColumn(table, QStringLiteral("War"));
    }
    if (kind == TableKind::Harm) {
        m_headers[Phase] = MeasurementPrintout::tr("Faza");
        m_columns[Phase] = displayColumn(table, QStringLiteral("Faza"));
    }
    // An empty slot keeps an empty header and stays off; a filled slot is also off if its column's
    // title is empty.
    for (int slot = 0; slot < browse::PrintSelection::SlotCount; ++slot) {
        const QString& name = selection.slots()[slot];
        if (name.isEmpty())
            continue;
        m_columns[FirstSelected + slot] = displayColumn(table, name);
        m_headers[FirstSelected + slot] = m_columns[FirstSelected + slot].title;
    }
}

bool MeasurementPrintout::inRange(const QString& time) const
{
    // Both ends of the range are inclusive.
    return m_options.allRecords || (m_from <= time && time <= m_to);
}

QString MeasurementPrintout::cellText(int column, const QVariant& value) const
{
    // A null War value prints as an empty text, which the painter then skips.
    if (column == Marks)
        return value.isNull() ? QString() : conditionMarks(value.toInt());
    return browse::PagedTableModel::displayText(m_columns[column], value);
}

QString MeasurementPrintout::readFailure() const
{
    return m_table.readFailure();
}

bool MeasurementPrintout::forEachRow(const std::function<void(const Row&)>& visit)
{
    // The query reads the printed columns first, then what the limit test needs.
    QStringList names;
    // queryIndex gives each column's position in the query, or -1 when it is off. For the events
    // table with no selected slots: Number 0, Time 1, Marks and Phase -1, and the limit columns
    // start at 2.
    std::array<int, ColumnCount> queryIndex{};
    for (int column = 0; column < ColumnCount; ++column) {
        queryIndex[column] = isOn(column) ? static_cast<int>(names.size()) : -1;
        if (isOn(column))
            names << m_columns[column].name;
    }
    const int limitStart = static_cast<int>(names.size());
    if (m_limit)
        names << m_limit->columns;
    return m_table.forEachRow(m_filter, names, [&](const download::SqliteStatement& record) {
        // Relies on the Time column being on, so that queryIndex[Time] is not -1.
        if (!inRange(record.column(queryIndex[Time]).toString()))
            return true;
        if (m_limit) {
            QVector<QVariant> values;
            // The limit's values follow the printed ones, in the order of m_limit->columns.
            for (int i = 0; i < m_limit->columns.size(); ++i)
                values << record.column(limitStart + i);
            if (!m_limit->accepts(values))
                return true;
        }
        Row row;
        for (int column = 0; column < ColumnCount; ++column)
            if (queryIndex[column] >= 0)
                row.texts[column] = cellText(column, record.column(queryIndex[column]));
        // next() is called only for kept rows and only with shading on, so the stripes alternate
        // over the rows actually printed.
        row.shaded = m_options.shading && m_shading.next();
        visit(row);
        // Always true: every record in the filter is read, and the visitor cannot stop the walk
        // early.
        return true;
    });
}

} // namespace kapstat::print
