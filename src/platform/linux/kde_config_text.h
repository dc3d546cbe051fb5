#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace novu {

// The text of a KDE configuration file: groups in brackets, `key=value` lines below them. A
// group is named as its header reads between the outer brackets, so a nested group
// "[Libinput][1133][49271][Name]" is "Libinput][1133][49271][Name".

// The value of `key` in `group`; empty when either is missing.
std::optional<std::string> KdeConfigEntry(std::string_view text, std::string_view group,
                                          std::string_view key);

// The text with `key` of `group` set to `value`: the line replaced where it is, else added at
// the end of the group, else a new group at the end. Every other line stays as it was.
std::string WithKdeConfigEntry(std::string_view text, std::string_view group, std::string_view key,
                               std::string_view value);

// The groups of the text, in file order.
std::vector<std::string> KdeConfigGroups(std::string_view text);

}  // namespace novu
