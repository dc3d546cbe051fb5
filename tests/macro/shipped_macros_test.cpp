// The macro data that ships with the program: every file decodes and encodes back to the same
// text, every name fits its field, and the factory copy equals the library it restores.
#include <gtest/gtest.h>

#include <fstream>

#include "base/ini_files.h"
#include "base/text.h"
#include "config/function_code.h"
#include "macro/builtin_macros.h"
#include "macro/macro_codec.h"
#include "macro/macro_files.h"
#include "macro/macro_names.h"
#include "macro/recoil_presets.h"

namespace novu {
namespace {

// The shipped data folder, fixed at build time by NOVU_SHIPPED_DATA; every test reads the files
// there in place and writes nothing.
const std::filesystem::path kShipped = NOVU_SHIPPED_DATA;

// Reads the whole file as raw bytes with no line-end translation. A file that cannot be opened
// gives an empty string, so a missing reset copy compares equal only to an empty library file.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The language folders that hold a macro library, with their LanguageIndex.
std::vector<std::pair<std::filesystem::path, int>> LanguageFolders() {
    // Only the top level of the data folder is scanned, and the order follows the directory
    // iterator, which is unspecified. A folder counts as a language when its name contains
    // "_INI_", and whatever ParseDecimal reads from the whole folder name becomes the layout
    // passed to the codec.
    std::vector<std::pair<std::filesystem::path, int>> folders;
    for (const auto& entry : std::filesystem::directory_iterator(kShipped)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name.find("_INI_") != std::string::npos) {
            folders.emplace_back(entry.path(), ParseDecimal(name));
        }
    }
    return folders;
}

// Checks every entry below macroNum of a macro file and returns the decoded records.
std::vector<MacroRecord> CheckMacroFile(const std::filesystem::path& file, int layout,
                                        int capacity) {
    // Every failure inside this helper then names the file it came from.
    SCOPED_TRACE(file.string());
    IniFiles ini;
    const auto document = ini.Open(file);
    // EXPECT rather than ASSERT, because ASSERT cannot return a value here; the early return hands
    // back an empty list, so callers that loop over the records simply check nothing more.
    EXPECT_TRUE(document);
    if (!document) {
        return {};
    }
    // Only data version "3" is accepted.
    EXPECT_EQ(document->Find("Init", "DAT_VER"), "3");
    // A missing macroNum reaches ParseDecimal as an empty string, and whatever that yields must
    // still pass the lower bound of 1 on the next line.
    const int count = ParseDecimal(document->Find("Macros", "macroNum").value_or(""));
    EXPECT_GE(count, 1);
    EXPECT_LE(count, capacity);
    std::vector<MacroRecord> records;
    // Only entries 0 to count-1 are checked; any entry numbered beyond count is ignored.
    for (int i = 0; i < count; ++i) {
        const std::string_view text =
            document->Find("Macros", std::to_string(i)).value_or(std::string_view{});
        EXPECT_EQ(text.size(), kMacroTextLength) << "entry " << i;
        // The round trip must reproduce the exact text, so a codec that drops or normalises any
        // field fails here.
        const MacroRecord record = DecodeMacro(text, kMacroFileVersion, layout);
        EXPECT_EQ(EncodeMacro(record, layout), text) << "entry " << i;
        const std::u16string name = MacroName(record);
        EXPECT_FALSE(name.empty()) << "entry " << i;
        // The limit is counted in UTF-16 code units, since MacroName returns a u16string.
        EXPECT_LE(name.size(), static_cast<std::size_t>(kMaxMacroNameLength));
        EXPECT_GT(record.eventCount, 0) << "entry " << i;
        records.push_back(record);
    }
    return records;
}

TEST(ShippedMacros, BuiltinMacros) {
    // The built-in file is decoded with layout 1 in every case, independent of any language
    // folder.
    const auto records = CheckMacroFile(BuiltinMacroFile(kShipped), 1, kMaxBuiltinMacros);
    // Codes 33 through 40 are 40 - 33 + 1 = 8 menu entries, so at least eight built-in macros must
    // exist.
    EXPECT_GE(records.size(), 8u) << "the button menu offers codes 33..40";
}

TEST(ShippedMacros, LibrariesAndTheirFactoryCopies) {
    const auto languages = LanguageFolders();
    // Without this check, a wrong data path would pass vacuously with no languages to test.
    ASSERT_FALSE(languages.empty());
    for (const auto& [folder, layout] : languages) {
        SCOPED_TRACE(folder.string());
        const auto macro = folder / "macro";
        const auto reset = folder / "macroReset";
        ASSERT_TRUE(std::filesystem::is_directory(macro));
        IniFiles ini;
        const int groups = ini.GetNumber(macro / "macroGrp.ini", "MACRO_GROUP_NUM", "macGrpNum", 3);
        EXPECT_GE(groups, 1);
        EXPECT_LE(groups, 12);
        // Each library holds the list file plus one .dat file per group; with 3 groups, 4 files
        // are expected.
        std::size_t files = 1;  // the list file
        for (int g = 0; g < groups; ++g) {
            const std::string name = ini.GetString(macro / "macroGrp.ini", "MACRO_GROUP_NAME",
                                                   std::to_string(g), "", 60);
            EXPECT_TRUE(IsValidGroupName(name)) << name;
            // Group files are found by their listed name plus ".dat", and each holds at most 12
            // macros.
            CheckMacroFile(macro / PathFromUtf8(name + ".dat"), layout, 12);
            ++files;
        }
        std::size_t found = 0;
        // Every file in the library must have a byte-identical copy under the same name in
        // macroReset.
        for (const auto& entry : std::filesystem::directory_iterator(macro)) {
            ++found;
            EXPECT_EQ(Bytes(entry.path()), Bytes(reset / entry.path().filename()))
                << entry.path().filename();
        }
        EXPECT_EQ(found, files) << "nothing unlisted in the library";
        // Equal counts in both folders, combined with the byte checks above, leave no extra file
        // in macroReset.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(reset), {}),
                  static_cast<std::ptrdiff_t>(found));
    }
}

