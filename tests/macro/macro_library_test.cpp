/*
 * Tests MacroLibrary through LibraryFixture. Each test writes group files and a group list into a
 * temporary skin folder, calls Load with a LibraryFolders set, then drives the page actions:
 * NewGroup, NewMacro, SelectRow, Rename, the deletes and ResetAllGroups. It checks the in-memory
 * state (groups, current group, open records, tree rows) against what reached disk. Each action
 * returns MacroPageEffects naming what the page must redraw, and refusals show up as tip codes in
 * the recorded notices. The later tests cover SaveAll through ConfigFiles, writing an entry of a
 * group that is not open, and reads from another thread while groups change.
 */
#include "macro/macro_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "config/config_files.h"
#include "library_fixture.h"

namespace novu {
namespace {

using Strings = std::vector<std::string>;

// Adds only a row lookup by text to the shared fixture, so tests can name rows instead of counting
// tree positions, which shift as groups expand.
class MacroLibraryTest : public test::LibraryFixture {
protected:
    // Selects the row whose text is `text`.
    MacroPageEffects Select(const std::string& text, std::string_view box = "1") {
        // Scans the rows top to bottom and takes the first match, so with duplicate texts the
        // topmost row is selected; the index goes to SelectRow together with the repeat box text.
        for (std::size_t i = 0; i < library.Rows().size(); ++i) {
            if (library.Rows()[i].text == text) {
                return library.SelectRow(static_cast<int>(i), box);
            }
        }
        // Marks the test failed but carries on, returning default effects that look like an action
        // that changed nothing.
        ADD_FAILURE() << "no row " << text;
        return {};
    }
};

// A listed name with no file and a name that climbs out of the folder are both dropped at load,
// and the list is written back with only the survivors.
TEST_F(MacroLibraryTest, StartupDropsGroupsWithoutFileOrWithAnUnusableName) {
    WriteGroup("Alpha", {u"A1", u"A2"});
    WriteGroup("Beta", {u"B1"});
    dir.Write("outside.dat", "[Macros]\r\nmacroNum=0\r\n");
    WriteList({"Alpha", "Gone", "../../outside", "Beta"});
    library.Load(folders);

    EXPECT_EQ(library.GroupCount(), 2);
    EXPECT_EQ(library.GroupName(1), "Beta");
    EXPECT_EQ(ListFile(), (Strings{"Alpha", "Beta"})) << "the list file is rewritten";
    // After the rewrite only keys 0 and 1 remain, so key 2 reads as empty rather than the "?"
    // default that a missing key would give.
    EXPECT_EQ(ini.GetString(folders.GroupListFile(), "MACRO_GROUP_NAME", "2", "?", 60), "");
    EXPECT_TRUE(std::filesystem::exists(dir / "outside.dat")) << "a refused name's file stays";
    EXPECT_EQ(library.MacroCount(0), 2);
    EXPECT_EQ(library.MacroNameOf(0, 1), "A2");
    // Load opens group 0, so its two records are the open ones.
    EXPECT_EQ(library.CurrentGroup(), 0);
    EXPECT_EQ(library.OpenCount(), 2);
    EXPECT_EQ(MacroName(library.Record(1)), u"A2");
    EXPECT_EQ(Tree(), (Strings{"+Alpha", "+Beta"}));
    EXPECT_EQ(library.Rows()[0].Descriptor(), (std::array<std::uint8_t, 3>{1, 0, 0xFF}));
    EXPECT_TRUE(notices.Tips().empty());

    // Only indexes below GroupCount open; 2 is one past the end and 51 far past it.
    EXPECT_TRUE(library.OpenGroup(1, false));
    EXPECT_FALSE(library.OpenGroup(2, false));
    EXPECT_FALSE(library.OpenGroup(51, false));
    EXPECT_EQ(library.ReadMacroEntry(1, 0), Named(u"B1"));
    // Beta's macroNum is 1, so entry 1 is beyond the stored count and comes back as an empty
    // record.
    EXPECT_EQ(library.ReadMacroEntry(1, 1), MacroRecord{}) << "not below macroNum";
    EXPECT_EQ(library.ReadMacroEntry(2, 0), MacroRecord{}) << "no such group";
}

// Without a group list file, Load reports kFileMissing and leaves no groups and no rows.
TEST_F(MacroLibraryTest, MissingGroupListAndLanguagesAreIndependent) {
    library.Load(folders);
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kFileMissing}));
    EXPECT_EQ(library.GroupCount(), 0);
    EXPECT_TRUE(library.Rows().empty());

    // A second language has its own macro folder; the UTF-8 group and macro names must round-trip
    // through the files.
    const LibraryFolders chinese = LibraryFolders::For(data, "0_INI_CN");
    std::filesystem::create_directories(chinese.macroFolder);
    WriteGroup("中文组", {u"宏"}, chinese.macroFolder);
    WriteList({"中文组"}, chinese.macroFolder);
    library.Load(chinese);
    EXPECT_EQ(library.GroupName(0), "中文组");
    EXPECT_EQ(library.MacroNameOf(0, 0), "宏");
    // NewGroup writes into the folder of the last Load, here the Chinese one.
    library.NewGroup();
    EXPECT_TRUE(std::filesystem::exists(chinese.macroFolder / "Group.dat"));
    EXPECT_FALSE(GroupFileExists("Group")) << "the other language's folder is untouched";
}

