#include <gtest/gtest.h>

#include <QSignalSpy>

#include "device/memory_image.h"
#include "emulator/image_decoder.h"
#include "skin/button_menu_rules.h"
#include "skin/button_page_input.h"
#include "skin/button_page_rules.h"
#include "ui/button_menu.h"
#include "ui/sound_wave.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

// The button page through the real window: slots open the button menu, its levels assign,
// the store and (after Apply) the mouse's memory hold the choice.
class ButtonPageTest : public testing::Test {
protected:
    void SetUp() override { rig.Started(); }

    CNOVU_GMouseDlg& W() { return rig.Window(); }
    const SkinLayout& Main() { return W().Layouts()[kButtonPage]; }
    ButtonMenu& Menus() { return W().ButtonMenus(); }
    const ProfileSettings& Profile(const Settings& s) {
        return s.profiles[static_cast<std::size_t>(s.CurConfig)];
    }
    Settings Stored() { return rig.Context().Store().Snapshot(); }

    void ClickSlot(int slot) { Click(W(), CentreOf(Main(), button_entry::kFirstSlot + slot)); }
    static void Hover(CMenuDlg& menu, int item) { MoveTo(menu, menu.ItemCentre(item)); }
    static void Choose(CMenuDlg& menu, int item) {
        Hover(menu, item);
        Press(menu, menu.ItemCentre(item));
        Release(menu, menu.ItemCentre(item));
    }
    // The pixels of a main-layout entry as the window shows them now.
    QImage EntryPixels(int entry) {
        const SkinControl& c = Main().controls.at(static_cast<std::size_t>(entry));
        return W().grab(QRect(c.x, c.y, c.width, c.height)).toImage();
    }

    AppRig rig;
};

// One way through the menu levels: the first level's item, then the second level's item
// (0: none), then for the macro groups the macro (0: none).
struct MenuPath {
    int slot;
    int item;
    int subItem;
    int macro;
};

TEST_F(ButtonPageTest, EveryLevelAssignsAndApplySendsIt) {
    MacroLibrary& library = rig.Context().Library();
    ASSERT_GE(library.GroupCount(), 2);
    ASSERT_GE(library.MacroCount(1), 1);
    const std::int32_t userMacro = MacroSelectionCode(2, 1);
    struct Case {
        MenuPath path;
        std::int32_t code;
    };
    const Case cases[] = {
        {{1, 3, 0, 0}, 3},          // a basic function
        {{2, 8, 4, 0}, 26},         // a multimedia key
        {{3, 10, 1, 0}, 33},        // a built-in macro
        {{4, 11, 2, 0}, 20},        // a profile switch
        {{5, 7, 1, 0}, 12},         // the first extra function
        {{6, 9, 2, 1}, userMacro},  // macro 1 of the second group
    };
    for (const Case& c : cases) {
        rig.Context().Store().Update([&](Settings& s) {
            s.profiles[0].LEFT_MAC[static_cast<std::size_t>(c.path.slot)] = 1;
        });
        ClickSlot(c.path.slot);
        CMenuDlg* top = Menus().Top();
        ASSERT_NE(top, nullptr) << "slot " << c.path.slot;
        EXPECT_EQ(top->windowTitle(), QStringLiteral("MainMenuDlg"));
        if (c.path.subItem == 0) {
            Choose(*top, c.path.item);
        } else {
            Hover(*top, c.path.item);
            CMenuDlg* sub = Menus().Sub();
            ASSERT_NE(sub, nullptr) << "item " << c.path.item;
            if (c.path.macro == 0) {
                Choose(*sub, c.path.subItem);
            } else {
                Hover(*sub, c.path.subItem);
                CMenuDlg* macros = Menus().Macros();
                ASSERT_NE(macros, nullptr);
                Choose(*macros, c.path.macro);
            }
        }
        Settle();
        EXPECT_FALSE(Menus().IsOpen()) << "slot " << c.path.slot;
        const Settings settings = Stored();
        const auto slot = static_cast<std::size_t>(c.path.slot);
        EXPECT_EQ(Profile(settings).K[slot], c.code) << "slot " << c.path.slot;
        EXPECT_EQ(Profile(settings).LEFT_MAC[slot], 0);
    }

    Click(W(), CentreOf(Main(), header_entry::kApply));
    rig.FinishUploads();
    const auto decoded = DecodeImage(rig.mouse.Memory());
    ASSERT_TRUE(decoded.ok());
    const DeviceDescription device = rig.Context().Store().Device();
    for (const Case& c : cases) {
        const int key = device.KEYMAP[static_cast<std::size_t>(c.path.slot)] - 1;
        const ImageKey& stored = decoded->profiles[0].keys.at(static_cast<std::size_t>(key));
        std::uint8_t playMode = 0;
        if (c.code == userMacro) {
            playMode = library.ReadMacroEntry(1, 0).playMode;
        }
        if (c.code != 33) {
            EXPECT_EQ(stored.type, DeviceKeyType(c.code, 0, playMode)) << "code " << c.code;
        } else {
            EXPECT_TRUE(HasMacroDescriptor(stored.type));
        }
    }
    // The user macro's steps travelled with it.
    const int key = device.KEYMAP[6] - 1;
    const MacroDescriptor& descriptor =
        decoded->profiles[0].descriptors.at(static_cast<std::size_t>(key));
    ASSERT_GE(descriptor.region, 0);
    EXPECT_FALSE(decoded->regions.at(static_cast<std::size_t>(descriptor.region)).steps.empty());
}

