// The commands of the macro page on the library: new, delete, rename, reset and selection.
#include <algorithm>

#include "base/file_io.h"
#include "base/text.h"
#include "macro/macro_library.h"
#include "macro/macro_names.h"

namespace novu {

namespace {

// Upper bound for the repeat count taken from the repeat box in SelectRow; the clamp there turns a
// typed 0 into 1 and 5000 into 1000.
constexpr int kRepeatBoxMax = 1000;

// symlink_status does not follow links, so a symbolic link to a folder counts as a link, not a
// directory, and fails; any error, such as a missing path, also gives false.
bool IsPlainFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(folder, ec);
    return !ec && status.type() == std::filesystem::file_type::directory;
}

// Both paths must name the same file system object; an error from either path gives false.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

// Appends a group at the end of the index, writes the group list and an empty group file, then
// makes the new group current and selects its row. The group limit or an unusable name stop it
// with only a tip.
MacroPageEffects MacroLibrary::NewGroup() {
    MacroPageEffects effects;
    if (index_.count >= kMaxMacroGroups) {
        notices_.ShowTip(macro_tip::kTooManyGroups);
        return effects;
    }
    const std::string defaultName =
        CutName(DefaultName(kDefaultGroupNameText), kMaxGroupNameLength);
    // The new group takes the next free index: with 3 groups it becomes group 3 and the count
    // becomes 4. The first group takes the default name as it is; later ones are checked against
    // the existing names.
    const int group = index_.count;
    const std::string name =
        group == 0 ? defaultName
                   : UniqueName(defaultName, index_.names, kNoOwnIndex, group, kMaxGroupNameLength);
    if (!IsValidGroupName(name)) {
        notices_.ShowTip(macro_tip::kCannotCreate);
        return effects;
    }
    EditIndex([&](GroupIndex& index) {
        index.names[static_cast<std::size_t>(group)] = name;
        index.macroCounts[static_cast<std::size_t>(group)] = 0;
        index.macroNames[static_cast<std::size_t>(group)] = {};
        index.count = group + 1;
    });
    // The path is asked for after the index edit, so it is derived from the index as it now
    // stands.
    const std::filesystem::path file = FileOf(index_, group);
    // A failed write only shows a tip: the group stays in memory, current and selected.
    if (!WriteGroupList() || !files_.Ini().ReplaceFile(file, "")) {
        notices_.ShowTip(macro_tip::kCannotCreate);
    }
    files_.Forget(file);
    currentGroup_ = group;
    currentMacro_ = 0;
    // The new group has no macros, so it starts collapsed and the open group's records are
    // cleared.
    expanded_[static_cast<std::size_t>(group)] = false;
    ClearOpenGroup();
    effects.emptyStepList = true;
    RebuildTree();
    selectedRow_ = RowOf(group, kGroupRowMacro);
    effects.refillTree = true;
    return effects;
}

// Shared tail of NewMacro and AppendMacro. The record must already sit at `macro` in open_, with
// openCount_ counting it. Only that entry is written; then the names are read again and the group
// is expanded so the new row exists when it is selected.
MacroPageEffects MacroLibrary::ShowAddedMacro(int group, int macro, MacroPageEffects effects) {
    if (!WriteMacroEntry(macro)) {
        notices_.ShowTip(macro_tip::kCannotCreate);
    }
    ReadMacroNames();
    expanded_[static_cast<std::size_t>(group)] = true;
    RebuildTree();
    selectedRow_ = RowOf(group, macro);
    effects.refillTree = true;
    return effects;
}

MacroPageEffects MacroLibrary::NewMacro() {
    MacroPageEffects effects;
    if (index_.count == 0) {
        return effects;
    }
    const MacroTreeRow* row = RowAt(selectedRow_);
    // A group row or a macro row both name a group; with no row selected the current group is
    // used.
    const int group = row != nullptr ? row->group : currentGroup_;
    // Another group's records must not be written into this group's file.
    if (group != currentGroup_) {
        LoadIntoOpenGroup(group);
    }
    // The limit is checked after loading, so it counts the macros of the group the new macro goes
    // into.
    if (openCount_ >= kMaxGroupMacros) {
        notices_.ShowTip(macro_tip::kTooMany);
        return effects;
    }
    const std::string defaultName = CutName(DefaultName(kDefaultMacroNameText), kMaxMacroNameUnits);
    // An empty default name creates nothing and shows no tip.
    if (defaultName.empty()) {
        return effects;
    }
    const std::string name = openCount_ == 0 ? defaultName
                                             : UniqueName(defaultName, OpenNames(), kNoOwnIndex,
                                                          openCount_, kMaxMacroNameUnits);
    effects.emptyStepList = true;
    // The new macro takes the old count as its index: with 4 macros it becomes macro 4 and
    // openCount_ becomes 5.
    const int macro = openCount_++;
    currentMacro_ = macro;
    MacroRecord& record = open_[static_cast<std::size_t>(macro)];
    // The slot is zeroed first, so the new macro has no steps and every count, the repeat count
    // included, at zero.
    ClearMacroRecord(record);
    SetMacroName(record, Utf8ToUtf16(name));
    return ShowAddedMacro(group, macro, effects);
}

MacroPageEffects MacroLibrary::DeleteGroup() {
    MacroPageEffects effects;
    // With no rows or no groups there is nothing to delete.
    if (rows_.empty() || index_.count == 0) {
        return effects;
    }
    const MacroTreeRow* row = RowAt(selectedRow_);
    const int group = row != nullptr ? row->group : currentGroup_;
    currentGroup_ = group;
    const std::filesystem::path file = FileOf(index_, group);
    // An empty path means there is no file to remove; the group is still taken out of the index.
    if (!file.empty()) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (FileExists(file)) {
            clock_.SleepFor(Ms(10));  // another program may still hold the file
            std::filesystem::remove(file, ec);
        }
        files_.Forget(file);
    }
    // After removal the selection always moves to group 0, whichever group was deleted.
    RemoveGroupAt(group);
    currentGroup_ = 0;
    currentMacro_ = 0;
    (void)WriteGroupList();  // the next reading drops a listed group without file anyway
    effects.emptyStepList = true;
    effects.emptyLightingList = true;
    effects.refillTree = true;
    // With no group left the open group, the rows and the selection are all emptied; -1 means no
    // row is selected.
    if (index_.count == 0) {
        ClearOpenGroup();
        rows_.clear();
        selectedRow_ = -1;
        return effects;
    }
    OpenGroup(0, true);
    ReadMacroNames();
    RebuildTree();
    selectedRow_ = 0;
    effects.repeatBox = RepeatBoxState{"1", false};
    return effects;
}

