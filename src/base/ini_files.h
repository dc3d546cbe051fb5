#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/code_pages.h"
#include "base/file_io.h"
#include "base/file_save_support.h"
#include "base/file_stamp.h"
#include "base/profile_document.h"
#include "base/result.h"

namespace novu {

// The private-profile functions every settings, macro, skin and language file goes through.
//
// Reads follow the platform's rules: a missing file or key reads as the default, and a value
// is cut to the caller's buffer size minus one character, counted in UTF-16 code units as the
// platform counts them (never splitting a character). Writes replace a value in place, append
// a key at the end of its section or a section at the end of the file, and keep every other
// line as it was.
//
// Files are read in the encoding they were written in (see DecodeTextFile), files without a
// mark that are not UTF-8 in the legacy code page of the current language, and written back
// in the same encoding and with the same line ends.
//
// Unlike the platform functions this layer never loses data: every write replaces the file
// atomically and durably and reports failure, and writes from several threads are serialised.
// A file that is not a regular file or is larger than read_limit::kProfileText is not read,
// and never written over. Parsed
// files are cached by path, size and modification time, so a profile load of hundreds of keys
// parses its file once; a file modified within the clock granularity of the file system is
// compared by content before its cached parse is trusted.
// What the system lends the files; without it, files in a legacy code page keep their bytes
// but show them one character per byte, and flushing to the disk is left to the system.
struct IniFileSeams {
    const CodePageConverter* codePages = nullptr;
    const FileSaveSupport* saving = nullptr;
};

class IniFiles {
public:
    explicit IniFiles(AtomicWriteHooks hooks = {}, IniFileSeams seams = {});

    using Document = std::shared_ptr<const ProfileDocument>;

    // The parsed file, or null when it does not exist or cannot be read. The snapshot stays
    // valid and unchanged while the file is written.
    Document Open(const std::filesystem::path& path) const;
    // The same, telling a missing file (null) from one that cannot be read (an error that
    // names the file and the reason).
    Result<Document> Read(const std::filesystem::path& path) const;

    // The code page (a converter name such as "GBK" or "CP1252") in which files without a
    // mark that are not UTF-8 are read; changing it forgets every parsed file.
    void SetLegacyCodePage(std::string codePage);

    // Replaces a whole file atomically and durably with `bytes` (a copy made by import or
    // export), and forgets what was parsed of it.
    Result<void> ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

    bool Exists(const std::filesystem::path& path) const;

    // GetPrivateProfileString: `bufferChars` is the caller's buffer size in characters.
    std::string GetString(const std::filesystem::path& path, std::string_view section,
                          std::string_view key, std::string_view defaultValue,
                          std::size_t bufferChars) const;
    // The value read as GetString does, converted by the text-to-integer rule.
    std::int32_t GetNumber(const std::filesystem::path& path, std::string_view section,
                           std::string_view key, std::size_t bufferChars) const;

    // WritePrivateProfileString of one value.
    Result<void> WriteString(const std::filesystem::path& path, std::string_view section,
                             std::string_view key, std::string_view value);
    // A value written with "%d".
    Result<void> WriteNumber(const std::filesystem::path& path, std::string_view section,
                             std::string_view key, std::int64_t value);

    // Several writes to one file as one atomic replacement. The file ends exactly as the same
    // writes made one by one would leave it.
    class Batch {
    public:
        void Set(std::string_view section, std::string_view key, std::string_view value);
        void SetNumber(std::string_view section, std::string_view key, std::int64_t value);

    private:
        friend class IniFiles;
        explicit Batch(ProfileDocument& doc) : doc_(doc) {}
        ProfileDocument& doc_;
        bool changed_ = false;
        std::string invalid_;  // first name or value that cannot be stored, if any
    };
    Result<void> Update(const std::filesystem::path& path,
                        const std::function<void(Batch&)>& edits);

    // Forgets a cached file (after it was copied over or deleted by other means).
    void Invalidate(const std::filesystem::path& path);

    // How many times a file was parsed since construction (for benchmarks and tests).
    std::uint64_t ParseCount() const;

private:
    struct CacheEntry {
        FileStamp stamp;
        std::string bytes;
        Document document;
    };

    Result<Document> Load(const std::filesystem::path& path) const;
    void Remember(const std::filesystem::path& path, std::string bytes, Document document) const;

    AtomicWriteHooks hooks_;
    IniFileSeams seams_;
    std::string legacyCodePage_ = "CP1252";  // guarded by cacheMutex_
    mutable std::mutex cacheMutex_;
    mutable std::map<std::filesystem::path, CacheEntry> cache_;
    mutable std::uint64_t parseCount_ = 0;
    std::mutex writeMutex_;  // one read-modify-write at a time
};

}  // namespace novu
