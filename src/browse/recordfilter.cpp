/*
 * Builds the SQL WHERE text of a RecordFilter with one "?" per value, appending the values to
 * binds in the order of their placeholders. The events table takes only the campaign window; the
 * other tables add the phase, condition and day terms. Terms are joined with AND, so the result is
 * empty when none apply.
 */
#include "browse/recordfilter.h"

#include "common/datetimetext.h"

#include <QStringList>

namespace kapstat::browse {

namespace {

void addBound(QStringList& conditions, QVariantList& binds, const char* condition,
              const std::optional<QDateTime>& bound)
{
    if (!bound)
        return;
    conditions << QLatin1String(condition);
    binds << common::DateTimeText::dateTime(*bound);
}

} // namespace

void RecordFilter::windowConditions(QStringList& conditions, QVariantList& binds) const
{
    addBound(conditions, binds, "\"DiC\" >= ?", from);
    addBound(conditions, binds, "\"DiC\" <= ?", to);
}

QString RecordFilter::whereClause(download::TableKind kind, QVariantList& binds) const
{
    QStringList conditions;
    windowConditions(conditions, binds);
    if (kind == download::TableKind::Events)
        return conditions.join(QStringLiteral(" AND "));
    if (kind == download::TableKind::Harm) {
        QStringList hidden;
        // Each hidden phase adds a placeholder and binds its text: hiding only L2 gives "Faza" NOT
        // IN (?) with L2 bound.
        for (int phase = 0; phase < 3; ++phase)
            if (!phaseShown[phase]) {
                hidden << QStringLiteral("?");
                binds << QStringLiteral("L%1").arg(phase + 1);
            }
        // Records of any other phase text stay shown.
        if (!hidden.isEmpty())
            conditions << QStringLiteral("\"Faza\" NOT IN (%1)").arg(hidden.join(QLatin1Char(',')));
    }
    if (conditionOnly)
        conditions << QStringLiteral("\"War\" > 0");
    if (dayStart) {
        conditions << QStringLiteral("\"DiC\" >= ? AND \"DiC\" < ?");
        binds << common::DateTimeText::dateTime(*dayStart)
              << common::DateTimeText::dateTime(dayStart->addDays(1));
    }
    return conditions.join(QStringLiteral(" AND "));
}

} // namespace kapstat::browse
