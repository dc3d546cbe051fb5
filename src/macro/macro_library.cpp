/*
 * Keeps the macro library of one language: the group list in macroGrp.ini, an index of each
 * group's macro counts and names, the open group's records, and the rows of the tree the macro
 * page shows. Load sets the folders, reads the list, opens the current group, gathers macro names
 * and then builds the tree. Because rows_ is a copy, RebuildTree has to follow changes to the
 * index or the expanded flags. Changes to the index go through EditIndex under indexMutex_, the
 * lock the device-thread readers take, while tree, selection and open-group state stay on the
 * interface thread. Save-all is split: PrepareSaveAll copies the open group, and SaveOpenGroup
 * writes that copy on the save worker.
 */
#include "macro/macro_library.h"

#include <algorithm>

#include "base/text.h"
#include "config/config_files.h"
#include "macro/macro_names.h"

namespace novu {

namespace {

constexpr std::string_view kListNumSection = "MACRO_GROUP_NUM";
constexpr std::string_view kListNumKey = "macGrpNum";
constexpr std::string_view kListNameSection = "MACRO_GROUP_NAME";
constexpr std::size_t kListNumBuffer = 3;    // at most two digits
constexpr std::size_t kListNameBuffer = 60;  // at most 59 characters
// OpenGroup answers "missing" above this index whatever the list holds.
constexpr int kHighestOpenableGroup = 50;

// Folders are normalised once in Load, so later paths joined from them and lexical comparisons
// against them agree.
std::filesystem::path Normalised(const std::filesystem::path& folder) {
    std::filesystem::path path = folder.lexically_normal();
    if (!path.has_filename() && path.has_parent_path()) {
        path = path.parent_path();  // "…/macro/" and "…/macro" are the same folder
    }
    return path;
}

}  // namespace

bool MacroLibrary::FileExists(const std::filesystem::path& file) {
    std::error_code ec;
    // An empty path, which FileOf returns for a group outside the list, counts as missing; a
    // file-system error also answers false.
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

LibraryFolders LibraryFolders::For(const std::filesystem::path& dataFolder,
                                   std::string_view languageFolderName) {
    // Example: data folder "/app" and language folder "en" give /app/en/macro and
    // /app/en/macroReset.
    const std::filesystem::path language = dataFolder / PathFromUtf8(languageFolderName);
    return {dataFolder, language / "macro", language / "macroReset"};
}

MacroLibrary::MacroLibrary(MacroFiles& files, UserNotices& notices, const TextSource& texts,
                           Clock& clock)
    : files_(files), notices_(notices), texts_(texts), clock_(clock) {}

void MacroLibrary::Load(LibraryFolders folders) {
    folders.dataFolder = Normalised(folders.dataFolder);
    folders.macroFolder = Normalised(folders.macroFolder);
    folders.resetFolder = Normalised(folders.resetFolder);
    // The folders are set before ReadGroupList, which finds macroGrp.ini through them.
    EditIndex([&](GroupIndex& index) { index.folders = std::move(folders); });
    currentGroup_ = 0;
    currentMacro_ = 0;
    // Expanded flags are cleared, since their indexes belonged to the previous list.
    expanded_.fill(false);
    ReadGroupList();
    if (index_.count > 0) {
        OpenGroup(currentGroup_, true);
        ReadMacroNames();
    } else {
        ClearOpenGroup();
    }
    RebuildTree();
    // A fresh load selects the first row, which is the first group, or nothing when the tree is
    // empty.
    selectedRow_ = rows_.empty() ? -1 : 0;
}

LibraryFolders MacroLibrary::Folders() const {
    std::lock_guard lock(indexMutex_);
    return index_.folders;
}

std::filesystem::path MacroLibrary::FileOf(const GroupIndex& index, int group) const {
    if (group < 0 || group >= index.count) {
        return {};
    }
    const std::string& name = index.names[static_cast<std::size_t>(group)];
    // Every name is checked where it enters the list; this keeps a file operation from ever
    // leaving the macro folder should one slip through.
    if (!IsValidGroupName(name)) {
        return {};
    }
    return index.folders.macroFolder / PathFromUtf8(name + ".dat");
}

void MacroLibrary::ReadGroupList() {
    IniFiles& ini = files_.Ini();
    const std::filesystem::path listFile = index_.folders.GroupListFile();
    std::vector<std::string> names;
    // A missing list file shows a tip and leaves the list empty. Since nothing is dropped from an
    // empty list, nothing is rewritten.
    if (!ini.Exists(listFile)) {
        notices_.ShowTip(macro_tip::kFileMissing);
    } else {
        // The stored count is clamped to 0..12, so a larger value reads only the first 12 names
        // and a negative one reads none.
        const int count =
            std::clamp(ini.GetNumber(listFile, kListNumSection, kListNumKey, kListNumBuffer), 0,
                       kMaxMacroGroups);
        for (int i = 0; i < count; ++i) {
            names.push_back(
                ini.GetString(listFile, kListNameSection, FormatDecimal(i), "", kListNameBuffer));
        }
        if (count > 0) {
            currentGroup_ = 0;
        }
    }
    // A group whose file is missing, or whose name could not be its file's name, leaves the
    // list; the file of a refused name is left alone.
    const std::size_t listed = names.size();
    // Example: three listed names where the second's .dat file is gone leave two. count becomes 2,
    // and the list file is rewritten because 2 differs from the 3 listed.
    std::erase_if(names, [&](const std::string& name) {
        return !IsValidGroupName(name) ||
               !FileExists(index_.folders.macroFolder / PathFromUtf8(name + ".dat"));
    });
    // Macro counts and names are reset along with the list because their slots followed the old
    // order; ReadMacroNames fills them again.
    EditIndex([&](GroupIndex& index) {
        index.count = static_cast<int>(names.size());
        index.names = {};
        std::copy(names.begin(), names.end(), index.names.begin());
        index.macroCounts = {};
        index.macroNames = {};
    });
    if (names.size() != listed) {
        (void)WriteGroupList();  // a failed rewrite only repeats the drop at the next reading
    }
}

Result<void> MacroLibrary::WriteGroupList() {
    return files_.Ini().Update(index_.folders.GroupListFile(), [&](IniFiles::Batch& batch) {
        batch.SetNumber(kListNumSection, kListNumKey, index_.count);
        // All 12 name keys are written, with those from count on set empty, so names left over
        // from a longer list do not remain in the file.
        for (int i = 0; i < kMaxMacroGroups; ++i) {
            batch.Set(kListNameSection, FormatDecimal(i),
                      i < index_.count ? index_.names[static_cast<std::size_t>(i)] : "");
        }
    });
}

void MacroLibrary::ClearOpenGroup() {
    // Clears all 13 slots, including the all-zero template at index 12, not just the first
    // openCount_.
    for (MacroRecord& record : open_) {
        ClearMacroRecord(record);
    }
    openCount_ = 0;
}

bool MacroLibrary::LoadIntoOpenGroup(int group) {
    // currentGroup_ changes even when the file turns out to be missing, leaving that group open
    // and empty.
    currentGroup_ = group;
    // ReadGroupFile's default capacity of 12 bounds the records, so the copy below never reaches
    // the template slot.
    const GroupFileContent content = files_.ReadGroupFile(FileOf(index_, group));
    ClearOpenGroup();
    if (!content.found) {
        notices_.ShowTip(macro_tip::kFileMissing);
        return false;
    }
    std::copy(content.records.begin(), content.records.end(), open_.begin());
    openCount_ = static_cast<int>(content.records.size());
    return true;
}

bool MacroLibrary::OpenGroup(int index, bool load) {
    if (index < 0 || index > kHighestOpenableGroup || index >= index_.count) {
        return false;
    }
    if (load) {
        return LoadIntoOpenGroup(index);
    }
    // Without load nothing is opened; the call only answers whether the group's file exists.
    return FileExists(FileOf(index_, index));
}

void MacroLibrary::ReadMacroNames() {
    std::array<int, kMaxMacroGroups> counts{};
    std::array<std::array<std::string, kMaxGroupMacros>, kMaxMacroGroups> names;
    // Names are read into locals, so the file reading runs outside indexMutex_ and readers wait
    // only for the final assignment.
    for (int g = 0; g < index_.count; ++g) {
        const auto i = static_cast<std::size_t>(g);
        GroupMacroNames read = files_.ReadMacroNames(FileOf(index_, g));
        counts[i] = read.count;
        names[i] = std::move(read.names);
    }
    EditIndex([&](GroupIndex& index) {
        index.macroCounts = counts;
        index.macroNames = std::move(names);
    });
}

void MacroLibrary::RebuildTree() {
    rows_.clear();
    for (int g = 0; g < index_.count; ++g) {
        const auto i = static_cast<std::size_t>(g);
        // A group row carries kGroupRowMacro as its macro index and icon 1 when expanded, 0 when
        // collapsed. Example: two groups, the first expanded with 3 macros, give the rows G0, M0,
        // M1, M2, G1.
        rows_.push_back({true, g, kGroupRowMacro, expanded_[i] ? 1 : 0, index_.names[i]});
        if (!expanded_[i]) {
            continue;
        }
        for (int m = 0; m < index_.macroCounts[i]; ++m) {
            rows_.push_back({false, g, m, 2, index_.macroNames[i][static_cast<std::size_t>(m)]});
        }
    }
    const int last = static_cast<int>(rows_.size()) - 1;
    // Pulls the selection back onto the last row when the tree shrank; an empty tree gives -1, no
    // selection.
    selectedRow_ = std::min(selectedRow_, last);
}

int MacroLibrary::GroupCount() const {
    std::lock_guard lock(indexMutex_);
    return index_.count;
}

int MacroLibrary::MacroCount(int group) const {
    std::lock_guard lock(indexMutex_);
    if (group < 0 || group >= index_.count) {
        return 0;
    }
    return index_.macroCounts[static_cast<std::size_t>(group)];
}

// GroupFile takes the index lock, so a device thread gets a path that matches the list; the file
// itself is read without the lock.
MacroRecord MacroLibrary::ReadMacroEntry(int group, int index) const {
    const std::filesystem::path file = GroupFile(group);
    if (file.empty()) {
        return MacroRecord{};
    }
    return files_.ReadMacroEntry(file, index);
}

std::string MacroLibrary::GroupName(int group) const {
    std::lock_guard lock(indexMutex_);
    if (group < 0 || group >= index_.count) {
        return {};
    }
    return index_.names[static_cast<std::size_t>(group)];
}

std::string MacroLibrary::MacroNameOf(int group, int index) const {
    std::lock_guard lock(indexMutex_);
    if (group < 0 || group >= index_.count || index < 0 || index >= kMaxGroupMacros) {
        return {};
    }
    return index_.macroNames[static_cast<std::size_t>(group)][static_cast<std::size_t>(index)];
}

std::filesystem::path MacroLibrary::GroupFile(int group) const {
    std::lock_guard lock(indexMutex_);
    return FileOf(index_, group);
}

bool MacroLibrary::Expanded(int group) const {
    return group >= 0 && group < kMaxMacroGroups && expanded_[static_cast<std::size_t>(group)];
}

void MacroLibrary::SetExpanded(int group, bool expanded) {
    if (group >= 0 && group < kMaxMacroGroups) {
        expanded_[static_cast<std::size_t>(group)] = expanded;
    }
}

void MacroLibrary::SetCurrentMacro(int index) {
    // Clamped to 0..11, so the template slot at 12 is never the current macro.
    currentMacro_ = std::clamp(index, 0, kMaxGroupMacros - 1);
}

MacroRecord& MacroLibrary::Record(int index) {
    // at() throws std::out_of_range for an index outside 0..12.
    return open_.at(static_cast<std::size_t>(index));
}

const MacroRecord& MacroLibrary::Record(int index) const {
    return open_.at(static_cast<std::size_t>(index));
}

Result<void> MacroLibrary::WriteMacroEntry(int index) {
    // macroNum is set to openCount_, so the file's count follows the open group's count.
    const std::filesystem::path file = FileOf(index_, currentGroup_);
    if (file.empty() || index < 0 || index >= kMaxGroupMacros) {
        return MakeError(Fault::Caller, "no open group holds macro " + FormatDecimal(index));
    }
    return files_.WriteMacroEntry(open_[static_cast<std::size_t>(index)], file, index, openCount_);
}

Result<void> MacroLibrary::WriteMacroEntry(const MacroRecord& record, int group, int index) {
    const std::filesystem::path file = GroupFile(group);
    if (file.empty()) {
        return MakeError(Fault::Caller, "no group " + FormatDecimal(group));
    }
    // The file keeps its own macroNum, raised to cover index, so a write from a device thread
    // cannot shrink a group the interface thread has open.
    return files_.WriteMacroEntryKeepingCount(record, file, index);
}

const MacroTreeRow* MacroLibrary::RowAt(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        return nullptr;
    }
    return &rows_[static_cast<std::size_t>(row)];
}

int MacroLibrary::RowOf(int group, int macro) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].group == group && rows_[i].macro == macro) {
            return static_cast<int>(i);
        }
    }
    // An unmatched pair falls back to the first row, or to -1 when the tree is empty.
    return rows_.empty() ? -1 : 0;
}

