/*
 * Implements the save helpers with POSIX calls: files and folders are flushed through one
 * read-only open and fsync, and a process is tagged by its decimal ID and found again with a
 * signal-0 probe.
 */
#include "platform/linux/posix_file_save_support.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace novu {

namespace {

Result<void> Sync(const std::filesystem::path& path, int flags) {
    const int fd = open(path.c_str(), flags | O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return MakeError(Fault::File,
                         "cannot open " + path.string() + " to flush it: " + std::strerror(errno));
    }
    const int synced = fsync(fd);
    // errno is copied before close, which may overwrite it, so the message names the fsync
    // failure.
    const int err = errno;
    close(fd);
    if (synced != 0) {
        return MakeError(Fault::File,
                         "cannot flush " + path.string() + " to the disk: " + std::strerror(err));
    }
    return Ok();
}

}  // namespace

Result<void> PosixFileSaveSupport::SyncFile(const std::filesystem::path& file) const {
    return Sync(file, 0);
}

Result<void> PosixFileSaveSupport::SyncFolder(const std::filesystem::path& folder) const {
    // With O_DIRECTORY the open fails if the path is not a folder.
    return Sync(folder, O_DIRECTORY);
}

std::string PosixFileSaveSupport::ProcessTag() const {
    return std::to_string(getpid());
}

bool PosixFileSaveSupport::ProcessRuns(std::string_view tag) const {
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), pid);
    // Only a positive whole number passes: kill with 0 or a negative ID addresses process groups,
    // not one process.
    if (error != std::errc{} || end != tag.data() + tag.size() || pid <= 0) {
        return false;
    }
    // Signal 0 only asks: EPERM means the process exists but belongs to someone else.
    return kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace novu