// New names start as the default text, then take a two-digit suffix from 02 while the name is
// taken: Group, Group02, Group03.
TEST_F(MacroLibraryTest, NewGroupsGetUniqueNamesUpToTwelve) {
    WriteList({});
    library.Load(folders);
    for (int i = 0; i < 3; ++i) {
        const MacroPageEffects effects = library.NewGroup();
        EXPECT_TRUE(effects.emptyStepList && effects.refillTree);
    }
    EXPECT_EQ(ListFile(), (Strings{"Group", "Group02", "Group03"}));
    EXPECT_EQ(dir.Read("skins/1_INI_EN/macro/Group03.dat"), "") << "created empty";
    // The new group becomes current and selected; with every group collapsed each row is a group,
    // so row 2 is group 2. An empty group opens no records.
    EXPECT_EQ(library.CurrentGroup(), 2);
    EXPECT_EQ(library.SelectedRow(), 2);
    EXPECT_EQ(library.OpenCount(), 0);
    // This brings the count to 12 with no tip; the 13th attempt is refused with kTooManyGroups and
    // the count stays 12.
    for (int i = 3; i < 12; ++i) {
        library.NewGroup();
    }
    EXPECT_TRUE(notices.Tips().empty());
    library.NewGroup();
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kTooManyGroups}));
    EXPECT_EQ(library.GroupCount(), 12);
}

TEST_F(MacroLibraryTest, ADefaultNameThatCannotBeAFileNameIsRefused) {
    WriteList({});
    library.Load(folders);
    // The default name comes from the text table, so a traversal in it must be refused like a
    // typed name, with no file written in the macro folder or above it.
    texts.Set(TextTable::UniqueName_DevMac, kDefaultGroupNameText, "../../escape");
    library.NewGroup();
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kCannotCreate}));
    EXPECT_EQ(library.GroupCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.dat"));
    EXPECT_FALSE(std::filesystem::exists(data / "escape.dat"));
}

TEST_F(MacroLibraryTest, NewMacroIsNamedWrittenAndSelected) {
    WriteGroup("Alpha", {u"A1"});
    WriteGroup("Beta", {});
    WriteList({"Alpha", "Beta"});
    library.Load(folders);

    // The selected row names the group; the open group switches to it first.
    Select("Beta");
    library.NewMacro();
    library.NewMacro();
    EXPECT_EQ(FileEntry("Beta", 1), Named(u"Macro02", 0));
    // Only Beta's stored count grows; Alpha keeps its one macro.
    EXPECT_EQ(files.ReadMacroNum(folders.macroFolder / "Beta.dat"), 2);
    EXPECT_EQ(files.ReadMacroNum(folders.macroFolder / "Alpha.dat"), 1);
    EXPECT_EQ(library.CurrentGroup(), 1);
    EXPECT_EQ(library.CurrentMacro(), 1);
    // The target group is expanded to show its new rows, and the selection follows the newest
    // macro, row 3.
    EXPECT_EQ(Tree(), (Strings{"+Alpha", "+Beta", "  Macro", "  Macro02"}));
    EXPECT_EQ(library.SelectedRow(), 3);
    EXPECT_TRUE(library.Expanded(1));

    // Fills Beta to 12 macros with no tip; the 13th is refused with kTooMany.
    for (int i = 2; i < 12; ++i) {
        library.NewMacro();
    }
    EXPECT_TRUE(notices.Tips().empty());
    library.NewMacro();
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kTooMany}));
    EXPECT_EQ(library.MacroCount(1), 12);
}

