#include "device/phasors.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace kapstat::device;

namespace {

Phasor polarDegrees(double magnitude, double degrees)
{
    return std::polar(magnitude, degrees * std::numbers::pi / 180);
}

double drawnAngle(Phasor phasor)
{
    const QPointF p = drawn(phasor);
    return std::atan2(p.y(), p.x()) * 180 / std::numbers::pi;
}

void expectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

} // namespace

TEST(Phasors, TurnedSoThatUL1PointsUpKeepingEveryAngleToIt)
{
    for (const double start : {0.0, 37.0, -120.0, 179.0}) {
        PhasorSet set;
        set.voltages = {polarDegrees(230, start), polarDegrees(230, start - 120),
                        polarDegrees(230, start + 120)};
        set.currents[0] = polarDegrees(5, start - 30);
        turnToReference(set);
        expectNear(drawn(set.voltages[0]), QPointF(0, 230));
        // A lagging UL2 is drawn 120° clockwise of straight up, a lagging current clockwise of
        // its voltage.
        EXPECT_NEAR(drawnAngle(set.voltages[1]), 90 - 120, 1e-9) << start;
        EXPECT_NEAR(drawnAngle(set.currents[0]), 90 - 30, 1e-9) << start;
    }
}

TEST(Phasors, AZeroReferenceLeavesThemUnturned)
{
    PhasorSet set;
    set.voltages[1] = {100, 0};
    set.currents[0] = {3, 4};
    turnToReference(set);
    expectNear(drawn(set.voltages[1]), QPointF(0, 100));
    expectNear(drawn(set.currents[0]), QPointF(-4, 3));
}

TEST(Phasors, ADeltaClosesItsCurrentsAndTurns30DegreesTowardsTheSecondVoltage)
{
    for (const double second : {60.0, -60.0}) {
        PhasorSet set;
        set.voltages = {polarDegrees(400, 10), polarDegrees(400, 10 + second), {999, 999}};
        set.currents = {polarDegrees(5, -40), polarDegrees(7, 110), {999, 999}};
        completeDelta(set);
        EXPECT_EQ(set.voltages[2], Phasor(0));
        const Phasor sum = set.currents[0] + set.currents[1] + set.currents[2];
        EXPECT_NEAR(std::abs(sum), 0, 1e-9);
        // Turned up, then 30° more towards the second voltage: under the right sequence (U23 at
        // -60°) U13 leans 30° clockwise.
        EXPECT_NEAR(drawnAngle(set.voltages[0]), second > 0 ? 120 : 60, 1e-9) << second;

        const DeltaTriangle t = deltaTriangle(set);
        EXPECT_EQ(t.u13.from, QPointF());
        EXPECT_EQ(t.u21.from, t.u13.to);
        EXPECT_EQ(t.u32.from, t.u21.to);
        EXPECT_EQ(t.u32.to, QPointF());
        expectNear(t.u21.to, drawn(set.voltages[1]));
    }
}
