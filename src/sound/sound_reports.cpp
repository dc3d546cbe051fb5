/*
 * Packs the sound window's reports into bytes and picks the flashing reaction's colour; Byte keeps
 * the low eight bits of each computed sum.
 */
#include "sound/sound_reports.h"

namespace novu {

namespace {

constexpr std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

constexpr std::array<NibbleColour, 4> kFlashColours = {{
    {0, 15, 15},  // red
    {0, 15, 0},   // magenta
    {0, 0, 15},   // yellow
    {15, 15, 0},  // blue
}};

}  // namespace

// Bytes 6 and 7 split the word: for kSoundWordFull, (0x3FFF / 256) & 3 = 3 goes to byte 6 and the
// low byte 0xFF to byte 7; speed 3 with effect 2 gives byte 3 = 128 + 32 + 3 = 163.
std::array<std::uint8_t, 8> EncodeSoundLighting(const SoundLighting& r) {
    constexpr int kOn = 1;
    constexpr int kFlag = 0;
    return {
        0x07,
        0x13,
        Byte(128 + r.mask),
        Byte(kOn * 128 + r.effect * 16 + kFlag * 8 + (r.speed & 7)),
        Byte(r.symmetry * 64 + ((r.direction * 16) & 0x30) + r.modeValue),
        Byte(r.brightness & 7),
        Byte((r.effect / 8) * 128 + ((r.word / 256) & 3)),
        Byte(r.word),
    };
}

std::array<std::uint8_t, 2> EncodeLevelColour(int level, NibbleColour colour) {
    return {Byte(level * 32 + colour.green), Byte(colour.red * 16 + colour.blue)};
}

// The & 3 wraps any step into the four colours, so step 5 gives index 1 and step -1 gives index 3.
NibbleColour FlashColour(int colourStep) {
    return kFlashColours[static_cast<std::size_t>(colourStep & 3)];
}

}  // namespace novu
