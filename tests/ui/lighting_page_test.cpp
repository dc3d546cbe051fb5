#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>

#include "device/feature_transport.h"
#include "device/memory_image.h"
#include "emulator/image_decoder.h"
#include "skin/lighting_page_rules.h"
#include "skin/main_window_rules.h"
#include "skin/menu_rules.h"
#include "ui/lighting_menus.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

using namespace lighting_entry;

// A live lighting report as the mouse received it.
struct Preview {
    TimePoint time{};
    std::array<std::uint8_t, 8> bytes{};
};

// The live lighting report the mouse must get for these settings once it is found: user
// colours flag and cycle mask, on bit, effect, speed, symmetry, direction, lighting mode 11,
// brightness and the word 0x4002, each byte cut to eight bits.
std::array<std::uint8_t, 8> LiveBytes(const SharedSettings& s) {
    int mask = 0;
    for (int n = 0; n < kUserColours; ++n) {
        mask |= s.cycleFlags[static_cast<std::size_t>(n)] ? 1 << n : 0;
    }
    const int on = s.MODE_LIGHT == 1 ? 0 : 1;
    const auto cut = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
    return {0x07,
            0x13,
            cut(s.LED_USER_COLER_EN * 128 + mask),
            cut(on * 128 + s.LED_TYPE * 16 + (s.LED_CYCTIME & 7)),
            cut(s.LED_FEATURE_SYMMETRY * 64 + ((s.LED_FEATURE_DIREC * 16) & 0x30) + 11),
            cut(s.LED_BRIGHT & 7),
            0x00,
            0x02};
}

// The lighting page through the real window: a click or drag on an entry, then the store,
// the live lighting reports the mouse received and, after Apply, the image it holds.
class LightingPageTest : public testing::Test {
protected:
    void SetUp() override {
        rig.Started();
        Click(W(), CentreOf(W().Layouts()[kButtonPage], header_entry::kFirstTab + kLightingPage));
        ASSERT_EQ(W().CurrentPage(), kLightingPage);
    }

    CNOVU_GMouseDlg& W() { return rig.Window(); }
    const SkinLayout& Page() { return W().Layouts()[kLightingPage]; }
    Settings Stored() { return rig.Context().Store().Snapshot(); }
    const SkinControl& Control(int entry) {
        return Page().controls.at(static_cast<std::size_t>(entry));
    }

    // The lighting every case starts from: every user colour in the cycle, the slowest speed,
    // full brightness, the given direction, no symmetry, the lighting on; the mouse shows it.
    void Base(int effect, int direction = 3) {
        const SharedSettings shared =
            rig.Context().Store().Update([effect, direction](Settings& s) {
                s.shared.LED_TYPE = static_cast<std::uint8_t>(effect);
                s.shared.LED_USER_COLER_EN = 1;
                s.shared.cycleFlags.fill(true);
                s.shared.LED_CYCTIME = 0;
                s.shared.LED_BRIGHT = 0;
                s.shared.LED_FEATURE_DIREC = direction;
                s.shared.LED_FEATURE_SYMMETRY = 0;
                s.shared.MODE_LIGHT = 0;
                s.profiles[0].LED_REACT_EN.fill(1);
                s.profiles[0].LED_REACT_TYPE.fill(0);
                return s.shared;
            });
        W().LivePreview().Shown(shared);
        // Whatever was sent before lies at least one spacing back.
        rig.clock.Advance(LightingPreview::kPreviewSpacing);
    }

    std::vector<Preview> Previews() const {
        std::vector<Preview> out;
        for (const FeatureExchange& e : rig.mouse.Exchanges()) {
            if (!e.answer && e.bytes.size() >= 8 && e.bytes[1] == command::kLightingEffect) {
                Preview p{e.time, {}};
                std::copy_n(e.bytes.begin(), 8, p.bytes.begin());
                out.push_back(p);
            }
        }
        return out;
    }

    void ClickAt(QPoint point) { Click(W(), point); }
    void ClickEntry(int entry) { ClickAt(CentreOf(Page(), entry)); }
    static void Choose(CMenuDlg& menu, int item) {
        MoveTo(menu, menu.ItemCentre(item));
        Press(menu, menu.ItemCentre(item));
        Release(menu, menu.ItemCentre(item));
        Settle();
    }

