#pragma once

#include "browse/recordfilter.h"
#include "browse/rowids.h"
#include "download/measurementtables.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace kapstat::norm {

// The first and last stored time of a table's rows, "yyyy-MM-dd hh:mm:ss"; empty when it has none.
struct TableSpan
{
    QString first;
    QString last;
};

// One download's table as a campaign reads it; no path when the download lacks it.
struct CampaignTable
{
    QString path;
    download::TableKind kind = download::TableKind::Rms;
    browse::RecordFilter filter;
};

// What one reading of a table's times tells.
struct TableTimes
{
    TableSpan span;      // of the rows under the filter
    bool ordered = true; // no row's time is earlier than the row before it
    qint64 firstRow = 0; // the table's first and last rowid
    qint64 lastRow = -1;
    qint64 shownRows = 0; // under the filter
};

// Finds the rows of an earlier download that a later one holds too: the same station and time
// and, for harmonics, phase. Only the stretch of time both tables span is read; where both keep
// their rows in time order, as the recorder writes them, that stretch is one run of rowids in
// each, read side by side in time order, so nothing is held in memory but the rows of one time.
class CampaignOverlap
{
public:
    static std::optional<QString> timesOf(const CampaignTable& table, TableTimes& times);
    // The stretch of time both tables span; empty when they share none.
    static TableSpan commonSpan(const TableTimes& a, const TableTimes& b);
    // Adds the rows of `table` under its filter that `later` holds under its own to `rows`.
    static std::optional<QString>
    rowsHeldByLater(const CampaignTable& table, const TableTimes& tableTimes,
                    const CampaignTable& later, const TableTimes& laterTimes, browse::RowIds& rows);

    Q_DECLARE_TR_FUNCTIONS(kapstat::norm::CampaignOverlap)
};

} // namespace kapstat::norm