MacroPageEffects MacroLibrary::DeleteMacro() {
    MacroPageEffects effects;
    const MacroTreeRow* row = RowAt(selectedRow_);
    // Only a macro row can be deleted here; a group row or no selection does nothing.
    if (row == nullptr || row->isGroup) {
        return effects;
    }
    const int group = row->group;
    const int macro = row->macro;
    if (group != currentGroup_) {
        LoadIntoOpenGroup(group);
    }
    // A row index beyond the macros actually loaded is ignored.
    if (macro >= openCount_) {
        return effects;
    }
    // The later records move down one slot: with 5 macros, deleting macro 1 moves 2..4 to 1..3,
    // clears slot 4 and leaves the count at 4.
    std::move(open_.begin() + macro + 1, open_.begin() + openCount_, open_.begin() + macro);
    ClearMacroRecord(open_[static_cast<std::size_t>(openCount_ - 1)]);
    openCount_ = std::max(openCount_ - 1, 0);

    // The row above takes the selection.
    const int shown = macro - 1;
    // Deleting the first macro leaves no macro above, so the step list is emptied and the group
    // row takes the selection.
    if (shown < 0) {
        effects.emptyStepList = true;
        currentMacro_ = 0;
        effects.repeatBox = RepeatBoxState{"1", false};
    } else {
        currentMacro_ = shown;
        effects.showMacro = shown;
    }
    // Only the first openCount_ records are written, so the cleared slot is not stored; the whole
    // group file is rewritten.
    const auto records =
        std::span<const MacroRecord>(open_).first(static_cast<std::size_t>(openCount_));
    if (!files_.WriteGroupFile(FileOf(index_, group), records)) {
        notices_.ShowTip(macro_tip::kCannotCreate);
    }
    ReadMacroNames();
    RebuildTree();
    selectedRow_ = RowOf(group, shown < 0 ? kGroupRowMacro : shown);
    effects.refillTree = true;
    return effects;
}