    DecodedImage ApplyAndDecode() {
        Click(W(), CentreOf(W().Layouts()[kButtonPage], header_entry::kApply));
        rig.FinishUploads();
        auto decoded = DecodeImage(rig.mouse.Memory());
        EXPECT_TRUE(decoded.ok());
        return decoded.ok() ? *decoded : DecodedImage{};
    }

    // A cursor x just past the middle of step `step` (1..steps) of a slider.
    static int StepX(const SkinControl& slider, int steps, int step) {
        const double unit = static_cast<double>(slider.width) / steps;
        return slider.x + static_cast<int>((step - 1) * unit + unit / 2) + 1;
    }

    AppRig rig;
};

// The effects each probed entry acts for; every other effect leaves the entry inert.
struct Availability {
    int entry;
    std::vector<int> effects;
};

std::vector<int> AllEffectsBut(std::vector<int> excluded) {
    std::vector<int> out;
    for (int e = 0; e < 14; ++e) {
        if (std::find(excluded.begin(), excluded.end(), e) == excluded.end()) {
            out.push_back(e);
        }
    }
    return out;
}

TEST_F(LightingPageTest, EachEffectLetsOnlyItsControlsAct) {
    const std::vector<Availability> table = {
        {0, {1, 3, 4, 5}},  // a swatch (its colour in the cycle)
        {7, {1, 3, 4, 5}},  // a colour-cycle toggle
        {kEffect, AllEffectsBut({})},
        {kSpeedSlider, AllEffectsBut({2, 9, 12, 13})},
        {kBrightnessSlider, {2, 3, 4, 5}},
        {kSymmetry, {3, 4, 5, 7}},
        {47, {3, 4, 5, 7, 10}},
        {48, {3, 4, 5, 7, 10}},
        {49, {3, 4, 5}},
        {50, {3}},
        {kFirstReactiveSwitch, AllEffectsBut({})},
        {kFirstReactiveKind, {12}},
        {kUserColourSwitch, {}},
        {kLightingOn, {}},
        {kLightingOff, AllEffectsBut({})},
    };
    for (int effect = 0; effect < 14; ++effect) {
        for (const Availability& row : table) {
            const bool acts =
                std::find(row.effects.begin(), row.effects.end(), effect) != row.effects.end();
            // Direction 3 is the one entry 50 sets.
            Base(effect, row.entry == 50 ? 0 : 3);
            const Settings before = Stored();
            const int asked = rig.colours.asked;
            const std::size_t previews = Previews().size();
            const QPoint centre = CentreOf(Page(), row.entry);
            MoveTo(W(), centre);
            Press(W(), centre);
            // Only a control that acts is drawn pressed; a swatch lets go at once, as the
            // colour dialog it opens takes the pointer.
            EXPECT_EQ(W().ButtonHeld(), acts && row.entry != 0)
                << "effect " << effect << " entry " << row.entry;
            Release(W(), centre);
            Settle();
            const bool menu = W().OpenMenu() != nullptr;
            const bool acted = Stored() != before || menu || rig.colours.asked != asked;
            EXPECT_EQ(acted, acts) << "effect " << effect << " entry " << row.entry;
            const std::vector<Preview> sent = Previews();
            if (!acts) {
                EXPECT_EQ(sent.size(), previews) << "effect " << effect << " entry " << row.entry;
            } else if (LiveBytes(Stored().shared) != LiveBytes(before.shared)) {
                ASSERT_EQ(sent.size(), previews + 1)
                    << "effect " << effect << " entry " << row.entry;
                EXPECT_EQ(sent.back().bytes, LiveBytes(Stored().shared));
                EXPECT_EQ(sent.back().time, rig.clock.Now());
            }
            W().LightingMenu().Close();
            Settle();
        }
    }
}

