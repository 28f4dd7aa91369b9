/*
 * Maps a measuring system to the names of the mean, minimum and maximum RMS columns behind each
 * voltage result column.
 */
#include "norm/voltagecolumn.h"

namespace kapstat::norm {

QList<VoltageColumn> VoltageColumn::of(device::MeasuringSystem system)
{
    auto column = [](const QString& quantity) {
        return VoltageColumn{quantity + QStringLiteral("sr"), quantity + QStringLiteral("min"),
                             quantity + QStringLiteral("max")};
    };
    switch (system) {
    case device::MeasuringSystem::SinglePhase:
        return {column(QStringLiteral("U"))};
    case device::MeasuringSystem::Delta:
        // Delta's third column names only its mean, U12sr. Its minimum and maximum stay empty and
        // bandOnly is set.
        return {column(QStringLiteral("U31")),
                column(QStringLiteral("U23")),
                {QStringLiteral("U12sr"), {}, {}, true}};
    case device::MeasuringSystem::Star:
        break;
    }
    return {column(QStringLiteral("UL1")), column(QStringLiteral("UL2")),
            column(QStringLiteral("UL3"))};
}

} // namespace kapstat::norm