TEST_F(ButtonPageTest, TheOnlyLeftButtonCannotBeReassigned) {
    ASSERT_EQ(Profile(Stored()).K[0], 1);
    ClickSlot(0);
    EXPECT_EQ(rig.notices.Tips(), std::vector<int>{kTipKeepLeftButton});
    EXPECT_FALSE(Menus().IsOpen());

    // With a second left button the first may go; the second is then the only one.
    rig.Context().Store().Update([](Settings& s) { s.profiles[0].K[3] = 1; });
    ClickSlot(0);
    ASSERT_NE(Menus().Top(), nullptr);
    Choose(*Menus().Top(), 2);
    Settle();
    EXPECT_EQ(Profile(Stored()).K[0], 2);
    ClickSlot(3);
    EXPECT_EQ(rig.notices.Tips(), (std::vector<int>{kTipKeepLeftButton, kTipKeepLeftButton}));
    EXPECT_EQ(Profile(Stored()).K[3], 1);
}

TEST_F(ButtonPageTest, MenusCloseOnEscapeAndOnAPressElsewhereAndOneIsOpenAtATime) {
    const Settings before = Stored();
    ClickSlot(1);
    ASSERT_NE(Menus().Top(), nullptr);
    QTest::keyClick(Menus().Top(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(Menus().IsOpen());

    // A press outside the menus, even with the second level open, closes every level.
    ClickSlot(1);
    Hover(*Menus().Top(), 8);
    CMenuDlg* sub = Menus().Sub();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("SubMenuDlg"));
    Press(*sub, QPoint(-400, -400));
    Settle();
    EXPECT_FALSE(Menus().IsOpen());
    EXPECT_EQ(Menus().Sub(), nullptr);
    EXPECT_EQ(Stored(), before);

    // Releasing before any item was hovered changes nothing and leaves the menu open.
    ClickSlot(2);
    CMenuDlg* top = Menus().Top();
    ASSERT_NE(top, nullptr);
    Release(*top, QPoint(5, top->height() + 5));
    EXPECT_TRUE(Menus().IsOpen());

    // Another slot's menu replaces it; the language menu replaces that.
    ClickSlot(4);
    EXPECT_EQ(Menus().Slot(), 4);
    Click(W(), CentreOf(Main(), header_entry::kLanguageButton));
    EXPECT_FALSE(Menus().IsOpen());
    ASSERT_NE(W().OpenMenu(), nullptr);
    EXPECT_EQ(W().OpenMenu()->Kind(), menu_kind::kLanguage);
    // A press on the window closes it.
    Press(W(), QPoint(600, 560));
    Release(W(), QPoint(600, 560));
    Settle();
    EXPECT_EQ(W().OpenMenu(), nullptr);
    EXPECT_EQ(Stored(), before);
}

TEST_F(ButtonPageTest, TheButtonMenuSitsBelowItsSlot) {
    ClickSlot(1);
    CMenuDlg* top = Menus().Top();
    ASSERT_NE(top, nullptr);
    const SkinControl& slot = Main().controls[21];
    const QPoint origin = W().mapToGlobal(QPoint(slot.x, slot.y));
    const QRect screen = W().screen()->geometry();
    EXPECT_EQ(top->width(), slot.width + 1);
    EXPECT_EQ(top->Items(), 11);
    EXPECT_EQ(top->x(), std::min(origin.x() + 1, screen.right() + 1 - top->width()));
    if (origin.y() + slot.height + top->height() <= screen.bottom() + 1) {
        EXPECT_EQ(top->y(), origin.y() + slot.height);
    } else {
        EXPECT_EQ(top->y(), std::max(screen.top(), origin.y() - top->height()));
    }
    // The macro groups' list and a group's macros lie beside their parents, on the screen.
    Hover(*top, 9);
    CMenuDlg* groups = Menus().Sub();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->Items(), rig.Context().Library().GroupCount());
    EXPECT_TRUE(screen.contains(groups->geometry()));
    Hover(*groups, 1);
    ASSERT_NE(Menus().Macros(), nullptr);
    EXPECT_EQ(Menus().Macros()->windowTitle(), QStringLiteral("MacSelMenuDlg"));
    EXPECT_EQ(Menus().Macros()->Items(), rig.Context().Library().MacroCount(0));
    // Moving to another first-level item closes the levels it opened.
    Hover(*top, 3);
    EXPECT_EQ(Menus().Sub(), nullptr);
    EXPECT_EQ(Menus().Macros(), nullptr);
}

