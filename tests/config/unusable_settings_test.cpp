/*
 * Tests how ConfigFiles and ProfileManagement treat settings files that cannot be read as
 * settings: empty, binary, sectionless text, or a folder in place of config.ini. Each test starts
 * from the shipped config.ini, with the fire interval raised to 120 to tell it from the factory
 * file's 50. At startup an unusable config.ini is either refused with the store untouched, or
 * renamed aside and replaced by the factory file. Factory resets and imports refuse unusable
 * sources. Files in UTF-16 or with CR-only line ends load the same settings and keep their
 * encoding and line ends on save.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/recorded_notices.h"
#include "base/text.h"
#include "config/config_files.h"
#include "config/profile_management.h"
#include "support/temp_folder.h"

namespace novu {
namespace {

using test::TempFolder;

// Reads a shipped data file as raw bytes, with no line-end translation.
std::string Shipped(const char* name) {
    const auto path = std::filesystem::path(NOVU_SHIPPED_DATA) / "config" / name;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces only the first occurrence, and from must occur in text.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Encodes UTF-8 text as UTF-16 code units in the chosen byte order, with an optional byte order
// mark in front.
std::string Utf16(std::string_view utf8, bool bigEndian, bool mark) {
    std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char16_t unit : Utf8ToUtf16(utf8)) {
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
}

// The user's config.ini (fire interval 120) beside a factory file (fire interval 50) in a
// private data folder.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("config/config.ini", userConfig);
        dir.Write("config/configReset.ini", Shipped("configReset.ini"));
    }
    std::filesystem::path ConfigIni() const { return dir / "config" / "config.ini"; }
    // Lists the files ReadStartup renamed aside, which take the prefix config.ini.unreadable-.
    std::vector<std::filesystem::path> SetAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "config")) {
            if (entry.path().filename().string().starts_with("config.ini.unreadable-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    std::string Warnings() const {
        std::string text;
        for (const auto& notice : notices.Notices()) {
            text += notice.text + "\n";
        }
        return text;
    }

    // Declared before the fixture's other members so that SetUp can write it.
    const std::string userConfig = Replace(Shipped("config.ini"), "FIRE_TIME=50", "FIRE_TIME=120");
    TempFolder dir;
    IniFiles ini;
    SettingsStore store;
    RecordedNotices notices;
    ConfigFiles files{DataFolder{dir.Path()}, ini, store, notices};
    // Built after files, because it is given that object.
    ProfileManagement profiles{files, ini, store, notices};
};

struct UnusableCase {
    const char* name;
    std::string bytes;  // config.ini as found; empty name of bytes with `folder` set
    bool folder = false;
};

// "\x7F" is closed before "ELF" because E and F are hex digits and would otherwise extend the
// escape. The explicit length keeps the embedded NULs.
const UnusableCase kUnusable[] = {
    {"empty", ""},
    {"binary", std::string("\x7F"
                           "ELF\x02\x01\x01\0\0\0\0\0[Init]\nCurConfig=0\n",
                           32)},
    {"text without sections", "CurConfig=0\nK0=1\n"},
    {"a folder", "", true},
};

// An unusable config.ini is never read as zeros: the window keeps it aside, names it, and
// starts from the factory file; the tool refuses and changes nothing.
TEST_F(SettingsFiles, AnUnusableConfigIsSetAsideAndTheFactorySettingsAreUsed) {
    // Each case rebuilds the config folder, so only that case's config.ini and the factory file
    // are present.
    for (const UnusableCase& c : kUnusable) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "config");
        dir.Write("config/configReset.ini", Shipped("configReset.ini"));
        if (c.folder) {
            std::filesystem::create_directories(ConfigIni() / "inside");
        } else {
            dir.Write("config/config.ini", c.bytes);
        }
        notices.Clear();
        store.Update([](Settings& s) { s = Settings{}; });

        // Refusing leaves the store at its defaults, renames nothing and gives one notice naming
        // config.ini.
        EXPECT_FALSE(files.ReadStartup(UnusableConfig::Refuse));
        EXPECT_EQ(store.Snapshot(), Settings{});
        EXPECT_TRUE(SetAside().empty());
        ASSERT_EQ(notices.Notices().size(), 1u);
        EXPECT_NE(Warnings().find("config.ini"), std::string::npos) << Warnings();

        notices.Clear();
        // Setting aside copies the factory file over config.ini and loads it. The old file or
        // folder survives under a new name that the notice names.
        EXPECT_TRUE(files.ReadStartup(UnusableConfig::SetAside));
        EXPECT_EQ(store.Snapshot().shared.FIRE_TIME, 50);  // the factory value
        EXPECT_EQ(store.Snapshot().profiles[0].K[0], 1);
        EXPECT_EQ(dir.Read("config/config.ini"), Shipped("configReset.ini"));
        const auto aside = SetAside();
        ASSERT_EQ(aside.size(), 1u);
        if (c.folder) {
            EXPECT_TRUE(std::filesystem::is_directory(aside[0] / "inside"));
        } else {
            EXPECT_EQ(dir.Read("config/" + aside[0].filename().string()), c.bytes);
        }
        EXPECT_NE(Warnings().find(aside[0].filename().string()), std::string::npos) << Warnings();
        // Removed so that the next case finds exactly one file set aside.
        std::filesystem::remove_all(aside[0]);
    }
}

// When the factory file is also unusable, even SetAside reads nothing and moves nothing, and the
// notice names configReset.ini.
TEST_F(SettingsFiles, WithBothFilesUnusableNothingIsReadOrChanged) {
    dir.Write("config/config.ini", "");
    dir.Write("config/configReset.ini", "\x01\x02");
    EXPECT_FALSE(files.ReadStartup(UnusableConfig::SetAside));
    EXPECT_EQ(store.Snapshot(), Settings{});
    EXPECT_EQ(dir.Read("config/config.ini"), "");
    EXPECT_EQ(dir.Read("config/configReset.ini"), "\x01\x02");
    EXPECT_TRUE(SetAside().empty());
    EXPECT_NE(Warnings().find("configReset.ini"), std::string::npos) << Warnings();
}

struct ReadableCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
};

// What used to read as zeros: the same settings from every encoding and line end the Windows
// build or an editor may leave, and a save that keeps the file's form.
TEST_F(SettingsFiles, ConfigsInOtherEncodingsAndLineEndsLoadTheirSettings) {
    std::string crOnly = userConfig;
    // Drops the \n of each \r\n, searching from the start each time, so every line ends in \r
    // alone.
    for (std::size_t at = crOnly.find("\r\n"); at != std::string::npos; at = crOnly.find("\r\n")) {
        crOnly.erase(at + 1, 1);
    }
    const ReadableCase cases[] = {
        {"UTF-16LE without mark", Utf16(userConfig, false, false), TextEncoding::Utf16LeBare},
        {"UTF-16LE with mark", Utf16(userConfig, false, true), TextEncoding::Utf16Le},
        {"UTF-16BE with mark", Utf16(userConfig, true, true), TextEncoding::Utf16Be},
        {"lines ending in CR alone", crOnly, TextEncoding::Utf8},
    };
    // The plain shipped form gives the reference snapshot that every other form has to match.
    ASSERT_TRUE(files.ReadStartup());
    const Settings expected = store.Snapshot();
    ASSERT_EQ(expected.shared.FIRE_TIME, 120);
    for (const ReadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("config/config.ini", c.bytes);
        // Each case rewrites config.ini before reading it, and this tells ini the file changed.
        ini.Invalidate(ConfigIni());
        store.Update([](Settings& s) { s = Settings{}; });
        notices.Clear();
        ASSERT_TRUE(files.ReadStartup());
        EXPECT_EQ(store.Snapshot(), expected);
        EXPECT_EQ(store.Device().KEYNUM, 8);
        EXPECT_TRUE(notices.Notices().empty()) << Warnings();

        store.Update([](Settings& s) { s.shared.FIRE_TIME = 121; });
        ASSERT_TRUE(files.SaveAll().ok());
        const std::string saved = dir.Read("config/config.ini");
        const ProfileDocument reread = ProfileDocument::Parse(saved);
        EXPECT_EQ(reread.Encoding(), c.encoding);
        EXPECT_EQ(reread.Find("ShareData", "FIRE_TIME"), "121");
        // The saved file contains \n exactly when the original did, so CR-only files stay CR-only.
        EXPECT_EQ(saved.find('\n') == std::string::npos, c.bytes.find('\n') == std::string::npos);
        EXPECT_TRUE(SetAside().empty());
    }
}

TEST_F(SettingsFiles, AnUnusableFactoryFileIsRefusedAndNothingChanges) {
    // "\xFF\xFE" is a byte order mark with no text after it.
    for (const char* bytes : {"", "no sections here", "\xFF\xFE"}) {
        SCOPED_TRACE(bytes);
        dir.Write("config/configReset.ini", bytes);
        ini.Invalidate(dir / "config" / "configReset.ini");
        ASSERT_TRUE(files.ReadStartup());
        store.Update([](Settings& s) { s.CurConfig = 2; });
        notices.Clear();

        EXPECT_FALSE(profiles.FactoryReset());
        EXPECT_FALSE(profiles.StartupReset());
        EXPECT_EQ(dir.Read("config/config.ini"), userConfig);
        EXPECT_EQ(store.Snapshot().shared.FIRE_TIME, 120);
        EXPECT_EQ(store.Snapshot().CurConfig, 2);
        // Two notices, one from each refused reset, and config.ini and the store are left as they
        // were.
        EXPECT_EQ(notices.Notices().size(), 2u);
        EXPECT_NE(Warnings().find("configReset.ini"), std::string::npos) << Warnings();
    }
}

// Each unusable import source, including a folder, fails with the operation-failed tip and
// replaces nothing. A valid UTF-16 file is imported.
TEST_F(SettingsFiles, AnUnusableImportReplacesNothing) {
    ASSERT_TRUE(files.ReadStartup());
    for (const UnusableCase& c : kUnusable) {
        SCOPED_TRACE(c.name);
        const auto source = dir / "import.ini";
        std::filesystem::remove_all(source);
        if (c.folder) {
            std::filesystem::create_directories(source);
        } else {
            dir.Write("import.ini", c.bytes);
        }
        notices.Clear();
        EXPECT_FALSE(profiles.Import(source));
        EXPECT_EQ(notices.Tips(), std::vector<int>{kTipOperationFailed});
        EXPECT_EQ(dir.Read("config/config.ini"), userConfig);
        EXPECT_EQ(store.Snapshot().shared.FIRE_TIME, 120);
    }
    // The same settings in UTF-16 are a file to import.
    std::filesystem::remove_all(dir / "import.ini");
    dir.Write("import.ini",
              Utf16(Replace(userConfig, "FIRE_TIME=120", "FIRE_TIME=77"), false, true));
    EXPECT_TRUE(profiles.Import(dir / "import.ini"));
    EXPECT_EQ(store.Snapshot().shared.FIRE_TIME, 77);
}

TEST_F(SettingsFiles, NineDigitColoursLoadWithoutOverflow) {
    // DPI0_G gets -999999999, and the value that followed it is pushed onto a new key X.
    dir.Write("config/config.ini", Replace(Replace(userConfig, "DPI0_R=0", "DPI0_R=999999999"),
                                           "DPI0_G=", "DPI0_G=-999999999\r\nX="));
    ASSERT_TRUE(files.ReadStartup());
    EXPECT_EQ(store.Snapshot().shared.DPI_R[0], 999999999);
    // Red shows DisplayChannel(999999999) = 15 in the low byte and green shows
    // DisplayChannel(-999999999) = 239 = 0xEF above it, giving 0xEF0F.
    EXPECT_EQ(store.Snapshot().shared.dpiDisplayColour[0] & 0xFFFF, 0xEF0Fu);
}

}  // namespace
}  // namespace novu
