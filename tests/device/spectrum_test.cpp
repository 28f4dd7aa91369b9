#include "device/spectrum.h"

#include <gtest/gtest.h>

using namespace kapstat::device;

TEST(Spectrum, StoredSpectraStepUpAndGoAutomaticAbove200)
{
    const struct
    {
        double largest;
        std::optional<double> top;
    } cases[] = {{0, 6},
                 {5, 6},
                 {6, 60},
                 {50, 60},
                 {51, 110},
                 {100, 110},
                 {101, 220},
                 {200, 220},
                 {201, std::nullopt},
                 {1000, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(steppedSpectrumTop(c.largest), c.top) << c.largest;
}

TEST(Spectrum, TheLiveSpectrumLeaves15PerCentAboveItsHighestBar)
{
    EXPECT_DOUBLE_EQ(spectrumTop(10), 11.5);
    EXPECT_DOUBLE_EQ(spectrumTop(0.2), 1.15);
    EXPECT_DOUBLE_EQ(spectrumTop(0), 1.15);
}