TEST_F(MacroLibraryTest, DeletingTheMiddleGroupMovesTheLaterOnesUp) {
    WriteGroup("A", {u"a"});
    WriteGroup("B", {u"b"});
    WriteGroup("C", {u"c1", u"c2"});
    WriteList({"A", "B", "C"});
    library.Load(folders);
    // Setting the flag only takes effect in the tree after RebuildTree.
    library.SetExpanded(2, true);
    library.RebuildTree();
    Select("C");  // collapses C again
    Select("C");  // and expands it
    Select("B");
    // Deleting B removes its file and list entry and shifts C from index 2 to 1.
    const MacroPageEffects effects = library.DeleteGroup();

    EXPECT_FALSE(GroupFileExists("B"));
    EXPECT_EQ(ListFile(), (Strings{"A", "C"}));
    EXPECT_EQ(library.GroupName(1), "C");
    EXPECT_EQ(library.MacroCount(1), 2);
    EXPECT_TRUE(library.Expanded(1)) << "the flags move with their groups";
    // After the delete, group 0 is opened and its record loaded, so the lighting and step lists
    // are emptied.
    EXPECT_EQ(library.CurrentGroup(), 0);
    EXPECT_EQ(MacroName(library.Record(0)), u"a");
    EXPECT_TRUE(effects.emptyLightingList && effects.emptyStepList);
    EXPECT_EQ(Tree(), (Strings{"+A", "+C", "  c1", "  c2"}));

    // Two more deletes remove the remaining groups, leaving no rows, no open records and an empty
    // list file.
    library.DeleteGroup();
    library.DeleteGroup();
    EXPECT_EQ(library.GroupCount(), 0);
    EXPECT_TRUE(library.Rows().empty());
    EXPECT_EQ(library.OpenCount(), 0);
    EXPECT_EQ(library.Record(0), MacroRecord{});
    EXPECT_EQ(ListFile(), Strings{});
    // Counts the folder's entries to prove each group file went and the list file stayed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.macroFolder),
                            std::filesystem::directory_iterator()),
              1)
        << "only the list file is left";
}

TEST_F(MacroLibraryTest, DeletingAMacroSelectsTheRowAbove) {
    WriteGroup("G", {u"one", u"two", u"three"});
    WriteList({"G"});
    library.Load(folders);
    Select("G");
    // Rows are G, one, two, three; this selects "two" at row 2.
    Select("two");
    MacroPageEffects effects = library.DeleteMacro();
    // The row above, "one", is shown: macro 0 at row 1.
    EXPECT_EQ(effects.showMacro, 0);
    EXPECT_EQ(library.CurrentMacro(), 0);
    EXPECT_EQ(Tree(), (Strings{"+G", "  one", "  three"}));
    EXPECT_EQ(library.SelectedRow(), 1);
    // The file is compacted: macroNum drops to 2 and "three" moves from entry 2 to entry 1,
    // leaving open slot 2 empty.
    EXPECT_EQ(files.ReadMacroNum(folders.macroFolder / "G.dat"), 2);
    EXPECT_EQ(FileEntry("G", 1), Named(u"three"));
    EXPECT_EQ(library.Record(2), MacroRecord{});

    effects = library.DeleteMacro();  // "one": the group row above takes the selection
    EXPECT_FALSE(effects.showMacro);
    EXPECT_TRUE(effects.emptyStepList);
    // Once a group row holds the selection, the repeat box returns to "1" and is disabled.
    EXPECT_EQ(effects.repeatBox, (RepeatBoxState{"1", false}));
    EXPECT_EQ(library.SelectedRow(), 0);
    EXPECT_EQ(FileEntry("G", 0), Named(u"three"));
    EXPECT_EQ(library.DeleteMacro().refillTree, false) << "a group row deletes no macro";
}

