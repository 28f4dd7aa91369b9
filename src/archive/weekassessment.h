#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::norm {
class Campaign;
struct CampaignWindow;
} // namespace kapstat::norm

namespace kapstat::archive {

class PgConnection;
class PgResult;

// The parameter a query's "$n = '' OR name = $n" takes for a place: every place when empty.
inline QString anyPlace(const QString& place)
{
    return place.isNull() ? QStringLiteral("") : place;
}

// A place's week against the norm, Monday 00:00 to the next Monday 00:00 in the recorder's time,
// as kapstat.weeks keeps it: the campaign of that week over the place's archived records — the
// campaign the command line makes with --archive --from MONDAY --to NEXT-MONDAY — with its verdict,
// the share of the week its records cover and its interruptions and over-voltages.
struct WeekAssessment
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::archive::WeekAssessment)

public:
    QDateTime start;
    QString verdict;     // "pass", "fail" or "incomplete" (less than the whole week of records)
    QStringList failing; // the "compliant" entries that fail, as the campaign's JSON names them
    double coverage = 0; // share of the week its RMS records cover, 0..1
    int interruptions = 0;
    int overvoltages = 0;
    QByteArray statistics; // the campaign's JSON object
    QByteArray events;     // its interruptions and over-voltages, a JSON array in time order

    // The columns of a kapstat.weeks row that fromRow() reads, from `first` on.
    static const QString& columns();
    static WeekAssessment fromRow(const PgResult& result, int row, int first = 0);
    // The Monday 00:00 that starts the week of a time.
    static QDateTime weekOf(const QDateTime& time);
    // The week's campaign over the archive; nullopt when the week cannot be assessed (no
    // records, downloads not recorded for the norm), with the reason in *error.
    static std::optional<WeekAssessment> assess(PgConnection& db, const QString& place,
                                                const QDateTime& start, QString* error);
    // The week over one download on disk, named as the archive lists it ("place/folder"): the
    // archive's campaign of a week whose records that download alone brought, without a pull.
    static std::optional<WeekAssessment> ofDownload(const QString& selectionFile,
                                                    const QString& name, const QDateTime& start,
                                                    QString* error);
    // The campaign's window of the week: both Mondays 00:00, inclusive.
    static norm::CampaignWindow windowOf(const QDateTime& start);

private:
    static std::optional<WeekAssessment> of(const QDateTime& start, norm::Campaign& campaign,
                                            QString* error);
};

// Keeps kapstat.weeks current: a week's row is made again from the archive's records each time
// records are added to it.
class WeekAssessments
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::archive::WeekAssessments)

public:
    // A week's row before and after it was assessed again; nullopt where there was none.
    struct Change
    {
        QString place;
        std::optional<WeekAssessment> before;
        std::optional<WeekAssessment> after;
    };

    // The weeks of the place assessed again in one transaction of their own; `known` are rows of
    // them taken away before (by a push). Weeks that cannot be assessed keep no row; why goes into
    // *notes. False with *error when the archive fails.
    static bool reassess(PgConnection& db, const QString& place, const QList<QDateTime>& weeks,
                         const QList<WeekAssessment>& known, QList<Change>* changes,
                         QStringList* notes, QString* error);
    // The rows of the weeks deleted, in the transaction open on db, added to *taken; false with
    // db's error. A push takes the rows of the weeks it adds records to: until they are assessed
    // again they are not shown from fewer records than the archive holds.
    static bool take(PgConnection& db, const QString& placeId, const QList<QDateTime>& weeks,
                     QList<WeekAssessment>* taken);
    // Every week with records of the place (every place when empty), assessed again.
    static bool reassessAll(PgConnection& db, const QString& place, QList<Change>* changes,
                            QStringList* notes, QString* error);
    // The weeks as PostgreSQL reads a timestamp[].
    static QString timestampArray(const QList<QDateTime>& weeks);
    // Inserts a week's row, in the transaction open on db; false with db's error.
    static bool store(PgConnection& db, const QString& placeId, const WeekAssessment& week);
    // The row of a week as the archive keeps it; nullopt when there is none.
    static std::optional<WeekAssessment> stored(PgConnection& db, const QString& placeId,
                                                const QDateTime& start, QString* error);
};

} // namespace kapstat::archive
