#pragma once

#include "archive/pgconnection.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::web {

// The assessment of one EN 50160 week of a place, as the archive's week table keeps it.
struct WeekAssessment
{
    QString weekStart; // "yyyy-MM-dd hh:mm:ss", a Monday 00:00 in the recorder's time
    QString verdict;   // "pass", "fail" or "incomplete"
    QStringList failing;
    double coverage = 0; // 0..1 of the week
    qint64 interruptions = 0;
    qint64 overvoltages = 0;
    QString computedAt;
    QByteArray statistics; // the week's campaign JSON object; only where asked for
};

// One row of the overview.
struct PlaceSummary
{
    QString name;
    QString recorder;            // the serial number of the recorder of its newest download
    QString newestRecord;        // "yyyy-MM-dd hh:mm:ss"; empty when it has none
    QList<WeekAssessment> weeks; // of the strip, oldest first; weeks without records absent
    qint64 interruptions = 0;    // in the weeks that overlap the last 30 days
    qint64 overvoltages = 0;
    bool silent = false;  // its newest record is older than the place's silence limit allows
    qint64 newestAge = 0; // seconds from its newest record to now

    // Whether its newest week with a verdict failed.
    bool failing() const;
};

// A stretch of time of a place: both ends "yyyy-MM-dd hh:mm:ss", from inclusive, to exclusive.
struct TimeWindow
{
    QDateTime from;
    QDateTime to;
};

// Per bucket of time, the lowest and highest of each series' values in it.
struct ChartSeries
{
    QList<qint64> seconds;     // of each bucket's first record, after the window's start
    QList<QList<double>> low;  // [series][bucket]; NaN where the bucket holds no value
    QList<QList<double>> high; // the same for the highest values
};

// A column of a record table drawn as a series; harmonics rows of one phase when phase is set.
struct SeriesColumn
{
    enum class Extremes
    {
        Both, // the lowest and the highest value of each bucket
        Low,  // only the lowest (of a minimum column)
        High  // only the highest (of a maximum column)
    };

    QString name;   // the series' name in the JSON
    QString table;  // "kapstat.rms" or "kapstat.harm"
    QString column; // "ul1sr"
    QString phase;  // "L1".."L3" for harmonics rows; empty for RMS
    Extremes extremes = Extremes::Both;
};

// A download of the archive that holds records of a window.
struct ArchivedWindowDownload
{
    QString recorder;
    QString folder;
    int station = 0;
    QString firstRecord;
    QString lastRecord;
    qint64 records = 0;
    QString pushedAt;
};

// The archive as kapstat-web reads it: nothing but SELECTs, each value bound. One connection,
// opened again when the server lost it.
class WebArchive
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::web::WebArchive)

public:
    static constexpr int StripWeeks = 12;
    static constexpr int RecentDays = 30;

    explicit WebArchive(QString url) : m_url(std::move(url)) {}

    // Which transactions a reader of the archive sees now (its snapshot, as text): while two
    // readings are equal, nothing was committed in between, so whatever was read at the first
    // is what the archive holds at the second. Any role may read it, on a standby too.
    std::optional<QString> state(QString* error);
    // Every place with the strip of weeks up to now's; nullopt with *error.
    std::optional<QList<PlaceSummary>> overview(const QDateTime& now, QString* error);
    // Whether a place of that name is archived; nullopt with *error when the archive fails.
    std::optional<bool> hasPlace(const QString& place, QString* error);
    // Every assessed week of the place, oldest first, with its statistics when asked.
    std::optional<QList<WeekAssessment>> weeks(const QString& place, bool withStatistics,
                                               QString* error);
    // The settings lines and station of the place's newest download that holds records of the
    // window (of any download when none does); empty lines when it has no download.
    std::optional<std::pair<QStringList, int>> settingsOf(const QString& place,
                                                          const TimeWindow& window, QString* error);
    // Of each column, the lowest and highest value per bucket of the window, at most `buckets`
    // of them; a column is one of our own table definitions, never a text from a request.
    std::optional<ChartSeries> series(const QString& place, const TimeWindow& window,
                                      const QList<SeriesColumn>& columns, int buckets,
                                      QString* error);
    std::optional<QList<ArchivedWindowDownload>>
    downloads(const QString& place, const TimeWindow& window, QString* error);

    // The open connection, for the pulls of a window's report; nullptr with *error.
    archive::PgConnection* connection(QString* error);

    // What the URL says when shown (no password).
    QString shownUrl() const { return archive::PgConnection::shownUrl(m_url); }

private:
    // The rows of a statement; nullopt with *error. A connection the server dropped is opened
    // again once.
    std::optional<archive::PgResult> select(const QString& sql, const QList<QString>& parameters,
                                            QString* error);

    QString m_url;
    archive::PgConnection m_db;
    bool m_open = false;
};

} // namespace kapstat::web