TEST_F(MacroLibraryTest, RenamingAGroupMovesItsFile) {
    WriteGroup("Old", {u"m"});
    WriteGroup("Other", {});
    WriteList({"Old", "Other"});
    library.Load(folders);

    // Leading blanks are stripped, and "Other" is taken by the second group, so the suffix rule
    // yields Other02.
    MacroPageEffects effects = library.Rename(0, "  Other");
    EXPECT_EQ(effects.treeRowText, "Other02") << "leading blanks go, the name is made unique";
    // The renamed group keeps its place in the list, and its file moves with its macros inside.
    EXPECT_EQ(ListFile(), (Strings{"Other02", "Other"}));
    EXPECT_FALSE(GroupFileExists("Old"));
    EXPECT_EQ(FileEntry("Other02", 0), Named(u"m"));
    EXPECT_EQ(library.ReadMacroEntry(0, 0), Named(u"m"));

    effects = library.Rename(0, "Other02");  // its own name: nothing to move
    EXPECT_EQ(effects.treeRowText, "Other02");
    EXPECT_EQ(FileEntry("Other02", 0), Named(u"m"));

    // A name of blanks only keeps the old name.
    EXPECT_EQ(library.Rename(0, "   ").treeRowText, "Other02");
    // A negative row gives no row text and tip kNoRow.
    EXPECT_EQ(library.Rename(-1, "x").treeRowText, std::nullopt);
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kNoRow}));

    // The group whose file went missing keeps its new name, with tip 5.
    notices.Clear();
    std::filesystem::remove(folders.macroFolder / "Other.dat");
    library.Rename(1, "Renamed");
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kFileMissing}));
    EXPECT_EQ(ListFile(), (Strings{"Other02", "Renamed"}));
}

TEST_F(MacroLibraryTest, HostileGroupNamesAreRefusedAndNothingIsWrittenOutside) {
    WriteGroup("Safe", {u"m"});
    WriteList({"Safe"});
    library.Load(folders);
    const auto before = dir.Read("skins/1_INI_EN/macro/macroGrp.ini");
    // Covers separators, dot names, reserved device names with or without an extension, a trailing
    // dot, a control character, a wildcard and quotes; each must be refused with kCannotCreate
    // while the row keeps "Safe".
    for (const char* name : {"../../../evil", "a/b", "..", "x\\y", "CON", "nul.txt", "trail.",
                             "ctl\x01", "q?", "'quoted'"}) {
        notices.Clear();
        const MacroPageEffects effects = library.Rename(0, name);
        EXPECT_EQ(effects.treeRowText, "Safe") << name;
        EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kCannotCreate})) << name;
    }
    // A refused rename must leave the list file byte for byte as before.
    EXPECT_EQ(dir.Read("skins/1_INI_EN/macro/macroGrp.ini"), before);
    EXPECT_TRUE(GroupFileExists("Safe"));
    // Lists every path under the temporary root, relative and sorted, so any file created anywhere
    // makes the comparison fail.
    std::vector<std::filesystem::path> everything;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        everything.push_back(entry.path().lexically_relative(dir.Path()));
    }
    std::sort(everything.begin(), everything.end());
    EXPECT_EQ(everything, (std::vector<std::filesystem::path>{
                              "skins", "skins/1_INI_EN", "skins/1_INI_EN/macro",
                              "skins/1_INI_EN/macro/Safe.dat", "skins/1_INI_EN/macro/macroGrp.ini",
                              "skins/1_INI_EN/macroReset"}));
}

