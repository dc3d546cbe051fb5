/*
 * Checks import and export of macro group files and single macro files against a library fixture
 * whose library starts with one group, Home, holding Aim and Fire. Each file dialog is replaced by
 * a chooser that returns a fixed path, or by one that fails the test when it is called at all.
 * Refusals show up as tips in the recorded notices, and a refused or cancelled operation leaves
 * the list file and library as they were.
 */
#include "macro/macro_import_export.h"

#include <gtest/gtest.h>

#include "library_fixture.h"

namespace novu {
namespace {

using Strings = std::vector<std::string>;

// The chooser returns the same path, or nullopt for a cancelled dialog, every time it is called.
MacroFileChoice Picks(std::optional<std::filesystem::path> path) {
    return [path] { return path; };
}

// For refusals decided before any dialog: calling this chooser fails the test.
MacroFileChoice NeverAsked() {
    return [] {
        ADD_FAILURE() << "no dialog expected";
        return std::optional<std::filesystem::path>();
    };
}

class MacroImportExportTest : public test::LibraryFixture {
protected:
    MacroImportExportTest() {
        WriteGroup("Home", {u"Aim", u"Fire"});
        WriteList({"Home"});
        library.Load(folders);
    }

    MacroImportExport transfer{library, files, notices};
};

// The imported file is copied byte for byte into the macro folder, appended to the list, and made
// the current group with its row selected.
TEST_F(MacroImportExportTest, ImportingAGroupCopiesItUnderItsName) {
    WriteGroup("Sniper", {u"Hold", u"Breathe"}, dir.Path());
    const MacroPageEffects effects = transfer.ImportGroupFile(Picks(dir / "Sniper.dat"));
    EXPECT_TRUE(effects.refillTree);
    EXPECT_EQ(dir.Read("skins/1_INI_EN/macro/Sniper.dat"), dir.Read("Sniper.dat"));
    EXPECT_EQ(ListFile(), (Strings{"Home", "Sniper"}));
    EXPECT_EQ(library.CurrentGroup(), 1);
    EXPECT_EQ(MacroName(library.Record(1)), u"Breathe");
    EXPECT_EQ(library.Rows()[static_cast<std::size_t>(library.SelectedRow())].text, "Sniper");
    EXPECT_EQ(library.MacroNameOf(1, 0), "Hold");

    // A second import of the same name is refused with kNameExists and the group count stays at 2.
    EXPECT_FALSE(transfer.ImportGroupFile(Picks(dir / "Sniper.dat")).refillTree);
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kNameExists}));
    EXPECT_EQ(library.GroupCount(), 2);

    // The group's file is always <name>.dat, whatever the picked file was called.
    WriteGroup("Upper", {u"U"}, dir.Path());
    std::filesystem::rename(dir / "Upper.dat", dir / "Upper.DAT.bak");
    transfer.ImportGroupFile(Picks(dir / "Upper.DAT.bak"));
    EXPECT_EQ(library.GroupName(2), "Upper");
    EXPECT_EQ(FileEntry("Upper", 0), Named(u"U"));
}

TEST_F(MacroImportExportTest, ImportRefusals) {
    // A nullopt path stands for a cancelled dialog.
    EXPECT_FALSE(transfer.ImportGroupFile(Picks(std::nullopt)).refillTree) << "cancelled";
    dir.Write("skins/config/PUBG.dat", "[Macros]\r\nmacroNum=0\r\n");
    transfer.ImportGroupFile(Picks(data / "config" / "PUBG.dat"));
    // The path through .. still resolves to a built-in file, so it is ignored as well.
    transfer.ImportGroupFile(Picks(data / "config" / ".." / "config" / "constMacro.dat"));
    EXPECT_TRUE(notices.Tips().empty()) << "the built-in files are ignored silently";

    struct Case {
        const char* file;
        int tip;
    } cases[] = {
        {".dat", macro_tip::kCannotCreate},
        {"CON.dat", macro_tip::kCannotCreate},
        {"trail..dat", macro_tip::kCannotCreate},
        {"Home.dat", macro_tip::kNameExists},
    };
    // Each refused name is written fresh under in/ and must raise exactly its own tip.
    for (const Case& c : cases) {
        notices.Clear();
        const auto file = dir.Write(std::string("in/") + c.file, "[Macros]\r\nmacroNum=0\r\n");
        transfer.ImportGroupFile(Picks(file));
        EXPECT_EQ(notices.Tips(), (std::vector<int>{c.tip})) << c.file;
    }
    EXPECT_EQ(ListFile(), (Strings{"Home"}));

    notices.Clear();
    // Eleven new groups plus Home make twelve, which refuses the import before any dialog.
    for (int i = 1; i < 12; ++i) {
        library.NewGroup();
    }
    transfer.ImportGroupFile(NeverAsked());
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kTooMany}));
}

// Sections already in the target file are kept ahead of the rewritten group sections.
TEST_F(MacroImportExportTest, ExportingAGroupKeepsForeignKeys) {
    const auto target = dir.Write("out.dat", "[Mine]\r\nkey=1\r\n");
    transfer.ExportGroupFile(Picks(target));
    const std::string text = dir.Read("out.dat");
    EXPECT_EQ(text.rfind("[Mine]\r\nkey=1\r\n[Init]\r\nDAT_VER=3\r\n[Macros]\r\nmacroNum=2\r\n", 0),
              0u);
    EXPECT_EQ(files.ReadMacroEntry(target, 1), Named(u"Fire"));

    // With no group left there is nothing to export, so the dialog is never shown.
    while (library.GroupCount() > 0) {
        library.DeleteGroup();
    }
    transfer.ExportGroupFile(NeverAsked());
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kCannotCreate}));
}

TEST_F(MacroImportExportTest, SingleMacrosTravelUnderUniqueNames) {
    // The second argument 1 is what these calls pass to select a row; row 0 expands Home and row 1
    // then picks Aim.
    library.SelectRow(0, "1");  // expand Home
    library.SelectRow(1, "1");  // Aim
    const auto file = dir / "Aim.sdat";
    transfer.ExportMacroFile(Picks(file));
    EXPECT_EQ(files.ReadMacroFile(file), Named(u"Aim"));

    // Importing into Home, which already has an Aim, stores the copy as Aim02 in slot 2 and makes
    // it current.
    MacroPageEffects effects = transfer.ImportMacroFile(Picks(file));
    EXPECT_TRUE(effects.emptyStepList && effects.refillTree);
    EXPECT_EQ(FileEntry("Home", 2), Named(u"Aim02"));
    EXPECT_EQ(library.CurrentMacro(), 2);
    EXPECT_EQ(library.MacroCount(0), 3);

    // Into an empty group it keeps its own name.
    library.NewGroup();
    transfer.ImportMacroFile(Picks(file));
    EXPECT_EQ(FileEntry("Group", 0), Named(u"Aim"));

    // Twelve open macros refuse the import before any dialog.
    while (library.OpenCount() < 12) {
        library.NewMacro();
    }
    notices.Clear();
    transfer.ImportMacroFile(NeverAsked());
    EXPECT_EQ(notices.Tips(), (std::vector<int>{macro_tip::kTooMany}));
}

}  // namespace
}  // namespace novu
