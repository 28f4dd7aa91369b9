#pragma once

// The recorder's six input channels: the three phase voltages, then the three phase currents.
namespace kapstat::device {

inline constexpr int PhaseCount = 3;
inline constexpr int ChannelCount = 6; // 0-2 UL1-UL3, 3-5 IL1-IL3
inline constexpr int FirstCurrentChannel = 3;

} // namespace kapstat::device
