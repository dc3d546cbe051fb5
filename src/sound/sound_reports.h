#pragma once

#include <array>
#include <cstdint>

namespace novu {

// The lighting commands of the sound window: its own variants of LightingEffect (0x13) and
// LevelColour (0x14), built in a report buffer of the window's own.

// A sound lighting report: on is always 1 and the flag bit always 0.
struct SoundLighting {
    std::uint8_t mask = 0x7F;  // user colours taking part
    std::uint8_t effect = 0;
    std::uint8_t speed = 0;
    std::uint8_t direction = 0;
    std::uint8_t modeValue = 0;
    std::uint8_t brightness = 0;
    std::uint16_t word = 0;
    std::uint8_t symmetry = 0;

    bool operator==(const SoundLighting&) const = default;
};

// The two words the reactions use: the full-lighting word and the flash word.
inline constexpr std::uint16_t kSoundWordFull = 0x3FFF;
inline constexpr std::uint16_t kSoundWordFlash = 0x3FEB;

// Bytes 0..7 of the report. It differs from the main lighting report in byte 2 (the colour
// enable bit always set), byte 4 (no single-colour bit) and byte 6 (bit 7 carries bit 3 of
// the effect code).
std::array<std::uint8_t, 8> EncodeSoundLighting(const SoundLighting& report);

// A level colour as ColourNibble values (0 full intensity, 15 off).
struct NibbleColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const NibbleColour&) const = default;
};

// Bytes 2 and 3 of a LevelColour for DPI level `level`.
std::array<std::uint8_t, 2> EncodeLevelColour(int level, NibbleColour colour);

// The colour of the flashing reaction at cycle position 0..3.
NibbleColour FlashColour(int colourStep);

}  // namespace novu
