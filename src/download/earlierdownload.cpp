/*
 * Finds the newest ended download of the same recorder and reads from its station tables where it
 * stopped. This covers the last record and event with their numbers, the time stamp of the last
 * harmonics block, and for each phase whether an interruption was still running. Where a download
 * holds none of something and continued an earlier one, the value comes from the earlier download,
 * which is read on demand. That download may continue another in turn, and so on up to
 * LongestChain levels. find walks the folders newest first and notes whether other recorders'
 * downloads share the database folder.
 */
#include "download/earlierdownload.h"

#include "common/datetimetext.h"
#include "device/numbers.h"
#include "download/downloadfolders.h"
#include "download/downloadlayout.h"
#include "download/measurementtables.h"
#include "download/selectionheader.h"
#include "download/tablestore.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace kapstat::download {

namespace {

// A chain of continued downloads longer than anyone makes; it also ends a chain that loops.
constexpr int LongestChain = 1000;
constexpr int InsideOnly = 1; // the interruption marker of a row inside a running interruption

// The selected columns of every row of each station's table of the kind, newest by the order
// given first; rows reads them as texts and numbers by position.
void readRows(const QStringList& bases, TableKind kind, const QStringList& columns,
              const QString& order, const std::function<void(SqliteStatement&)>& row,
              bool onlyFirst)
{
    // Missing tables, tables that do not open and statements that do not prepare add no rows.
    for (const QString& base : bases) {
        const QString path = base + DownloadLayout::tableSuffix(kind);
        if (!QFileInfo::exists(path))
            continue;
        SqliteDatabase db;
        if (!db.open(path, SqliteDatabase::Mode::ReadOnly))
            continue;
        QStringList quoted;
        for (const QString& column : columns)
            quoted << SqliteDatabase::quoted(column);
        auto select =
            db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3%4")
                           .arg(quoted.join(QLatin1Char(',')), QLatin1String(TableStore::TableName),
                                order, onlyFirst ? QStringLiteral(" LIMIT 1") : QString()));
        while (select && select->step())
            row(*select);
    }
}

QString textOf(SqliteStatement& select, int column)
{
    return select.column(column).toString();
}

// The station's last row with the highest number, over all stations.
std::optional<RecordMark> lastMark(const QStringList& bases, TableKind kind)
{
    const bool measurement = kind == TableKind::Rms;
    QStringList columns{QStringLiteral("Nr"), QStringLiteral("NrSt"), QStringLiteral("DiC")};
    if (measurement)
        columns << QStringLiteral("War");
    std::optional<RecordMark> last;
    readRows(
        bases, kind, columns, QStringLiteral("Nr DESC"),
        [&](SqliteStatement& s) {
            const RecordMark mark{int(s.columnInt(0)), int(s.columnInt(1)), textOf(s, 2),
                                  measurement ? int(s.columnInt(3)) : -1};
            // Across stations the highest number wins, and on a tie the first station's row stays.
            if (!last || mark.number > last->number)
                last = mark;
        },
        true);
    return last;
}

// The time stamp of the harmonics block of the highest record number.
QByteArray lastHarmonicsStamp(const QStringList& bases)
{
    int number = 0;
    QString time;
    readRows(
        bases, TableKind::Harm, {QStringLiteral("Nr"), QStringLiteral("DiC")},
        QStringLiteral("Nr DESC, NrRz DESC"),
        [&](SqliteStatement& s) {
            if (time.isEmpty() || s.columnInt(0) > number) {
                number = int(s.columnInt(0));
                time = textOf(s, 1);
            }
        },
        true);
    const QDateTime moment = common::DateTimeText::parseDateTime(time);
    // With no row, or a time that does not parse, the result is empty, and readChain then takes
    // the earlier download's stamp.
    return moment.isValid() ? device::numbers::encodeBcdDateTime(moment) : QByteArray();
}

struct EventRow
{
    int number = 0;
    QString time;
    std::array<int, 3> markers{};
};

std::vector<EventRow> eventRows(const QStringList& bases, int phases)
{
    QStringList columns{QStringLiteral("Nr"), QStringLiteral("DiC")};
    for (int f = 0; f < phases; ++f)
        columns << QStringLiteral("PrzerwaL%1").arg(f + 1);
    std::vector<EventRow> rows;
    readRows(
        bases, TableKind::Events, columns, QStringLiteral("Nr"),
        [&](SqliteStatement& s) {
            EventRow row{int(s.columnInt(0)), textOf(s, 1), {}};
            for (int f = 0; f < phases; ++f)
                row.markers[f] = int(s.columnInt(2 + f));
            rows.push_back(row);
        },
        false);
    // The rows of all stations are merged in ascending number, so back() is the newest. The sort
    // is not stable for equal numbers.
    std::sort(rows.begin(), rows.end(),
              [](const EventRow& a, const EventRow& b) { return a.number < b.number; });
    return rows;
}

// How many phases the event tables have columns for.
int eventPhases(const QStringList& bases)
{
    // The first event table that opens decides. It counts PrzerwaL1, L2 and L3 up to the first
    // missing one, which never exceeds the three markers of a row.
    for (const QString& base : bases) {
        TableStore table;
        if (!table.open(base + DownloadLayout::tableSuffix(TableKind::Events),
                        SqliteDatabase::Mode::ReadOnly))
            continue;
        int phases = 0;
        while (phases < 3 && table.fieldIndex(QStringLiteral("PrzerwaL%1").arg(phases + 1)) >= 0)
            ++phases;
        return phases;
    }
    return 0;
}