// Leading blanks are dropped before either rename; an unknown row only shows a tip and changes
// nothing.
MacroPageEffects MacroLibrary::Rename(int row, std::string_view typed) {
    const MacroTreeRow* found = RowAt(row);
    if (found == nullptr) {
        notices_.ShowTip(macro_tip::kNoRow);
        return {};
    }
    const std::string_view text = TrimLeadingBlanks(typed);
    return found->isGroup ? RenameGroup(found->group, text)
                          : RenameMacro(found->group, found->macro, text);
}

MacroPageEffects MacroLibrary::RenameGroup(int group, std::string_view typed) {
    MacroPageEffects effects;
    const std::string old = index_.names[static_cast<std::size_t>(group)];
    // The row text starts as the old name, so every early return below puts the edited row back to
    // it.
    effects.treeRowText = old;
    if (typed.empty()) {
        return effects;
    }
    const std::string wanted = CutName(typed, kMaxGroupNameLength);
    if (!IsValidGroupName(wanted)) {
        notices_.ShowTip(macro_tip::kCannotCreate);
        return effects;
    }
    // The group's own index is passed where new groups pass kNoOwnIndex, so its current name is
    // compared as its own entry.
    const std::string name =
        UniqueName(wanted, index_.names, group, index_.count, kMaxGroupNameLength);
    // A name that comes out unchanged writes nothing.
    if (name == old) {
        return effects;
    }
    const std::filesystem::path oldFile = FileOf(index_, group);
    const auto setName = [&](const std::string& value) {
        EditIndex([&](GroupIndex& index) { index.names[static_cast<std::size_t>(group)] = value; });
    };
    // The list is written with the new name before the file moves; if the list cannot be written
    // the old name is restored and the file is not touched.
    setName(name);
    if (!WriteGroupList()) {
        setName(old);
        notices_.ShowTip(macro_tip::kCannotCreate);
        return effects;
    }
    // A missing group file keeps the new name in the list and only shows a tip, since there is
    // nothing to move.
    if (!FileExists(oldFile)) {
        notices_.ShowTip(macro_tip::kFileMissing);
    } else {
        // One rename moves the file as a whole; there is no moment with two copies or none,
        // and a name that only changes case cannot delete the file it was copied to.
        const std::filesystem::path newFile = FileOf(index_, group);
        std::error_code ec;
        std::filesystem::rename(oldFile, newFile, ec);
        files_.Forget(oldFile);
        files_.Forget(newFile);
        if (ec) {
            // The list must keep naming the file that holds the group.
            setName(old);
            (void)WriteGroupList();
            notices_.ShowTip(macro_tip::kCannotCreate);
            RebuildTree();
            effects.refillTree = true;
            return effects;
        }
    }
    effects.treeRowText = name;
    RebuildTree();
    effects.refillTree = true;
    return effects;
}

// Loads the macro's group first, since the record is edited in open_. Unlike a group name, a macro
// name is not checked for validity; it is made unique among the open group's names and only that
// entry is written.
MacroPageEffects MacroLibrary::RenameMacro(int group, int macro, std::string_view typed) {
    MacroPageEffects effects;
    if (group != currentGroup_) {
        LoadIntoOpenGroup(group);
    }
    if (macro >= openCount_) {
        return effects;
    }
    MacroRecord& record = open_[static_cast<std::size_t>(macro)];
    // The old name is shown back if the typed text is empty or the row is out of range.
    effects.treeRowText = Utf16ToUtf8(MacroName(record));
    if (typed.empty()) {
        return effects;
    }
    const std::string name = UniqueName(CutName(typed, kMaxMacroNameUnits), OpenNames(), macro,
                                        openCount_, kMaxMacroNameUnits);
    SetMacroName(record, Utf8ToUtf16(name));
    if (!WriteMacroEntry(macro)) {
        notices_.ShowTip(macro_tip::kCannotCreate);
    }
    ReadMacroNames();
    RebuildTree();
    effects.treeRowText = name;
    effects.refillTree = true;
    return effects;
}

