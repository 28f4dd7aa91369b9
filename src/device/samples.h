#pragma once

#include <QByteArray>
#include <QtGlobal>

// The recorder's waveform samples, as a frame carries them and a record stores them: 300 sample
// sets 0.4 ms apart, each a 16-bit sign-and-magnitude converter count.
namespace kapstat::device {

inline constexpr int SampleCount = 300;
inline constexpr double SampleSpacingMs = 0.4; // 500 ticks of the recorder's 1.25 MHz clock
// A sample at the full scale of its range, in converter counts either side of zero.
inline constexpr int FullScaleCounts = 2048;

// Bit 15 the sign, bits 0-14 the counts, so that both 0x0000 and 0x8000 read as 0.
int decodeSignMagnitude(quint8 low, quint8 high);
// Low byte first; |count| is held at 32767 at most.
QByteArray encodeSignMagnitude(int count);

// How long after sample 0 sample `index` was taken, in milliseconds.
double sampleTimeMs(int index);

// Counts either side of zero scaled by a channel's coefficient (volts or amperes per count):
// the limit of a chart's axis. 0 for a coefficient that is not above 0 (none known yet).
double fullScale(double coefficient, double counts = FullScaleCounts);

} // namespace kapstat::device
