/*
 * Converts file bytes to UTF-8 and back while remembering how they were stored. DecodeTextFile
 * tries a byte-order mark first, then bare UTF-16 (spotted by its zero bytes), pure ASCII, valid
 * UTF-8, the legacy code page and, last, byte-for-character reading. It returns the text with a
 * TextFormat naming the choice that matched. EncodeTextFile takes that TextFormat back and
 * rebuilds the same layout, mark included. When that format cannot carry the text, it writes
 * UTF-16LE with a mark instead.
 */
#include "base/text_file.h"

#include <algorithm>

#include "base/text.h"

namespace novu {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// How much of a file the content test of bare UTF-16 looks at.
constexpr std::size_t kSniffBytes = 4096;

std::uint8_t Byte(std::string_view bytes, std::size_t i) {
    return static_cast<std::uint8_t>(bytes[i]);
}

// Pairs bytes into units in the given byte order; a trailing odd byte has no partner and is
// dropped.
std::string Utf16BytesToUtf8(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned first = Byte(bytes, i);
        const unsigned second = Byte(bytes, i + 1);
        units.push_back(
            static_cast<char16_t>(bigEndian ? (first << 8) | second : first | (second << 8)));
    }
    return Utf16ToUtf8(units);
}

std::string Utf8ToUtf16Bytes(std::string_view utf8, bool bigEndian) {
    const std::u16string units = Utf8ToUtf16(utf8);
    std::string out;
    out.reserve(units.size() * 2);
    for (char16_t unit : units) {
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        out.push_back(bigEndian ? high : low);
        out.push_back(bigEndian ? low : high);
    }
    return out;
}

// INI text is mostly ASCII: in UTF-16 every ASCII character has a zero byte beside it, on the
// same side throughout, which no UTF-8 or code-page text has.
std::optional<bool> BareUtf16BigEndian(std::string_view bytes) {
    // Only whole pairs within the first kSniffBytes are counted; input shorter than two bytes
    // gives no pairs and no answer.
    const std::size_t pairs = std::min(bytes.size(), kSniffBytes) / 2;
    if (pairs == 0) {
        return std::nullopt;
    }
    std::size_t zeroSecond = 0;
    std::size_t zeroFirst = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const bool first = Byte(bytes, 2 * i) == 0;
        const bool second = Byte(bytes, 2 * i + 1) == 0;
        zeroSecond += second && !first ? 1 : 0;
        zeroFirst += first && !second ? 1 : 0;
    }
    // One side wins when at least half the pairs have a zero only on that side and the other
    // side's zero-only pairs are at most a sixteenth of them. For "[a]" in UTF-16LE (5B 00 61 00
    // 5D 00) there are 3 pairs, zeroSecond 3 and zeroFirst 0: 6 >= 3 and 0 <= 3, so the answer is
    // little-endian. Plain ASCII has no zero bytes, so neither side wins.
    if (zeroSecond * 2 >= pairs && zeroFirst * 16 <= zeroSecond) {
        return false;
    }
    if (zeroFirst * 2 >= pairs && zeroSecond * 16 <= zeroFirst) {
        return true;
    }
    return std::nullopt;
}

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Each byte becomes the character of the same number: a byte below 0x80 stays as it is, and any
// other becomes two UTF-8 bytes, so 0xE9 becomes C3 A9.
std::string BytesAsCharacters(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto value = static_cast<unsigned char>(c);
        if (value < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | (value >> 6)));
            out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        }
    }
    return out;
}

// Reverses BytesAsCharacters exactly; a character above 0xFF has no single byte, so the encoder
// falls back to UTF-16LE.
std::optional<std::string> CharactersAsBytes(std::string_view utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    std::string out;
    out.reserve(units.size());
    for (char16_t unit : units) {
        if (unit > 0xFF) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(unit));
    }
    return out;
}

