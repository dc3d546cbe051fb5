/*
 * Parses and edits KDE configuration text line by line. Each function splits the text again and
 * recognises header lines and `key=value` lines through the same helpers. Lookup and edit both
 * take the first matching entry of the group, counting repeated headers of the same group. Edits
 * keep every other line's text, but the output always ends with a newline.
 */
#include "platform/linux/kde_config_text.h"

namespace novu {

namespace {

// A trailing newline adds no empty last line: "a\nb\n" gives {"a","b"}, while "a\n\nb" keeps its
// empty middle line. A '\r' stays in the line until it is trimmed.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    // A line of only blanks gives an empty view.
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The group a header line opens; empty for any other line.
std::optional<std::string_view> HeaderOf(std::string_view line) {
    const std::string_view trimmed = Trimmed(line);
    // "[Mouse]" gives "Mouse", "[]" gives the empty group name, and a lone "[" is no header.
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') {
        return std::nullopt;
    }
    return trimmed.substr(1, trimmed.size() - 2);
}

// The key of an entry line and the position of its '='.
std::optional<std::pair<std::string_view, std::size_t>> EntryOf(std::string_view line) {
    const std::string_view trimmed = Trimmed(line);
    // Lines starting with '#' are comments. The '=' is searched in the untrimmed line, so the
    // returned position indexes the same line the callers slice.
    if (trimmed.empty() || trimmed.front() == '#') {
        return std::nullopt;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    // The key is trimmed on both sides: "  speed = 3" has the key "speed".
    return std::make_pair(Trimmed(line.substr(0, equals)), equals);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace

std::optional<std::string> KdeConfigEntry(std::string_view text, std::string_view group,
                                          std::string_view key) {
    bool inGroup = false;
    for (std::string_view line : SplitLines(text)) {
        if (const auto header = HeaderOf(line)) {
            // A later header with the same name re-enters the group, so entries of repeated groups
            // are found too.
            inGroup = *header == group;
        } else if (const auto entry = EntryOf(line); inGroup && entry && entry->first == key) {
            // The value is trimmed as well: "speed = 3 " gives "3".
            return std::string(Trimmed(line.substr(entry->second + 1)));
        }
    }
    return std::nullopt;
}

std::string WithKdeConfigEntry(std::string_view text, std::string_view group, std::string_view key,
                               std::string_view value) {
    // The value is written as given, with no escaping.
    const std::string entry = std::string(key) + "=" + std::string(value);
    std::vector<std::string> lines;
    for (std::string_view line : SplitLines(text)) {
        lines.emplace_back(line);
    }
    // This follows the last non-blank line of the group's last occurrence. Blank lines before the
    // next header are not counted, so in "[A]\nx=1\n\n[B]" a new key of A goes at index 2, before
    // the blank line.
    std::optional<std::size_t> groupEnd;  // after the group's last non-blank line
    bool inGroup = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto header = HeaderOf(lines[i])) {
            inGroup = *header == group;
            if (inGroup) {
                groupEnd = i + 1;
            }
        } else if (const auto found = EntryOf(lines[i]); inGroup && found && found->first == key) {
            lines[i] = entry;
            // Only the first match is replaced; later duplicates of the key stay.
            return Joined(lines);
        } else if (inGroup && !Trimmed(lines[i]).empty()) {
            groupEnd = i + 1;
        }
    }
    if (groupEnd) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*groupEnd), entry);
        return Joined(lines);
    }
    // A new group is set off by a blank line unless the text is empty or already ends with a blank
    // line.
    if (!lines.empty() && !Trimmed(lines.back()).empty()) {
        lines.emplace_back();
    }
    lines.push_back("[" + std::string(group) + "]");
    lines.push_back(entry);
    return Joined(lines);
}

std::vector<std::string> KdeConfigGroups(std::string_view text) {
    std::vector<std::string> groups;
    for (std::string_view line : SplitLines(text)) {
        if (const auto header = HeaderOf(line)) {
            groups.emplace_back(*header);
        }
    }
    return groups;
}

}  // namespace novu
