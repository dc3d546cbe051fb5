#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"

namespace novu {

// What the system adds to a file replacement beyond the standard library: making it survive a
// power loss, and telling this process's temporary files from those a killed process left.
class FileSaveSupport {
public:
    virtual ~FileSaveSupport() = default;

    // The content of `file` on the disk (not only in the system's cache).
    virtual Result<void> SyncFile(const std::filesystem::path& file) const = 0;
    // The entries of `folder` (a rename inside it) on the disk.
    virtual Result<void> SyncFolder(const std::filesystem::path& folder) const = 0;

    // This process, as the names of its temporary files carry it (decimal digits).
    virtual std::string ProcessTag() const = 0;
    // Whether the process a temporary file name carries still runs.
    virtual bool ProcessRuns(std::string_view tag) const = 0;
};

}  // namespace novu
