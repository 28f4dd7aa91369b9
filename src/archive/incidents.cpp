/*
 * Builds alarm incidents from week assessments and formats them. ofWeek() turns one assessed week
 * into a failed-week incident, when its verdict is fail, followed by the events parsed from its
 * JSON. newIn() compares each changed week's incidents before and after, keeping only the new
 * ones. since() queries the archive for weeks and silent places and filters them by time. Both
 * lists are sorted by inTimeOrder(), and each incident renders as a JSON line or a Polish
 * sentence.
 */
#include "archive/incidents.h"

#include "archive/pgconnection.h"
#include "common/datetimetext.h"
#include "common/decimaltext.h"
#include "norm/jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <tuple>

namespace kapstat::archive {

namespace {

QByteArray kindName(Incident::Kind kind)
{
    switch (kind) {
    case Incident::Kind::FailedWeek:
        return "week";
    case Incident::Kind::Interruption:
        return "interruption";
    case Incident::Kind::Overvoltage:
        return "overvoltage";
    case Incident::Kind::Silent:
        break;
    }
    return "silent";
}

QList<Incident> eventsOf(const QString& place, const WeekAssessment& week)
{
    QList<Incident> events;
    for (const QJsonValue& value : QJsonDocument::fromJson(week.events).array()) {
        const QJsonObject event = value.toObject();
        Incident incident;
        // Any kind other than "interruption", including a missing one, is read as an over-voltage.
        incident.kind =
            event.value(QStringLiteral("kind")).toString() == QLatin1String("interruption")
                ? Incident::Kind::Interruption
                : Incident::Kind::Overvoltage;
        incident.place = place;
        incident.time = event.value(QStringLiteral("time")).toString();
        incident.phase = event.value(QStringLiteral("phase")).toString();
        // Missing numbers read as 0.
        incident.duration = event.value(QStringLiteral("duration")).toDouble();
        incident.peak = event.value(QStringLiteral("peak")).toDouble();
        events << incident;
    }
    return events;
}

// Place, peak and silence limit are not compared; callers compare only incidents of one place's
// week, so an event whose peak alone changed is not new.
bool sameIncident(const Incident& a, const Incident& b)
{
    return a.kind == b.kind && a.time == b.time && a.phase == b.phase && a.failing == b.failing &&
           a.duration == b.duration;
}

void inTimeOrder(QList<Incident>& incidents)
{
    // Times share the fixed-width yyyy-MM-dd hh:mm:ss form, so string order is time order, and the
    // stable sort keeps incidents with equal keys in their incoming order.
    std::stable_sort(incidents.begin(), incidents.end(), [](const Incident& a, const Incident& b) {
        return std::tie(a.time, a.place) < std::tie(b.time, b.place);
    });
}

} // namespace

QByteArray Incident::json() const
{
    // The JSON is assembled by hand, with strings and numbers formatted by norm::json, so each
    // kind carries only its own fields.
    QByteArray text = "{\"kind\":\"" + kindName(kind) +
                      "\",\"place\":" + norm::json::string(place) +
                      ",\"time\":" + norm::json::string(time);
    switch (kind) {
    case Kind::FailedWeek: {
        QByteArray names;
        for (const QString& name : failing)
            names += (names.isEmpty() ? "" : ",") + norm::json::string(name);
        text += ",\"failing\":[" + names + ']';
        break;
    }
    case Kind::Overvoltage:
        text += ",\"phase\":" + norm::json::string(phase) +
                ",\"duration\":" + norm::json::number(duration) +
                ",\"peak\":" + norm::json::number(peak);
        break;
    case Kind::Interruption:
        text += ",\"phase\":" + norm::json::string(phase) +
                ",\"duration\":" + norm::json::number(duration);
        break;
    case Kind::Silent:
        text += ",\"silenceLimit\":" + norm::json::string(silenceLimit);
        break;
    }
    return text + '}';
}

QString Incident::text() const
{
    const QString number = common::DecimalText::general(duration);
    switch (kind) {
    case Kind::FailedWeek:
        return tr("%1 %2: tydzień nie spełnia normy: %3")
            .arg(time, place, failing.join(QStringLiteral(", ")));
    case Kind::Interruption:
        return tr("%1 %2: przerwa w zasilaniu %3, %4 s").arg(time, place, phase, number);
    case Kind::Overvoltage:
        return tr("%1 %2: przepięcie %3, %4 ms, %5 V")
            .arg(time, place, phase, number, common::DecimalText::general(peak));
    case Kind::Silent:
        break;
    }
    // Silent leaves the switch and is worded here.
    return tr("%1 %2: rejestrator milczy, najnowszy rekord jest starszy niż %3")
        .arg(time, place, silenceLimit);
}

QList<Incident> Incident::ofWeek(const QString& place, const WeekAssessment& week)
{
    QList<Incident> incidents;
    // A week that does not fail yields only its events.
    if (week.verdict == QLatin1String("fail")) {
        Incident failed;
        failed.place = place;
        failed.time = common::DateTimeText::dateTime(week.start);
        failed.failing = week.failing;
        incidents << failed;
    }
    return incidents + eventsOf(place, week);
}

QList<Incident> Incident::newIn(const QList<WeekAssessments::Change>& changes)
{
    QList<Incident> fresh;
    for (const WeekAssessments::Change& change : changes) {
        // A change without an after state brings nothing new.
        if (!change.after)
            continue;
        // A week assessed for the first time has no before, so all its incidents count as new; a
        // week that fails with another list of failing entries is also new, because failing is
        // compared.
        const QList<Incident> before =
            change.before ? ofWeek(change.place, *change.before) : QList<Incident>();
        for (const Incident& incident : ofWeek(change.place, *change.after))
            if (std::none_of(before.begin(), before.end(),
                             [&](const Incident& old) { return sameIncident(old, incident); }))
                fresh << incident;
    }
    inTimeOrder(fresh);
    return fresh;
}

std::optional<QList<Incident>> Incident::since(PgConnection& db, const QDateTime& since,
                                               const QString& place, QString* error)
{
    // Weeks that reach past `since`; their events are sorted out by time below.
    const PgResult weeks = db.exec(
        QStringLiteral("SELECT p.name, %1 FROM kapstat.weeks w JOIN kapstat.places p ON p.id = "
                       "w.place_id WHERE w.week_start + interval '7 days' > $1 AND ($2 = '' OR "
                       "p.name = $2) AND (w.verdict = 'fail' OR w.interruptions + w.overvoltages "
                       "> 0)")
            .arg(WeekAssessment::columns()),
        {common::DateTimeText::dateTime(since), anyPlace(place)});
    // A place is silent when the newest last_record among its downloads is older than the current
    // time less its silence_limit; a place with no download does not appear.
    const PgResult silent = db.exec(
        QStringLiteral("SELECT p.name, max(d.last_record), p.silence_limit FROM kapstat.places p "
                       "JOIN kapstat.downloads d ON d.place_id = p.id WHERE $1 = '' OR p.name = "
                       "$1 GROUP BY p.id HAVING max(d.last_record) < localtimestamp(0) - "
                       "p.silence_limit"),
        {anyPlace(place)});
    // Both queries run before either result is checked; if either fails, the result is nullopt
    // with the connection's error.
    if (!weeks.ok() || !silent.ok()) {
        *error = db.errorText();
        return std::nullopt;
    }
    const QString after = common::DateTimeText::dateTime(since);
    QList<Incident> incidents;
    for (int row = 0; row < weeks.rows(); ++row) {
        const WeekAssessment week = WeekAssessment::fromRow(weeks, row, 1);
        // A failed week is kept even when its start precedes since, because the query has kept
        // only weeks that end after it; events are kept only when their time, compared as text, is
        // later.
        for (const Incident& incident : ofWeek(weeks.text(row, 0), week))
            if (incident.kind == Kind::FailedWeek || incident.time > after)
                incidents << incident;
    }
    for (int row = 0; row < silent.rows(); ++row) {
        Incident quiet;
        quiet.kind = Kind::Silent;
        quiet.place = silent.text(row, 0);
        // A silent incident's time is its newest record, not the moment of the check.
        quiet.time = silent.text(row, 1);
        quiet.silenceLimit = silent.text(row, 2);
        incidents << quiet;
    }
    inTimeOrder(incidents);
    return incidents;
}

} // namespace kapstat::archive
