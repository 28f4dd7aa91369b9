#include "device/samples.h"

#include <gtest/gtest.h>

using namespace kapstat::device;

TEST(Samples, SignAndMagnitudeNotTwosComplement)
{
    const struct
    {
        quint8 low, high;
        int value;
    } cases[] = {
        {0x00, 0x80, 0},      {0x00, 0x00, 0},   {0xFF, 0xFF, -32767}, {0xFF, 0x7F, 32767},
        {0x34, 0x12, 0x1234}, {0x01, 0x80, -1},  {0x00, 0x81, -256},   {0x10, 0x81, -272},
        {0x00, 0x7F, 32512},  {0x10, 0x01, 272},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeSignMagnitude(c.low, c.high), c.value)
            << std::hex << int(c.high) << ' ' << int(c.low);
    for (const auto& c : cases) {
        if (c.low != 0 || c.high != 0x80) { // zero is written as 0x0000
            const char bytes[] = {char(c.low), char(c.high)};
            EXPECT_EQ(encodeSignMagnitude(c.value), QByteArray(bytes, 2)) << c.value;
        }
    }
    EXPECT_EQ(encodeSignMagnitude(-40000), QByteArray("\xFF\xFF"));
}

TEST(Samples, TimesAndFullScale)
{
    EXPECT_DOUBLE_EQ(sampleTimeMs(0), 0);
    EXPECT_DOUBLE_EQ(sampleTimeMs(1), 0.4);
    EXPECT_DOUBLE_EQ(sampleTimeMs(SampleCount), 120);
    EXPECT_DOUBLE_EQ(fullScale(0.25), 512);
    EXPECT_DOUBLE_EQ(fullScale(0.5, 2000), 1000);
    // No coefficient known yet: no limit either.
    EXPECT_EQ(fullScale(0), 0);
    EXPECT_EQ(fullScale(-0.25), 0);
}
