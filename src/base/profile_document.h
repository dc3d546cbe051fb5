#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text_file.h"

namespace novu {

// One private-profile (INI) file in memory, with the lookup and replacement rules of the
// platform's profile functions: section and key names compared without regard to case,
// blanks around names and values ignored, the first matching section and key win. Lines end
// at CR LF, LF or a lone CR, as the platform reads them. Every line is kept as it was found,
// with its own line ending, so a write changes only the line it replaces or the lines it adds,
// and lines added take the ending of the file's first line.
class ProfileDocument {
public:
    // A new, empty file: ASCII with CRLF line ends.
    ProfileDocument();
    static ProfileDocument Parse(std::string_view fileBytes, const LegacyCodePage& legacy = {});

    // The value of `key` in `section`: blanks around it removed and one pair of matching
    // quotes stripped, as the platform reads it. Empty when the section or key is missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // Every key of `section` in file order (for sections whose keys are not known up front).
    std::vector<std::string> Keys(std::string_view section) const;

    // Replaces the value in place, or appends the key at the end of its section, or appends
    // the section at the end of the file. Returns whether the file content changed.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Whether the content can be a settings file at all: at least one section holding a
    // key=value line, and no NUL character (which no text file holds). Values play no part.
    bool HasProfileStructure() const;

    // The file's bytes, in the encoding it was read in (see EncodeTextFile).
    std::string Serialize(const CodePageConverter* converter = nullptr) const;
    TextEncoding Encoding() const { return format_.encoding; }
    const TextFormat& Format() const { return format_; }

private:
    struct Line {
        std::string text;
        std::string ending;  // "\r\n", "\n", "\r" or empty for an unterminated last line
    };
    struct Section {
        std::size_t header = 0;       // line index of "[name]"
        std::size_t lastContent = 0;  // last non-blank, non-comment line of the section
        std::unordered_map<std::string, std::size_t> keys;  // lower-case name -> line
    };

    void Reindex();
    const Section* FindSection(std::string_view section) const;

    std::vector<Line> lines_;
    TextFormat format_;
    bool holdsNul_ = false;
    std::string newline_ = "\r\n";
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionByName_;  // lower-case -> first
};

}  // namespace novu
