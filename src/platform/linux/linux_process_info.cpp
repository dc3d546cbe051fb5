/*
 * Answers the process questions from Linux: the executable's path by reading the /proc/self/exe
 * link, and terminal checks through isatty on the stream's descriptor. Any failure to read the
 * link gives no path.
 */
#include "platform/linux/linux_process_info.h"

#include <unistd.h>

#include <system_error>

namespace novu {

std::optional<std::filesystem::path> LinuxProcessInfo::ExecutablePath() const {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return std::nullopt;
    }
    return self;
}

bool LinuxProcessInfo::IsTerminal(std::FILE* stream) const {
    return isatty(fileno(stream)) != 0;
}

}  // namespace novu
