/*
 * Reads a file's size and modification time, giving nothing when either cannot be read. Equal
 * stamps count as proof alone only once the modification is older than kStampGranularity.
 */
#include "base/file_stamp.h"

namespace novu {

std::optional<FileStamp> FileStamp::Of(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        return std::nullopt;
    }
    const auto modified = std::filesystem::last_write_time(path, ec);
    if (ec) {
        return std::nullopt;
    }
    return FileStamp{size, modified};
}

bool FileStamp::ProvesUnchangedSince(const FileStamp& remembered) const {
    return *this == remembered &&
           std::filesystem::file_time_type::clock::now() - modified > kStampGranularity;
}

}  // namespace novu
