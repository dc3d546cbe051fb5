/*
 * Resolves a name against the data folder and reads it only when the normalized path lies strictly
 * below that folder.
 */
#include "skin/data_file.h"

#include <algorithm>

#include "base/file_io.h"

namespace novu {

namespace {

bool Inside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    // Inside holds when every component of folder matches the start of file and file has at least
    // one more component, so the folder itself does not count as inside.
    const auto [end, at] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return end == folder.end() && at != file.end();
}

}  // namespace

Result<std::string> ReadDataFolderFile(const std::filesystem::path& dataFolder,
                                       const std::filesystem::path& named, std::uintmax_t limit) {
    std::error_code ec;
    // Lexical normalization removes "." and "..", so "../x" ends up outside root and fails Inside.
    // An error from absolute() is caught by the ec test below.
    std::filesystem::path root = std::filesystem::absolute(dataFolder, ec).lexically_normal();
    if (!root.has_filename()) {
        root = root.parent_path();  // "skins/" names the same folder as "skins"
    }
    const std::filesystem::path wanted =
        (named.is_absolute() ? named : root / named).lexically_normal();
    if (ec || !Inside(root, wanted)) {
        return MakeError(Fault::File, "cannot read " + named.string() +
                                          ": only files inside the data folder " + root.string() +
                                          " are read");
    }
    return ReadWholeFile(wanted, limit);
}

}  // namespace novu
