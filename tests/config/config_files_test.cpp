/*
 * Drives ConfigFiles against a private data folder, where fixture files are copied to
 * config/config.ini and read through IniFiles into a SettingsStore, with notices and tips recorded
 * for inspection. The tests cover several paths. Startup reading covers truncated and out-of-range
 * values and the device description. Loading, saving one profile or all of them, and the
 * single-key writers are checked through a fresh IniFiles, so nothing is answered from the
 * instance that wrote it. One round trip saves every field and loads it back to prove the saver
 * and loader agree.
 */
#include "config/config_files.h"

#include <gtest/gtest.h>

#include "base/recorded_notices.h"
#include "support/temp_folder.h"

namespace novu {
namespace {

using test::TempFolder;

// Each test gets an empty temporary folder, so no file written by one test is seen by another.
class ConfigFilesTest : public ::testing::Test {
protected:
    DataFolder Folder() const { return DataFolder{dir.Path()}; }
    // Copies a fixture from the test data into config/ under the temporary folder, replacing any
    // earlier copy, and returns where it landed.
    std::filesystem::path Install(const std::string& fixture,
                                  const std::string& as = "config.ini") {
        const auto target = dir / "config" / as;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(test::TestData() / "config" / fixture, target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target;
    }

    TempFolder dir;
    IniFiles ini;
    SettingsStore store;
    RecordedNotices notices;
    // Declared last because members are built in declaration order: dir, ini, store and notices
    // must exist before ConfigFiles is given them, and Folder() reads dir.
    ConfigFiles files{Folder(), ini, store, notices};
};

TEST_F(ConfigFilesTest, StartupLoadsWithTruncationAndPinnedValues) {
    Install("loader_edge_cases.ini");
    files.ReadStartup();
    const Settings s = store.Snapshot();
    const ProfileSettings& p0 = s.profiles[0];
    EXPECT_EQ(s.CurConfig, 0) << "a stored profile outside 0..3 starts on the first";
    // 300 is 0x12C, and keeping the low byte 0x2C gives 44.
    EXPECT_EQ(s.VER_SEL, 44) << "the low byte of 300";
    EXPECT_EQ(store.LanguageIndex(), 44);
    EXPECT_EQ(files.ConfigNum(), "4");
    // The file holds 123456789012 (see the save test below): ten bytes keep nine digits plus the
    // terminator, so 123456789 is read.
    EXPECT_EQ(p0.K[0], 123456789) << "twelve digits in a buffer of 10";
    EXPECT_EQ(p0.LEFT_MAC[0], 1);
    EXPECT_EQ(p0.LED_REACT_TYPE[0], 2);
    for (const auto& profile : s.profiles) {
        EXPECT_EQ(profile.LED_REACT_EN,
                  (PerSlot<std::int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    }
    // Every profile section carries MAC_COR keys, but the store has one array, so the section read
    // last decides.
    EXPECT_EQ(s.shared.MAC_COR[0], 4) << "MAC_COR is held once: profile 3's values win";
    EXPECT_EQ(s.shared.MAC_COR[1], 5);
    EXPECT_EQ(s.shared.WHEEL_STATUS, 0);
    EXPECT_EQ(s.shared.LED_USER_COLER_EN, 1);
    EXPECT_EQ(s.shared.USB_SPEED, 0);
    EXPECT_EQ(s.shared.RateCode, 7);
    EXPECT_EQ(s.shared.DPI_LEVEL, 2);
    EXPECT_EQ(s.shared.DPI_SET[0], 44) << "the low byte of 300";
    EXPECT_TRUE(s.shared.DPI_SET_EN[0]);
    EXPECT_EQ(s.shared.dpiDisplayColour[0], DisplayColour(15, 0, 8));
    EXPECT_EQ(s.shared.LED_CYCTIME, 0) << "LED_CYC_TIME is never read";
    // The file holds 12345, and five bytes keep four digits plus the terminator, giving 1234.
    EXPECT_EQ(s.shared.FIRE_TIME, 1234) << "five digits in a buffer of 5";
    // 133 is 128 + 5, and the low seven bits 0000101 set flags 0 and 2 below.
    EXPECT_EQ(s.shared.CYC_7COL_EN, 133);
    EXPECT_EQ(s.shared.cycleFlags,
              (std::array<bool, 7>{true, false, true, false, false, false, false}));

    const DeviceDescription device = store.Device();
    EXPECT_EQ(device.PRODUCTNAME_CN, "测试鼠标");
    EXPECT_EQ(device.ProductName(1), "Test Mouse");
    EXPECT_EQ(device.KEYNUM, 3);
    // Slot n holds the hardware key it maps, so SlotOfHardwareKey searches the map: key 3 sits in
    // slot 2, and key 2 is in no slot and gives -1.
    EXPECT_EQ(device.KEYMAP, (PerSlot<std::uint8_t>{1, 0, 3}));
    EXPECT_EQ(device.SlotOfHardwareKey(3), 2);
    EXPECT_EQ(device.SlotOfHardwareKey(2), -1);
    // K2_MAP=20 is refused with a notice; K4_MAP lies beyond KeyNum and is not read at all.
    const auto shown = notices.Notices();
    // Exactly one notice: the refused K2_MAP, and nothing for the key beyond KeyNum.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("K2_MAP is 20"), std::string::npos);
}

// The button count is capped at twelve, the size of the per-slot arrays, and the notice names the
// value found.
TEST_F(ConfigFilesTest, ButtonCountAboveTwelveIsLimitedWithANotice) {
    dir.Write("config/config.ini", "[KEYNUM]\r\nKeyNum=15\r\n");
    const DeviceDescription device = files.ReadDeviceDescription();
    EXPECT_EQ(device.KEYNUM, 12);
    ASSERT_FALSE(notices.Notices().empty());
    EXPECT_NE(notices.Notices()[0].text.find("KeyNum 15"), std::string::npos);
}

TEST_F(ConfigFilesTest, MissingFileShowsTip5AndChangesNothing) {
    Install("loader_edge_cases.ini");
    files.ReadStartup();
    const Settings before = store.Snapshot();
    // Only config.ini was installed, so the factory file is absent. The load fails, leaves the
    // store as it was and raises the missing-file tip.
    EXPECT_FALSE(files.LoadProfile(1, /*fromFactory=*/true));  // only config.ini exists
    EXPECT_EQ(store.Snapshot(), before);
    EXPECT_EQ(notices.Tips(), std::vector<int>{kTipFileMissing});
}

// Fills profile 2 and the shared values with distinct numbers, then compares the saved file byte
// for byte with a stored expectation, so key order and line form are fixed as well.
TEST_F(ConfigFilesTest, SaverWritesAFreshFileInItsExactOrder) {
    store.Update([](Settings& s) {
        ProfileSettings& p = s.profiles[2];
        for (int n = 0; n < kButtonSlots; ++n) {
            p.K[n] = 100 + n;
            p.LEFT_MAC[n] = n % 2;
            p.LED_REACT_EN[n] = 1;
            p.LED_REACT_TYPE[n] = n % 4;
            s.shared.MAC_COR[n] = n % 7;
        }
        SharedSettings& sh = s.shared;
        sh.WHEEL_STATUS = 9;  // pinned to 0 by the save
        sh.DPI_LEVEL = 3;
        sh.LED_USER_COLER_EN = 0;  // pinned to 1 by the save
        sh.CYC_7COL_EN = 0x7F;     // the file gets the mask of the flags
        sh.cycleFlags = {true, false, true, false, false, false, false};
        for (int n = 0; n < kDpiLevels; ++n) {
            sh.DPI_SET[n] = static_cast<std::uint8_t>(2 * n);
            sh.DPI_SET_EN[n] = n != 4;
            sh.DPI_R[n] = n;
            sh.DPI_G[n] = n + 1;
            sh.DPI_B[n] = n + 2;
        }
        for (int n = 0; n < kUserColours; ++n) {
            sh.LED_USER_R[n] = 15 - n;
            sh.LED_USER_G[n] = n;
        }
        sh.LED_TYPE = 13;
        for (int n = 0; n < kEffectSwitches; ++n) {
            sh.LED_TYPE_SW_EN[n] = n % 2;
        }
        sh.LED_CYCTIME = 4;
        sh.LED_FEATURE_SYMMETRY = 1;
        sh.LED_FEATURE_DIREC = 2;
        sh.LED_BRIGHT = 6;
        sh.DPI_SPEED = 7;
        sh.WHEEL_SPEED = 3;
        sh.FIRE_TIME = 120;
        sh.MODE_LIGHT = 1;
        sh.SOFT_HARD_MAC = 1;
    });
    // The save also writes its pinned values back into the store, as the last two checks show.
    ASSERT_TRUE(files.SaveProfile(dir / "fresh.ini", 2));
    const auto expected = ReadWholeFile(test::TestData() / "config" / "saved_profile2.expected");
    ASSERT_TRUE(expected);
    EXPECT_EQ(dir.Read("fresh.ini"), *expected);
    EXPECT_EQ(store.Snapshot().shared.WHEEL_STATUS, 0);
    EXPECT_EQ(store.Snapshot().shared.LED_USER_COLER_EN, 1);
}

// A round trip through one file: save profile 1, clear the store, load profile 1, and expect every
// field back.
TEST_F(ConfigFilesTest, EveryValueTheSaverWritesLoadsBackUnchanged) {
    // Distinct values in every field the file holds; the pinned ones already hold their pins.
    Settings source;
    ProfileSettings& p = source.profiles[1];
    SharedSettings& sh = source.shared;
    for (int n = 0; n < kButtonSlots; ++n) {
        p.K[n] = 300 + 7 * n;
        p.LEFT_MAC[n] = n % 2;
        p.LED_REACT_EN[n] = 1;
        p.LED_REACT_TYPE[n] = 3 - n % 4;
        sh.MAC_COR[n] = (n + 3) % 7;
    }
    sh.DPI_LEVEL = 5;
    for (int n = 0; n < kDpiLevels; ++n) {
        sh.DPI_SET[n] = static_cast<std::uint8_t>(16 - n);
        sh.DPI_SET_EN[n] = n % 3 != 0;
        sh.DPI_R[n] = n + 1;
        sh.DPI_G[n] = 14 - n;
        sh.DPI_B[n] = 2 * n;
    }
    for (int n = 0; n < kUserColours; ++n) {
        sh.LED_USER_R[n] = 15 - n;
        sh.LED_USER_G[n] = n;
        sh.LED_USER_B[n] = (3 * n) % 16;
    }
    // The display colours are derived from the nibbles, so they are refreshed here or the loaded
    // copy, which derives them again, would differ.
    RefreshDisplayColours(sh);
    SetCycleMask(sh, 0x55);
    sh.LED_TYPE = 11;
    for (int n = 0; n < kEffectSwitches; ++n) {
        sh.LED_TYPE_SW_EN[n] = (n + 1) % 2;
    }
    sh.LED_CYCTIME = 3;
    sh.LED_FEATURE_DIREC = 2;
    sh.LED_FEATURE_SYMMETRY = 1;
    sh.LED_BRIGHT = 5;
    sh.MODE_LIGHT = 1;
    sh.SOFT_HARD_MAC = 1;
    sh.DPI_SPEED = 9;
    sh.WHEEL_SPEED = 4;
    // SetUsbSpeed stores the pinned rate pair, so the loaded values can match.
    SetUsbSpeed(sh, 0);
    sh.FIRE_TIME = 222;

    store.Update([&](Settings& s) { s = source; });
    // LoadProfile reads config/config.ini in the data folder, so the save has to target that path.
    const auto file = dir / "config" / "config.ini";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(files.SaveProfile(file, 1));
    store.Update([](Settings& s) { s = Settings{}; });
    ASSERT_TRUE(files.LoadProfile(1, false));
    const Settings loaded = store.Snapshot();
    EXPECT_EQ(loaded.profiles[1], source.profiles[1]);
    EXPECT_EQ(loaded.shared, source.shared);
}

// After a startup read, SaveAll writes the store's values into every profile section and the
// shared and init sections, and leaves keys it does not own alone.
TEST_F(ConfigFilesTest, SaveAllWritesTheHeldValuesIntoEverySection) {
    const auto file = Install("loader_edge_cases.ini");
    files.ReadStartup();
    store.Update([](Settings& s) { s.CurConfig = 2; });
    ASSERT_TRUE(files.SaveAll());
    IniFiles fresh;
    for (int p = 0; p < kProfileCount; ++p) {
        const std::string section = "Config" + std::to_string(p);
        // The default 5 differs from each expected value, so a missing key fails the check instead
        // of passing.
        EXPECT_EQ(fresh.GetNumber(file, section, "MAC_COR0", 5), 4) << section;
        EXPECT_EQ(fresh.GetNumber(file, section, "MAC_COR1", 5), 5) << section;
    }
    EXPECT_EQ(fresh.GetNumber(file, "Init", "CurConfig", 5), 2);
    // The fixture's DPI_SET_EN0 of 7 was read as enabled and is written back as 1.
    EXPECT_EQ(fresh.GetNumber(file, "ShareData", "DPI_SET_EN0", 5), 1) << "7 is saved back as 1";
    EXPECT_EQ(fresh.GetNumber(file, "ShareData", "LED_CYC_TIME", 5), 0);
    EXPECT_EQ(fresh.GetNumber(file, "ShareData", "LED_CYCTIME", 5), 0);
    // Keys the product does not write stay as they were.
    EXPECT_EQ(fresh.GetString(file, "PRODUCTNAME", "PRODUCTNAME_CN", "", 50), "测试鼠标");
    EXPECT_EQ(fresh.GetNumber(file, "KEYMAP", "K4_MAP", 15), 99);
    EXPECT_EQ(fresh.GetNumber(file, "Init", "ConfigNum", 5), 4);
}

// Saving profile 2 also rewrites ShareData from the store, while the other profile sections in the
// file keep their bytes.
TEST_F(ConfigFilesTest, SavingOneProfileRewritesTheSharedSection) {
    const auto file = Install("loader_edge_cases.ini");
    files.ReadStartup();
    store.Update([](Settings& s) { s.shared.FIRE_TIME = 77; });
    ASSERT_TRUE(files.SaveProfile(file, 2));
    IniFiles fresh;
    EXPECT_EQ(fresh.GetNumber(file, "ShareData", "FIRE_TIME", 5), 77);
    EXPECT_TRUE(fresh.Open(file)->HasSection("Config2"));
    // Profile 0's K0 still has all twelve digits, although only nine were read at startup.
    EXPECT_EQ(fresh.GetString(file, "Config0", "K0", "", 15), "123456789012")
        << "profile 0 is untouched";
}

// The hook set by SetOpenGroupSaver runs before SaveAll writes anything. The fixture's
// out-of-range CurConfig of 7 is still in the file when it runs.
TEST_F(ConfigFilesTest, SaveAllRunsTheOpenGroupStepFirst) {
    Install("loader_edge_cases.ini");
    files.ReadStartup();
    bool groupSaved = false;
    files.SetOpenGroupSaver([&]() -> Result<void> {
        EXPECT_EQ(ini.GetNumber(Folder().ConfigIni(), "Init", "CurConfig", 5), 7);
        groupSaved = true;
        return Ok();
    });
    ASSERT_TRUE(files.SaveAll());
    EXPECT_TRUE(groupSaved);
}

// Each single-key writer touches only its own key. FIRE_TIME is read with room for six bytes to
// show that the file's 12345 was not rewritten from the truncated 1234 in the store.
TEST_F(ConfigFilesTest, DpiLevelCurrentProfileAndLanguageAreWrittenAlone) {
    const auto file = Install("loader_edge_cases.ini");
    files.ReadStartup();
    store.Update([](Settings& s) {
        s.shared.DPI_LEVEL = 4;
        s.CurConfig = 3;
        s.VER_SEL = 1;
    });
    ASSERT_TRUE(files.SaveDpiLevel(file));
    ASSERT_TRUE(files.WriteCurConfig());
    ASSERT_TRUE(files.WriteLanguage());
    IniFiles fresh;
    EXPECT_EQ(fresh.GetNumber(file, "ShareData", "DPI_LEVEL", 5), 4);
    EXPECT_EQ(fresh.GetNumber(file, "Init", "CurConfig", 5), 3);
    EXPECT_EQ(fresh.GetNumber(file, "Init", "VER_SEL", 5), 1);
    EXPECT_EQ(fresh.GetNumber(file, "ShareData", "FIRE_TIME", 6), 12345) << "nothing else written";
}

}  // namespace
}  // namespace novu
