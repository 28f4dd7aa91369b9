#pragma once

#include "live/wiringresult.h"

#include <QList>
#include <QPointF>
#include <QString>

// The wiring page's phasors: each channel as measured, and the same channel as a right
// connection of the configured system would show it (in light grey, under the measured), drawn as
// the phasor page draws them (the first voltage straight up, a positive angle counter-clockwise)
// on a unit circle: voltages reach it at their largest RMS, currents three quarters of it.
namespace kapstat::live {

struct WiringArrow
{
    QString label;
    int phase = 1;        // 1..3, for the colour
    bool current = false; // a wide head
    QPointF tip;          // x right, y up
};

struct WiringDiagram
{
    QList<WiringArrow> measured;
    QList<WiringArrow> ideal;
};

WiringDiagram wiringDiagram(const WiringResult& result);

} // namespace kapstat::live