std::vector<std::string> MacroLibrary::OpenNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < kMaxGroupMacros; ++i) {
        // All 12 slots are named, empty or not, in open-group order.
        names.push_back(Utf16ToUtf8(MacroName(open_[static_cast<std::size_t>(i)])));
    }
    return names;
}

std::string MacroLibrary::DefaultName(int textIndex) const {
    return texts_.Text(TextTable::UniqueName_DevMac, textIndex);
}

void MacroLibrary::RemoveGroupAt(int group) {
    // The group must lie in 0..11. Example: removing group 1 of 3 shifts the names, counts and
    // expanded flags of slots 2..11 up by one, blanks slot 11 and leaves count at 2.
    const auto at = static_cast<std::size_t>(group);
    EditIndex([&](GroupIndex& index) {
        std::move(index.names.begin() + static_cast<std::ptrdiff_t>(at) + 1, index.names.end(),
                  index.names.begin() + static_cast<std::ptrdiff_t>(at));
        index.names.back().clear();
        std::move(index.macroCounts.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                  index.macroCounts.end(),
                  index.macroCounts.begin() + static_cast<std::ptrdiff_t>(at));
        index.macroCounts.back() = 0;
        index.count = std::max(index.count - 1, 0);
    });
    // The flags follow their groups, so the groups below keep how they were shown.
    std::move(expanded_.begin() + static_cast<std::ptrdiff_t>(at) + 1, expanded_.end(),
              expanded_.begin() + static_cast<std::ptrdiff_t>(at));
    expanded_.back() = false;
}

