#pragma once

#include <string_view>

namespace novu {

// The system code page in which the Windows build, on a system set up for the language of
// `languageIndex`, wrote files without a byte-order mark (as the C library's converter names
// it). Unknown languages read as Western European.
std::string_view LegacyCodePageOf(int languageIndex);

}  // namespace novu
