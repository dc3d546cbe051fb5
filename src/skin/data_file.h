#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/result.h"

namespace novu {

// The bytes of a file that a skin or language file names (a picture, a font). Only names that
// lead inside the data folder are read (a relative name is taken from it; an absolute name
// elsewhere or a way out through ".." is refused), and only a regular file within `limit`:
// a FIFO or device is refused at once, so nothing blocks. Links inside the folder are
// followed: they are the folder's own content, placed by whoever set it up.
Result<std::string> ReadDataFolderFile(const std::filesystem::path& dataFolder,
                                       const std::filesystem::path& named, std::uintmax_t limit);

}  // namespace novu
