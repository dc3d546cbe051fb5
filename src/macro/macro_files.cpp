/*
 * Reads and writes macro group files and single-macro files through the shared INI layer, encoding
 * each record with the macro codec under the current layout. Group files hold DAT_VER in the init
 * section, and macroNum plus numbered entries in the macros section; every write sets DAT_VER to 3
 * and afterwards drops the file's cached names. ReadMacroNames keeps a per-file name cache under
 * namesMutex_, keyed by the native path and checked against the file's stamp and the shared parsed
 * document, so names are decoded again only when neither proves the content unchanged.
 */
#include "macro/macro_files.h"

#include <algorithm>

#include "base/file_io.h"
#include "base/text.h"
#include "macro/macro_codec.h"

namespace novu {

namespace {

// DAT_VER and macroNum are read into a buffer of three characters: at most two digits.
constexpr std::size_t kSmallNumberChars = 2;

// A null document gives 0; at most two UTF-16 units are parsed, so a value "123" reads as 12.
int SmallNumber(const ProfileDocument* document, std::string_view section, std::string_view key) {
    if (document == nullptr) {
        return 0;
    }
    const std::string_view value = document->Find(section, key).value_or(std::string_view{});
    return ParseDecimal(TruncateToUtf16Units(value, kSmallNumberChars));
}

int LimitedCount(int macroNum) {
    return std::clamp(macroNum, 0, kMaxGroupMacros);
}

std::string_view EntryText(const ProfileDocument& document, std::string_view key) {
    return document.Find(macro_file::kMacros, key).value_or(std::string_view{});
}

}  // namespace

MacroFiles::MacroFiles(IniFiles& ini, MacVkAndText keys) : ini_(ini), keys_(std::move(keys)) {}

Result<void> MacroFiles::WriteMacroEntry(const MacroRecord& record,
                                         const std::filesystem::path& file, int index,
                                         std::optional<int> macroNum) {
    // A negative index is refused before anything is written. Without macroNum the stored count is
    // left as it was.
    if (index < 0) {
        return MakeError(Fault::Caller, "a macro entry index cannot be negative");
    }
    const std::string text = EncodeMacro(record, Layout());
    auto written = ini_.Update(file, [&](IniFiles::Batch& batch) {
        batch.SetNumber(macro_file::kInit, macro_file::kDatVer, kMacroFileVersion);
        if (macroNum) {
            batch.SetNumber(macro_file::kMacros, macro_file::kMacroNum, *macroNum);
        }
        batch.Set(macro_file::kMacros, FormatDecimal(index), text);
    });
    // The cached names are dropped whether or not the write succeeded.
    DropNames(file);
    return written;
}

Result<void> MacroFiles::WriteMacroEntryKeepingCount(const MacroRecord& record,
                                                     const std::filesystem::path& file, int index) {
    if (index < 0 || index >= kMaxGroupMacros) {
        return MakeError(Fault::Caller, "a group holds macros 0..11 only");
    }
    // The count only grows: with macroNum 3, index 5 sets it to 6, while index 1 keeps 3. A
    // missing file counts as 0.
    return WriteMacroEntry(record, file, index, std::max(ReadMacroNum(file), index + 1));
}

Result<void> MacroFiles::WriteGroupFile(const std::filesystem::path& file,
                                        std::span<const MacroRecord> records) {
    std::vector<std::string> texts;
    texts.reserve(records.size());
    for (const MacroRecord& record : records) {
        texts.push_back(EncodeMacro(record, Layout()));
    }
    auto written = ini_.Update(file, [&](IniFiles::Batch& batch) {
        batch.SetNumber(macro_file::kInit, macro_file::kDatVer, kMacroFileVersion);
        // macroNum becomes the number of records; entries numbered beyond it are not removed by
        // this batch, and readers stop at macroNum.
        batch.SetNumber(macro_file::kMacros, macro_file::kMacroNum,
                        static_cast<std::int64_t>(records.size()));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            batch.Set(macro_file::kMacros, FormatDecimal(static_cast<std::int64_t>(i)), texts[i]);
        }
    });
    DropNames(file);
    return written;
}

GroupFileContent MacroFiles::ReadGroupFile(const std::filesystem::path& file, int capacity) const {
    GroupFileContent content;
    const IniFiles::Document document = ini_.Open(file);
    // A missing file reports found false and no records.
    if (!document) {
        return content;
    }
    content.found = true;
    content.datVer = SmallNumber(document.get(), macro_file::kInit, macro_file::kDatVer);
    // The count is clamped to the caller's capacity, not to kMaxGroupMacros.
    const int count = std::clamp(
        SmallNumber(document.get(), macro_file::kMacros, macro_file::kMacroNum), 0, capacity);
    const int layout = Layout();
    for (int i = 0; i < count; ++i) {
        content.records.push_back(
            DecodeMacro(EntryText(*document, FormatDecimal(i)), content.datVer, layout));
    }
    return content;
}