// The macro folder must be named macro, be a real folder inside a real folder whose parent is the
// data folder, as in data/<language>/macro. Then it must not hold the reset folder: mismatch
// compares the resolved paths element by element. Macro /d/en/macro with reset /d/en/macro/factory
// ends at the end of the macro path and gives false; reset /d/reset differs early and gives true.
bool MacroLibrary::ResetFolderIsSafe() const {
    const LibraryFolders& folders = index_.folders;
    const std::filesystem::path& macro = folders.macroFolder;
    const std::filesystem::path language = macro.parent_path();
    if (macro.filename() != "macro" || !IsPlainFolder(macro) || !IsPlainFolder(language) ||
        !SameFile(language.parent_path(), folders.dataFolder)) {
        return false;
    }
    // Emptying the macro folder must not take the factory copy with it.
    std::error_code ec;
    const auto reset = std::filesystem::canonical(folders.resetFolder, ec);
    const auto inside = std::filesystem::canonical(macro, ec);
    if (ec) {
        return false;
    }
    const auto [end, _] = std::mismatch(inside.begin(), inside.end(), reset.begin(), reset.end());
    return end != inside.end();
}

// Replaces the macro folder's contents with a copy of the reset folder. Order: the reset folder
// must exist and pass the safety check, the macro folder is emptied, the copy made, every path
// held by files_ forgotten, then the list and names are read again and group 0 opened.
MacroPageEffects MacroLibrary::ResetAllGroups() {
    MacroPageEffects effects;
    currentGroup_ = 0;
    currentMacro_ = 0;
    selectedRow_ = 0;
    const LibraryFolders folders = index_.folders;
    std::error_code ec;
    if (!std::filesystem::is_directory(folders.resetFolder, ec)) {
        notices_.ShowTip(macro_tip::kFileMissing);
        return effects;
    }
    if (!ResetFolderIsSafe()) {
        notices_.ShowTip(macro_tip::kCannotCreate);
        return effects;
    }
    // Only the folder's entries are removed; the macro folder itself stays, with the checks made
    // on it above.
    for (const auto& entry : std::filesystem::directory_iterator(folders.macroFolder, ec)) {
        std::error_code ignored;  // a file that cannot be deleted is overwritten or stays
        std::filesystem::remove_all(entry.path(), ignored);
    }
    std::error_code copied;
    // Symbolic links in the reset folder are not copied; overwrite_existing replaces entries left
    // behind by failed deletions.
    std::filesystem::copy(folders.resetFolder, folders.macroFolder,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::skip_symlinks,
                          copied);
    if (copied) {
        // The library is still read again below: it shows whatever part of the copy arrived.
        notices_.ShowTip(macro_tip::kCannotCreate);
    }
    files_.ForgetAll();
    files_.Forget(folders.GroupListFile());
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(folders.macroFolder, ec)) {
        files_.Forget(entry.path());
    }
    clock_.SleepFor(Ms(100));
    ReadGroupList();
    ReadMacroNames();
    // Group 0 is opened when the list read back holds any group; otherwise the open group is
    // emptied.
    if (index_.count > 0) {
        OpenGroup(currentGroup_, true);
    } else {
        ClearOpenGroup();
    }
    // After a reset every group is shown collapsed.
    expanded_.fill(false);
    RebuildTree();
    selectedRow_ = rows_.empty() ? -1 : 0;
    effects.emptyStepList = true;
    effects.emptyLightingList = true;
    effects.refillTree = true;
    return effects;
}

