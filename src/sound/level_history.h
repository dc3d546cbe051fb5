#pragma once

#include <array>
#include <cstdint>

namespace novu {

// The recent peak levels of the sound window, 0..100, entry 0 the newest.
inline constexpr std::size_t kLevelHistorySize = 50;
using LevelHistory = std::array<std::int32_t, kLevelHistorySize>;

// The level a meter peak (0.0..1.0) is recorded as: the integer part of peak x 100, kept
// within 0..100 whatever the meter delivers.
std::int32_t LevelOfPeak(float peak);

// Records a new level: entry 0 takes it, then every entry moves one place up, so entries 0
// and 1 both hold the new level and the oldest falls out.
void PushLevel(LevelHistory& history, std::int32_t level);

// The level count 0 or 1..11 of the newest level against the last 21 entries (entries
// 0..20): 0 while their trimmed mean is 1 or less, otherwise where the newest level lies
// between the quiet and the loud ends of the recent past, scaled by how loud the sound is.
std::int32_t LevelCountOf(const LevelHistory& history);

}  // namespace novu
