#include <gtest/gtest.h>

#include <QMouseEvent>

#include "device/memory_image.h"
#include "emulator/image_decoder.h"
#include "skin/advanced_page_input.h"
#include "skin/advanced_page_rules.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

using namespace advanced_entry;

// The advanced page through the real window: the level switches, selections and swatches,
// the four sliders and the polling rate change the store, and after Apply the mouse's memory
// and config.ini hold what the page shows.
class AdvancedPageTest : public testing::Test {
protected:
    void SetUp() override {
        rig.Started();
        Click(W(), CentreOf(Header(), kMainPages[kAdvancedPage].tabEntry));
        ASSERT_EQ(W().CurrentPage(), kAdvancedPage);
        Idle();
    }

    CNOVU_GMouseDlg& W() { return rig.Window(); }
    const SkinLayout& Header() { return W().Layouts()[kButtonPage]; }
    const SkinLayout& Page() { return W().Layouts()[kAdvancedPage]; }
    const SkinControl& Control(int entry) {
        return Page().controls.at(static_cast<std::size_t>(entry));
    }
    SharedSettings Shared() { return rig.Context().Store().Snapshot().shared; }
    void SetShared(const std::function<void(SharedSettings&)>& change) {
        rig.Context().Store().Update([&](Settings& s) { change(s.shared); });
        W().Repaint();
    }