TEST_F(LightingPageTest, TheEffectMenuChoosesEveryOfferedEffectAndResetsTheDirection) {
    Base(0);
    for (int item = 1; item <= 10; ++item) {
        rig.Context().Store().Update([](Settings& s) { s.shared.LED_FEATURE_DIREC = 2; });
        rig.clock.Advance(LightingPreview::kPreviewSpacing);
        ClickEntry(kEffect);
        CMenuDlg* menu = W().LightingMenu().Open();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Kind(), menu_kind::kEffect);
        EXPECT_EQ(menu->Items(), 10);
        const SkinControl& entry = Control(kEffect);
        const QPoint below = W().mapToGlobal(QPoint(entry.x, entry.y + entry.height));
        const QRect screen = W().screen()->geometry();
        EXPECT_EQ(menu->width(), entry.width);
        EXPECT_EQ(menu->x(), std::min(below.x(), screen.right() + 1 - menu->width()));
        EXPECT_EQ(menu->y(), below.y());

        const std::size_t before = Previews().size();
        const TimePoint clicked = rig.clock.Now();
        Choose(*menu, item);
        EXPECT_EQ(W().LightingMenu().Open(), nullptr);
        const SharedSettings shared = Stored().shared;
        EXPECT_EQ(shared.LED_TYPE, OfferedEffects()[static_cast<std::size_t>(item - 1)]);
        EXPECT_EQ(shared.LED_FEATURE_DIREC, 0);
        const std::vector<Preview> sent = Previews();
        ASSERT_EQ(sent.size(), before + 1) << "item " << item;
        EXPECT_EQ(sent.back().bytes, LiveBytes(shared));
        EXPECT_EQ(sent.back().time, clicked);
    }
    // Releasing below the items chooses nothing and leaves the menu open.
    ClickEntry(kEffect);
    CMenuDlg* menu = W().LightingMenu().Open();
    ASSERT_NE(menu, nullptr);
    Release(*menu, QPoint(5, menu->height() + 5));
    EXPECT_NE(W().LightingMenu().Open(), nullptr);
    W().LightingMenu().Close();

    const DecodedImage image = ApplyAndDecode();
    const EffectFields stored = EffectFieldsOf(Stored().shared);
    EXPECT_EQ(Stored().shared.LED_TYPE, 13);
    EXPECT_EQ(image.lighting.effect, stored.effect);
    EXPECT_EQ(image.lighting.speed, stored.speed);
    EXPECT_EQ(image.lighting.direction, 0);
}

TEST_F(LightingPageTest, SlidersStoreTheStepUnderTheCursor) {
    Base(3);  // both sliders act
    struct Case {
        int slider;
        int step;  // 0: the slider's left edge
        int value;
    };
    const Case cases[] = {
        {kSpeedSlider, 0, 0},  // LED_CYCTIME is the step minus 1
        {kSpeedSlider, 3, 2},      {kSpeedSlider, 4, 3},
        {kSpeedSlider, 6, 5},      {kBrightnessSlider, 0, 6},  // LED_BRIGHT is 7 minus the step
        {kBrightnessSlider, 4, 3}, {kBrightnessSlider, 7, 0},
    };
    for (const Case& c : cases) {
        rig.clock.Advance(LightingPreview::kPreviewSpacing);
        const SkinControl& slider = Control(c.slider);
        const std::size_t before = Previews().size();
        const SharedSettings old = Stored().shared;
        const int steps = c.slider == kSpeedSlider ? 6 : 7;
        ClickAt(QPoint(c.step == 0 ? slider.x : StepX(slider, steps, c.step),
                       slider.y + slider.height / 2));
        const SharedSettings shared = Stored().shared;
        const int stored = c.slider == kSpeedSlider ? int{shared.LED_CYCTIME} : shared.LED_BRIGHT;
        EXPECT_EQ(stored, c.value) << "slider " << c.slider << " step " << c.step;
        const std::vector<Preview> sent = Previews();
        if (LiveBytes(shared) != LiveBytes(old)) {
            ASSERT_EQ(sent.size(), before + 1) << "slider " << c.slider << " step " << c.step;
            EXPECT_EQ(sent.back().bytes, LiveBytes(shared));
        } else {
            EXPECT_EQ(sent.size(), before);
        }
    }
    const DecodedImage image = ApplyAndDecode();
    EXPECT_EQ(image.lighting.speed, 5);
    EXPECT_EQ(image.lighting.brightness, 0);
}