// An interruption runs at the end when the newest row of its phase is inside one and does not
// end it (before any completion, marker 1); it began at the oldest row of that run of markers
// 1, unless the run goes back to the first row and the download before it ended inside the
// same interruption.
InterruptionState interruptionAtEnd(const std::vector<EventRow>& rows, int phase,
                                    const std::function<InterruptionState()>& before)
{
    if (rows.empty() || rows.back().markers[phase] != InsideOnly)
        return {};
    // For markers 0, 2, 1, 1, 1 on rows 1–5, the walk stops at row 3, and the interruption began
    // at row 3's time.
    auto start = rows.rbegin();
    while (std::next(start) != rows.rend() && std::next(start)->markers[phase] == InsideOnly)
        ++start;
    // The run reaches the first row. If the earlier download also ended inside an interruption,
    // that one's start time is kept.
    if (std::next(start) == rows.rend()) {
        const InterruptionState earlier = before();
        if (earlier.inProgress)
            return earlier;
    }
    return {true, common::DateTimeText::parseDateTime(start->time)};
}

std::optional<EarlierDownload> readChain(const QDir& base, const QString& name, int chainLeft)
{
    const DownloadLayout layout(base.filePath(name));
    const QStringList stations = layout.stations();
    // A folder with no selection files yields nothing, including when a continuation names it.
    if (stations.isEmpty())
        return std::nullopt;
    QStringList bases;
    for (const QString& station : stations)
        bases << layout.stationBase(station);
    EarlierDownload download;
    download.folder = layout.folder() + QLatin1Char('/');
    download.name = name;
    const SelectionHeader header =
        SelectionHeader::read(layout.selectionFile(stations.first())).value_or(SelectionHeader{});
    download.incompleteNote = header.incompleteNote;
    download.settingsCopy = layout.settingsCopy(stations.first());
    const auto& continuation = header.continuation;

    // What this download did not bring anew comes from the one it continued, read when needed.
    std::optional<std::optional<EarlierDownload>> earlier;
    auto before = [&]() -> const std::optional<EarlierDownload>& {
        if (!earlier)
            earlier = continuation && chainLeft > 0
                          ? readChain(base, continuation->earlierFolder, chainLeft - 1)
                          : std::nullopt;
        return *earlier;
    };

    download.record = lastMark(bases, TableKind::Rms);
    if (download.record) {
        download.lastRecord = download.record->number;
    } else if (continuation) {
        // For example, a continuation from record 101 that brought no rows gives 100 as the last
        // record number, with the mark taken from the earlier download.
        download.lastRecord = continuation->firstRecord - 1;
        if (before())
            download.record = before()->record;
    }
    download.event = lastMark(bases, TableKind::Events);
    if (download.event) {
        download.lastEvent = download.event->number;
    } else if (continuation) {
        download.lastEvent = continuation->firstEvent - 1;
        if (before())
            download.event = before()->event;
    }
    download.carried.harmonicsStamp = lastHarmonicsStamp(bases);
    if (download.carried.harmonicsStamp.isEmpty() && before())
        download.carried.harmonicsStamp = before()->carried.harmonicsStamp;
    const int phases = eventPhases(bases);
    // Without an event table nothing new is known, so the earlier download's interruptions carry
    // over unchanged.
    if (phases == 0) {
        if (before())
            download.carried.interruptions = before()->carried.interruptions;
        return download;
    }
    const std::vector<EventRow> rows = eventRows(bases, phases);
    for (int f = 0; f < phases; ++f)
        download.carried.interruptions[f] = interruptionAtEnd(rows, f, [&] {
            return before() ? before()->carried.interruptions[f] : InterruptionState{};
        });
    return download;
}

// Downloads of the serial digits, newest first.
QStringList newestFirst(const QDir& base, const QString& serialDigits, bool* others)
{
    QStringList names;
    for (const QString& name : DownloadFolders::finishedDownloads(base.path())) {
        if (DownloadFolders::serialDigitsIn(name) == serialDigits)
            names.prepend(name);
        else
            *others = true;
    }
    return names;
}

} // namespace

EarlierDownloadSearch EarlierDownloadSearch::find(const QString& databaseFolder,
                                                  const QString& serialNumber)
{
    EarlierDownloadSearch search;
    const QDir base(databaseFolder);
    const QString digits = DownloadFolders::serialDigits(serialNumber);
    for (const QString& name : newestFirst(base, digits, &search.otherRecorders)) {
        const DownloadLayout layout(base.filePath(name));
        const QStringList stations = layout.stations();
        if (stations.isEmpty())
            continue;
        const auto header = SelectionHeader::read(layout.selectionFile(stations.first()));
        // The same serial digits, another recorder.
        if (!header || header->serialNumber.trimmed() != serialNumber.trimmed()) {
            search.otherRecorders = true;
            continue;
        }
        search.newest = readChain(base, name, LongestChain);
        // A nullopt moves on to the next older folder.
        if (search.newest)
            return search;
    }
    return search;
}

std::optional<EarlierDownload> EarlierDownload::read(const QString& databaseFolder,
                                                     const QString& name)
{
    // Reads the named folder's chain with the same depth limit as find.
    return readChain(QDir(databaseFolder), name, LongestChain);
}

} // namespace kapstat::download