    // The pointer over nothing of the page.
    void Idle() { MoveTo(W(), QPoint(500, 600)); }
    void ClickEntry(int entry) { Click(W(), CentreOf(Page(), entry)); }
    // A point of a slider `d` pixels right of its left edge, at its middle height.
    QPoint OnSlider(int slider, int d) {
        const SkinControl& c = Control(slider);
        return {c.x + d, c.y + c.height / 2};
    }
    // A move with the left button held.
    void DragTo(QPoint point) {
        QMouseEvent event(QEvent::MouseMove, QPointF(point), QPointF(W().mapToGlobal(point)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&W(), &event);
    }
    QImage Pixels(int entry) {
        const SkinControl& c = Control(entry);
        return W().grab(QRect(c.x, c.y, c.width, c.height)).toImage();
    }
    // Whether hovering the entry changes how it looks.
    bool LightsUp(int entry) {
        Idle();
        const QImage idle = Pixels(entry);
        MoveTo(W(), CentreOf(Page(), entry));
        const bool lit = Pixels(entry) != idle;
        Idle();
        return lit;
    }

    DecodedImage ApplyAndDecode() {
        Click(W(), CentreOf(Header(), header_entry::kApply));
        rig.FinishUploads();
        const auto decoded = DecodeImage(rig.mouse.Memory());
        EXPECT_TRUE(decoded.ok());
        return decoded.ok() ? *decoded : DecodedImage{};
    }
    // config.ini as it is on the disk now.
    std::int32_t Saved(const std::string& key) {
        return IniFiles{}.GetNumber(rig.data.ConfigIni(), "ShareData", key, 10);
    }

    AppRig rig;
};

std::uint8_t EnableMask(const SharedSettings& s) {
    std::uint8_t mask = 0;
    for (int l = 0; l < kDpiLevels; ++l) {
        if (s.DPI_SET_EN[static_cast<std::size_t>(l)]) {
            mask = static_cast<std::uint8_t>(mask | (1u << l));
        }
    }
    return mask;
}

TEST_F(AdvancedPageTest, SliderClicksGiveTheirStepAndApplySendsIt) {
    // Clicks `d` pixels right of the slider's left edge on the shipped skin: the DPI slider is
    // 303 pixels for 17 steps, the speed sliders 330 for 11, the fire slider 330 for 300.
    struct Case {
        int slider;
        int d;
        int value;  // as stored: DPI step, speed, fire interval
    };
    const Case cases[] = {
        {kDpiSlider, 0, 0},        {kDpiSlider, 17, 0},       {kDpiSlider, 18, 0},
        {kDpiSlider, 27, 1},       {kDpiSlider, 150, 7},      {kDpiSlider, 290, 15},
        {kDpiSlider, 295, 16},     {kDpiSlider, 100, 5},      {kPointerSlider, 0, 1},
        {kPointerSlider, 29, 1},   {kPointerSlider, 44, 1},   {kPointerSlider, 45, 2},
        {kPointerSlider, 314, 10}, {kPointerSlider, 316, 11}, {kPointerSlider, 160, 5},
        {kWheelSlider, 329, 11},   {kWheelSlider, 100, 3},    {kWheelSlider, 200, 7},
        {kFireSlider, 0, 8},       {kFireSlider, 5, 8},       {kFireSlider, 10, 9},
        {kFireSlider, 329, 299},   {kFireSlider, 110, 100},
    };
    const int level = Shared().DPI_LEVEL;
    for (const Case& c : cases) {
        Click(W(), OnSlider(c.slider, c.d));
        const SharedSettings s = Shared();
        const int stored = c.slider == kDpiSlider       ? s.DPI_SET[static_cast<std::size_t>(level)]
                           : c.slider == kPointerSlider ? s.DPI_SPEED
                           : c.slider == kWheelSlider   ? s.WHEEL_SPEED
                                                        : s.FIRE_TIME;
        EXPECT_EQ(stored, c.value) << "slider " << c.slider << " at +" << c.d;
        EXPECT_FALSE(W().ButtonHeld());
    }

    const DecodedImage image = ApplyAndDecode();
    EXPECT_EQ(image.dpi.codes[static_cast<std::size_t>(level)], DpiCode(5));
    EXPECT_EQ(image.fireInterval, 100 / 8);
    EXPECT_EQ(Saved("DPI_SET" + std::to_string(level)), 5);
    EXPECT_EQ(Saved("DPI_SPEED"), 5);
    EXPECT_EQ(Saved("WHEEL_SPEED"), 7);
    EXPECT_EQ(Saved("FIRE_TIME"), 100);
}

TEST_F(AdvancedPageTest, ADraggedSliderFollowsThePointerUntilReleasedWithOneRepaintPerStep) {
    const int unit = 30;  // 330 pixels for 11 steps
    Click(W(), OnSlider(kPointerSlider, 0));
    ASSERT_EQ(Shared().DPI_SPEED, 1);
    const QImage atOne = Pixels(kPointerSlider);
    const QImage valueAtOne = Pixels(kPointerValue);

    const std::uint8_t wheel = Shared().WHEEL_SPEED;
    Press(W(), OnSlider(kPointerSlider, 0));
    const int before = W().RepaintRequests();
    DragTo(OnSlider(kPointerSlider, 5));  // still step 1
    EXPECT_EQ(W().RepaintRequests(), before);
    DragTo(OnSlider(kPointerSlider, 2 * unit));
    EXPECT_EQ(Shared().DPI_SPEED, 2);
    EXPECT_EQ(W().RepaintRequests(), before + 1);
    EXPECT_NE(Pixels(kPointerSlider), atOne);  // the fill grew while the button is held
    EXPECT_NE(Pixels(kPointerValue), valueAtOne);
    DragTo(OnSlider(kPointerSlider, 2 * unit + 3));
    EXPECT_EQ(W().RepaintRequests(), before + 1);

    // Off the slider, above the next one and past its ends, the same slider follows.
    const SkinControl& slider = Control(kPointerSlider);
    DragTo(QPoint(slider.x + 4 * unit, Control(kWheelSlider).y + 2));
    EXPECT_EQ(Shared().DPI_SPEED, 4);
    DragTo(QPoint(slider.x + slider.width + 40, slider.y));
    EXPECT_EQ(Shared().DPI_SPEED, 11);
    DragTo(QPoint(slider.x - 40, slider.y));
    EXPECT_EQ(Shared().DPI_SPEED, 1);
    EXPECT_EQ(Shared().WHEEL_SPEED, wheel);
    DragTo(OnSlider(kPointerSlider, 6 * unit));
    Release(W(), OnSlider(kPointerSlider, 6 * unit));
    EXPECT_EQ(Shared().DPI_SPEED, 6);

    // After the release a move only hovers.
    MoveTo(W(), OnSlider(kPointerSlider, 9 * unit));
    EXPECT_EQ(Shared().DPI_SPEED, 6);

    // The fire slider never goes below 8, however far left it is dragged.
    Press(W(), OnSlider(kFireSlider, 200));
    DragTo(QPoint(0, Control(kFireSlider).y));
    Release(W(), QPoint(0, Control(kFireSlider).y));
    EXPECT_EQ(Shared().FIRE_TIME, kMinimumFireTime);

    // The DPI slider sets the current level's step only.
    const SharedSettings start = Shared();
    const auto level = static_cast<std::size_t>(start.DPI_LEVEL);
    Press(W(), OnSlider(kDpiSlider, 0));
    DragTo(OnSlider(kDpiSlider, 303));
    Release(W(), OnSlider(kDpiSlider, 303));
    SharedSettings expected = start;
    expected.DPI_SET[level] = 16;
    EXPECT_EQ(Shared(), expected);

    const DecodedImage image = ApplyAndDecode();
    EXPECT_EQ(image.dpi.codes[level], DpiCode(16));
    EXPECT_EQ(image.fireInterval, 1);
    EXPECT_EQ(Saved("DPI_SPEED"), 6);
    EXPECT_EQ(Saved("FIRE_TIME"), 8);
}

TEST_F(AdvancedPageTest, LevelSwitchesKeepOneLevelEnabledAndSelectOnlyEnabledLevels) {
    // Each case starts from its own levels, clicks its entries in order and ends with the
    // enabled levels and the current level the page then shows.
    struct Case {
        const char* what;
        std::uint8_t enabled;
        int current;
        std::vector<int> clicks;
        std::uint8_t enabledAfter;
        int currentAfter;
    };
    const Case cases[] = {
        {"enable two, select one", 0b000001, 0, {49, 52, 62}, 0b100101, 2},
        {"disable the current level: the next enabled one follows, wrapping",
         0b100011,
         5,
         {52},
         0b000011,
         0},
        {"the last enabled level stays enabled and current", 0b000011, 0, {47, 48}, 0b000010, 1},
        {"a disabled level cannot be selected", 0b000101, 0, {61, 63}, 0b000101, 0},
        {"a file's disabled current level: the last enabled one still stays",
         0b001000,
         1,
         {50},
         0b001000,
         3},
        {"switch off, on, and select again", 0b111111, 4, {51, 51, 65, 64}, 0b111111, 4},
    };
    for (const Case& c : cases) {
        SetShared([&](SharedSettings& s) {
            for (int l = 0; l < kDpiLevels; ++l) {
                s.DPI_SET_EN[static_cast<std::size_t>(l)] = (c.enabled >> l) & 1;
            }
            s.DPI_LEVEL = c.current;
        });
        for (int entry : c.clicks) {
            ClickEntry(entry);
        }
        EXPECT_EQ(EnableMask(Shared()), c.enabledAfter) << c.what;
        EXPECT_EQ(Shared().DPI_LEVEL, c.currentAfter) << c.what;
    }

    const DecodedImage image = ApplyAndDecode();
    EXPECT_EQ(image.dpi.enableMask, 0b111111);
    EXPECT_EQ(image.dpi.level, 4);
    EXPECT_EQ(Saved("DPI_LEVEL"), 4);
    EXPECT_EQ(Saved("DPI_SET_EN3"), 1);
}

TEST_F(AdvancedPageTest, OnlyControlsThatActLightUpOrTakeAClick) {
    // Levels 0 and 1 enabled, 0 current. A control that acts takes the press (and is drawn
    // pressed); it shows its hover unless the page paints it over anyway (a chosen rate, an
    // enabled level's switch, a swatch's colour).
    const auto reset = [this] {
        SetShared([](SharedSettings& s) {
            s.DPI_SET_EN = {true, true, false, false, false, false};
            s.DPI_LEVEL = 0;
        });
    };
    struct Case {
        int entry;
        bool lights;
        bool acts;
    };
    const Case cases[] = {
        {kFirstLevelSwitch, false, true},      // an enabled level's switch
        {kFirstLevelSwitch + 2, true, true},   // a disabled level's switch
        {kFirstLevel + 1, true, true},         // an enabled level that is not current
        {kFirstLevel, false, false},           // the current level
        {kFirstLevel + 2, false, false},       // a disabled level
        {kFirstLevelColour + 4, false, true},  // a swatch
        {kDpiSlider, true, true},
        {kPointerSlider, true, true},
        {kWheelSlider, true, true},
        {kFireSlider, true, true},
        {kFirstRate, false, true},       // the rate the mouse runs at
        {kFirstRate + 1, false, false},  // rates the mouse is never set to
        {kFirstRate + 3, false, false},
        {kPointerValue, false, false},
        {kFireValue, false, false},
        {59, false, false},  // the section's title
    };
    for (const Case& c : cases) {
        reset();
        EXPECT_EQ(LightsUp(c.entry), c.lights) << "entry " << c.entry;
        MoveTo(W(), CentreOf(Page(), c.entry));
        const int asked = rig.colours.asked;
        Press(W(), CentreOf(Page(), c.entry));
        // A swatch's press goes on into the colour dialog.
        const bool took = W().ButtonHeld() || rig.colours.asked > asked;
        EXPECT_EQ(took, c.acts) << "entry " << c.entry;
        Release(W(), CentreOf(Page(), c.entry));
    }
    // The last enabled level, when current, has nothing to switch.
    SetShared([](SharedSettings& s) { s.DPI_SET_EN = {true, false, false, false, false, false}; });
    MoveTo(W(), CentreOf(Page(), kFirstLevelSwitch));
    Press(W(), CentreOf(Page(), kFirstLevelSwitch));
    EXPECT_FALSE(W().ButtonHeld());
    Release(W(), CentreOf(Page(), kFirstLevelSwitch));
}

TEST_F(AdvancedPageTest, PollingChoicesStayPinnedToTheOneRate) {
    // Whatever rate a state names, a choice ends with index 0 and the interval byte 7.
    SetShared([](SharedSettings& s) {
        s.USB_SPEED = 2;
        s.RateCode = 1;
    });
    for (int choice = 3; choice >= 0; --choice) {
        ClickEntry(kFirstRate + choice);
    }
    EXPECT_EQ(Shared().USB_SPEED, 0);
    EXPECT_EQ(Shared().RateCode, 7);
    const QImage shown = Pixels(kFirstRateMark);
    ClickEntry(kFirstRate + 2);
    Idle();
    EXPECT_EQ(Pixels(kFirstRateMark), shown);

    const DecodedImage image = ApplyAndDecode();
    EXPECT_EQ(image.lighting.rateCode, 7);
    EXPECT_EQ(Saved("USB_SPEED"), 0);
}

TEST_F(AdvancedPageTest, ASwatchAsksForTheLevelsColourAndCancelKeepsIt) {
    struct Case {
        int level;
        std::optional<PickedColour> answer;
        ImageColour stored;  // nibbles 0..15, 0 brightest
    };
    const SharedSettings start = Shared();
    const auto kept = [&start](int level) {
        const auto l = static_cast<std::size_t>(level);
        return ImageColour{static_cast<std::uint8_t>(start.DPI_R[l]),
                           static_cast<std::uint8_t>(start.DPI_G[l]),
                           static_cast<std::uint8_t>(start.DPI_B[l])};
    };
    const Case cases[] = {
        {3, PickedColour{0, 128, 255}, {15, 7, 0}},
        {4, std::nullopt, kept(4)},  // cancelled
        {0, PickedColour{255, 255, 255}, {0, 0, 0}},
        {5, PickedColour{16, 15, 240}, {14, 15, 0}},
        {0, std::nullopt, {0, 0, 0}},  // cancelled after a pick
    };
    int asked = 0;
    for (const Case& c : cases) {
        rig.colours.answer = c.answer;
        ClickEntry(kFirstLevelColour + c.level);
        EXPECT_EQ(rig.colours.asked, ++asked);
        const auto l = static_cast<std::size_t>(c.level);
        const SharedSettings s = Shared();
        EXPECT_EQ(s.DPI_R[l], c.stored.red) << "level " << c.level;
        EXPECT_EQ(s.DPI_G[l], c.stored.green) << "level " << c.level;
        EXPECT_EQ(s.DPI_B[l], c.stored.blue) << "level " << c.level;
    }
    // The swatch shows the colour as the mouse will: 255 - 16 x nibble per channel.
    Idle();
    const SkinControl& swatch = Control(kFirstLevelColour + 3);
    const QColor shown = W().grab(QRect(swatch.x, swatch.y, swatch.width, swatch.height))
                             .toImage()
                             .pixelColor(swatch.width / 2, swatch.height / 2);
    EXPECT_EQ(shown, QColor(15, 143, 255));

    const DecodedImage image = ApplyAndDecode();
    const auto channels = [](const ImageColour& c) {
        return std::array<int, 3>{c.red, c.green, c.blue};
    };
    EXPECT_EQ(channels(image.dpiColours[3]), (std::array<int, 3>{15, 7, 0}));
    EXPECT_EQ(channels(image.dpiColours[0]), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(channels(image.dpiColours[5]), (std::array<int, 3>{14, 15, 0}));
    EXPECT_EQ(channels(image.dpiColours[4]), channels(kept(4)));
    EXPECT_EQ(Saved("DPI3_R"), 15);
    EXPECT_EQ(Saved("DPI3_G"), 7);
    EXPECT_EQ(Saved("DPI3_B"), 0);
    EXPECT_EQ(Saved("DPI5_R"), 14);
}

}  // namespace
}  // namespace novu::test
