#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/file_save_support.h"
#include "base/result.h"

namespace novu {

// The largest file each kind of read takes. Larger files are refused with a message that
// names the file and the limit, so no file can make the program read without end.
namespace read_limit {
constexpr std::uintmax_t kProfileText = 4 << 20;  // INI and macro files (UTF-16 doubles them)
constexpr std::uintmax_t kImage = 32 << 20;       // skin pictures
constexpr std::uintmax_t kFont = 32 << 20;
constexpr std::uintmax_t kScript = 16 << 20;  // command-line inputs (JSON, replay scripts)
}  // namespace read_limit

// The whole content of a regular file of at most `limit` bytes. A directory, a FIFO, a device,
// a symbolic-link loop or a larger file is refused with an error naming it; nothing blocks.
Result<std::string> ReadWholeFile(const std::filesystem::path& path,
                                  std::uintmax_t limit = read_limit::kProfileText);

// Fault injection for tests: called after the temporary file is complete and before it
// replaces the target; an error aborts the write as a real failure at that point would.
struct AtomicWriteHooks {
    std::function<Result<void>(const std::filesystem::path& temporary)> beforeReplace;
};

// Replaces `path` with `bytes` atomically: the content goes to a temporary file beside the
// target, is flushed to the disk and then renamed over it, and the rename is flushed too. A
// crash, a power loss or a full disk leaves either the old file or the new one, never a
// mixture or an empty file; on failure the temporary file is removed. A symbolic link is
// written through (its target is replaced, the link stays) and the file keeps its permissions.
// Without `support` the flushes to the disk are left to the system.
Result<void> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                 const AtomicWriteHooks* hooks = nullptr,
                                 const FileSaveSupport* support = nullptr);

// Removes the temporary files that writes of processes no longer running left in `folder` and
// its sub-folders (a write killed between creating and renaming its temporary file). Returns
// how many were removed. Without `support` nothing can be told apart and nothing is removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder, const FileSaveSupport* support);

}  // namespace novu
