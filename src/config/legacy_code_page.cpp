#include "config/legacy_code_page.h"

#include <array>

namespace novu {

namespace {

constexpr std::string_view kWestern = "CP1252";
constexpr std::string_view kCentralEuropean = "CP1250";
constexpr std::string_view kCyrillic = "CP1251";
constexpr std::string_view kArabic = "CP1256";

// By LanguageIndex 0..26, the system code page of each language's Windows.
constexpr std::array<std::string_view, 27> kCodePages = {
    "GBK",             // 0 Chinese (simplified)
    kWestern,          // 1 English
    kWestern,          // 2 French
    kWestern,          // 3
    kWestern,          // 4 German
    kWestern,          // 5 Spanish
    kWestern,          // 6 Italian
    kCyrillic,         // 7 Russian
    "CP1254",          // 8 Turkish
    kWestern,          // 9 Portuguese
    "CP874",           // 10 Thai
    "CP949",           // 11 Korean
    "CP932",           // 12 Japanese
    kArabic,           // 13 Arabic
    kCentralEuropean,  // 14 Polish
    kCentralEuropean,  // 15 Czech
    kWestern,          // 16 Swedish
    kWestern,          // 17 Dutch
    kWestern,          // 18 Portuguese (Brazil)
    "BIG5",            // 19 Chinese (traditional)
    kWestern,          // 20 Dutch (Belgium)
    kWestern,          // 21 Danish
    kCentralEuropean,  // 22 Slovenian
    kArabic,           // 23 Persian
    kCyrillic,         // 24 Ukrainian
    kWestern,          // 25 (never given to a language)
    kCentralEuropean,  // 26 Hungarian
};

}  // namespace

std::string_view LegacyCodePageOf(int languageIndex) {
    if (languageIndex < 0 || languageIndex >= static_cast<int>(kCodePages.size())) {
        return kWestern;
    }
    return kCodePages[static_cast<std::size_t>(languageIndex)];
}

}  // namespace novu