TEST_F(MacroLibraryTest, RenamingMacrosKeepsNamesUnique) {
    WriteGroup("G", {u"Shot05", u"Shot07", u"Aim", u"Other"});
    WriteList({"G"});
    library.Load(folders);
    Select("G");
    // Rows are G, Shot05, Shot07, Aim, Other; row 4 is "Other". "Aim" is taken, so it becomes
    // Aim02.
    EXPECT_EQ(library.Rename(4, "Aim").treeRowText, "Aim02");
    // For "Shot05" the suffix goes past the highest taken number, Shot07, giving Shot08.
    EXPECT_EQ(library.Rename(4, "Shot05").treeRowText, "Shot08");
    EXPECT_EQ(library.Rename(4, "  ").treeRowText, "Shot08") << "blanks only: the old name";
    EXPECT_EQ(FileEntry("G", 3), Named(u"Shot08"));
    EXPECT_EQ(library.MacroNameOf(0, 3), "Shot08");
    // Names are cut to 29 characters: renaming Aim to 30 x's keeps 29.
    const std::string thirty(30, 'x');
    EXPECT_EQ(library.Rename(3, thirty).treeRowText, std::string(29, 'x'));
    // Row 4 then collides with the 29 x's, so the name is cut to 27 to fit the suffix "02" and
    // stay within 29.
    EXPECT_EQ(library.Rename(4, thirty).treeRowText, std::string(27, 'x') + "02");
    EXPECT_EQ(MacroName(FileEntry("G", 3)), std::u16string(27, u'x') + u"02");
}

TEST_F(MacroLibraryTest, ResetRestoresTheFactoryCopyExactly) {
    WriteGroup("Factory", {u"f1", u"f2"}, folders.resetFolder);
    WriteList({"Factory"}, folders.resetFolder);
    dir.Write("skins/1_INI_EN/macroReset/sub/readme.txt", "kept");
    WriteGroup("Mine", {u"x"});
    WriteList({"Mine"});
    dir.Write("skins/1_INI_EN/macro/junk/stray.bin", "junk");
    library.Load(folders);

    const MacroPageEffects effects = library.ResetAllGroups();
    EXPECT_TRUE(effects.refillTree && effects.emptyLightingList);
    // Maps each relative path to its bytes; directories map to empty, so both structure and
    // content are compared.
    const auto listing = [](const std::filesystem::path& folder) {
        std::map<std::string, std::string> content;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            std::string bytes;
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(in), {});
            }
            content[entry.path().lexically_relative(folder).string()] = bytes;
        }
        return content;
    };
    // After the reset the macro folder mirrors the factory folder exactly: the stray junk folder
    // is gone and the readme subfolder is copied.
    EXPECT_EQ(listing(folders.macroFolder), listing(folders.resetFolder));
    EXPECT_EQ(library.GroupName(0), "Factory");
    EXPECT_EQ(library.MacroNameOf(0, 1), "f2");
    EXPECT_EQ(MacroName(library.Record(1)), u"f2");
    EXPECT_EQ(Tree(), (Strings{"+Factory"}));
    // The fixture's clock records sleeps, so the pause the reset takes is checked without waiting.
    EXPECT_EQ(clock.Sleeps().back().length, Ms(100));
}

TEST_F(MacroLibraryTest, AResetWhoseCopyFailsSaysSo) {
    WriteGroup("Factory", {u"f"}, folders.resetFolder);
    WriteList({"Factory"}, folders.resetFolder);
    // A named pipe is no file to copy: the copy fails whoever runs it, root included.
    ASSERT_EQ(::mkfifo((folders.resetFolder / "pipe").c_str(), 0600), 0);
    WriteGroup("Mine", {u"x"});
    WriteList({"Mine"});
    library.Load(folders);

    library.ResetAllGroups();
    // Only the first tip is checked; the failed copy must at least report kCannotCreate first.
    ASSERT_FALSE(notices.Tips().empty());
    EXPECT_EQ(notices.Tips().front(), macro_tip::kCannotCreate);
}

