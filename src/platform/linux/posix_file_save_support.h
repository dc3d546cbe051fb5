#pragma once

#include "base/file_save_support.h"

namespace novu {

// fsync of files and folders; processes told by their ID.
class PosixFileSaveSupport final : public FileSaveSupport {
public:
    Result<void> SyncFile(const std::filesystem::path& file) const override;
    Result<void> SyncFolder(const std::filesystem::path& folder) const override;
    std::string ProcessTag() const override;
    bool ProcessRuns(std::string_view tag) const override;
};

}  // namespace novu
