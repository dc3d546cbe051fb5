/*
 * Splits profile text into lines that each keep their own line end, so Serialize rebuilds the text
 * with only edited lines changed and encodes it in the format it was read in. Reindex maps
 * lowercased section names, and within each section lowercased key names, to line indices. Find
 * and Keys look up through these maps, and Set edits the lines and calls Reindex after each
 * insertion. Names match regardless of ASCII case, and for a duplicated section or key the first
 * in the file wins.
 */
#include "base/profile_document.h"

#include <algorithm>

#include "base/text.h"

namespace novu {

namespace {

// Only ASCII letters are folded; other UTF-8 bytes must match exactly.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool IsComment(std::string_view trimmed) {
    return trimmed.starts_with(';');
}

// "[name]" -> name; nullopt when the line is not a section header.
std::optional<std::string_view> SectionName(std::string_view trimmed) {
    // Example: "[ Main ] ; note" gives "Main", and "[Main" without a closing bracket also gives
    // "Main".
    if (!trimmed.starts_with('[')) {
        return std::nullopt;
    }
    const std::size_t close = trimmed.find(']');
    const std::string_view inner =
        trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    return TrimBlanks(inner);
}

// A line without '=' is a key named by its whole trimmed text: "Volume = 3" gives "Volume", "Flag"
// gives "Flag".
std::string_view KeyName(std::string_view trimmed) {
    return TrimBlanks(trimmed.substr(0, trimmed.find('=')));
}

}  // namespace

ProfileDocument::ProfileDocument() = default;

ProfileDocument ProfileDocument::Parse(std::string_view fileBytes, const LegacyCodePage& legacy) {
    ProfileDocument doc;
    DecodedText decoded = DecodeTextFile(fileBytes, legacy);
    doc.format_ = std::move(decoded.format);
    const std::string_view text = decoded.utf8;
    // Kept for HasProfileStructure, which rejects text holding a NUL.
    doc.holdsNul_ = text.find('\0') != std::string_view::npos;
    bool sawEnding = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        Line line;
        if (end == std::string_view::npos) {
            line.text = std::string(text.substr(pos));
            pos = text.size();
        } else {
            // CR followed by LF is one line end, and a lone CR or LF is one too. "a\r\nb\nc" gives
            // "a" with "\r\n", "b" with "\n" and "c" with none. A text that ends in a line end
            // gets no empty last line.
            const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            line.text = std::string(text.substr(pos, end - pos));
            line.ending = crlf ? "\r\n" : std::string(1, text[end]);
            if (!sawEnding) {
                doc.newline_ = line.ending;  // the file's own style for lines we add
                sawEnding = true;
            }
            pos = end + line.ending.size();
        }
        doc.lines_.push_back(std::move(line));
    }
    doc.Reindex();
    return doc;
}

// Lines before the first header belong to no section and are skipped. lastContent starts at the
// header, so a new key in an empty section goes right after it. Any other non-blank, non-comment
// line counts as a key, even without '='.
void ProfileDocument::Reindex() {
    sections_.clear();
    sectionByName_.clear();
    Section* current = nullptr;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view trimmed = TrimBlanks(lines_[i].text);
        if (auto name = SectionName(trimmed)) {
            sections_.push_back(Section{i, i, {}});
            sectionByName_.try_emplace(Lower(*name), sections_.size() - 1);
            current = &sections_.back();
            continue;
        }
        if (current == nullptr || trimmed.empty() || IsComment(trimmed)) {
            continue;
        }
        current->lastContent = i;
        current->keys.try_emplace(Lower(KeyName(trimmed)), i);
    }
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view section) const {
    const auto it = sectionByName_.find(Lower(TrimBlanks(section)));
    return it == sectionByName_.end() ? nullptr : &sections_[it->second];
}

bool ProfileDocument::HasSection(std::string_view section) const {
    return FindSection(section) != nullptr;
}

std::optional<std::string_view> ProfileDocument::Find(std::string_view section,
                                                      std::string_view key) const {
    const Section* found = FindSection(section);
    if (found == nullptr) {
        return std::nullopt;
    }
    const auto it = found->keys.find(Lower(TrimBlanks(key)));
    if (it == found->keys.end()) {
        return std::nullopt;
    }
    const std::string_view line = lines_[it->second].text;
    const std::size_t eq = line.find('=');
    // A key line without '=' reads as an empty value.
    if (eq == std::string_view::npos) {
        return std::string_view{};
    }
    std::string_view value = TrimBlanks(line.substr(eq + 1));
    // Matching quote marks around the value are removed, so a value in double quotes reads without
    // them. A value that opens with one kind of quote and closes with the other is kept whole.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

std::vector<std::string> ProfileDocument::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    const Section* found = FindSection(section);
    if (found == nullptr) {
        return keys;
    }
    // Every key line is listed in file order, duplicates included, although Find reaches only the
    // first of them.
    for (std::size_t i = found->header + 1; i <= found->lastContent && i < lines_.size(); ++i) {
        const std::string_view trimmed = TrimBlanks(lines_[i].text);
        if (!trimmed.empty() && !IsComment(trimmed)) {
            keys.emplace_back(KeyName(trimmed));
        }
    }
    return keys;
}

bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    const auto newLine = [&](std::string text) { return Line{std::move(text), newline_}; };
    // A last line without its line end gets one before anything is appended after it.
    const auto terminateLast = [&] {
        if (!lines_.empty() && lines_.back().ending.empty()) {
            lines_.back().ending = newline_;
        }
    };

    const Section* found = FindSection(section);
    if (found == nullptr) {
        terminateLast();
        lines_.push_back(newLine("[" + std::string(section) + "]"));
        lines_.push_back(newLine(std::string(key) + "=" + std::string(value)));
        Reindex();
        return true;
    }
    const auto it = found->keys.find(Lower(key));
    if (it != found->keys.end()) {
        // An unchanged value keeps the line exactly as the user formatted it.
        if (Find(section, key) == value) {
            return false;
        }
        // Only the value is replaced: the key keeps its spelling from the file, blanks around '='
        // are dropped and the line end stays. "Volume = 3" set to 5 becomes "Volume=5". No index
        // moves, so no Reindex is needed.
        Line& line = lines_[it->second];
        line.text = std::string(KeyName(TrimBlanks(line.text))) + "=" + std::string(value);
        return true;
    }
    // A new key goes right after the section's last key line, before any blank or comment lines
    // that follow it.
    const std::size_t at = found->lastContent + 1;
    if (at == lines_.size()) {
        terminateLast();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  newLine(std::string(key) + "=" + std::string(value)));
    Reindex();
    return true;
}

// True when no NUL was read and some section holds a key line containing '='. A section of bare
// words does not count.
bool ProfileDocument::HasProfileStructure() const {
    return !holdsNul_ &&
           std::any_of(sections_.begin(), sections_.end(), [this](const Section& section) {
               return std::any_of(section.keys.begin(), section.keys.end(),
                                  [this](const auto& key) {
                                      return lines_[key.second].text.find('=') != std::string::npos;
                                  });
           });
}

std::string ProfileDocument::Serialize(const CodePageConverter* converter) const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        text += line.ending;
    }
    return EncodeTextFile(text, format_, converter);
}

}  // namespace novu