TEST_F(LightingPageTest, ADragSendsAtMostOneReportPerSpacing) {
    Base(3);
    const SkinControl& slider = Control(kSpeedSlider);
    const int y = slider.y + slider.height / 2;
    const TimePoint start = rig.clock.Now();
    const std::size_t before = Previews().size();
    MoveTo(W(), QPoint(StepX(slider, 6, 1), y));
    Press(W(), QPoint(StepX(slider, 6, 1), y));
    // Four more steps in no time: the first change is shown at once, the others wait.
    for (int step = 2; step <= 5; ++step) {
        MoveTo(W(), QPoint(StepX(slider, 6, step), y));
    }
    EXPECT_EQ(Stored().shared.LED_CYCTIME, 4);
    std::vector<Preview> sent = Previews();
    ASSERT_EQ(sent.size(), before + 1);  // speed 0 was shown already: speed 1 goes first
    EXPECT_EQ(sent.back().time, start);
    {
        SharedSettings first = Stored().shared;
        first.LED_CYCTIME = 1;
        EXPECT_EQ(sent.back().bytes, LiveBytes(first));
    }
    // The pointer leaves the slider: the drag still follows it, to the last step.
    MoveTo(W(), QPoint(slider.x + slider.width + 40, y + 60));
    Release(W(), QPoint(slider.x + slider.width + 40, y + 60));
    EXPECT_EQ(Stored().shared.LED_CYCTIME, 5);
    EXPECT_EQ(Previews().size(), before + 1);

    // The waiting report carries the last value, one spacing after the first.
    ASSERT_TRUE(W().LivePreview().Waiting());
    QTRY_VERIFY_WITH_TIMEOUT(!W().LivePreview().Waiting(), 2000);
    sent = Previews();
    ASSERT_EQ(sent.size(), before + 2);
    EXPECT_EQ(sent.back().time, start + LightingPreview::kPreviewSpacing);
    EXPECT_EQ(sent.back().bytes, LiveBytes(Stored().shared));

    // A move after the release drags nothing.
    MoveTo(W(), QPoint(StepX(slider, 6, 1), y));
    EXPECT_EQ(Stored().shared.LED_CYCTIME, 5);
}

TEST_F(LightingPageTest, TheLastColourInTheCycleStays) {
    Base(1);
    rig.Context().Store().Update([](Settings& s) {
        s.shared.cycleFlags.fill(false);
        s.shared.cycleFlags[0] = true;
        s.shared.cycleFlags[1] = true;
    });
    W().LivePreview().Shown(Stored().shared);
    struct Step {
        int entry;
        std::uint8_t mask;  // the flags after the click
    };
    const Step steps[] = {
        {kFirstCycleToggle + 0, 0b010},  // two set: either may go
        {kFirstCycleToggle + 1, 0b010},  // the last one stays
        {kFirstCycleToggle + 2, 0b110},  // a flag that is clear is set
        {kFirstCycleToggle + 1, 0b100},
    };
    for (const Step& step : steps) {
        rig.clock.Advance(LightingPreview::kPreviewSpacing);
        const std::uint8_t old = CycleMaskFromFlags(Stored().shared);
        const std::size_t before = Previews().size();
        ClickEntry(step.entry);
        const SharedSettings shared = Stored().shared;
        EXPECT_EQ(CycleMaskFromFlags(shared), step.mask) << "entry " << step.entry;
        const std::vector<Preview> sent = Previews();
        ASSERT_EQ(sent.size(), before + (step.mask != old ? 1 : 0)) << "entry " << step.entry;
        if (step.mask != old) {
            EXPECT_EQ(sent.back().bytes, LiveBytes(shared));
            EXPECT_EQ(sent.back().bytes[2], 0x80 + step.mask);
        }
    }

    // A swatch of a colour in the cycle takes a colour from the dialog; one outside does not.
    rig.colours.answer = PickedColour{255, 0, 128};
    ClickEntry(kFirstSwatch + 0);
    EXPECT_EQ(rig.colours.asked, 0);
    ClickEntry(kFirstSwatch + 2);
    EXPECT_EQ(rig.colours.asked, 1);
    const SharedSettings shared = Stored().shared;
    EXPECT_EQ(shared.LED_USER_R[2], 0);
    EXPECT_EQ(shared.LED_USER_G[2], 15);
    EXPECT_EQ(shared.LED_USER_B[2], 7);
    EXPECT_EQ(shared.userDisplayColour[2], DisplayColour(0, 15, 7));
    // Cancelling the dialog keeps the colour.
    rig.colours.answer.reset();
    ClickEntry(kFirstSwatch + 2);
    EXPECT_EQ(Stored().shared.LED_USER_R[2], 0);

    const DecodedImage image = ApplyAndDecode();
    EXPECT_EQ(image.lighting.cycleMask, 0b100);
    EXPECT_EQ(image.userColours[2].red, 0);
    EXPECT_EQ(image.userColours[2].green, 15);
    EXPECT_EQ(image.userColours[2].blue, 7);
}

