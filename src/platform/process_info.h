#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>

namespace novu {

// What the program learns from the system about its own process.
class ProcessInfo {
public:
    virtual ~ProcessInfo() = default;

    // The running executable, when the system tells.
    virtual std::optional<std::filesystem::path> ExecutablePath() const = 0;
    // Whether `stream` writes to a terminal (progress lines are for people, not for pipes).
    virtual bool IsTerminal(std::FILE* stream) const = 0;
};

}  // namespace novu
