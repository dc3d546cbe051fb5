/*
 * Drives the macro page of the real window through clicks, keys, menus and in-place editors, then
 * checks what it leaves behind in the group files, the group list ini and the library's memory. A
 * fixture opens the macro page in SetUp and wraps the tree, step and lighting lists with helpers
 * that click a row, pick a numbered menu item or type into an editor. FileRecords rereads a group
 * file with a fresh reader, so checks see the disk rather than the library's copy. Editor cases
 * act one after another on the same new macro, so each expected step string builds on the one
 * before. Recording cases swap in a scripted keyboard and a virtual clock, so pauses are exact
 * numbers.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>

#include "base/file_io.h"
#include "base/text.h"
#include "input/key_codes.h"
#include "macro/macro_editor.h"
#include "macro/macro_editor_steps.h"
#include "macro/macro_files.h"
#include "macro/macro_library.h"
#include "skin/macro_page_rules.h"
#include "skin/menu_rules.h"
#include "support/scripted_keyboard_capturer.h"
#include "ui/macro_menus.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

// The macro page through the real window: the tree's menus and keys, the step editor's
// menus and in-place editors, the play-mode controls and the file dialogs; every result is
// read back from the files the page writes.
class MacroPageTest : public testing::Test {
public:
    void SetUp() override {
        // The rig starts the application; the click on the macro tab in the header layout must
        // land before any helper below can reach the page's lists.
        rig.Started();
        Click(W(), CentreOf(Header(), kMainPages[kMacroPage].tabEntry));
        ASSERT_EQ(W().CurrentPage(), kMacroPage);
        // Every helper dereferences Tree(), so a null tree stops the test here instead of crashing
        // later.
        ASSERT_NE(Page().Tree(), nullptr);
    }

    CNOVU_GMouseDlg& W() { return rig.Window(); }
    MacroPageView& Page() { return W().MacroPage(); }
    MacroLibrary& Library() { return rig.Context().Library(); }
    CListBoxXI& Tree() { return *Page().Tree(); }
    CListBoxXI& Steps() { return *Page().Steps(); }
    CListBoxXI& Lighting() { return *Page().LightingSteps(); }
    const SkinLayout& Header() { return W().Layouts()[kButtonPage]; }
    const SkinLayout& Controls() { return W().Layouts()[kMacroPage]; }
    std::filesystem::path MacroFolder() { return Library().Folders().macroFolder; }

    // The centre of the row's visual rect, in viewport coordinates, as the mouse helpers below
    // expect.
    static QPoint RowCentre(CListBoxXI& list, int row) {
        return list.visualItemRect(list.item(row)).center();
    }
    static void LeftClickRow(CListBoxXI& list, int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowCentre(list, row));
    }
    static void RightClickAt(CListBoxXI& list, QPoint point) {
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, point);
    }
    static void RightClickRow(CListBoxXI& list, int row) {
        RightClickAt(list, RowCentre(list, row));
    }
    // Sends the whole pointer sequence a real user makes (move, press, release), then lets queued
    // events run so the menu's action has finished before the caller checks anything.
    static void Choose(CMenuDlg& menu, int item) {
        MoveTo(menu, menu.ItemCentre(item));
        Press(menu, menu.ItemCentre(item));
        Release(menu, menu.ItemCentre(item));
        Settle();
    }
    // The topmost open menu of the page, or null when none is open; several tests rely on the null
    // case.
    CMenuDlg* Menu() { return Page().Menus().Top(); }
    // Opens the menu of a right click on `row` of `list` and chooses `item`.
    void MenuOn(CListBoxXI& list, int row, int kind, int item) {
        RightClickRow(list, row);
        // The stream text names the row so a failed assertion shows which right click opened
        // nothing.
        ASSERT_NE(Menu(), nullptr) << "no menu on row " << row;
        ASSERT_EQ(Menu()->Kind(), kind);
        Choose(*Menu(), item);
    }
    // The insert control's menu: `item` directly, or `item` then the second level's `subItem`.
    void Insert(int item, int subItem = 0) {
        Click(W(), CentreOf(Controls(), macro_entry::kInsert));
        ASSERT_NE(Menu(), nullptr);
        ASSERT_EQ(Menu()->Kind(), menu_kind::kInsert);
        if (subItem == 0) {
            Choose(*Menu(), item);
            return;
        }
        // Only hovering the first-level item opens the second level; Sub() is then the open
        // submenu.
        MoveTo(*Menu(), Menu()->ItemCentre(item));
        CMenuDlg* sub = Page().Menus().Sub();
        ASSERT_NE(sub, nullptr);
        Choose(*sub, subItem);
    }
    // Types `text` into the open editor of `list` and commits it with Return.
    static void EditRow(CListBoxXI& list, const QString& text) {
        ASSERT_NE(list.Editor(), nullptr);
        QLineEdit& editor = *list.Editor();
        // Selecting all first makes the typed text replace the row's current text instead of being
        // added to it.
        editor.selectAll();
        QTest::keyClicks(&editor, text);
        QTest::keyClick(&editor, Qt::Key_Return);
        Settle();
    }
    void Apply() {
        Click(W(), CentreOf(Header(), header_entry::kApply));
        // Waits for the device uploads the Apply click starts, so checks after Apply see a
        // finished save.
        rig.FinishUploads();
    }
    // Index of the tree row showing (group, macro), or -1 when that row is not listed, for example
    // while its group is closed; a group's own row is found with kGroupRowMacro as the macro.
    int RowOf(int group, int macro) {
        const auto& rows = Library().Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].group == group && rows[i].macro == macro) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Opens the group and selects its macro through the tree.
    void SelectMacro(int group, int macro) {
        // A macro row is listed only once its group is open, so a click on the group row comes
        // first when RowOf finds nothing.
        if (RowOf(group, macro) < 0) {
            LeftClickRow(Tree(), RowOf(group, kGroupRowMacro));
        }
        ASSERT_GE(RowOf(group, macro), 0);
        LeftClickRow(Tree(), RowOf(group, macro));
        ASSERT_EQ(Library().CurrentGroup(), group);
        ASSERT_EQ(Library().CurrentMacro(), macro);
    }
    // A group file as a fresh reader finds it on the disk.
    static std::vector<MacroRecord> FileRecords(const std::filesystem::path& file) {
        IniFiles ini;
        // A fresh IniFiles and MacroFiles pair reads the file from disk, independent of any state
        // the library keeps.
        MacroFiles files(ini, MacVkAndText([] { return 1; }));
        return files.ReadGroupFile(file).records;
    }
    std::vector<MacroRecord> GroupRecords(int group) {
        return FileRecords(Library().GroupFile(group));
    }
    std::string GroupListEntry(std::string_view section, std::string_view key) {
        IniFiles ini;
        // Reads one key of the group list file in the macro folder; a missing key gives the empty
        // string, so a check against a real name fails.
        return ini.GetString(MacroFolder() / "macroGrp.ini", section, key, "", 260);
    }

    AppRig rig;
};

// A macro's steps as "code/type/param1/param2/pause" words, for readable comparisons.
std::string StepsOf(const MacroRecord& record) {
    std::string out;
    for (int i = 0; i < record.eventCount; ++i) {
        const MacroEvent e = EventAt(record, i);
        out += (out.empty() ? "" : " ") + FormatDecimal(e.code) + "/" + FormatDecimal(e.type) +
               "/" + FormatDecimal(e.param1) + "/" + FormatDecimal(e.param2) + "/" +
               FormatDecimal(e.delay);
    }
    return out;
}

TEST_F(MacroPageTest, TreeMenusChangeTheLibraryFiles) {
    const int groups = Library().GroupCount();
    // Below the last row: the group menu. New group.
    RightClickAt(Tree(), QPoint(20, Tree().viewport()->height() - 5));
    ASSERT_NE(Menu(), nullptr);
    ASSERT_EQ(Menu()->Kind(), menu_kind::kMacroGroup);
    Choose(*Menu(), 1);
    ASSERT_EQ(Library().GroupCount(), groups + 1);
    const std::string made = Library().GroupName(groups);
    // The group count in macroGrp.ini and the name under the new index must both follow at once,
    // along with an empty .dat file named after the group.
    EXPECT_EQ(GroupListEntry("MACRO_GROUP_NUM", "macGrpNum"), FormatDecimal(groups + 1));
    EXPECT_EQ(GroupListEntry("MACRO_GROUP_NAME", FormatDecimal(groups)), made);
    EXPECT_TRUE(std::filesystem::exists(MacroFolder() / (made + ".dat")));
    EXPECT_EQ(Tree().currentRow(), Library().SelectedRow());

    // New macro in it, then its rename in place.
    MenuOn(Tree(), RowOf(groups, kGroupRowMacro), menu_kind::kMacroGroup, 2);
    ASSERT_EQ(Library().MacroCount(groups), 1);
    ASSERT_EQ(GroupRecords(groups).size(), 1u);
    // Macro row menu item 1 opens the in-place editor that EditRow then commits.
    MenuOn(Tree(), RowOf(groups, 0), menu_kind::kMacroRow, 1);
    EditRow(Tree(), QStringLiteral("Aim"));
    EXPECT_EQ(Utf16ToUtf8(MacroName(GroupRecords(groups).at(0))), "Aim");
    EXPECT_EQ(Tree().item(RowOf(groups, 0))->text(), QStringLiteral("Aim"));

    // The group's rename moves its file.
    MenuOn(Tree(), RowOf(groups, kGroupRowMacro), menu_kind::kMacroGroup, 5);
    EditRow(Tree(), QStringLiteral("Sniper"));
    EXPECT_EQ(GroupListEntry("MACRO_GROUP_NAME", FormatDecimal(groups)), "Sniper");
    EXPECT_TRUE(std::filesystem::exists(MacroFolder() / "Sniper.dat"));
    EXPECT_FALSE(std::filesystem::exists(MacroFolder() / (made + ".dat")));

    // Escape leaves the name as it was.
    MenuOn(Tree(), RowOf(groups, kGroupRowMacro), menu_kind::kMacroGroup, 5);
    ASSERT_NE(Tree().Editor(), nullptr);
    QTest::keyClicks(Tree().Editor(), QStringLiteral("Other"));
    QTest::keyClick(Tree().Editor(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Library().GroupName(groups), "Sniper");

    // Delete the macro, then the group.
    MenuOn(Tree(), RowOf(groups, 0), menu_kind::kMacroRow, 2);
    EXPECT_EQ(Library().MacroCount(groups), 0);
    EXPECT_TRUE(GroupRecords(groups).empty());
    MenuOn(Tree(), RowOf(groups, kGroupRowMacro), menu_kind::kMacroGroup, 3);
    EXPECT_EQ(Library().GroupCount(), groups);
    EXPECT_FALSE(std::filesystem::exists(MacroFolder() / "Sniper.dat"));
    EXPECT_EQ(GroupListEntry("MACRO_GROUP_NUM", "macGrpNum"), FormatDecimal(groups));

    // Reset all groups brings back the factory copy exactly.
    MenuOn(Tree(), 0, menu_kind::kMacroGroup, 1);
    MenuOn(Tree(), 0, menu_kind::kMacroGroup, 4);
    EXPECT_EQ(Library().GroupCount(), groups);
    // Each file in the reset folder is compared byte for byte with its copy in the macro folder.
    for (const auto& entry : std::filesystem::directory_iterator(Library().Folders().resetFolder)) {
        const std::filesystem::path copy = MacroFolder() / entry.path().filename();
        const auto copied = ReadWholeFile(copy);
        const auto factory = ReadWholeFile(entry.path());
        ASSERT_TRUE(copied && factory) << copy;
        EXPECT_EQ(*copied, *factory) << copy;
    }
    EXPECT_EQ(Tree().count(), static_cast<int>(Library().Rows().size()));
    // None of these operations may raise a tip.
    EXPECT_TRUE(rig.notices.Tips().empty());
}

TEST_F(MacroPageTest, KeysAndRightClicksKeepHighlightShownStepsAndSelectionTogether) {
    LeftClickRow(Tree(), 0);  // open the first group
    // Checks that the tree highlight, the library's selected row and the step list all agree. An
    // ASSERT here leaves only the lambda, so the caller carries on to its next key.
    const auto agree = [this](const char* how) {
        ASSERT_EQ(Tree().currentRow(), Library().SelectedRow()) << how;
        const MacroTreeRow& row =
            Library().Rows().at(static_cast<std::size_t>(Tree().currentRow()));
        if (row.isGroup) {
            // A group row shows no steps.
            EXPECT_EQ(Steps().count(), 0) << how;
            return;
        }
        EXPECT_EQ(Library().CurrentGroup(), row.group) << how;
        EXPECT_EQ(Library().CurrentMacro(), row.macro) << how;
        // The step list shows two rows per event, so its count is twice the event count.
        EXPECT_EQ(Steps().count(), 2 * Library().Record(row.macro).eventCount) << how;
        EXPECT_EQ(Tree().item(Tree().currentRow())->text(),
                  QString::fromStdString(Library().MacroNameOf(row.group, row.macro)));
    };
    Tree().setFocus();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&Tree(), Qt::Key_Down);
        agree("down");
    }
    QTest::keyClick(&Tree(), Qt::Key_Up);
    agree("up");
    RightClickRow(Tree(), 1);
    agree("right click");
    // The right click must both move the selection and open the macro row menu, which is closed
    // before the End key.
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->Kind(), menu_kind::kMacroRow);
    Menu()->close();
    Settle();
    QTest::keyClick(&Tree(), Qt::Key_End);
    agree("end");
}

// One editor operation and the steps the group file holds after the next save.
struct EditCase {
    const char* what;
    std::function<void(MacroPageTest&)> act;
    std::string steps;  // StepsOf the saved macro
    std::vector<int> tips;
};

class MacroEditorTest : public MacroPageTest {};

TEST_F(MacroEditorTest, EveryOperationReachesTheGroupFile) {
    // A new, empty macro at the end of the first group.
    LeftClickRow(Tree(), 0);
    MenuOn(Tree(), 0, menu_kind::kMacroGroup, 2);
    const int macro = Library().CurrentMacro();
    ASSERT_EQ(Library().Record(macro).eventCount, 0);
    // The scripted key dialog answers every capture with usage 0x04 and the name "A"; the case
    // "key captured for the release" relies on it.
    rig.keys.answer = KeyCaptureRequest{0x04, "A"};
    // The factories below build actions on a fixture reference, so the case table can hold them as
    // plain std::function values.
    const auto select = [](int row) {
        return [row](MacroPageTest& t) { LeftClickRow(t.Steps(), row); };
    };
    const auto both = [](auto a, auto b) {
        return [a, b](MacroPageTest& t) {
            a(t);
            b(t);
        };
    };
    const auto insert = [](int item, int sub = 0) {
        return [item, sub](MacroPageTest& t) { t.Insert(item, sub); };
    };
    const auto stepMenu = [](int row, int item) {
        return [row, item](MacroPageTest& t) {
            t.MenuOn(t.Steps(), row, menu_kind::kMacroStep, item);
        };
    };
    const auto edit = [](const char* text) {
        return [text](MacroPageTest& t) { EditRow(t.Steps(), QString::fromUtf8(text)); };
    };
    // Cases run in order on one macro, and each expected string includes every earlier change. The
    // step list shows two rows per event: row 2i for event i and row 2i+1 for its pause, which is
    // why stepMenu(1, 1) edits the first event's delay and stepMenu(6, 1) the fourth event.
    const EditCase cases[] = {
        {"pause on an empty list", insert(6), "0/0/0/0/100", {}},
        {"left press before step 0",
         both(select(0), insert(1, 1)),
         "241/1/0/0/100 0/0/0/0/100",
         {}},
        {"right release after step 0",
         both(select(0), insert(2, 6)),
         "241/1/0/0/100 243/2/0/0/100 0/0/0/0/100",
         {}},
        {"move X+Y+ after step 1",
         both(select(2), insert(3, 4)),
         "241/1/0/0/100 243/2/0/0/100 246/6/10/10/100 0/0/0/0/100",
         {}},
        {"set DPI after the move",
         both(select(4), insert(4, 1)),
         "241/1/0/0/100 243/2/0/0/100 246/6/10/10/100 248/9/4/0/100 0/0/0/0/100",
         {}},
        {"move edited to 5 and 120",
         both(stepMenu(4, 1), edit("[X+]:5,[Y+]:120")),
         "241/1/0/0/100 243/2/0/0/100 246/6/5/100/100 248/9/4/0/100 0/0/0/0/100",
         {}},
        {"DPI edited to 1600",
         both(stepMenu(6, 1), edit("[DPI]:1600")),
         "241/1/0/0/100 243/2/0/0/100 246/6/5/100/100 248/9/7/0/100 0/0/0/0/100",
         {}},
        {"DPI edited to 1500",
         both(stepMenu(6, 1), edit("[DPI]:1500")),
         "241/1/0/0/100 243/2/0/0/100 246/6/5/100/100 248/9/4/0/100 0/0/0/0/100",
         {}},
        {"pause edited to 250ms",
         both(stepMenu(1, 1), edit("250ms")),
         "241/1/0/0/250 243/2/0/0/100 246/6/5/100/100 248/9/4/0/100 0/0/0/0/100",
         {}},
        {"pause edited to 20000",
         both(stepMenu(3, 1), edit("20000")),
         "241/1/0/0/250 243/2/0/0/10000 246/6/5/100/100 248/9/4/0/100 0/0/0/0/100",
         {editor_tip::kLimit}},
        {"pause edited to a word",
         both(stepMenu(5, 1), edit("1x0")),
         "241/1/0/0/250 243/2/0/0/10000 246/6/5/100/100 248/9/4/0/100 0/0/0/0/100",
         {}},
        {"key captured for the release",
         stepMenu(2, 1),
         "241/1/0/0/250 4/2/0/0/10000 246/6/5/100/100 248/9/4/0/100 0/0/0/0/100",
         {}},
        {"delete the DPI step",
         stepMenu(6, 2),
         "241/1/0/0/250 4/2/0/0/10000 246/6/5/100/100 0/0/0/0/100",
         {}},
        {"delete from the insert menu",
         both(select(0), insert(7)),
         "4/2/0/0/10000 246/6/5/100/100 0/0/0/0/100",
         {}},
    };
    // Tips are cleared for each case so that only the tips of that case's action are compared.
    for (const EditCase& c : cases) {
        rig.notices.Clear();
        c.act(*this);
        Apply();
        const std::vector<MacroRecord> saved = GroupRecords(0);
        // The macro was added at the end of group 0, so the saved file must have at least macro +
        // 1 records.
        ASSERT_GT(saved.size(), static_cast<std::size_t>(macro)) << c.what;
        EXPECT_EQ(StepsOf(saved[static_cast<std::size_t>(macro)]), c.steps) << c.what;
        EXPECT_EQ(rig.notices.Tips(), c.tips) << c.what;
        EXPECT_EQ(Steps().count(), 2 * Library().Record(macro).eventCount) << c.what;
    }
    // Only the key capture case opens the key dialog, once.
    EXPECT_EQ(rig.keys.asked, 1);
    // The dialog opened on the step's own key.
    EXPECT_EQ(rig.keys.shown.usage, 243);
    EXPECT_FALSE(rig.keys.shown.keyName.empty());
}

TEST_F(MacroEditorTest, LimitsOfTheKinds) {
    LeftClickRow(Tree(), 0);
    MenuOn(Tree(), 0, menu_kind::kMacroGroup, 2);
    // Five DPI steps are accepted; the sixth raises tip 6 and is not added.
    for (int i = 0; i < 5; ++i) {
        Insert(4, 1);
    }
    rig.notices.Clear();
    Insert(4, 2);  // a sixth DPI step
    EXPECT_EQ(rig.notices.Tips(), std::vector<int>{6});
    // Five lighting steps are accepted; the sixth raises the limit tip. The two limits are
    // separate, so 5 + 5 events remain.
    for (int i = 0; i < 5; ++i) {
        Insert(5);
    }
    rig.notices.Clear();
    Insert(5);  // a sixth lighting step
    EXPECT_EQ(rig.notices.Tips(), std::vector<int>{editor_tip::kLimit});
    EXPECT_EQ(Library().Record(Library().CurrentMacro()).eventCount, 10);
}

TEST_F(MacroEditorTest, LightingStepListEditsItsBlock) {
    LeftClickRow(Tree(), 0);
    MenuOn(Tree(), 0, menu_kind::kMacroGroup, 2);
    const int macro = Library().CurrentMacro();
    Insert(5);
    LeftClickRow(Steps(), 0);
    // The lighting list shows three rows for the lighting step: effect, speed and duration, which
    // land in bytes 4, 5 and 6 of the first LED block.
    ASSERT_EQ(Lighting().count(), 3);
    MenuOn(Lighting(), 0, menu_kind::kStepEffect, 2);  // effect 2
    MenuOn(Lighting(), 1, menu_kind::kStepSpeed, 5);   // speed 5
    // A double click as the system delivers it: a click, then the second press as a double click.
    LeftClickRow(Lighting(), 2);
    QTest::mouseDClick(Lighting().viewport(), Qt::LeftButton, {}, RowCentre(Lighting(), 2));
    EditRow(Lighting(), QStringLiteral("55"));
    // The duration's commit writes the macro at once.
    const LedBlock block = GroupRecords(0).at(static_cast<std::size_t>(macro)).ledBlocks[0];
    EXPECT_EQ(block[4], 2);
    EXPECT_EQ(block[5], 5);
    EXPECT_EQ(block[6], 55);
    EXPECT_EQ(Lighting().count(), 3);
    // Right clicks on the pause step line and the lighting step line open no menu.
    RightClickRow(Steps(), 0);
    EXPECT_EQ(Menu(), nullptr);
}

TEST_F(MacroPageTest, RepeatCountIsStoredAsTypedAndApplied) {
    SelectMacro(0, 0);
    Click(W(), CentreOf(Controls(), macro_entry::kByCount));
    // The repeat box is usable only in count mode, which the click above selects.
    CEditEx& box = *Page().RepeatBox();
    ASSERT_TRUE(box.isEnabled());
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Each pair is typed text and the text the box keeps: 0 is raised to 1, 5000 is capped at 1000
    // and a letter is dropped, so "4x" keeps "4".
    const Case cases[] = {{"0", "1"}, {"5000", "1000"}, {"37", "37"}, {"4x", "4"}};
    for (const Case& c : cases) {
        box.selectAll();
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("37"));
    // Stored at once: the file already holds it, and Apply sends it.
    EXPECT_EQ(GroupRecords(0).at(0).repeatCount, 37);
    Apply();
    EXPECT_EQ(GroupRecords(0).at(0).repeatCount, 37);
    EXPECT_EQ(Library().ReadMacroEntry(0, 0).repeatCount, 37);
}

TEST_F(MacroPageTest, PlayModesAndTheExecutionSwitch) {
    SelectMacro(0, 0);
    CEditEx& box = *Page().RepeatBox();
    struct Case {
        int control;
        int mode;
        bool boxEnabled;
    };
    // Only the low two bits of playMode are compared: 2 while held, 1 until pressed again, 0 by
    // count. Only count mode enables the repeat box.
    const Case cases[] = {{macro_entry::kWhileHeld, 2, false},
                          {macro_entry::kUntilPressedAgain, 1, false},
                          {macro_entry::kByCount, 0, true}};
    for (const Case& c : cases) {
        Click(W(), CentreOf(Controls(), c.control));
        EXPECT_EQ(GroupRecords(0).at(0).playMode & 3, c.mode) << c.control;
        EXPECT_EQ(box.isEnabled(), c.boxEnabled) << c.control;
        if (!c.boxEnabled) {
            // Leaving count mode resets the box to "1" and stores a repeat count of 1 in the file.
            EXPECT_EQ(box.text(), QStringLiteral("1"));
            EXPECT_EQ(GroupRecords(0).at(0).repeatCount, 1);
        }
    }
    // On a group row the play-mode controls take no click.
    LeftClickRow(Tree(), 0);
    // Tree row 0 is a group row, so the click below must leave the first macro's play mode
    // unchanged.
    const std::uint8_t before = GroupRecords(0).at(0).playMode;
    Click(W(), CentreOf(Controls(), macro_entry::kWhileHeld));
    EXPECT_EQ(GroupRecords(0).at(0).playMode, before);

    const auto stored = [this] {
        // Reads SOFT_HARD_MAC back from the config ini on disk, with 5 when the key is missing.
        return IniFiles{}.GetNumber(rig.data.ConfigIni(), "ShareData", "SOFT_HARD_MAC", 5);
    };
    const int mode = rig.Context().Store().Snapshot().shared.SOFT_HARD_MAC;
    // The execution switch flips the shared value at once (1 - mode), but it only reaches the
    // config ini after Apply; a second click flips it back.
    Click(W(), CentreOf(Controls(), macro_entry::kSoftwareMode));
    EXPECT_EQ(rig.Context().Store().Snapshot().shared.SOFT_HARD_MAC, 1 - mode);
    Apply();
    EXPECT_EQ(stored(), 1 - mode);
    Click(W(), CentreOf(Controls(), macro_entry::kSoftwareMode));
    Apply();
    EXPECT_EQ(stored(), mode);
}

TEST_F(MacroPageTest, ImportAndExportRoundTrips) {
    const std::filesystem::path outside = rig.temp / "outside";
    std::filesystem::create_directories(outside);
    SelectMacro(0, 0);
    const MacroRecord original = Library().Record(0);

    // A single macro out and into the second group, under a name of its own there.
    rig.files.exportFile = outside / "One.sdat";
    MenuOn(Tree(), RowOf(0, 0), menu_kind::kMacroRow, 3);
    ASSERT_TRUE(std::filesystem::exists(outside / "One.sdat"));
    EXPECT_EQ(rig.files.macroKinds.back(), MacroFileKind::Macro);
    // The dialog must start in the user's home directory.
    EXPECT_EQ(rig.files.macroStart, std::filesystem::path(QDir::homePath().toStdString()));
    const int second = Library().MacroCount(1);
    rig.files.importFile = outside / "One.sdat";
    // The second group is opened first so its group row can take the import; group item 8 imports
    // the single macro.
    LeftClickRow(Tree(), RowOf(1, kGroupRowMacro));
    MenuOn(Tree(), RowOf(1, kGroupRowMacro), menu_kind::kMacroGroup, 8);
    const std::vector<MacroRecord> group1 = GroupRecords(1);
    ASSERT_EQ(static_cast<int>(group1.size()), second + 1);
    // The imported macro is appended last in group 1 with the same steps and play mode, and the
    // tree selects its new row.
    EXPECT_EQ(StepsOf(group1.back()), StepsOf(original));
    EXPECT_EQ(group1.back().playMode, original.playMode);
    EXPECT_EQ(Tree().currentRow(), RowOf(1, second));

    // A whole group out and back in as a new group.
    SelectMacro(0, 0);
    rig.files.exportFile = outside / "Sniper.dat";
    // Group item 7 exports the whole group; group item 6 then imports it as a new group named
    // after the file, "Sniper".
    MenuOn(Tree(), RowOf(0, kGroupRowMacro), menu_kind::kMacroGroup, 7);
    EXPECT_EQ(rig.files.macroKinds.back(), MacroFileKind::Group);
    const int groups = Library().GroupCount();
    rig.files.importFile = outside / "Sniper.dat";
    MenuOn(Tree(), 0, menu_kind::kMacroGroup, 6);
    ASSERT_EQ(Library().GroupCount(), groups + 1);
    EXPECT_EQ(Library().GroupName(groups), "Sniper");
    EXPECT_EQ(GroupListEntry("MACRO_GROUP_NAME", FormatDecimal(groups)), "Sniper");
    const std::vector<MacroRecord> imported = FileRecords(MacroFolder() / "Sniper.dat");
    const std::vector<MacroRecord> source = GroupRecords(0);
    ASSERT_EQ(imported.size(), source.size());
    // The imported group matches the source group record for record, by steps and by name.
    for (std::size_t i = 0; i < source.size(); ++i) {
        EXPECT_EQ(StepsOf(imported[i]), StepsOf(source[i]));
        EXPECT_EQ(MacroName(imported[i]), MacroName(source[i]));
    }
    // The same group again is refused; a cancelled dialog changes nothing.
    MenuOn(Tree(), 0, menu_kind::kMacroGroup, 6);
    EXPECT_EQ(rig.notices.Tips(), std::vector<int>{23});
    rig.files.importFile.reset();
    MenuOn(Tree(), 0, menu_kind::kMacroGroup, 6);
    EXPECT_EQ(Library().GroupCount(), groups + 1);
}

// Makes writes into `folder` fail: a read-only folder, or, for the superuser whom permissions
// do not stop, the group file replaced by a folder.
class BlockedWrites {
public:
    BlockedWrites(std::filesystem::path folder, std::filesystem::path file)
        : folder_(std::move(folder)), file_(std::move(file)) {
        // Permissions do not stop the superuser, so there the group file is moved aside and a
        // directory, kept non-empty by a child, takes its name; otherwise owner write is removed
        // from the folder.
        if (::geteuid() == 0) {
            std::filesystem::rename(file_, Aside());
            std::filesystem::create_directories(file_ / "taken");
        } else {
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
        }
    }
    // Undoes the constructor the same way: removes the directory and moves the file back, or gives
    // the folder owner write again.
    ~BlockedWrites() {
        if (::geteuid() == 0) {
            std::filesystem::remove_all(file_);
            std::filesystem::rename(Aside(), file_);
        } else {
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
    }

private:
    // The file is set aside in the parent of the macro folder, outside the folder that is blocked.
    std::filesystem::path Aside() const { return folder_.parent_path() / "aside.dat"; }
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

TEST_F(MacroEditorTest, AFailedSaveShowsTip6AndTheNextSaveWritesTheEdit) {
    SelectMacro(0, 0);
    const int steps = Library().Record(0).eventCount;
    LeftClickRow(Steps(), 0);
    // One pause step is inserted at the first macro's first row, so the count to save is steps +
    // 1.
    Insert(6);
    {
        BlockedWrites blocked(MacroFolder(), Library().GroupFile(0));
        rig.notices.Clear();
        Apply();
        const std::vector<int> tips = rig.notices.Tips();
        ASSERT_FALSE(tips.empty());
        EXPECT_EQ(tips.front(), 6);
        // The failed save must keep the edit in memory so that a later save can still write it.
        EXPECT_EQ(Library().Record(0).eventCount, steps + 1);  // kept in memory
    }
    // The destructor of BlockedWrites ran at the brace above, so the folder is writable again; the
    // file still holds the old count until the next Apply writes steps + 1.
    EXPECT_EQ(GroupRecords(0).at(0).eventCount, steps);
    Apply();
    EXPECT_EQ(GroupRecords(0).at(0).eventCount, steps + 1);
}

// Recording through the record control, with the keyboard scripted and the pauses on the
// virtual clock.
class MacroRecordingTest : public MacroPageTest {
public:
    void SetUp() override {
        MacroPageTest::SetUp();
        // Each capturer the page asks for borrows this fixture's scripted keyboard, so the test
        // drives keys and sees takes and releases.
        Page().SetKeyboardCapturers(
            [this](QWidget&) { return std::make_unique<BorrowedKeyboardCapturer>(keyboard); });
    }
    void RecordControl() { Click(W(), CentreOf(Controls(), macro_entry::kRecord)); }

    // One key event after a pause.
    struct Key {
        bool press;
        KeyEventCodes codes;
        int pauseBefore = 10;
        bool autoRepeat = false;
    };
    // Each key waits its pauseBefore on the virtual clock and is then sent, so the recorded pause
    // of a step is the pauseBefore of the key after it.
    void Play(const std::vector<Key>& keys) {
        for (const Key& key : keys) {
            rig.clock.Advance(Ms(key.pauseBefore));
            keyboard.Send({key.press, key.autoRepeat, key.codes});
        }
    }

    ScriptedKeyboardCapturer keyboard;
};

// Toolkit key and XKB keycode of the keys the sequences use.
constexpr KeyEventCodes kShift{0x01000020, 50, 0};
constexpr KeyEventCodes kCtrl{0x01000021, 37, 0};
constexpr std::array<KeyEventCodes, 12> kLetters = {{{'Q', 24, 0},
                                                     {'W', 25, 0},
                                                     {'E', 26, 0},
                                                     {'R', 27, 0},
                                                     {'T', 28, 0},
                                                     {'Y', 29, 0},
                                                     {'U', 30, 0},
                                                     {'I', 31, 0},
                                                     {'O', 32, 0},
                                                     {'P', 33, 0},
                                                     {'A', 38, 0},
                                                     {'S', 39, 0}}};
// Same order as kLetters: index i holds the step code the recorder writes for letter i.
constexpr std::array<int, 12> kLetterUsages = {0x14, 0x1A, 0x08, 0x15, 0x17, 0x1C,
                                               0x18, 0x0C, 0x12, 0x13, 0x04, 0x16};
constexpr int kShiftUsage = 0xE1;
constexpr int kCtrlUsage = 0xE0;

using Key = MacroRecordingTest::Key;

// Press and release of each letter, `pause` ms apart; i % 10 cycles through the first ten letters
// only, so 'A' and 'S' are never used.
std::vector<Key> Taps(int count, int pause) {
    std::vector<Key> keys;
    for (int i = 0; i < count; ++i) {
        const KeyEventCodes letter = kLetters[static_cast<std::size_t>(i % 10)];
        keys.push_back({true, letter, pause});
        keys.push_back({false, letter, pause});
    }
    return keys;
}

// "code/type/0/0/pause" words of taps of the letters in turn, `pause` apart.
std::string TapSteps(int count, int pause) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const std::string code = FormatDecimal(kLetterUsages[static_cast<std::size_t>(i % 10)]);
        const bool last = i == count - 1;
        out += (out.empty() ? "" : " ") + code + "/1/0/0/" + FormatDecimal(pause) + " " + code +
               "/2/0/0/" + FormatDecimal(last ? 20 : pause);
    }
    return out;
}

TEST_F(MacroRecordingTest, SequencesBecomeTheStepsOfTheGroupFile) {
    const KeyEventCodes q = kLetters[0];
    const KeyEventCodes w = kLetters[1];
    const KeyEventCodes shiftedQ{'Q', 24, 0x02000000};
    std::vector<Key> tenHeld;
    std::vector<Key> tenReleased;
    std::string nineHeld;
    std::string nineReleased;
    // Ten presses of different keys and their ten releases; only the first nine presses and nine
    // releases are expected.
    for (std::size_t i = 0; i < 10; ++i) {
        tenHeld.push_back({true, kLetters[i], 10});
        tenReleased.push_back({false, kLetters[i], 10});
        if (i < 9) {
            // The ninth press waits 20: 10 before the unrecorded tenth press plus 10 before the
            // first release.
            nineHeld += FormatDecimal(kLetterUsages[i]) + "/1/0/0/" + (i == 8 ? "20 " : "10 ");
            nineReleased += (nineReleased.empty() ? "" : " ") + FormatDecimal(kLetterUsages[i]) +
                            "/2/0/0/" + (i == 8 ? "20" : "10");
        }
    }
    std::vector<Key> tenThenRelease = tenHeld;
    tenThenRelease.insert(tenThenRelease.end(), tenReleased.begin(), tenReleased.end());
    // The tenth press and its release are not recorded: the pause after the ninth press runs
    // up to the first recorded release.
    const std::string nineHeldThenReleased = nineHeld + nineReleased;
    // Shift is pressed with no pause, held over 55 taps and released 10 ms after the last tap.
    std::vector<Key> held = {{true, kShift, 0}};
    const std::vector<Key> taps = Taps(55, 10);
    held.insert(held.end(), taps.begin(), taps.end());
    held.push_back({false, kShift, 10});

    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::string steps;
        bool stillRecording;
    };
    const Case cases[] = {
        {"plain letters",
         {{true, q}, {false, q, 50}, {true, w, 70}, {false, w, 40}},
         "20/1/0/0/50 20/2/0/0/70 26/1/0/0/40 26/2/0/0/20",
         true},
        {"shifted key",
         {{true, kShift}, {true, shiftedQ, 30}, {false, shiftedQ, 40}, {false, kShift, 50}},
         "225/1/0/0/30 20/1/0/0/40 20/2/0/0/50 225/2/0/0/20",
         true},
        {"modifier held across keys",
         {{true, kCtrl},
          {true, q, 15},
          {false, q, 25},
          {true, w, 35},
          {false, w, 45},
          {false, kCtrl, 55}},
         "224/1/0/0/15 20/1/0/0/25 20/2/0/0/35 26/1/0/0/45 26/2/0/0/55 224/2/0/0/20",
         true},
        {"auto-repeat",
         {{true, q},
          {false, q, 500, true},
          {true, q, 0, true},
          {false, q, 33, true},
          {true, q, 0, true},
          {true, q, 10},
          {false, q, 40}},
         "20/1/0/0/583 20/2/0/0/20",
         true},
        {"more than 55 presses", Taps(60, 10), TapSteps(55, 10), false},
        {"55 presses while a key is held", held,
         "225/1/0/0/10 " + TapSteps(54, 10).substr(0, TapSteps(54, 10).size() - 2) + "30 " +
             "225/2/0/0/20",
         true},
        {"more than 9 held keys", tenThenRelease, nineHeldThenReleased, true},
    };
    SelectMacro(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case records over macro 0 again, so the step list starts empty and the file holds
        // only that case's steps.
        RecordControl();
        ASSERT_TRUE(Page().Recording());
        ASSERT_TRUE(keyboard.Taken());
        EXPECT_EQ(Steps().count(), 0);
        Play(c.keys);
        EXPECT_EQ(Page().Recording(), c.stillRecording);
        if (c.stillRecording) {
            // The step list grew with every recorded step (and the pause before it).
            EXPECT_GT(Steps().count(), 0);
            RecordControl();
        }
        EXPECT_FALSE(Page().Recording());
        EXPECT_FALSE(keyboard.Taken());
        const MacroRecord written = GroupRecords(0).at(0);
        EXPECT_EQ(StepsOf(written), c.steps);
        // A recording stores a repeat count of 1 and a yOffset of 10 along with its steps.
        EXPECT_EQ(written.repeatCount, 1);
        EXPECT_EQ(written.yOffset, 10);
        EXPECT_EQ(StepsOf(Library().Record(0)), c.steps);
    }
    // Every keyboard take must be matched by a release over all the cases.
    EXPECT_EQ(keyboard.takes, keyboard.releases);
}

TEST_F(MacroRecordingTest, AnEndWithoutStopWritesNothingAndGivesTheKeyboardBack) {
    // A second macro is added when needed so that the "another row selected" case has a row to
    // move to.
    if (Library().MacroCount(0) < 2) {
        MenuOn(Tree(), RowOf(0, kGroupRowMacro), menu_kind::kMacroGroup, 2);
    }
    ASSERT_GE(Library().MacroCount(0), 2);
    SelectMacro(0, 0);
    // A one-tap baseline is recorded and stopped normally; each interrupted recording below must
    // leave it in place.
    RecordControl();
    Play(Taps(1, 10));
    RecordControl();
    const std::string before = StepsOf(GroupRecords(0).at(0));
    ASSERT_EQ(before, TapSteps(1, 10));

    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the keyboard taken away", [&] { keyboard.Lose(); }},
        {"another row selected", [&] { LeftClickRow(Tree(), RowOf(0, 1)); }},
        {"another page shown", [&] { W().ShowPage(kButtonPage); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that shows another page leaves the window there, so the macro tab is clicked
        // again first.
        if (W().CurrentPage() != kMacroPage) {
            Click(W(), CentreOf(Header(), kMainPages[kMacroPage].tabEntry));
        }
        SelectMacro(0, 0);
        RecordControl();
        ASSERT_TRUE(Page().Recording());
        Play(Taps(3, 10));
        c.end();
        EXPECT_FALSE(Page().Recording());
        EXPECT_FALSE(keyboard.Taken());
        EXPECT_EQ(StepsOf(GroupRecords(0).at(0)), before);
        // Nor does the macro in memory keep the half recording for a later write to find.
        EXPECT_EQ(StepsOf(Library().Record(0)), before);
    }
    EXPECT_EQ(keyboard.takes, keyboard.releases);
}

TEST_F(MacroRecordingTest, OnlyTheRecordAndWindowControlsActWhileRecording) {
    SelectMacro(0, 0);
    // Count mode (play mode 0) is set before recording, so the check below shows that the
    // while-held click had no effect.
    Click(W(), CentreOf(Controls(), macro_entry::kByCount));
    RecordControl();
    ASSERT_TRUE(Page().Recording());
    rig.notices.Clear();
    Click(W(), CentreOf(Controls(), macro_entry::kWhileHeld));
    Click(W(), CentreOf(Header(), kMainPages[kButtonPage].tabEntry));
    // Both the play mode click and the page tab click are refused with the recording tip, and the
    // page and the recording stay as they were.
    EXPECT_EQ(rig.notices.Tips(), (std::vector<int>{kTipRecording, kTipRecording}));
    EXPECT_EQ(W().CurrentPage(), kMacroPage);
    EXPECT_TRUE(Page().Recording());
    EXPECT_EQ(Library().Record(0).playMode & 3, 0);
    Play(Taps(1, 10));
    RecordControl();
    EXPECT_FALSE(Page().Recording());
    EXPECT_EQ(StepsOf(GroupRecords(0).at(0)), TapSteps(1, 10));
}

TEST_F(MacroRecordingTest, ARefusedKeyboardIsToldAndChangesNothing) {
    SelectMacro(0, 0);
    const std::string before = StepsOf(GroupRecords(0).at(0));
    const int shown = Steps().count();
    // The scripted keyboard refuses to be taken, so recording must not start and the page shows
    // exactly one notice.
    keyboard.refuse = true;
    rig.notices.Clear();
    RecordControl();
    EXPECT_FALSE(Page().Recording());
    ASSERT_EQ(rig.notices.Notices().size(), 1U);
    EXPECT_EQ(rig.notices.Notices()[0].text, kKeyboardNotCapturedText);
    EXPECT_EQ(Steps().count(), shown);
    EXPECT_EQ(StepsOf(Library().Record(0)), before);
    EXPECT_EQ(StepsOf(GroupRecords(0).at(0)), before);
}

TEST_F(MacroRecordingTest, TheRecordControlActsOnlyOnAMacroRow) {
    // A group row is selected, so the record click must not even try to take the keyboard.
    LeftClickRow(Tree(), RowOf(0, kGroupRowMacro));
    ASSERT_EQ(Library().Rows()[static_cast<std::size_t>(Tree().currentRow())].isGroup, true);
    RecordControl();
    EXPECT_FALSE(Page().Recording());
    EXPECT_EQ(keyboard.takes, 0);
}

TEST_F(MacroRecordingTest, ClosingTheWindowGivesTheKeyboardBack) {
    SelectMacro(0, 0);
    const std::string before = StepsOf(GroupRecords(0).at(0));
    RecordControl();
    Play(Taps(2, 10));
    ASSERT_TRUE(keyboard.Taken());
    // The application's closing sequence must release the keyboard and leave the file as it was
    // before recording began.
    rig.app->RunClosingSequence(0);
    EXPECT_FALSE(keyboard.Taken());
    EXPECT_EQ(StepsOf(GroupRecords(0).at(0)), before);
}

}  // namespace
}  // namespace novu::test