TEST_F(ButtonPageTest, OnlyControlsThatActLightUp) {
    const auto lights = [this](int entry) {
        MoveTo(W(), QPoint(600, 560));
        const QImage idle = EntryPixels(entry);
        MoveTo(W(), CentreOf(Main(), entry));
        return EntryPixels(entry) != idle;
    };
    EXPECT_TRUE(lights(21));  // a slot
    EXPECT_TRUE(lights(header_entry::kApply));
    EXPECT_TRUE(lights(button_entry::kSoundLighting));
    EXPECT_FALSE(lights(54));  // "CLICK TO CHANGE"
    EXPECT_FALSE(lights(5));   // the product name
    // Pressing a control that does not act neither draws it pressed nor moves the window.
    QSignalSpy moves(&W(), &CNOVU_GMouseDlg::windowMoveStarted);
    Press(W(), CentreOf(Main(), 54));
    EXPECT_FALSE(W().ButtonHeld());
    Release(W(), CentreOf(Main(), 54));
    EXPECT_EQ(moves.count(), 0);
}

TEST_F(ButtonPageTest, SoundLightingOpensItsWindowUnlessTheLightingIsOff) {
    rig.Context().Store().Update([](Settings& s) { s.shared.MODE_LIGHT = 1; });
    Click(W(), CentreOf(Main(), button_entry::kSoundLighting));
    EXPECT_EQ(W().SoundWaveWindow(), nullptr);
    EXPECT_EQ(rig.notices.Tips(), std::vector<int>{kTipLightingIsOff});

    rig.Context().Store().Update([](Settings& s) { s.shared.MODE_LIGHT = 0; });
    MoveTo(W(), QPoint(600, 560));
    Click(W(), CentreOf(Main(), button_entry::kSoundLighting));
    ASSERT_NE(W().SoundWaveWindow(), nullptr);
    EXPECT_TRUE(W().SoundWaveWindow()->isVisible());
    EXPECT_EQ(rig.notices.Tips(), std::vector<int>{kTipLightingIsOff});
}

}  // namespace
}  // namespace novu::test
