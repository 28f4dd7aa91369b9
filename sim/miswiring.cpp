#include "sim/miswiring.h"

#include <QStringList>
#include <utility>

namespace kapstat::sim {

namespace {

// "L1".."L3" as 0..2.
std::optional<int> phaseOf(const QString& name)
{
    if (name.size() != 2 || name[0].toUpper() != QLatin1Char('L'))
        return std::nullopt;
    const int phase = name[1].digitValue() - 1;
    return phase >= 0 && phase < 3 ? std::optional(phase) : std::nullopt;
}

// Applies one kind with its phases; false for a kind or phase list it does not know.
bool apply(Miswiring& wiring, const QString& kind, const QList<int>& phases)
{
    const bool one = phases.size() == 1;
    const bool two = phases.size() == 2 && phases[0] != phases[1];
    if (kind == QLatin1String("reverse-sequence") && phases.isEmpty()) {
        wiring.reversedSequence = !wiring.reversedSequence;
    } else if (kind == QLatin1String("reverse-ct") && one) {
        wiring.clampReversed[phases[0]] = !wiring.clampReversed[phases[0]];
    } else if (kind == QLatin1String("lose-voltage") && one) {
        wiring.leadLost[phases[0]] = true;
    } else if (kind == QLatin1String("swap-ct") && two) {
        std::swap(wiring.clampPhase[phases[0]], wiring.clampPhase[phases[1]]);
        std::swap(wiring.clampReversed[phases[0]], wiring.clampReversed[phases[1]]);
    } else if (kind == QLatin1String("swap-voltage") && two) {
        std::swap(wiring.leadPhase[phases[0]], wiring.leadPhase[phases[1]]);
        std::swap(wiring.leadLost[phases[0]], wiring.leadLost[phases[1]]);
    } else {
        return false;
    }
    return true;
}

} // namespace

std::optional<Miswiring> Miswiring::parse(const QString& text)
{
    Miswiring wiring;
    for (const QString& item : text.split(QLatin1Char(','))) {
        QStringList parts = item.trimmed().split(QLatin1Char(':'));
        const QString kind = parts.takeFirst().toLower();
        QList<int> phases;
        for (const QString& part : parts) {
            const auto phase = phaseOf(part);
            if (!phase)
                return std::nullopt;
            phases << *phase;
        }
        if (!apply(wiring, kind, phases))
            return std::nullopt;
    }
    return wiring;
}

QString Miswiring::kinds()
{
    return QStringLiteral("reverse-ct:Lp, swap-ct:Lp:Lq, reverse-sequence, lose-voltage:Lp, "
                          "swap-voltage:Lp:Lq");
}

} // namespace kapstat::sim