// Empty when the format cannot hold the text: non-ASCII text in an Ascii file, no converter for a
// named code page, or a failed conversion. The UTF-8 and UTF-16 forms hold every character.
std::optional<std::string> EncodeExactly(std::string_view utf8, const TextFormat& format,
                                         const CodePageConverter* converter) {
    switch (format.encoding) {
        case TextEncoding::Ascii:
            if (!IsAscii(utf8)) {
                return std::nullopt;
            }
            return std::string(utf8);
        case TextEncoding::Utf8:
            return std::string(utf8);
        case TextEncoding::Utf8Bom:
            return std::string(kUtf8Bom) + std::string(utf8);
        case TextEncoding::Utf16Le:
            return std::string(kUtf16LeBom) + Utf8ToUtf16Bytes(utf8, false);
        case TextEncoding::Utf16Be:
            return std::string(kUtf16BeBom) + Utf8ToUtf16Bytes(utf8, true);
        case TextEncoding::Utf16LeBare:
            return Utf8ToUtf16Bytes(utf8, false);
        case TextEncoding::Utf16BeBare:
            return Utf8ToUtf16Bytes(utf8, true);
        case TextEncoding::CodePage:
            if (format.codePage == kByteCodePage) {
                return CharactersAsBytes(utf8);
            }
            if (converter == nullptr) {
                return std::nullopt;
            }
            return converter->FromUtf8(format.codePage, utf8);
    }
    return std::nullopt;
}

}  // namespace

// Rejects a stray continuation byte or a lead byte of 0xF8 or above, a truncated sequence, a bad
// continuation byte, and an overlong form (C0 80 decodes to 0, which is below the minimum 0x80).
// It also rejects values past 0x10FFFF and surrogates.
bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned lead = Byte(bytes, i);
        std::size_t length = 0;
        char32_t minimum = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80, value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800, value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000, value = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned next = Byte(bytes, i + k);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            value = (value << 6) | (next & 0x3F);
        }
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

DecodedText DecodeTextFile(std::string_view bytes, const LegacyCodePage& legacy) {
    if (bytes.starts_with(kUtf8Bom)) {
        return {std::string(bytes.substr(kUtf8Bom.size())), {TextEncoding::Utf8Bom, {}}};
    }
    if (bytes.starts_with(kUtf16LeBom)) {
        return {Utf16BytesToUtf8(bytes.substr(2), false), {TextEncoding::Utf16Le, {}}};
    }
    if (bytes.starts_with(kUtf16BeBom)) {
        return {Utf16BytesToUtf8(bytes.substr(2), true), {TextEncoding::Utf16Be, {}}};
    }
    // Bare UTF-16 is tested before ASCII and UTF-8 because its zero bytes are themselves ASCII and
    // would pass both of those tests.
    if (const auto bigEndian = BareUtf16BigEndian(bytes)) {
        return {Utf16BytesToUtf8(bytes, *bigEndian),
                {*bigEndian ? TextEncoding::Utf16BeBare : TextEncoding::Utf16LeBare, {}}};
    }
    // An empty file ends here as Ascii; ASCII is tested before UTF-8 so that such a file keeps the
    // Ascii format.
    if (IsAscii(bytes)) {
        return {std::string(bytes), {TextEncoding::Ascii, {}}};
    }
    if (IsValidUtf8(bytes)) {
        return {std::string(bytes), {TextEncoding::Utf8, {}}};
    }
    // The byte code page needs no converter and is the last step anyway; a failed conversion also
    // falls through to it.
    if (legacy.converter != nullptr && legacy.name != kByteCodePage) {
        if (auto text = legacy.converter->ToUtf8(legacy.name, bytes)) {
            return {std::move(*text), {TextEncoding::CodePage, legacy.name}};
        }
    }
    return {BytesAsCharacters(bytes), {TextEncoding::CodePage, std::string(kByteCodePage)}};
}

std::string EncodeTextFile(std::string_view utf8, const TextFormat& format,
                           const CodePageConverter* converter) {
    if (auto bytes = EncodeExactly(utf8, format, converter)) {
        return std::move(*bytes);
    }
    return std::string(kUtf16LeBom) + Utf8ToUtf16Bytes(utf8, false);
}

}  // namespace novu