// Every call abandons recording and empties the lighting list, even for an unknown row. Choosing
// the row already selected only toggles a group's expansion; on a macro row it does nothing more.
MacroPageEffects MacroLibrary::SelectRow(int row, std::string_view repeatBoxText) {
    MacroPageEffects effects;
    effects.abandonRecording = true;
    effects.emptyLightingList = true;
    const MacroTreeRow* found = RowAt(row);
    if (found == nullptr) {
        return effects;
    }
    const MacroTreeRow target = *found;
    if (row == selectedRow_) {
        if (target.isGroup) {
            SetExpanded(target.group, !Expanded(target.group));
            RebuildTree();
            effects.refillTree = true;
        }
        return effects;
    }
    effects.emptyStepList = true;
    // Only a switch to a macro row saves the previous macro's repeat count. It must be a macro of
    // the open group within the loaded count; the box text is clamped to 1..1000 before it is
    // stored and written.
    if (!target.isGroup) {
        // The macro that loses the selection keeps the repeat count its box shows.
        const MacroTreeRow* previous = RowAt(selectedRow_);
        if (previous != nullptr && !previous->isGroup && previous->group == currentGroup_ &&
            previous->macro < openCount_) {
            MacroRecord& record = open_[static_cast<std::size_t>(previous->macro)];
            record.repeatCount = static_cast<std::uint16_t>(
                std::clamp(ParseDecimal(repeatBoxText), 1, kRepeatBoxMax));
            if (!WriteMacroEntry(previous->macro)) {
                notices_.ShowTip(macro_tip::kCannotCreate);
            }
        }
    }
    currentMacro_ = 0;
    // The row's group is loaded before any of its macros is shown.
    if (target.group != currentGroup_) {
        LoadIntoOpenGroup(target.group);
    }
    selectedRow_ = row;
    if (target.isGroup) {
        SetExpanded(target.group, !Expanded(target.group));
        RebuildTree();
        effects.refillTree = true;
        // A group row shows the repeat box as 1 and disabled; a macro row has its steps shown with
        // the first step row selected.
        effects.repeatBox = RepeatBoxState{"1", false};
    } else {
        currentMacro_ = target.macro;
        effects.showMacro = target.macro;
        effects.selectStepRow = 0;
    }
    return effects;
}

// Appends a group with the given name as it is, without the uniqueness step NewGroup uses, and
// writes no group file. It then loads the group as the open group, expands it and selects its
// group row.
MacroPageEffects MacroLibrary::AppendGroup(const std::string& name) {
    MacroPageEffects effects;
    if (index_.count >= kMaxMacroGroups || !IsValidGroupName(name)) {
        return effects;
    }
    const int group = index_.count;
    EditIndex([&](GroupIndex& index) {
        index.names[static_cast<std::size_t>(group)] = name;
        index.count = group + 1;
    });
    (void)WriteGroupList();  // a failure is repaired by the next reading of the list
    files_.Forget(FileOf(index_, group));
    ReadMacroNames();
    LoadIntoOpenGroup(group);
    currentMacro_ = 0;
    expanded_[static_cast<std::size_t>(group)] = true;
    RebuildTree();
    selectedRow_ = RowOf(group, kGroupRowMacro);
    effects.emptyStepList = true;
    effects.refillTree = true;
    effects.repeatBox = RepeatBoxState{"1", false};
    return effects;
}

// Copies a whole record into the next free slot of the given group, which must be within the
// index. The first macro of a group keeps the record's name; later ones are made unique among the
// open group's names.
MacroPageEffects MacroLibrary::AppendMacro(int group, const MacroRecord& record) {
    MacroPageEffects effects;
    if (group < 0 || group >= index_.count) {
        return effects;
    }
    if (group != currentGroup_) {
        LoadIntoOpenGroup(group);
    }
    if (openCount_ >= kMaxGroupMacros) {
        notices_.ShowTip(macro_tip::kTooMany);
        return effects;
    }
    const int macro = openCount_;
    MacroRecord& target = open_[static_cast<std::size_t>(macro)];
    target = record;
    if (macro > 0) {
        const std::string name = UniqueName(Utf16ToUtf8(MacroName(record)), OpenNames(),
                                            kNoOwnIndex, macro, kMaxMacroNameUnits);
        SetMacroName(target, Utf8ToUtf16(name));
    }
    effects.emptyStepList = true;
    openCount_ = macro + 1;
    currentMacro_ = macro;
    return ShowAddedMacro(group, macro, effects);
}

}  // namespace novu