void MacroLibrary::PrepareSaveAll() {
    std::optional<SavedGroup> captured;
    // Captures only when the selected row belongs to the open group; otherwise pendingSave_ is set
    // empty and the next save writes nothing.
    const MacroTreeRow* row = RowAt(selectedRow_);
    if (row != nullptr && row->group == currentGroup_) {
        // OpenCount records are copied, so the worker writes a snapshot while the interface thread
        // goes on editing.
        captured =
            SavedGroup{FileOf(index_, currentGroup_), {open_.begin(), open_.begin() + openCount_}};
    }
    std::lock_guard lock(saveMutex_);
    pendingSave_ = std::move(captured);
}

Result<void> MacroLibrary::SaveOpenGroup() {
    std::optional<SavedGroup> saved;
    {
        std::lock_guard lock(saveMutex_);
        // Swapping takes the capture out, so each capture is written at most once; a second call
        // without a new PrepareSaveAll writes nothing.
        saved.swap(pendingSave_);
    }
    // An empty path, from a group outside the list, is skipped and reported as success.
    if (!saved || saved->file.empty()) {
        return Ok();
    }
    return files_.WriteGroupFile(saved->file, saved->records);
}

void MacroLibrary::ConnectSaveAll(ConfigFiles& config) {
    // The saver captures this, so the library must outlive config's use of it.
    config.SetOpenGroupSaver([this] { return SaveOpenGroup(); });
}

}  // namespace novu