TEST_F(LightingPageTest, SwitchedOffOnlyTheSwitchActsAndTheMouseShowsItOff) {
    Base(3);
    struct Step {
        int entry;
        int modeLight;  // after the click
        bool preview;
    };
    const Step steps[] = {
        {kLightingOff, 1, true}, {kEffect, 1, false},  // inert while off
        {kSymmetry, 1, false},   {kLightingOff, 1, false},
        {kLightingOn, 0, true},  {kLightingOff, 1, true},
    };
    for (const Step& step : steps) {
        rig.clock.Advance(LightingPreview::kPreviewSpacing);
        const Settings before = Stored();
        const std::size_t previews = Previews().size();
        ClickEntry(step.entry);
        const Settings after = Stored();
        EXPECT_EQ(after.shared.MODE_LIGHT, step.modeLight) << "entry " << step.entry;
        EXPECT_EQ(W().OpenMenu(), nullptr);
        if (!step.preview) {
            EXPECT_EQ(after, before) << "entry " << step.entry;
        }
        const std::vector<Preview> sent = Previews();
        ASSERT_EQ(sent.size(), previews + (step.preview ? 1 : 0)) << "entry " << step.entry;
        if (step.preview) {
            EXPECT_EQ(sent.back().bytes, LiveBytes(after.shared));
            EXPECT_EQ(sent.back().bytes[3] & 0x80, step.modeLight == 1 ? 0 : 0x80);
        }
    }
    EXPECT_TRUE(ApplyAndDecode().lighting.off);
}

TEST_F(LightingPageTest, AReactiveKindForAButtonUnderEffect12) {
    Base(12);
    const int slot = 2;
    const int entry = kFirstReactiveKind + slot;
    const std::size_t previews = Previews().size();
    ClickEntry(entry);
    CMenuDlg* menu = W().LightingMenu().Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Kind(), menu_kind::kReactiveKind);
    EXPECT_EQ(menu->Items(), 4);
    const SkinControl& c = Control(entry);
    const QPoint wanted = W().mapToGlobal(QPoint(c.x - 3, c.y + c.height));
    const QRect screen = W().screen()->geometry();
    EXPECT_EQ(menu->width(), c.width + 1);
    // Kept on the screen where it would pass its right edge.
    EXPECT_EQ(menu->x(), std::min(wanted.x(), screen.right() + 1 - menu->width()));
    EXPECT_EQ(menu->y(), wanted.y());
    Choose(*menu, 3);
    EXPECT_EQ(W().LightingMenu().Open(), nullptr);
    Settings settings = Stored();
    EXPECT_EQ(settings.profiles[0].LED_REACT_TYPE[slot], 2);
    // The reactive switch of the same button.
    ClickEntry(kFirstReactiveSwitch + slot);
    settings = Stored();
    EXPECT_EQ(settings.profiles[0].LED_REACT_EN[slot], 0);
    // Neither is part of the live lighting: the mouse learns them with Apply.
    EXPECT_EQ(Previews().size(), previews);

    const DecodedImage image = ApplyAndDecode();
    const int key = rig.Context().Store().Device().KEYMAP[slot] - 1;
    const ImageKey& stored = image.profiles[0].keys.at(static_cast<std::size_t>(key));
    EXPECT_EQ(stored.reactiveType, 2);
    EXPECT_FALSE(stored.reactive);
    EXPECT_EQ(image.lighting.effect, EffectFieldsOf(Stored().shared).effect);
}

