#pragma once

#include <map>
#include <optional>
#include <vector>

// Which conductor each current clamp sits on, and which way round. Clamps 120° apart cannot be
// told apart by the angle windows alone, so rearrangements are tried as hypotheses and the
// simplest one that leaves every load angle plausible is taken.
namespace kapstat::live {

struct ClampAssignment
{
    int phase;        // the input the clamp is connected to, 1..3
    int conductor;    // the phase whose reference voltage its current fits, 1..3
    bool reversed;    // the clamp is on the wrong way round
    double loadAngle; // degrees, (-180, 180]: how far its current (reversed if so) lags that
                      // voltage
};

struct ClampHypothesis
{
    std::vector<ClampAssignment> assignments; // in the order of the inputs

    // One for each clamp on another conductor and one for each reversed clamp.
    int cost() const;
    double angleSum() const;
    bool isIdentity() const { return cost() == 0; }
    // All three clamps moved round by one phase: the same picture as a load turned by 120°.
    bool shiftsThreeClamps() const;
};

inline constexpr double MostPlausibleLoadAngle = 60; // degrees
inline constexpr int MostTrustedCost = 3;

// currents: input phase → angle of its current; references: phase → angle of its reference
// voltage (degrees, any common reference). The admissible hypothesis of least cost, ties taken
// by the smaller sum of |load angle|, then by the first in the order of phases and + before -;
// none when no hypothesis of cost 3 or less puts every load angle within ±60°.
std::optional<ClampHypothesis> bestClampHypothesis(const std::map<int, double>& currents,
                                                   const std::map<int, double>& references);

// An angle in degrees brought into (-180, 180].
double wrappedDegrees(double degrees);

} // namespace kapstat::live
