/*
 * Writes week assessments as hand-built JSON text: one object per week, and the weeks of a place
 * joined into one document.
 */
#include "web/weeksjson.h"

#include "norm/jsontext.h"

namespace kapstat::web {

QByteArray WeeksJson::week(const WeekAssessment& week)
{
    using norm::json::string;
    QByteArray failing = "[";
    // The text starts as "[" (size 1), so every name after the first gets a comma, as in
    // ["a","b"]; the closing ] comes with the next literal.
    for (const QString& parameter : week.failing)
        failing += (failing.size() > 1 ? "," : "") + string(parameter);
    QByteArray text = "{\"weekStart\":" + string(week.weekStart) +
                      ",\"verdict\":" + string(week.verdict) + ",\"failing\":" + failing +
                      "],\"coverage\":" + norm::json::number(week.coverage) +
                      ",\"interruptions\":" + QByteArray::number(week.interruptions) +
                      ",\"overvoltages\":" + QByteArray::number(week.overvoltages) +
                      ",\"computedAt\":" + string(week.computedAt);
    // statistics is already JSON text and goes in unquoted; when it is empty the key is left out.
    if (!week.statistics.isEmpty())
        text += ",\"statistics\":" + week.statistics;
    return text + '}';
}

QByteArray WeeksJson::of(const QString& place, const QList<WeekAssessment>& weeks)
{
    QByteArray list;
    for (const WeekAssessment& assessment : weeks)
        list += (list.isEmpty() ? "" : ",") + week(assessment);
    return "{\"place\":" + norm::json::string(place) + ",\"weeks\":[" + list + "]}";
}

} // namespace kapstat::web
