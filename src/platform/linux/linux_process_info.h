/*
 * Declares the Linux ProcessInfo backend: the executable's path and whether a stream is a
 * terminal.
 */
#pragma once

#include "platform/process_info.h"

namespace novu {

// /proc/self/exe and isatty.
class LinuxProcessInfo final : public ProcessInfo {
public:
    std::optional<std::filesystem::path> ExecutablePath() const override;
    bool IsTerminal(std::FILE* stream) const override;
};

}  // namespace novu