MacroRecord MacroFiles::ReadMacroEntry(const std::filesystem::path& file, int index) const {
    const IniFiles::Document document = ini_.Open(file);
    // The index must fall below macroNum limited to 0..kMaxGroupMacros; otherwise an empty record
    // is returned.
    if (!document || index < 0 ||
        index >=
            LimitedCount(SmallNumber(document.get(), macro_file::kMacros, macro_file::kMacroNum))) {
        return MacroRecord{};
    }
    const int datVer = SmallNumber(document.get(), macro_file::kInit, macro_file::kDatVer);
    return DecodeMacro(EntryText(*document, FormatDecimal(index)), datVer, Layout());
}

MacroRecord MacroFiles::ReadMacroKey(const std::filesystem::path& file,
                                     std::string_view key) const {
    const IniFiles::Document document = ini_.Open(file);
    if (!document) {
        return MacroRecord{};
    }
    const int datVer = SmallNumber(document.get(), macro_file::kInit, macro_file::kDatVer);
    // Any key is read, with no check against macroNum.
    return DecodeMacro(EntryText(*document, key), datVer, Layout());
}

int MacroFiles::ReadDatVer(const std::filesystem::path& file) const {
    return SmallNumber(ini_.Open(file).get(), macro_file::kInit, macro_file::kDatVer);
}

int MacroFiles::ReadMacroNum(const std::filesystem::path& file) const {
    return SmallNumber(ini_.Open(file).get(), macro_file::kMacros, macro_file::kMacroNum);
}

GroupMacroNames MacroFiles::DecodeNames(const ProfileDocument& document) {
    GroupMacroNames result;
    const int macroNum = SmallNumber(&document, macro_file::kMacros, macro_file::kMacroNum);
    // A count outside 1..kMaxGroupMacros gives an empty result with count 0.
    if (macroNum <= 0 || macroNum > kMaxGroupMacros) {
        return result;
    }
    result.count = macroNum;
    for (int i = 0; i < macroNum; ++i) {
        result.names[static_cast<std::size_t>(i)] =
            Utf16ToUtf8(DecodeMacroName(EntryText(document, FormatDecimal(i))));
    }
    return result;
}

GroupMacroNames MacroFiles::ReadMacroNames(const std::filesystem::path& file) const {
    const auto stamp = FileStamp::Of(file);
    // When no stamp can be taken, the cached entry is dropped and empty names are returned.
    if (!stamp) {
        std::lock_guard lock(namesMutex_);
        names_.erase(file.native());
        return {};
    }
    {
        std::lock_guard lock(namesMutex_);
        const auto it = names_.find(file.native());
        // The cached names are used only when the stamp proves the file unchanged.
        if (it != names_.end() && stamp->ProvesUnchangedSince(it->second.stamp)) {
            return it->second.names;
        }
    }
    // The parsed file is shared with every other reader; the same snapshot as before means
    // the same content, verified by the file layer.
    IniFiles::Document document = ini_.Open(file);
    if (!document) {
        return {};
    }
    std::lock_guard lock(namesMutex_);
    auto it = names_.find(file.native());
    // The same shared document as before means the same content: only the stamp is refreshed, with
    // no decode.
    if (it != names_.end() && it->second.document == document) {
        it->second.stamp = *stamp;
        return it->second.names;
    }
    // Counts actual decodes only, as NameDecodeCount reports.
    ++nameDecodes_;
    GroupMacroNames names = DecodeNames(*document);
    // The document is stored with the entry so a later read can compare it.
    names_[file.native()] = NamesEntry{*stamp, std::move(document), names};
    return names;
}

Result<void> MacroFiles::WriteMacroFile(const MacroRecord& record,
                                        const std::filesystem::path& file) {
    auto written = ini_.WriteString(file, macro_file::kMacros, macro_file::kMacro,
                                    EncodeMacro(record, Layout()));
    DropNames(file);
    return written;
}

MacroRecord MacroFiles::ReadMacroFile(const std::filesystem::path& file) const {
    const IniFiles::Document document = ini_.Open(file);
    if (!document) {
        return MacroRecord{};
    }
    // A single-macro file is always decoded with the version-3 header, whatever its DAT_VER says.
    return DecodeMacro(EntryText(*document, macro_file::kMacro), kMacroFileVersion, Layout());
}

void MacroFiles::DropNames(const std::filesystem::path& file) {
    std::lock_guard lock(namesMutex_);
    names_.erase(file.native());
}

void MacroFiles::Forget(const std::filesystem::path& file) {
    // The INI layer forgets the file first, then its cached names go.
    ini_.Invalidate(file);
    DropNames(file);
}

void MacroFiles::ForgetAll() {
    std::lock_guard lock(namesMutex_);
    // Only files with cached names are invalidated, and this happens while the lock is held.
    for (const auto& [file, entry] : names_) {
        ini_.Invalidate(file);
    }
    names_.clear();
}

std::uint64_t MacroFiles::NameDecodeCount() const {
    std::lock_guard lock(namesMutex_);
    return nameDecodes_;
}

}  // namespace novu
