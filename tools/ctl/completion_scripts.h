#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace novu::ctl {

// What a word after an option or a command asks for.
enum class ValueKind { None, File, Other };

struct CompletionOption {
    std::string name;  // the long name with its dashes
    ValueKind value = ValueKind::None;
    std::string description;
};

struct CompletionCommand {
    std::string path;  // the command words joined by blanks; empty for the tool itself
    std::string description;
    std::vector<std::string> subcommands;
    std::vector<CompletionOption> options;
    bool takesFiles = false;  // a positional argument names a file
};

// Every command of the table, the tool itself first, in the order they were added.
std::vector<CompletionCommand> CompletionCommands(const CLI::App& app);

// The completion scripts of each shell, and a plain listing (one command or option a line,
// "command PATH" or "option NAME [PATH]") that tests check the manual pages against.
std::string BashCompletion(const std::vector<CompletionCommand>& commands);
std::string ZshCompletion(const std::vector<CompletionCommand>& commands);
std::string FishCompletion(const std::vector<CompletionCommand>& commands);
std::string CommandListing(const std::vector<CompletionCommand>& commands);

}  // namespace novu::ctl
