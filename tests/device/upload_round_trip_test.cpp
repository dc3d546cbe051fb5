/*
 * Checks that a full upload, read back from the simulated mouse's memory through the image
 * decoder, reproduces the settings and macros it was built from. The fixture gives the store a
 * twelve-button device, fills the fake macro sources with two group macros, a preset and a
 * built-in, and sets every shared and per-key field the image carries. UploadAndDecode runs a
 * startup upload and decodes the 64 KiB memory, and the tests compare the decoded header, colours,
 * lighting, key types, pointers and macro regions with those settings. The last two tests rebuild
 * the expected image separately with BuildUploadPlan and ApplyPlan and require a byte-for-byte
 * match, one of them after a disconnect cut an earlier upload short.
 */
#include <gtest/gtest.h>

#include "base/recorded_notices.h"
#include "device/fake_macro_sources.h"
#include "device/mouse_rig.h"
#include "device/twelve_buttons.h"
#include "device/upload.h"
#include "emulator/image_decoder.h"

namespace novu {
namespace {

using test::MakeMacro;
using Kind = MacroStep::Kind;

// Settings -> full upload -> the virtual mouse's memory -> decoded image, compared with the
// settings the upload started from.
class UploadRoundTripTest : public ::testing::Test {
protected:
    UploadRoundTripTest() {
        store.SetDevice(test::TwelveButtons());

        // Group macro a is reached through code 256 and plays twice. It mixes presses, releases, a
        // move, a DPI step, a lighting step and two 0xF1 steps whose delays 0 and 20000 come back
        // as 1 and 10000 delay units.
        MacroRecord a = MakeMacro({{1, 0x04, 0, 0, 100},
                                   {2, 0x04, 0, 0, 300},
                                   {4, 0xF6, 7, 9, 5},
                                   {9, 0xF8, 3, 0, 10},
                                   {14, 0xF9, 0, 0, 20},
                                   {1, 0xF1, 0, 0, 0},
                                   {2, 0xF1, 0, 0, 20000}},
                                  play_mode::kCount, 2);
        // The leading 2 of this lighting block comes back as the block's entry count, while the
        // decoded bytes start with 1; the other eleven bytes return unchanged.
        a.ledBlocks[0] = {2, 0, 0, 0, 5, 3, 10, 0, 0x21, 0x22, 0x23, 0x24};
        a.yOffsetEnabled = 1;
        a.yOffset = 12;
        // Macro b is code 257 and plays while held; the round trip expands its two steps into ten.
        MacroRecord b = MakeMacro({{1, 0x05, 0, 0, 4}, {2, 0x05, 0, 0, 3}}, play_mode::kWhileHeld);
        macros.groups = {{a, b}};
        // Key 6 (code 50) resolves to this preset and key 7 (code 33) to the built-in, as
        // MacrosComeBackStepByStep checks.
        macros.presets = {MakeMacro({{5, 0xF6, 0, 4, 30}}, play_mode::kUntilPressed)};
        macros.builtins = {MakeMacro({{1, 0x06, 0, 0, 10}})};

        store.Update([](Settings& s) {
            // Profile 2 is the current one and must come back as the image header's profile.
            s.CurConfig = 2;
            // Codes 256 and 257 reach macros a and b, and 0 leaves key 10 with type 0x00; the
            // expected key types in SettingsComeBack follow from these twelve codes.
            s.profiles[0].K = {1, 256, 25, 18, 19, 22, 50, 33, 12, 40000, 0, 257};
            s.profiles[0].LED_REACT_EN = {1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
            s.profiles[0].LED_REACT_TYPE = {0, 2, 3, 0, 1, 1, 1, 1, 1, 1, 1, 3};
            // Profile 1 reuses macro a and profile 3 the preset, so the decoder must find them
            // sharing the regions that profile 0's keys use.
            s.profiles[1].K = {256, 2, 3};
            s.profiles[3].K[11] = 50;
            SharedSettings& sh = s.shared;
            // The enable flags set mask bits 0, 1, 3 and 5, which read back as 0b101011.
            sh.DPI_SET = {0, 4, 9, 10, 15, 16};
            sh.DPI_SET_EN = {true, true, false, true, false, true};
            sh.DPI_LEVEL = 3;
            for (int i = 0; i < 6; ++i) {
                sh.DPI_R[static_cast<std::size_t>(i)] = i;
                sh.DPI_G[static_cast<std::size_t>(i)] = 15 - i;
                sh.DPI_B[static_cast<std::size_t>(i)] = (3 * i) % 16;
            }
            for (int i = 0; i < 7; ++i) {
                sh.LED_USER_R[static_cast<std::size_t>(i)] = 15 - 2 * i;
                sh.LED_USER_G[static_cast<std::size_t>(i)] = i + 1;
                sh.LED_USER_B[static_cast<std::size_t>(i)] = (5 * i) % 16;
            }
            // Flags 0, 2, 3 and 6 are set, which gives the cycle mask 0b1001101.
            sh.cycleFlags = {true, false, true, true, false, false, true};
            sh.LED_TYPE = 6;
            sh.LED_CYCTIME = 4;
            sh.LED_FEATURE_SYMMETRY = 1;
            sh.LED_FEATURE_DIREC = 3;
            sh.LED_BRIGHT = 2;
            // The image stores the fire time in eighths: 100 / 8 = 12.
            sh.FIRE_TIME = 100;
            // MAC_COR slot s is read back at hardware key s + 1, checked for keys 2 to 12.
            for (int s2 = 0; s2 < 12; ++s2) {
                sh.MAC_COR[static_cast<std::size_t>(s2)] = (s2 * 5) % 7;
            }
        });
    }

    // Runs a startup upload into the rig's mouse and decodes its memory. A failed decode already
    // marks the test failed; the empty image returned then still gives the caller a value to
    // check.
    DecodedImage UploadAndDecode() {
        summary = uploader.FullUpload(UploadTrigger::Startup);
        EXPECT_TRUE(summary && summary->written);
        auto decoded = DecodeImage(rig.mouse.Memory());
        EXPECT_TRUE(decoded.ok());
        return decoded.ok() ? *decoded : DecodedImage{};
    }
    // Follows a key's descriptor to its macro region. at() throws for a descriptor without a
    // region, such as region -1, rather than indexing out of range.
    static const MacroRegion& RegionOf(const DecodedImage& image, int profile, int key) {
        const MacroDescriptor& descriptor = image.profiles[static_cast<std::size_t>(profile)]
                                                .descriptors[static_cast<std::size_t>(key)];
        return image.regions.at(static_cast<std::size_t>(descriptor.region));
    }

    test::MouseRig rig{0};
    SettingsStore store;
    test::FakeMacroSources macros;
    RecordedNotices notices;
    UploadState state{rig.clock};
    // This uploader is given no pointer settings, so the desktop's speed and wheel lines are left
    // alone.
    Uploader uploader{
        UploadContext{rig.transport, store, macros, nullptr, notices, rig.clock, state, 0}};
    std::optional<UploadSummary> summary;
};

TEST_F(UploadRoundTripTest, SettingsComeBack) {
    const DecodedImage image = UploadAndDecode();
    const Settings settings = store.Snapshot();
    const SharedSettings& sh = settings.shared;

    EXPECT_EQ(image.header.profile, 2);
    EXPECT_EQ(image.header.productId, 0x1040);
    EXPECT_EQ(image.header.vendorId, 0x30FA);
    EXPECT_EQ(image.dpi.codes, (std::array<std::uint8_t, 6>{1, 5, 10, 12, 17, 18}));
    EXPECT_EQ(image.dpi.enableMask, 0b101011);
    EXPECT_EQ(image.dpi.level, 3);
    EXPECT_EQ(image.fireInterval, 100 / 8);
    for (int i = 0; i < 6; ++i) {
        const auto l = static_cast<std::size_t>(i);
        EXPECT_EQ(image.dpiColours[l].red, sh.DPI_R[l]) << i;
        EXPECT_EQ(image.dpiColours[l].green, sh.DPI_G[l]) << i;
        EXPECT_EQ(image.dpiColours[l].blue, sh.DPI_B[l]) << i;
    }
    for (int i = 0; i < 7; ++i) {
        const auto c = static_cast<std::size_t>(i);
        EXPECT_EQ(image.userColours[c].red, sh.LED_USER_R[c]) << i;
        EXPECT_EQ(image.userColours[c].green, sh.LED_USER_G[c]) << i;
        EXPECT_EQ(image.userColours[c].blue, sh.LED_USER_B[c]) << i;
    }
    const ImageLighting& light = image.lighting;
    EXPECT_EQ(light.effect, 6);
    // The image's global reactive flag stays off even though keys switch reactive lighting on one
    // by one below.
    EXPECT_FALSE(light.reactive);
    EXPECT_EQ(light.speed, 4);
    EXPECT_EQ(light.cycleMask, 0b1001101);
    EXPECT_TRUE(light.userColoursEnabled);
    EXPECT_EQ(light.rateCode, 7);
    EXPECT_EQ(light.effectMask, 0x2DED);
    EXPECT_TRUE(light.symmetry);
    EXPECT_EQ(light.direction, 3);
    EXPECT_EQ(light.mode, 11);
    EXPECT_EQ(light.brightness, 2);
    EXPECT_FALSE(light.off);
    for (int h = 2; h <= 12; ++h) {
        EXPECT_EQ(image.macroColours[static_cast<std::size_t>(h)],
                  sh.MAC_COR[static_cast<std::size_t>(h - 1)])
            << "hardware key " << h;
    }

    // Expected types for profile 0's codes. Code 256 gives 0x0D, which profile 1 key 0 repeats
    // below, and code 50 gives 0x1E, which profile 3 key 11 repeats.
    const std::uint8_t types[12] = {0x01, 0x0D, 0x0F, 0x14, 0x17, 0x1A,
                                    0x1E, 0x0D, 0x07, 0x16, 0x00, 0x0E};
    for (int k = 0; k < 12; ++k) {
        const ImageKey& key = image.profiles[0].keys[static_cast<std::size_t>(k)];
        EXPECT_EQ(key.type, types[k]) << "key " << k;
        EXPECT_EQ(key.reactive,
                  settings.profiles[0].LED_REACT_EN[static_cast<std::size_t>(k)] != 0);
        EXPECT_EQ(key.reactiveType,
                  settings.profiles[0].LED_REACT_TYPE[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(image.profiles[1].keys[0].type, 0x0D);
    EXPECT_EQ(image.profiles[3].keys[11].type, 0x1E);

    // The pointers sit 8 bytes apart after the macro end: three lighting blocks at macroEnd + 8, +
    // 16 and + 24, then q at + 32. The macro end must equal what the upload reported.
    const ImagePointers& p = image.pointers;
    EXPECT_EQ(p.macroEnd, summary->macroEnd);
    EXPECT_EQ(p.lightingBlocks,
              (std::array<std::uint16_t, 3>{static_cast<std::uint16_t>(p.macroEnd + 8),
                                            static_cast<std::uint16_t>(p.macroEnd + 16),
                                            static_cast<std::uint16_t>(p.macroEnd + 24)}));
    EXPECT_EQ(p.q, p.macroEnd + 32);
}

TEST_F(UploadRoundTripTest, MacrosComeBackStepByStep) {
    const DecodedImage image = UploadAndDecode();

    const MacroDescriptor& a = image.profiles[0].descriptors[1];
    // The count exceeds the seven steps by entries that the encoding adds, 2 + 78 here.
    EXPECT_EQ(a.entryCount, 7 + 2 + 78);
    EXPECT_TRUE(a.yOffsetEnabled);
    EXPECT_EQ(a.yOffset, 12);
    EXPECT_FALSE(a.whileHeld || a.repeatUntilPressed);
    // Profile 1 key 0 holds the same code 256, and the image stores that macro only once.
    EXPECT_EQ(image.profiles[1].descriptors[0].regionAddress, a.regionAddress) << "shared";
    const MacroRegion& region = RegionOf(image, 0, 1);
    EXPECT_EQ(region.playCount, 2);
    ASSERT_EQ(region.steps.size(), 7u);
    const auto& s = region.steps;
    EXPECT_EQ(s[0].kind, Kind::Press);
    EXPECT_EQ(s[0].code, 0x04);
    EXPECT_EQ(s[0].TotalDelayUnits(), 100);
    EXPECT_EQ(s[1].kind, Kind::Release);
    EXPECT_EQ(s[1].TotalDelayUnits(), 300);
    EXPECT_EQ(s[2].kind, Kind::Move);
    // The move's x of 7 comes back negated while y keeps its sign; the preset's y of 4 below comes
    // back as -4.
    EXPECT_EQ(s[2].x, -7);
    EXPECT_EQ(s[2].y, 9);
    EXPECT_EQ(s[3].kind, Kind::Dpi);
    EXPECT_TRUE(s[3].pressBit) << "set, not restore";
    EXPECT_EQ(s[3].dpiValue, 3);
    EXPECT_EQ(s[4].kind, Kind::Lighting);
    EXPECT_EQ(s[4].lightingSlot, 1);
    EXPECT_EQ(s[5].kind, Kind::Press);
    EXPECT_EQ(s[5].code, 0xF1);
    // A zero delay still counts as one unit.
    EXPECT_EQ(s[5].TotalDelayUnits(), 1);
    EXPECT_EQ(s[6].TotalDelayUnits(), 10000);
    ASSERT_EQ(region.lightingBlocks.size(), 1u);
    // The lighting step points at the block stored with its own region.
    EXPECT_EQ(region.lightingBlocks[0].address, s[4].blockAddress);
    EXPECT_EQ(region.lightingBlocks[0].entries, 2);
    EXPECT_EQ(region.lightingBlocks[0].bytes,
              (std::vector<std::uint8_t>{1, 0, 0, 0, 5, 3, 10, 0, 0x21, 0x22, 0x23, 0x24}));

    // Key 11 holds code 257, macro b.
    const MacroDescriptor& held = image.profiles[0].descriptors[11];
    EXPECT_TRUE(held.whileHeld);
    const MacroRegion& repeated = RegionOf(image, 0, 11);
    EXPECT_EQ(repeated.playCount, 1);
    ASSERT_EQ(repeated.steps.size(), 10u) << "8 ms repeated 5 times";
    EXPECT_EQ(repeated.steps[8].kind, Kind::Press);
    EXPECT_EQ(repeated.steps[9].code, 0x05);

    // Key 6 holds code 50, the preset, which repeats until pressed; profile 3's key 11 holds the
    // same code and shares its region.
    const MacroDescriptor& preset = image.profiles[0].descriptors[6];
    EXPECT_TRUE(preset.repeatUntilPressed);
    EXPECT_EQ(image.profiles[3].descriptors[11].regionAddress, preset.regionAddress);
    EXPECT_EQ(RegionOf(image, 0, 6).steps.at(0).y, -4);
    EXPECT_EQ(RegionOf(image, 0, 7).steps.at(0).code, 0x06) << "built-in";
    // Key 2's code 25 is a consumer function: it has a usage code and region -1, so RegionOf must
    // not be called for it.
    EXPECT_EQ(image.profiles[0].descriptors[2].consumerUsage, 0x018A);
    EXPECT_EQ(image.profiles[0].descriptors[2].region, -1);
}

TEST_F(UploadRoundTripTest, AnUnplugMidwayIsReportedAndTheNextUploadWritesTheWholeImage) {
    int sets = 0;
    // Drops the connection on the 40th set report, partway through. The upload then still counts
    // as written, but reports some of its reports undelivered and never finishes.
    rig.Watch([&] {
        if (++sets == 40) {
            rig.mouse.SetConnected(false);
        }
    });
    const auto cut = uploader.FullUpload(UploadTrigger::Apply);
    ASSERT_TRUE(cut && cut->written);
    EXPECT_GT(cut->undelivered, 0u);
    EXPECT_LT(cut->undelivered, static_cast<std::uint64_t>(cut->reports));
    EXPECT_EQ(rig.mouse.Finishes(), 0) << "the mouse never heard the end of the batch";

    rig.mouse.SetConnected(true);
    // After reconnecting, the next startup upload must deliver every report and finish once.
    UploadAndDecode();
    EXPECT_EQ(summary->undelivered, 0u);
    EXPECT_EQ(rig.mouse.Finishes(), 1);
    // Rebuilds the expected 64 KiB image from the current settings and macros without the
    // uploader. The memory must then match it completely, including the part written before the
    // cut.
    UploadInput input;
    input.settings = store.Snapshot();
    input.device = store.Device();
    input.productVariant = 0;
    const UploadPlan plan = BuildUploadPlan(input, macros);
    std::vector<std::uint8_t> expected(0x10000);
    ApplyPlan(plan, expected);
    EXPECT_EQ(rig.mouse.Memory(), expected) << "the whole image arrived";
}

TEST_F(UploadRoundTripTest, TheMouseHoldsExactlyThePlan) {
    UploadAndDecode();
    UploadInput input;
    input.settings = store.Snapshot();
    input.device = store.Device();
    input.productVariant = 0;
    // The plan is built with a previous macro end of 0.
    input.previousMacroEnd = 0;
    const UploadPlan plan = BuildUploadPlan(input, macros);
    std::vector<std::uint8_t> expected(0x10000);
    ApplyPlan(plan, expected);
    EXPECT_EQ(rig.mouse.Memory(), expected);
    EXPECT_TRUE(rig.mouse.Irregularities().empty());
}

}  // namespace
}  // namespace novu
