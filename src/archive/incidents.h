#pragma once

#include "archive/weekassessment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::archive {

class PgConnection;

// What the people on call hear of: a week that fails the norm, an interruption, an over-voltage,
// a recorder gone silent (its newest record older than its place allows).
struct Incident
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::archive::Incident)

public:
    enum class Kind
    {
        FailedWeek,
        Interruption,
        Overvoltage,
        Silent
    };

    Kind kind = Kind::FailedWeek;
    QString place;
    QString time;         // "yyyy-MM-dd hh:mm:ss": the week's start, the event's, the newest record
    QStringList failing;  // a failed week's failing entries
    QString phase;        // an event's "L1".."L3"
    double duration = 0;  // interruption: seconds; over-voltage: milliseconds
    double peak = 0;      // over-voltage: volts
    QString silenceLimit; // a silent place's limit, as PostgreSQL writes the interval

    // One line of JSON (the fields are a contract) and one line of Polish text.
    QByteArray json() const;
    QString text() const;

    // The failed week and its interruptions and over-voltages.
    static QList<Incident> ofWeek(const QString& place, const WeekAssessment& week);
    // What the changed weeks brought that was not there before: a week that now fails (or fails
    // otherwise), events not listed before.
    static QList<Incident> newIn(const QList<WeekAssessments::Change>& changes);
    // The incidents of the archive after `since` (every place when place is empty), in time order;
    // silent places whatever the time. nullopt with the archive's error.
    static std::optional<QList<Incident>> since(PgConnection& db, const QDateTime& since,
                                                const QString& place, QString* error);
};

} // namespace kapstat::archive
