/*
 * Checks the values the live waveform plot is built from. A channel's limit is its range's
 * coefficient times 2048, so 0.25 × 2048 = 512 and 0.0004 × 2048 = 0.8192. It falls back to 1 when
 * the range has no coefficient or a coefficient of 0. Under delta the second voltage is negated
 * for drawing, while the other channels keep their sign.
 */
#include "live/waveforms.h"

#include <gtest/gtest.h>

using namespace kapstat;
using namespace kapstat::live;
using device::MeasuringSystem;

TEST(Waveforms, LimitsSpanTheRangesFullScaleAndStayDrawableWithoutOne)
{
    LiveStore store;
    store.ranges = {1, 2, 40, 3, 0, 0};
    device::RangeScale scale;
    scale.values[0][1] = 0.25;
    scale.values[1][2] = 0.125;
    scale.values[3][3] = 0.0004;
    EXPECT_DOUBLE_EQ(waveformLimit(store, scale, 0), 512);
    EXPECT_DOUBLE_EQ(waveformLimit(store, scale, 3), 0.8192);
    EXPECT_DOUBLE_EQ(waveformLimit(store, scale, 2), 1) << "range 40 has no coefficient";
    EXPECT_DOUBLE_EQ(waveformLimit(store, scale, 4), 1) << "a coefficient of 0 is none";
    EXPECT_DOUBLE_EQ(widestWaveformLimit(store, scale, 0), 512);
    EXPECT_DOUBLE_EQ(widestWaveformLimit(store, scale, 3), 1);
}

TEST(Waveforms, ADeltasSecondVoltageIsDrawnTurnedRound)
{
    LiveStore store;
    store.scaled[1][0] = 325;
    store.scaled[4][299] = -7;
    EXPECT_EQ(waveformValues(store, MeasuringSystem::Star, 1)[0], 325);
    EXPECT_EQ(waveformValues(store, MeasuringSystem::Delta, 1)[0], -325);
    EXPECT_EQ(waveformValues(store, MeasuringSystem::Delta, 4)[299], -7);
    const QVector<double> times = waveformTimes();
    ASSERT_EQ(times.size(), SampleCount);
    // Samples lie 0.4 ms apart starting from 0, so the last one, at 119.6, is sample 299.
    EXPECT_DOUBLE_EQ(times[1], 0.4);
    EXPECT_DOUBLE_EQ(times.last(), 119.6);
}
