#pragma once

#include <array>
#include <cstdint>

#include "skin/skin_layout.h"

namespace novu {

// The sound window's controls: 2..4 choose the reaction mode of the same number, 9 is the
// wave switch, 10 closes, 13..48 are the 36 bars of the graph; the others are decoration.
// Hit-testing covers controls 0..11.
namespace sound_entry {
inline constexpr int kFirstMode = 2;
inline constexpr int kLastMode = 4;
inline constexpr int kWaveSwitch = 9;
inline constexpr int kClose = 10;
inline constexpr int kNoServerNote = 12;  // shown over the graph while nothing is measured
inline constexpr int kFirstBar = 13;
inline constexpr int kLastBar = 48;
inline constexpr int kHitTestCount = 12;
}  // namespace sound_entry

// What a left-button press on a control of the sound window does.
struct SoundWaveAction {
    enum class Kind { None, ChooseMode, ToggleWave, Close, Drag };
    Kind kind = Kind::None;
    int mode = 0;  // for ChooseMode
    bool operator==(const SoundWaveAction&) const = default;
};
SoundWaveAction SoundWavePress(int control);

// Whether the control shows a pressed state when the button goes down on it.
bool SoundWaveShowsPress(int control);

// Controls drawn from the over image while hovered (unless the left button is held).
bool SoundWaveHoverable(int control);

// The wave switch is drawn on (from the down image) only while the wave is on and the
// lighting is not switched off.
bool WaveSwitchShownOn(bool waveOn, int modeLight);

// The graph shows the levels while there is something to show; otherwise flat lines.
bool BarsShowLevels(std::int32_t newestLevel, std::int32_t levelCount, bool waveOn);

// The part of bar control `bar` copied from the down image: for a level, a band of
// height x min(level, 99) / 100 centred vertically; for a flat line, 2 pixels whose top is
// 2 pixels above the middle.
struct BarRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const BarRect&) const = default;
};
BarRect LevelBar(const SkinControl& bar, std::int32_t level);
BarRect FlatBar(const SkinControl& bar);

// Caption colours of the mode controls (Windows colour values): the current mode green, the
// hovered one white, the others nearly black.
std::uint32_t ModeCaptionColour(int control, int mode, int hovered);

}  // namespace novu