TEST_F(MacroLibraryTest, ResetRefusesAMacroFolderThatIsNotWhereItShouldBe) {
    WriteGroup("Factory", {u"f"}, folders.resetFolder);
    WriteList({"Factory"}, folders.resetFolder);
    // Somewhere else, files that must survive.
    const auto precious = dir.Write("precious/macro/keep.txt", "mine");

    // Each case points the macro folder somewhere a recursive delete would harm; the reset must
    // refuse with kCannotCreate.
    struct Case {
        const char* what;
        LibraryFolders folders;
    } cases[] = {
        {"outside the data folder", {data, dir / "precious" / "macro", folders.resetFolder}},
        {"not named macro", {data, dir / "skins" / "1_INI_EN", folders.resetFolder}},
        {"the data folder itself", {data, data, folders.resetFolder}},
    };
    for (const Case& c : cases) {
        notices.Clear();
        // Load itself may raise tips for these folders, so notices are cleared again after it,
        // leaving only the reset's tips.
        library.Load(c.folders);
        notices.Clear();
        library.ResetAllGroups();
        EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kCannotCreate})) << c.what;
    }
    // A symlink named macro in the language folder, pointing elsewhere.
    const LibraryFolders linked = LibraryFolders::For(data, "2_INI_FR");
    std::filesystem::create_directories(linked.resetFolder);
    std::filesystem::copy(folders.resetFolder, linked.resetFolder,
                          std::filesystem::copy_options::recursive);
    // The symlink sits where the macro folder belongs, so only resolving it shows that it leads
    // outside.
    std::filesystem::create_directory_symlink(dir / "precious" / "macro", linked.macroFolder);
    notices.Clear();
    library.Load(linked);
    notices.Clear();
    library.ResetAllGroups();
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kCannotCreate}));
    // The files the link points to survive, and the factory copy is untouched.
    EXPECT_EQ(dir.Read("precious/macro/keep.txt"), "mine");
    EXPECT_TRUE(std::filesystem::exists(precious));
    EXPECT_TRUE(std::filesystem::exists(folders.resetFolder / "Factory.dat"));

    // Without a factory copy nothing is deleted.
    WriteGroup("Mine", {u"x"});
    WriteList({"Mine"});
    // With the factory folder gone, the reset reports kFileMissing and deletes nothing.
    std::filesystem::remove_all(folders.resetFolder);
    library.Load(folders);
    notices.Clear();
    library.ResetAllGroups();
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kFileMissing}));
    EXPECT_TRUE(GroupFileExists("Mine"));
}

TEST_F(MacroLibraryTest, SelectingRows) {
    WriteGroup("A", {u"a1", u"a2"});
    WriteGroup("B", {u"b1"});
    WriteList({"A", "B"});
    library.Load(folders);
    EXPECT_EQ(library.SelectedRow(), 0);

    // The selected group row again: expand and collapse.
    MacroPageEffects effects = library.SelectRow(0, "1");
    EXPECT_TRUE(effects.abandonRecording && effects.emptyLightingList);
    EXPECT_EQ(Tree(), (Strings{"+A", "  a1", "  a2", "+B"}));
    EXPECT_EQ(library.Rows()[0].icon, 1);
    EXPECT_EQ(library.Rows()[1].icon, 2);
    EXPECT_EQ(library.Rows()[2].Descriptor(), (std::array<std::uint8_t, 3>{0, 0, 1}));

    // Row 2 is a2, macro 1 of the open group, so it is shown with its first step row selected.
    effects = library.SelectRow(2, "1");
    EXPECT_EQ(effects.showMacro, 1);
    EXPECT_TRUE(effects.selectStepRow == 0 && effects.emptyStepList);
    EXPECT_EQ(library.CurrentMacro(), 1);

    // Leaving a macro row stores the repeat count its box shows.
    library.SelectRow(1, "7");
    EXPECT_EQ(FileEntry("A", 1).repeatCount, 7);
    EXPECT_EQ(library.Record(1).repeatCount, 7);
    EXPECT_EQ(FileEntry("A", 0).repeatCount, 1);

    // Another group's row: that group is loaded before anything of it is shown.
    effects = library.SelectRow(3, "3");
    EXPECT_EQ(library.CurrentGroup(), 1);
    EXPECT_EQ(MacroName(library.Record(0)), u"b1");
    EXPECT_EQ(effects.repeatBox, (RepeatBoxState{"1", false}));
    EXPECT_EQ(Tree(), (Strings{"+A", "  a1", "  a2", "+B", "  b1"}));
    EXPECT_EQ(FileEntry("A", 0).repeatCount, 1) << "only a macro row takes the count along";
    effects = library.SelectRow(4, "1");
    EXPECT_EQ(effects.showMacro, 0);
    EXPECT_EQ(library.SelectRow(4, "1").showMacro, std::nullopt) << "the same macro row stays";
    // Row 9 is beyond the tree, so nothing is refilled.
    EXPECT_FALSE(library.SelectRow(9, "1").refillTree);
}

