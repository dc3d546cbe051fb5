// The sound window's keys in section ShareData of config.ini.
#include "sound/sound_settings.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace novu {
namespace {

TEST(SoundSettings, ReadsFourCharactersOfEachKeyAndWritesTheWaveOn) {
    test::TempFolder folder;
    const auto ini = folder.Path() / "config.ini";
    IniFiles files;
    ASSERT_TRUE(files.Update(ini, [](IniFiles::Batch& b) {
        b.Set("ShareData", "DPI_LEVEL", "3");
        b.Set("ShareData", "SoundWaveMode", "4");
        b.Set("ShareData", "WaveShowStatu", "0");
        b.Set("ShareData", "SoundSpeaker", "123456");
        b.Set("ShareData", "SoundMicroph", "-7");
        b.Set("ShareData", "SoundBright2", "x9");
    }));
    const SoundSettings read = ReadSoundSettings(files, ini);
    EXPECT_EQ(read, (SoundSettings{4, 0, 1234, -7, 0}));

    SoundSettings changed = read;
    changed.mode = 3;
    ASSERT_TRUE(WriteSoundSettings(files, ini, changed));
    EXPECT_EQ(ReadSoundSettings(files, ini), (SoundSettings{3, 1, 1234, -7, 0}))
        << "closing the window always stores the wave as on";
    EXPECT_EQ(files.GetNumber(ini, "ShareData", "DPI_LEVEL", 5), 3) << "other keys stay";
}

TEST(SoundSettings, AFileWithoutTheKeysReadsAsNoModeAndTheWaveOff) {
    test::TempFolder folder;
    IniFiles files;
    EXPECT_EQ(ReadSoundSettings(files, folder.Path() / "config.ini"), SoundSettings{});
}

}  // namespace
}  // namespace novu
