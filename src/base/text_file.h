#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/code_pages.h"

namespace novu {

// How a text file is stored on disk. A file keeps the encoding it was found in through every
// write; a file that holds nothing but ASCII (a new one included) stays so until a character
// beyond ASCII is written into it, and is then written as UTF-16LE with its mark, which the
// Windows build reads whatever the system's code page.
enum class TextEncoding {
    Ascii,        // no mark, ASCII bytes only: every encoding reads it alike
    Utf8,         // no mark
    Utf8Bom,      // EF BB BF
    Utf16Le,      // FF FE
    Utf16Be,      // FE FF
    Utf16LeBare,  // no mark; its zero high bytes give it away
    Utf16BeBare,
    CodePage,  // no mark and not UTF-8: the system code page of the language that wrote it
};

struct TextFormat {
    TextEncoding encoding = TextEncoding::Ascii;
    std::string codePage;  // for CodePage: the converter's name of it

    bool operator==(const TextFormat&) const = default;
};

struct DecodedText {
    std::string utf8;
    TextFormat format;
};

// How a file without a mark that is not valid UTF-8 is read: in the code page of the current
// language. Without a converter, or when the bytes are not valid in that code page, each byte
// is read as the character of the same number, which gives the bytes back unchanged on
// writing.
struct LegacyCodePage {
    std::string name = "CP1252";
    const CodePageConverter* converter = nullptr;
};

// The code page of byte-for-character reading: always available, never fails.
constexpr std::string_view kByteCodePage = "ISO-8859-1";

// Detects the encoding (by the mark, then by content) and converts the content to UTF-8.
DecodedText DecodeTextFile(std::string_view bytes, const LegacyCodePage& legacy = {});

// The bytes of a file holding `utf8` in `format`, mark included. Text that `format` cannot
// hold (anything beyond ASCII in an ASCII file, a character the code page lacks) is written
// as UTF-16LE with its mark instead, so no character is ever lost.
std::string EncodeTextFile(std::string_view utf8, const TextFormat& format,
                           const CodePageConverter* converter = nullptr);

bool IsValidUtf8(std::string_view bytes);

}  // namespace novu