TEST_F(MacroLibraryTest, SaveAllWritesTheOpenGroupCapturedAtApply) {
    WriteGroup("G", {u"m"});
    WriteList({"G"});
    library.Load(folders);
    SettingsStore store;
    std::filesystem::create_directories(data / "config");
    ConfigFiles config(DataFolder{data}, ini, store, notices);
    library.ConnectSaveAll(config);

    library.Record(0).repeatCount = 9;
    // PrepareSaveAll captures the open group's records, and SaveAll writes that capture.
    library.PrepareSaveAll();
    library.Record(0).repeatCount = 10;  // an edit after Apply waits for the next one
    ASSERT_TRUE(config.SaveAll());
    EXPECT_EQ(FileEntry("G", 0).repeatCount, 9);
    ASSERT_TRUE(config.SaveAll());
    EXPECT_EQ(FileEntry("G", 0).repeatCount, 9) << "a capture is written once";
}

TEST_F(MacroLibraryTest, SaveAllSaysWhenTheOpenGroupCannotBeWritten) {
    WriteGroup("G", {u"m"});
    WriteList({"G"});
    library.Load(folders);
    SettingsStore store;
    // CurConfig is set to 2 so the config file can show the settings were still saved when the
    // group write failed.
    store.Update([](Settings& s) { s.CurConfig = 2; });
    std::filesystem::create_directories(data / "config");
    ConfigFiles config(DataFolder{data}, ini, store, notices);
    library.ConnectSaveAll(config);

    library.Record(0).repeatCount = 9;
    library.PrepareSaveAll();
    // A folder where the group file was: no write can replace it, not even as root.
    const std::filesystem::path groupFile = folders.macroFolder / "G.dat";
    std::filesystem::remove(groupFile);
    std::filesystem::create_directory(groupFile);
    const Result<void> saved = config.SaveAll();
    ASSERT_FALSE(saved);
    // The failure is reported as a file fault whose message names the group file.
    EXPECT_EQ(saved.error().fault, Fault::File);
    EXPECT_NE(saved.error().message.find("G.dat"), std::string::npos) << saved.error().message;
    EXPECT_EQ(ini.GetNumber(DataFolder{data}.ConfigIni(), "Init", "CurConfig", 5), 2)
        << "the settings are saved all the same";
}

TEST_F(MacroLibraryTest, TheMacroAButtonPlayedIsWrittenWithoutCuttingItsGroup) {
    WriteGroup("Open", {u"o"});
    WriteGroup("Played", {u"p1", u"p2", u"p3"});
    WriteList({"Open", "Played"});
    library.Load(folders);
    // Only the open group, "Open", has records loaded.
    ASSERT_EQ(library.OpenCount(), 1);
    MacroRecord played = library.ReadMacroEntry(1, 2);
    played.yOffset = 12;
    // Entry 2 of the group that is not open is written in place: its file keeps all three macros.
    ASSERT_TRUE(library.WriteMacroEntry(played, 1, 2));
    EXPECT_EQ(files.ReadMacroNum(folders.macroFolder / "Played.dat"), 3);
    EXPECT_EQ(FileEntry("Played", 2).yOffset, 12);
    // Group 5 does not exist, so the write fails.
    EXPECT_FALSE(library.WriteMacroEntry(played, 5, 0));
}

TEST_F(MacroLibraryTest, DeviceThreadsReadWhileTheLibraryChanges) {
    WriteGroup("G", {u"m"});
    WriteList({"G"});
    library.Load(folders);
    std::atomic<bool> done{false};
    // The reader loops over the same library calls while the main thread adds, renames and deletes
    // groups; the test fails if a crash or a torn read occurs.
    std::thread reader([&] {
        while (!done) {
            const int groups = library.GroupCount();
            for (int g = 0; g < groups; ++g) {
                (void)library.MacroCount(g);
                (void)library.ReadMacroEntry(g, 0);
                (void)library.GroupName(g);
            }
        }
    });
    for (int i = 0; i < 5; ++i) {
        library.NewGroup();
        library.NewMacro();
        library.Rename(library.SelectedRow(), "Name" + std::to_string(i));
    }
    library.DeleteGroup();
    done = true;
    reader.join();
    // One loaded group, plus five new, minus one deleted, gives 5.
    EXPECT_EQ(library.GroupCount(), 5);
}

}  // namespace
}  // namespace novu
