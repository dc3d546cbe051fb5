#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace novu {

// File systems stamp modification times from a coarse clock (a few milliseconds on Linux),
// so two writes of the same size close together can leave the same stamp. Stamps younger
// than this are not trusted alone.
constexpr auto kStampGranularity = std::chrono::seconds(2);

// What a file cache remembers of a file to notice that it changed: its size and
// modification time.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};

    bool operator==(const FileStamp&) const = default;

    // The stamp of `path`, or nothing when the file cannot be stamped (it does not exist).
    static std::optional<FileStamp> Of(const std::filesystem::path& path);

    // Whether this stamp alone proves that the file still holds what it held when it was
    // stamped `remembered`: the stamps are equal and the file was last modified longer ago
    // than the stamp granularity. Otherwise the content must be compared.
    bool ProvesUnchangedSince(const FileStamp& remembered) const;
};

}  // namespace novu
