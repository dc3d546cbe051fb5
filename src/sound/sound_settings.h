#pragma once

#include <cstdint>
#include <filesystem>

#include "base/ini_files.h"
#include "base/result.h"

namespace novu {

// The sound window's settings in section "ShareData" of config.ini.
struct SoundSettings {
    std::int32_t mode = 0;    // SoundWaveMode: 2, 3 or 4 react, anything else does not
    std::int32_t waveOn = 0;  // WaveShowStatu
    // Carried through unchanged: nothing in the window uses them.
    std::int32_t speaker = 0;     // SoundSpeaker
    std::int32_t microphone = 0;  // SoundMicroph
    std::int32_t brightness = 0;  // SoundBright2

    bool operator==(const SoundSettings&) const = default;
};

// Reads the five keys (at most four characters each, text-to-integer rule).
SoundSettings ReadSoundSettings(const IniFiles& ini, const std::filesystem::path& configIni);

// Writes the five keys as decimal text, in one replacement of the file. The wave switch is
// written as 1 whatever it is: closing the window always leaves it on for the next opening.
Result<void> WriteSoundSettings(IniFiles& ini, const std::filesystem::path& configIni,
                                const SoundSettings& settings);

}  // namespace novu
