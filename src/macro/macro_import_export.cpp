/*
 * Moves macro groups and single macros between the library and files the user picks through a
 * dialog callback. Most commands first check the library's state, such as how many groups or
 * macros it holds, and call the pick callback only when those checks pass. Refusals are shown as
 * tips through notices_ rather than returned as errors. An imported group file is copied byte for
 * byte into the macro folder and then listed through MacroLibrary::AppendGroup, while exports are
 * written through MacroFiles.
 */
#include "macro/macro_import_export.h"

#include <algorithm>
#include <array>

#include "base/file_io.h"
#include "base/text.h"
#include "macro/macro_names.h"

namespace novu {

namespace {

// Any error from equivalent counts as "not the same file", so paths that cannot be compared are
// treated as distinct.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::string ImportedGroupName(const std::filesystem::path& file) {
    const std::string name = Utf8FromPath(file.filename());
    // Looks for the first ".dat" in any case, so "Shoot.DAT.bak" gives "Shoot" and "a.dat" gives
    // "a". The bound at + 4 <= size keeps substr inside the name, so a name shorter than four
    // characters comes back whole.
    for (std::size_t at = 0; at + 4 <= name.size(); ++at) {
        if (EqualsIgnoreCase(std::string_view(name).substr(at, 4), ".dat")) {
            return name.substr(0, at);
        }
    }
    return name;
}

MacroImportExport::MacroImportExport(MacroLibrary& library, MacroFiles& files, UserNotices& notices)
    : library_(library), files_(files), notices_(notices) {}

// Compares both the normalised spelling and the file on disk, so a differently spelled path to one
// of the four files under <data folder>/config still matches, and importing it is refused without
// a tip.
bool MacroImportExport::IsBuiltinFile(const std::filesystem::path& file) const {
    static constexpr std::array<std::string_view, 4> kBuiltinFiles = {"constMacro.dat", "PUBG.dat",
                                                                      "PUBG_CN.dat", "PUBG_EN.dat"};
    const std::filesystem::path config = library_.Folders().dataFolder / "config";
    return std::any_of(kBuiltinFiles.begin(), kBuiltinFiles.end(), [&](std::string_view name) {
        const std::filesystem::path builtin = config / name;
        return file.lexically_normal() == builtin.lexically_normal() || SameFile(file, builtin);
    });
}

MacroPageEffects MacroImportExport::ImportGroupFile(const MacroFileChoice& pick) {
    // Refused before the dialog opens, so a full list never shows a picker.
    if (library_.GroupCount() >= kMaxMacroGroups) {
        notices_.ShowTip(macro_tip::kTooMany);
        return {};
    }
    const std::optional<std::filesystem::path> picked = pick();
    if (!picked || IsBuiltinFile(*picked)) {
        return {};
    }
    // The name becomes the file name in the macro folder: it must stay inside it and be a
    // name every system can hold.
    const std::string name = CutName(ImportedGroupName(*picked), kMaxGroupNameLength);
    // The check runs on the shortened name, the one the file will actually carry.
    if (!IsValidGroupName(name)) {
        notices_.ShowTip(macro_tip::kCannotCreate);
        return {};
    }
    // A duplicate is refused rather than renamed, because the name is also the target file's name.
    for (int g = 0; g < library_.GroupCount(); ++g) {
        if (library_.GroupName(g) == name) {
            notices_.ShowTip(macro_tip::kNameExists);
            return {};
        }
    }
    const std::filesystem::path target =
        library_.Folders().macroFolder / PathFromUtf8(name + ".dat");
    // A file already sitting in the macro folder under that name is listed as it is, not copied
    // onto itself.
    if (!SameFile(*picked, target)) {
        auto bytes = ReadWholeFile(*picked);
        if (!bytes || !files_.Ini().ReplaceFile(target, *bytes)) {
            notices_.ShowTip(macro_tip::kCannotCreate);
            return {};
        }
        // The copy replaced the file without going through MacroFiles, so its remembered stamp and
        // names are dropped before AppendGroup reads the file.
        files_.Forget(target);
    }
    return library_.AppendGroup(name);
}

void MacroImportExport::ExportGroupFile(const MacroFileChoice& pick) {
    if (library_.GroupCount() == 0) {
        notices_.ShowTip(macro_tip::kCannotCreate);
        return;
    }
    const std::optional<std::filesystem::path> picked = pick();
    if (!picked) {
        return;
    }
    std::vector<MacroRecord> records;
    // Only the open group is exported, OpenCount records of it, whichever row the tree has
    // selected.
    for (int i = 0; i < library_.OpenCount(); ++i) {
        records.push_back(library_.Record(i));
    }
    if (!files_.WriteGroupFile(*picked, records)) {
        notices_.ShowTip(macro_tip::kCannotCreate);
    }
}

void MacroImportExport::ExportMacroFile(const MacroFileChoice& pick) {
    const std::optional<std::filesystem::path> picked = pick();
    if (!picked) {
        return;
    }
    // Record uses at(), and SetCurrentMacro keeps CurrentMacro in 0..11, so this reads a slot of
    // the open group.
    if (!files_.WriteMacroFile(library_.Record(library_.CurrentMacro()), *picked)) {
        notices_.ShowTip(macro_tip::kCannotCreate);
    }
}

MacroPageEffects MacroImportExport::ImportMacroFile(const MacroFileChoice& pick) {
    const int groups = library_.GroupCount();
    int group = library_.CurrentGroup();
    // The target is the selected row's group when a row is selected, otherwise the current group.
    // Opening it first makes OpenCount that group's count for the full check below.
    if (const int row = library_.SelectedRow();
        row >= 0 && row < static_cast<int>(library_.Rows().size())) {
        group = library_.Rows()[static_cast<std::size_t>(row)].group;
    }
    if (groups > 0 && group != library_.CurrentGroup()) {
        library_.OpenGroup(group, true);
    }
    if (library_.OpenCount() >= kMaxGroupMacros) {
        notices_.ShowTip(macro_tip::kTooMany);
        return {};
    }
    const std::optional<std::filesystem::path> picked = pick();
    // The group may already have been opened before a cancel. With no groups the dialog still
    // shows, but nothing is appended.
    if (!picked || groups == 0) {
        return {};
    }
    return library_.AppendMacro(group, files_.ReadMacroFile(*picked));
}

}  // namespace novu
