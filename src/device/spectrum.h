#pragma once

#include <optional>

// The top of a harmonics bar chart's axis, in per cent of the fundamental. The fundamental at
// 100 % would flatten the rest: both charts follow harmonics 2 to 24.
namespace kapstat::device {

inline constexpr int HighestHarmonic = 24;

// A stored record's spectrum: the top steps up with the largest whole percentage shown (below 6:
// 6, below 51: 60, below 101: 110, below 201: 220); nullopt above, for an automatic axis.
std::optional<double> steppedSpectrumTop(double largestWholePercent);

// The live spectrum: 15 % above the highest bar, and at least 1.15.
double spectrumTop(double highestBar);

} // namespace kapstat::device
