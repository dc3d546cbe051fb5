// Language text files: the five text tables and the font keys, read as the language loader
// reads them (at most 259 characters, field 1 of the comma split).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/profile_document.h"
#include "base/text.h"
#include "i18n/value_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const novu::ProfileDocument document = novu::ProfileDocument::Parse(bytes);
    for (std::string_view section : {"TipText", "UniqueName_MouseKey", "UniqueName_DevMac",
                                     "UniqueName_LED", "UniqueName_Other"}) {
        for (int i = 0; i < 50; ++i) {
            const auto value = document.Find(section, novu::FormatDecimal(i));
            const std::string_view read =
                novu::TruncateToUtf16Units(value.value_or(std::string_view{}), 259);
            (void)novu::SplitValueFields(read);
            (void)novu::Utf8ToUtf16(novu::ValueText(read));
        }
    }
    for (std::string_view key : {"fontFlag", "font", "fontName"}) {
        (void)document.Find("UniqueName_MouseKey", key);
    }
    return 0;
}
