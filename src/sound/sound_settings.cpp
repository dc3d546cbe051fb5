/*
 * Maps the sound window's settings to five keys of one section of config.ini: reading fetches each
 * key as a number through IniFiles, and writing sets all five inside a single Update batch.
 */
#include "sound/sound_settings.h"

namespace novu {

namespace {

constexpr std::string_view kSection = "ShareData";
constexpr std::string_view kModeKey = "SoundWaveMode";
constexpr std::string_view kWaveKey = "WaveShowStatu";
constexpr std::string_view kSpeakerKey = "SoundSpeaker";
constexpr std::string_view kMicrophoneKey = "SoundMicroph";
constexpr std::string_view kBrightnessKey = "SoundBright2";
constexpr std::size_t kValueChars = 5;  // four characters and the terminator

}  // namespace

SoundSettings ReadSoundSettings(const IniFiles& ini, const std::filesystem::path& configIni) {
    // Fixes the file, section and length limit so that each field is read by its key alone.
    const auto read = [&](std::string_view key) {
        return ini.GetNumber(configIni, kSection, key, kValueChars);
    };
    SoundSettings s;
    s.mode = read(kModeKey);
    s.speaker = read(kSpeakerKey);
    s.microphone = read(kMicrophoneKey);
    s.brightness = read(kBrightnessKey);
    s.waveOn = read(kWaveKey);
    return s;
}

Result<void> WriteSoundSettings(IniFiles& ini, const std::filesystem::path& configIni,
                                const SoundSettings& settings) {
    // The batch lambda runs inside Update, so the five keys are written together, and Update's
    // result is returned unchanged.
    return ini.Update(configIni, [&](IniFiles::Batch& batch) {
        batch.SetNumber(kSection, kModeKey, settings.mode);
        batch.SetNumber(kSection, kSpeakerKey, settings.speaker);
        batch.SetNumber(kSection, kMicrophoneKey, settings.microphone);
        batch.SetNumber(kSection, kBrightnessKey, settings.brightness);
        batch.SetNumber(kSection, kWaveKey, 1);
    });
}

}  // namespace novu
