/*
 * Edits the shared settings while keeping their derived values and limits in step. Each colour
 * channel is stored as a nibble, and the entry's display colour is recomputed whenever a channel
 * changes. The cycle mask is held both as a byte and as seven flags. At least one cycle flag and
 * one DPI level always stay enabled. RefreshDisplayColours rebuilds every display colour after the
 * nibbles were set some other way.
 */
#include "config/settings.h"

#include <algorithm>

namespace novu {

namespace {

// Returns a reference to the chosen array's entry at i. Blue breaks out of the switch to the final
// return, so any value that is not Red or Green lands on blue.
std::int32_t& ChannelOf(std::array<std::int32_t, kDpiLevels>& r,
                        std::array<std::int32_t, kDpiLevels>& g,
                        std::array<std::int32_t, kDpiLevels>& b, int i, Channel channel) {
    switch (channel) {
        case Channel::Red:
            return r[i];
        case Channel::Green:
            return g[i];
        case Channel::Blue:
            break;
    }
    return b[i];
}

std::int32_t& UserChannelOf(SharedSettings& s, int i, Channel channel) {
    switch (channel) {
        case Channel::Red:
            return s.LED_USER_R[i];
        case Channel::Green:
            return s.LED_USER_G[i];
        case Channel::Blue:
            break;
    }
    return s.LED_USER_B[i];
}

}  // namespace

void SetDpiColour(SharedSettings& shared, int level, Channel channel, int value) {
    // For example, value 200 stores (255 - 200) / 16 = 3, which displays as 255 - 48 = 207.
    ChannelOf(shared.DPI_R, shared.DPI_G, shared.DPI_B, level, channel) = ColourNibble(value);
    shared.dpiDisplayColour[level] =
        DisplayColour(shared.DPI_R[level], shared.DPI_G[level], shared.DPI_B[level]);
}

void SetUserColour(SharedSettings& shared, int colour, Channel channel, int value) {
    UserChannelOf(shared, colour, channel) = ColourNibble(value);
    shared.userDisplayColour[colour] = DisplayColour(
        shared.LED_USER_R[colour], shared.LED_USER_G[colour], shared.LED_USER_B[colour]);
}

void RefreshDisplayColours(SharedSettings& shared) {
    for (int i = 0; i < kDpiLevels; ++i) {
        shared.dpiDisplayColour[i] =
            DisplayColour(shared.DPI_R[i], shared.DPI_G[i], shared.DPI_B[i]);
    }
    for (int i = 0; i < kUserColours; ++i) {
        shared.userDisplayColour[i] =
            DisplayColour(shared.LED_USER_R[i], shared.LED_USER_G[i], shared.LED_USER_B[i]);
    }
}

std::uint8_t CycleMaskFromFlags(const SharedSettings& shared) {
    std::uint8_t mask = 0;
    for (int n = 0; n < kUserColours; ++n) {
        if (shared.cycleFlags[n]) {
            // Flag n becomes bit n, so flags 0 and 2 give mask 5.
            mask = static_cast<std::uint8_t>(mask | (1u << n));
        }
    }
    return mask;
}

void SetCycleMask(SharedSettings& shared, std::uint8_t mask) {
    // The byte keeps bit 7 as given, but the flags take only bits 0..6, so CycleMaskFromFlags can
    // differ from the stored byte.
    shared.CYC_7COL_EN = mask;
    for (int n = 0; n < kUserColours; ++n) {
        shared.cycleFlags[n] = (mask >> n) & 1u;
    }
}

bool ToggleCycleFlag(SharedSettings& shared, int n) {
    // A set flag is refused when fewer than two flags are set, that is, when it is the only one.
    if (shared.cycleFlags[n] &&
        std::count(shared.cycleFlags.begin(), shared.cycleFlags.end(), true) < 2) {
        return false;
    }
    shared.cycleFlags[n] = !shared.cycleFlags[n];
    return true;
}

void SetUsbSpeed(SharedSettings& shared, int /*usbSpeed*/) {
    // The requested speed is ignored.
    shared.USB_SPEED = 0;
    shared.RateCode = 7;
}

void ToggleDpiLevel(SharedSettings& shared, int level) {
    if (!shared.DPI_SET_EN[level]) {
        shared.DPI_SET_EN[level] = true;
        return;
    }
    shared.DPI_SET_EN[level] = false;
    // A file may name a disabled level as the current one: disabling the last enabled level
    // elsewhere would then leave the mouse without any level, so that case takes the
    // current-level path and keeps it.
    const bool othersEnabled = std::find(shared.DPI_SET_EN.begin(), shared.DPI_SET_EN.end(),
                                         true) != shared.DPI_SET_EN.end();
    // Disabling a level that is not current, while another stays enabled, leaves the current level
    // alone.
    if (shared.DPI_LEVEL != level && othersEnabled) {
        return;
    }
    for (int step = 0; step < kDpiLevels; ++step) {
        // Steps forward from the current level with wrap-around: disabling level 5 tries 0, then
        // 1, and so on.
        shared.DPI_LEVEL = (shared.DPI_LEVEL + 1) % kDpiLevels;
        if (shared.DPI_SET_EN[shared.DPI_LEVEL]) {
            return;
        }
    }
    // No other level is enabled: the one just disabled stays enabled and current.
    shared.DPI_SET_EN[level] = true;
    shared.DPI_LEVEL = level;
}

bool SelectDpiLevel(SharedSettings& shared, int level) {
    // Out-of-range levels are refused here; ToggleDpiLevel does no such bounds check.
    if (level < 0 || level >= kDpiLevels || !shared.DPI_SET_EN[level]) {
        return false;
    }
    shared.DPI_LEVEL = level;
    return true;
}

void SetFireTime(SharedSettings& shared, std::int32_t value) {
    // Values below 8 are raised to 8; there is no upper bound.
    shared.FIRE_TIME = std::max(value, kMinimumFireTime);
}

}  // namespace novu
