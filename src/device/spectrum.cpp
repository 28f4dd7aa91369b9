#include "device/spectrum.h"

#include <algorithm>
#include <iterator>

namespace kapstat::device {

namespace {

struct AxisStep
{
    double below;
    double top;
};
constexpr AxisStep SpectrumAxisSteps[] = {{6, 6}, {51, 60}, {101, 110}, {201, 220}};
constexpr double Headroom = 1.15;

} // namespace

std::optional<double> steppedSpectrumTop(double largestWholePercent)
{
    const auto step =
        std::find_if(std::cbegin(SpectrumAxisSteps), std::cend(SpectrumAxisSteps),
                     [&](const AxisStep& step) { return largestWholePercent < step.below; });
    if (step == std::cend(SpectrumAxisSteps))
        return std::nullopt;
    return step->top;
}

double spectrumTop(double highestBar)
{
    return std::max(1.0, highestBar) * Headroom;
}

} // namespace kapstat::device
