#pragma once

#include "device/calibrationset.h"
#include "device/measuringsystem.h"
#include "live/livestore.h"

#include <QVector>

// What the waveform page draws of a frame: the curves against time and their axes.
namespace kapstat::live {

// 0, 0.4, … 119.6 ms.
QVector<double> waveformTimes();

// A channel's scaled samples; a delta's second voltage turned round, as U32 is to U23.
QVector<double> waveformValues(const LiveStore& store, device::MeasuringSystem system, int channel);

// ±2048 counts in the channel's present range; 1 until a coefficient is known, so that the chart
// stays drawable.
double waveformLimit(const LiveStore& store, const device::RangeScale& scale, int channel);
// The widest of the three channels from `first`, for a chart showing all three phases.
double widestWaveformLimit(const LiveStore& store, const device::RangeScale& scale, int first);

} // namespace kapstat::live