TEST_F(LightingPageTest, UnappliedPreviewsAreTakenBackWhenTheWindowGoes) {
    const auto chooseEffect = [this](int item) {
        rig.clock.Advance(LightingPreview::kPreviewSpacing);
        ClickEntry(kEffect);
        ASSERT_NE(W().LightingMenu().Open(), nullptr);
        Choose(*W().LightingMenu().Open(), item);
    };
    Base(3);
    ApplyAndDecode();
    const SharedSettings applied = *W().Uploads().Applied();
    ASSERT_EQ(applied.LED_TYPE, 3);
    chooseEffect(5);  // effect 6
    EXPECT_TRUE(W().LivePreview().Unapplied());
    std::size_t before = Previews().size();
    W().hide();
    std::vector<Preview> sent = Previews();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().bytes, LiveBytes(applied));
    EXPECT_FALSE(W().LivePreview().Unapplied());
    EXPECT_EQ(Stored().shared.LED_TYPE, 6);  // the edit itself stays, unapplied

    // Once applied there is nothing to take back.
    W().show();
    ApplyAndDecode();
    chooseEffect(5);
    before = Previews().size();
    W().hide();
    EXPECT_EQ(Previews().size(), before);

    // The closing sequence takes a preview back before the mouse is closed.
    W().show();
    chooseEffect(2);  // effect 2
    ASSERT_TRUE(W().LivePreview().Unapplied());
    rig.mouse.ClearLogs();
    rig.app->RunClosingSequence(0);
    const auto reports = rig.SetReports();
    const auto back = std::find_if(reports.begin(), reports.end(), [](const auto& r) {
        return r[1] == command::kLightingEffect && (r[3] >> 4 & 7) == 6;
    });
    const auto closed = std::find_if(reports.begin(), reports.end(),
                                     [](const auto& r) { return r[1] == command::kCloseDevice; });
    ASSERT_NE(back, reports.end());
    EXPECT_LT(back, closed);
}

TEST_F(LightingPageTest, ThePageFollowsTheStore) {
    const auto pixels = [this](int entry) {
        const SkinControl& c = Control(entry);
        return W().grab(QRect(c.x, c.y, c.width, c.height)).toImage();
    };
    const SkinLayout& header = W().Layouts()[kButtonPage];
    Base(12);
    MoveTo(W(), QPoint(5, 300));
    // Profile 2: its first button without reactive lighting and of another reactive kind.
    rig.Context().Store().Update([](Settings& s) {
        s.profiles[2].LED_REACT_EN[0] = 0;
        s.profiles[2].LED_REACT_TYPE[0] = 3;
    });
    W().Repaint();
    const QImage switchOn = pixels(kFirstReactiveSwitch);
    const QImage kindZero = pixels(kFirstReactiveKind);
    Click(W(), CentreOf(header, header_entry::kFirstProfile + 2));
    EXPECT_NE(pixels(kFirstReactiveSwitch), switchOn);
    EXPECT_NE(pixels(kFirstReactiveKind), kindZero);
    Click(W(), CentreOf(header, header_entry::kFirstProfile));
    EXPECT_EQ(pixels(kFirstReactiveSwitch), switchOn);
    EXPECT_EQ(pixels(kFirstReactiveKind), kindZero);

    // The mouse switches to profile 2 with its second button: the page shows that profile as
    // config.ini holds it.
    ASSERT_TRUE(
        rig.Context().Ini().WriteNumber(rig.data.ConfigIni(), "Config2", "LED_REACT_TYPE0", 3));
    rig.Context().Store().Update([](Settings& s) { s.profiles[0].K[1] = 21; });
    ApplyAndDecode();
    ASSERT_EQ(Stored().CurConfig, 0);
    const std::uint64_t handled = rig.Context().Threads().ReportsHandled();
    rig.mouse.SetActiveProfile(2);
    ASSERT_TRUE(rig.mouse.QueueInput(rig.clock.Now() + Ms(1), ButtonEventReport(2, false, 0)).ok());
    ASSERT_TRUE(rig.Context().Threads().WaitUntilSettled(handled + 1, rig.clock.Now() + Ms(1000)));
    Settle();
    ASSERT_EQ(Stored().CurConfig, 2);
    EXPECT_NE(pixels(kFirstReactiveKind), kindZero);

    // The effect's name and the kinds' names follow the language.
    const QImage english = pixels(kEffect);
    ASSERT_TRUE(rig.Context().Language().SetLanguage(0, LanguageChangeOrigin::Menu).ok());
    Settle();
    EXPECT_NE(pixels(kEffect), english);

    // A factory reset shows the lighting of the reset file.
    rig.Context().Store().Update([](Settings& s) { s.shared.LED_TYPE = 13; });
    W().Repaint();
    const QImage edited = pixels(kEffect);
    Click(W(), CentreOf(header, header_entry::kFactoryReset));
    Settle();
    ASSERT_NE(Stored().shared.LED_TYPE, 13);
    EXPECT_NE(pixels(kEffect), edited);
}

}  // namespace
}  // namespace novu::test
