#pragma once

#include "platform/process_info.h"

namespace novu {

// For systems the program does not know: nothing is told, so callers use their fallbacks.
class NullProcessInfo final : public ProcessInfo {
public:
    std::optional<std::filesystem::path> ExecutablePath() const override { return std::nullopt; }
    bool IsTerminal(std::FILE*) const override { return false; }
};

}  // namespace novu
