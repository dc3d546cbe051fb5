// The sound window's rules: what a press does and how the bars are cut.
#include "skin/sound_wave_rules.h"

#include <gtest/gtest.h>

namespace novu {
namespace {

TEST(SoundWaveRules, PressesByControl) {
    using Kind = SoundWaveAction::Kind;
    EXPECT_EQ(SoundWavePress(2), (SoundWaveAction{Kind::ChooseMode, 2}));
    EXPECT_EQ(SoundWavePress(4), (SoundWaveAction{Kind::ChooseMode, 4}));
    EXPECT_EQ(SoundWavePress(9), (SoundWaveAction{Kind::ToggleWave, 0}));
    EXPECT_EQ(SoundWavePress(10), (SoundWaveAction{Kind::Close, 0}));
    EXPECT_EQ(SoundWavePress(11).kind, Kind::Drag);
    EXPECT_EQ(SoundWavePress(kNoControl).kind, Kind::Drag);
    for (int decoration : {0, 1, 5, 6, 7, 8}) {
        EXPECT_EQ(SoundWavePress(decoration).kind, Kind::None) << decoration;
    }
    EXPECT_TRUE(SoundWaveHoverable(3));
    EXPECT_TRUE(SoundWaveHoverable(10));
    EXPECT_FALSE(SoundWaveHoverable(9));
}

TEST(SoundWaveRules, BarsAreCutToTheLevelAroundTheMiddle) {
    const SkinControl bar{26, 72, 8, 172, ""};
    EXPECT_EQ(LevelBar(bar, 50), (BarRect{26, 72 + 43, 8, 86}));
    EXPECT_EQ(LevelBar(bar, 100), LevelBar(bar, 99)) << "a full level is drawn as 99";
    EXPECT_EQ(LevelBar(bar, 99), (BarRect{26, 73, 8, 170}));
    EXPECT_EQ(LevelBar(bar, 0).height, 0);
    EXPECT_EQ(FlatBar(bar), (BarRect{26, 72 + 86 - 2, 8, 2}));

    EXPECT_TRUE(BarsShowLevels(2, 1, true));
    EXPECT_FALSE(BarsShowLevels(1, 5, true));
    EXPECT_FALSE(BarsShowLevels(50, 0, true));
    EXPECT_FALSE(BarsShowLevels(50, 5, false));
}

TEST(SoundWaveRules, SwitchAndCaptionColours) {
    EXPECT_TRUE(WaveSwitchShownOn(true, 0));
    EXPECT_FALSE(WaveSwitchShownOn(true, 1));
    EXPECT_FALSE(WaveSwitchShownOn(false, 0));
    EXPECT_EQ(ModeCaptionColour(3, 3, 3), 0x0064C600u);
    EXPECT_EQ(ModeCaptionColour(2, 3, 2), 0x00FFFFFFu);
    EXPECT_EQ(ModeCaptionColour(4, 3, 2), 0x00171717u);
}

}  // namespace
}  // namespace novu
