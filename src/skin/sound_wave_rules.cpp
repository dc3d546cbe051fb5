/*
 * Turns the sound window's raw control numbers and sound levels into what the window does and
 * draws: the action of a press, which controls show pressed or hovered states, whether the wave
 * switch and the graph bars show as on, the rectangles copied for each bar, and the caption colour
 * of each mode control.
 */
#include "skin/sound_wave_rules.h"

#include <algorithm>

namespace novu {

namespace {

constexpr std::uint32_t kCurrentModeColour = 0x0064C600;
constexpr std::uint32_t kHoveredModeColour = 0x00FFFFFF;
constexpr std::uint32_t kIdleModeColour = 0x00171717;
constexpr std::int32_t kHighestBarLevel = 99;
constexpr std::int32_t kFlatLineHeight = 2;

bool IsMode(int control) {
    return control >= sound_entry::kFirstMode && control <= sound_entry::kLastMode;
}

}  // namespace

SoundWaveAction SoundWavePress(int control) {
    using Kind = SoundWaveAction::Kind;
    if (IsMode(control)) {
        return {Kind::ChooseMode, control};
    }
    switch (control) {
        case sound_entry::kWaveSwitch:
            return {Kind::ToggleWave, 0};
        case sound_entry::kClose:
            return {Kind::Close, 0};
        // Control 11 and kNoControl both start a window drag rather than acting on a control.
        case 11:
        case kNoControl:
            return {Kind::Drag, 0};  // the title band and empty space move the window
        default:
            return {};
    }
}

bool SoundWaveShowsPress(int control) {
    // Only controls 0..11 show a pressed state, so the graph bars and the note never do.
    return control >= 0 && control < sound_entry::kHitTestCount;
}

bool SoundWaveHoverable(int control) {
    return IsMode(control) || control == sound_entry::kClose;
}

bool WaveSwitchShownOn(bool waveOn, int modeLight) {
    return waveOn && modeLight == 0;
}

bool BarsShowLevels(std::int32_t newestLevel, std::int32_t levelCount, bool waveOn) {
    return newestLevel > 1 && levelCount > 0 && waveOn;
}

BarRect LevelBar(const SkinControl& bar, std::int32_t level) {
    const std::int32_t v = std::clamp(level, 0, kHighestBarLevel);
    // For example, a 40-pixel bar at level 50 gives height 20 and top y + 10; level 150 is clamped
    // to 99, which gives height 39 and top y + 0.
    const std::int32_t height = bar.height * v / 100;
    return {bar.x, bar.y + (bar.height - height) / 2, bar.width, height};
}

BarRect FlatBar(const SkinControl& bar) {
    // For example, a 40-pixel bar gives a 2-pixel line at y + 18.
    return {bar.x, bar.y + bar.height / 2 - 2, bar.width, kFlatLineHeight};
}

std::uint32_t ModeCaptionColour(int control, int mode, int hovered) {
    // The current mode wins over hover, so a hovered current mode stays green.
    if (control == mode) {
        return kCurrentModeColour;
    }
    return control == hovered ? kHoveredModeColour : kIdleModeColour;
}

}  // namespace novu
