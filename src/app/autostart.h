#pragma once

#include <filesystem>
#include <string>

#include "base/result.h"

namespace novu {

// The program's entry in the desktop's autostart folder (the XDG autostart convention): a
// desktop entry in $XDG_CONFIG_HOME/autostart, ~/.config/autostart without it, that starts the
// program minimised when the user logs in. The folder is looked up on every call, so the
// entry follows the environment the program runs in.
class Autostart {
public:
    // `program`: the executable the entry starts.
    explicit Autostart(std::filesystem::path program) : program_(std::move(program)) {}

    // The entry's file; empty when neither XDG_CONFIG_HOME nor HOME is set.
    static std::filesystem::path EntryFile();
    // The entry's text: the program with the start-hidden argument.
    static std::string EntryText(const std::filesystem::path& program);

    bool Enabled() const;
    // Writes the entry (atomically) or removes it.
    Result<void> Enable() const;
    Result<void> Disable() const;

private:
    std::filesystem::path program_;
};

}  // namespace novu
