// The private-profile reader on arbitrary file bytes: lookups, an edit, and the promise that
// an unedited file is written back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/profile_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    novu::ProfileDocument document = novu::ProfileDocument::Parse(bytes);

    const std::string original = document.Serialize();
    if (novu::ProfileDocument::Parse(original).Serialize() != original) {
        std::abort();  // a read and write without edits changed the file
    }

    for (std::string_view section : {"Init", "ShareData", "Macros", "BUTTONPOS"}) {
        (void)document.HasSection(section);
        for (const std::string& key : document.Keys(section)) {
            (void)document.Find(section, key);
        }
    }
    document.Set("Init", "VER_SEL", "1");
    document.Set("fuzz section", "key", "value");
    const novu::ProfileDocument reread = novu::ProfileDocument::Parse(document.Serialize());
    if (reread.Find("fuzz section", "key") != std::string_view("value")) {
        std::abort();  // a written value does not read back
    }
    return 0;
}
