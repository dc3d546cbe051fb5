// Macro group files as the library reads them: every entry below macroNum decoded with the
// file's DAT_VER, then encoded and decoded again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/profile_document.h"
#include "base/text.h"
#include "macro/macro_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const novu::ProfileDocument document = novu::ProfileDocument::Parse(bytes);
    const auto number = [&](std::string_view section, std::string_view key) {
        const auto value = document.Find(section, key);
        return value ? novu::ParseDecimal(*value) : 0;
    };
    const int datVer = number("Init", "DAT_VER");
    // Every keyboard layout index, with and without tables of its own: the size picks one.
    const int layout = static_cast<int>(size % 28);
    const int count = number("Macros", "macroNum");
    for (int i = 0; i < count && i < 64; ++i) {
        const auto text = document.Find("Macros", novu::FormatDecimal(i));
        const novu::MacroRecord record =
            novu::DecodeMacro(text.value_or(std::string_view{}), datVer, layout);
        (void)novu::DecodeMacro(novu::EncodeMacro(record, layout), 3, layout);
        (void)novu::DecodeMacroName(text.value_or(std::string_view{}));
    }
    return 0;
}
