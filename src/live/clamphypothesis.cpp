/*
 * Finds, by a depth-first search, the clamp arrangement that bestClampHypothesis returns. Search
 * takes the inputs in phase order. For each input it tries every conductor not yet used, first
 * straight and then reversed. A branch is kept only while its load angle stays within ±60° and its
 * cost stays within MostTrustedCost. Each complete arrangement is compared with the best one found
 * so far. The cost, angle-sum and shift tests on ClampHypothesis serve this comparison and also
 * its callers.
 */
#include "live/clamphypothesis.h"

#include <cmath>
#include <numeric>

namespace kapstat::live {

namespace {

// Tries every hypothesis in the order of the tie-break (input by input, conductors in phase
// order, + before -), so that the first of equal ones is kept.
class Search
{
public:
    // The map is copied in key order, so inputs are assigned in ascending phase.
    Search(const std::map<int, double>& currents, const std::map<int, double>& references)
        : m_currents(currents.begin(), currents.end()), m_references(references)
    {
    }

    std::optional<ClampHypothesis> best()
    {
        extend(0);
        return m_best;
    }

private:
    void extend(std::size_t next)
    {
        // Cost only grows as assignments are added, so a branch that is already over 3 can be
        // dropped at once.
        if (m_trial.cost() > MostTrustedCost)
            return;
        // With no currents at all, the empty hypothesis is kept: cost 0, an identity.
        if (next == m_currents.size()) {
            keepIfBetter();
            return;
        }
        const auto [phase, angle] = m_currents[next];
        for (const auto& [conductor, reference] : m_references) {
            if (isTaken(conductor))
                continue;
            for (const bool reversed : {false, true}) {
                // Example: reference 0° and current 150°. Straight gives -150°, which is skipped.
                // Reversed gives wrappedDegrees(-330) = 30°, which is kept at one point of cost.
                const double loadAngle = wrappedDegrees(reference - angle - (reversed ? 180 : 0));
                if (std::fabs(loadAngle) > MostPlausibleLoadAngle)
                    continue;
                m_trial.assignments.push_back({phase, conductor, reversed, loadAngle});
                extend(next + 1);
                m_trial.assignments.pop_back();
            }
        }
    }

    bool isTaken(int conductor) const
    {
        for (const ClampAssignment& a : m_trial.assignments)
            if (a.conductor == conductor)
                return true;
        return false;
    }

    void keepIfBetter()
    {
        // A later trial must be strictly better. With equal cost and equal sum the earlier one
        // stays, and that is how the tie-break order holds.
        if (m_best &&
            (m_best->cost() < m_trial.cost() ||
             (m_best->cost() == m_trial.cost() && m_best->angleSum() <= m_trial.angleSum())))
            return;
        m_best = m_trial;
    }

    std::vector<std::pair<int, double>> m_currents;
    const std::map<int, double>& m_references;
    ClampHypothesis m_trial;
    std::optional<ClampHypothesis> m_best;
};

} // namespace

int ClampHypothesis::cost() const
{
    int cost = 0;
    for (const ClampAssignment& a : assignments)
        cost += (a.conductor != a.phase ? 1 : 0) + (a.reversed ? 1 : 0);
    return cost;
}

double ClampHypothesis::angleSum() const
{
    return std::accumulate(
        assignments.begin(), assignments.end(), 0.0,
        [](double sum, const ClampAssignment& a) { return sum + std::fabs(a.loadAngle); });
}

bool ClampHypothesis::shiftsThreeClamps() const
{
    int moved = 0;
    for (const ClampAssignment& a : assignments)
        moved += a.conductor != a.phase ? 1 : 0;
    return moved == 3;
}

std::optional<ClampHypothesis> bestClampHypothesis(const std::map<int, double>& currents,
                                                   const std::map<int, double>& references)
{
    return Search(currents, references).best();
}

double wrappedDegrees(double degrees)
{
    // std::remainder gives [-180, 180], so -180 is moved to 180. For example, remainder(540, 360)
    // = -180 becomes 180.
    const double wrapped = std::remainder(degrees, 360.0);
    return wrapped <= -180 ? wrapped + 360 : wrapped;
}

} // namespace kapstat::live