TEST(ShippedMacros, RecoilPresets) {
    for (const auto& [folder, layout] : LanguageFolders()) {
        SCOPED_TRACE(folder.string());
        for (const MacroRecord& preset :
             CheckMacroFile(RecoilPresetFile(folder), layout, kMaxRecoilPresets)) {
            EXPECT_GT(preset.moveCount, 0);
            std::uint16_t pull = 0;
            for (int i = 0; i < preset.eventCount; ++i) {
                // The strongest pull is the largest second parameter over the preset's events, and
                // it must lie within the strength limits.
                pull = std::max(pull, preset.eventParam[static_cast<std::size_t>(i)][1]);
            }
            EXPECT_GE(pull, kMinRecoilStrength);
            EXPECT_LE(pull, kMaxRecoilStrength);
            EXPECT_GT(preset.eventDelay[0], 0) << "the shot interval";
        }
    }
}

// Every macro code the factory profiles assign names a macro that ships, in every language.
TEST(ShippedMacros, FactoryProfilesNameShippedMacros) {
    IniFiles ini;
    // Read once, because the built-in file is shared by all languages.
    const int builtins = ini.GetNumber(BuiltinMacroFile(kShipped), "Macros", "macroNum", 3);
    for (const auto& [folder, layout] : LanguageFolders()) {
        SCOPED_TRACE(folder.string());
        const int presets = ini.GetNumber(RecoilPresetFile(folder), "Macros", "macroNum", 3);
        const auto list = folder / "macro" / "macroGrp.ini";
        const int groups = ini.GetNumber(list, "MACRO_GROUP_NUM", "macGrpNum", 3);
        // Both the live profile file and its factory copy are checked.
        for (const char* file : {"config.ini", "configReset.ini"}) {
            const auto config = kShipped / "config" / file;
            // Four profiles, Config0 to Config3, each with twelve keys, K0 to K11.
            for (int p = 0; p < 4; ++p) {
                for (int slot = 0; slot < 12; ++slot) {
                    const std::int32_t code = ini.GetNumber(config, "Config" + std::to_string(p),
                                                            "K" + std::to_string(slot), 10);
                    SCOPED_TRACE(std::string(file) + " profile " + std::to_string(p) + " code " +
                                 std::to_string(code));
                    // Only three kinds of target are checked; a code that resolves to any other
                    // kind passes without a check.
                    const FunctionTarget target = ResolveFunctionCode(code);
                    if (target.kind == FunctionKind::BuiltinMacro) {
                        EXPECT_LT(target.index, builtins);
                    } else if (target.kind == FunctionKind::RecoilPreset) {
                        EXPECT_LT(target.index, presets);
                    } else if (target.kind == FunctionKind::UserMacro) {
                        // ASSERT, because an out-of-range group would make the name lookup below
                        // meaningless.
                        ASSERT_LT(target.group, groups);
                        const std::string name = ini.GetString(
                            list, "MACRO_GROUP_NAME", std::to_string(target.group), "", 60);
                        const auto groupFile = folder / "macro" / PathFromUtf8(name + ".dat");
                        EXPECT_LT(target.index, ini.GetNumber(groupFile, "Macros", "macroNum", 3));
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace novu
