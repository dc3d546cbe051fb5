/*
 * Reads a language's five text tables and its font keys from that language's text file. Load
 * builds a complete new Tables object off the lock and swaps the shared pointer under the mutex.
 * Readers copy the pointer under the same lock and then read without it, so they keep one
 * language's tables alive even while a newer load replaces them.
 */
#include "i18n/language_texts.h"

#include "base/text.h"
#include "i18n/languages.h"
#include "i18n/value_fields.h"

namespace novu {

namespace {

constexpr std::array<std::string_view, kTextTableCount> kSections = {
    "TipText", "UniqueName_MouseKey", "UniqueName_DevMac", "UniqueName_LED", "UniqueName_Other",
};

// Every value is read into a buffer of 260 characters, the terminator included.
constexpr std::size_t kValueChars = 259;

// A null document (missing file) or an absent key gives an empty view; a found value is cut to at
// most 259 UTF-16 units.
std::string_view ReadValue(const ProfileDocument* document, std::string_view section,
                           std::string_view key) {
    if (document == nullptr) {
        return {};
    }
    const auto value = document->Find(section, key);
    return value ? TruncateToUtf16Units(*value, kValueChars) : std::string_view{};
}

}  // namespace

std::string_view TextTableSection(TextTable table) {
    return kSections[static_cast<std::size_t>(table)];
}

LanguageTexts::LanguageTexts(DataFolder data, IniFiles& ini, UserNotices& notices)
    : data_(std::move(data)),
      ini_(ini),
      notices_(notices),
      current_(std::make_shared<const Tables>()) {}

// A missing file still installs a fresh set of all-empty tables, so no text of the previous
// language survives; keys are the decimal indices "0" to "49".
bool LanguageTexts::Load(int languageIndex) {
    const IniFiles::Document document = ini_.Open(LanguageTextFile(data_, languageIndex));
    if (!document) {
        notices_.ShowMessageBox("找不到配置文件");
    }
    auto tables = std::make_shared<Tables>();
    for (std::size_t t = 0; t < kSections.size(); ++t) {
        for (int i = 0; i < kTextTableEntries; ++i) {
            tables->entries[t][static_cast<std::size_t>(i)] =
                std::string(ValueText(ReadValue(document.get(), kSections[t], FormatDecimal(i))));
        }
    }
    // The font keys live in the second section, "UniqueName_MouseKey", and are stored without the
    // ValueText step the entries get.
    const std::string_view fontSection = kSections[1];
    tables->fonts.fontFlag = std::string(ReadValue(document.get(), fontSection, "fontFlag"));
    tables->fonts.font = std::string(ReadValue(document.get(), fontSection, "font"));
    tables->fonts.fontName = std::string(ReadValue(document.get(), fontSection, "fontName"));

    // The lock covers only the swap, never the file reading.
    std::lock_guard lock(mutex_);
    current_ = std::move(tables);
    return document != nullptr;
}

std::shared_ptr<const LanguageTexts::Tables> LanguageTexts::Current() const {
    std::lock_guard lock(mutex_);
    return current_;
}

std::string LanguageTexts::Text(TextTable table, int index) const {
    const auto t = static_cast<std::size_t>(table);
    // A table or index out of range answers empty instead of indexing past the arrays.
    if (t >= kSections.size() || index < 0 || index >= kTextTableEntries) {
        return {};
    }
    return Current()->entries[t][static_cast<std::size_t>(index)];
}

FontKeys LanguageTexts::Fonts() const {
    return Current()->fonts;
}

}  // namespace novu
