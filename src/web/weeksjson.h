#pragma once

#include "web/webarchive.h"

#include <QByteArray>

namespace kapstat::web {

// The week assessments as the API gives them: the week table's columns under camelCase names,
// with the week's campaign JSON object as "statistics" where it was read.
struct WeeksJson
{
    static QByteArray week(const WeekAssessment& week);
    // {"place": …, "weeks": […]}
    static QByteArray of(const QString& place, const QList<WeekAssessment>& weeks);
};

} // namespace kapstat::web
