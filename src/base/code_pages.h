#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace novu {

// Conversion between UTF-8 and a system code page (files the Windows build wrote in the
// system's legacy code page carry no mark that says so). The C library's converter
// implements it; the core names code pages as that converter does ("GBK", "CP1252").
class CodePageConverter {
public:
    virtual ~CodePageConverter() = default;

    // `bytes` in `codePage` as UTF-8; nothing when they are not valid in that code page.
    virtual std::optional<std::string> ToUtf8(std::string_view codePage,
                                              std::string_view bytes) const = 0;
    // UTF-8 text in `codePage`; nothing when a character has no place in it.
    virtual std::optional<std::string> FromUtf8(std::string_view codePage,
                                                std::string_view utf8) const = 0;
};

}  // namespace novu
