/*
 * Moves settings between config.ini (or its factory copy, configReset.ini) and the SettingsStore
 * through IniFiles. At startup it checks that the file has profile structure, and may set a broken
 * file aside and copy the factory file into its place. It then takes the legacy code page from
 * VER_SEL, reads the device description and loads every profile. Loading parses numbers with the
 * platform's buffer rule and applies them in one store update. Saving first pins two values in the
 * store, then takes a snapshot and writes the keys in one batch.
 */
#include "config/config_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "base/text.h"
#include "config/config_keys.h"
#include "config/legacy_code_page.h"

namespace novu {

namespace {

// Joins a name and a decimal index: "K" and 3 give "K3".
std::string Key(std::string_view name, int index) {
    return std::string(name) + FormatDecimal(index);
}

// Reads numbers from one parsed file with the platform's buffer rule.
class NumberReader {
public:
    // Holds a reference to the document, so it must not outlive the parsed file it reads.
    NumberReader(const ProfileDocument& document, std::string section)
        : document_(document), section_(std::move(section)) {}

    // A missing key reads as 0. The buffer size counts the terminator, so only the first
    // bufferChars - 1 UTF-16 units reach ParseDecimal; with 15, a longer value loses its tail.
    std::int32_t operator()(std::string_view key, std::size_t bufferChars) const {
        const auto value = document_.Find(section_, key);
        return value ? ParseDecimal(TruncateToUtf16Units(*value, bufferChars - 1)) : 0;
    }

private:
    const ProfileDocument& document_;
    std::string section_;
};

// Keeps the low eight bits: 0x1FF and -1 both give 0xFF.
std::uint8_t LowByte(std::int32_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

void WriteKeys(IniFiles::Batch& batch, const std::string& section,
               std::span<const ConfigKeyRun> runs, const Settings& settings, int profile) {
    ForEachConfigKey(runs, profile, [&](const ConfigKey& key, int index, const std::string& name) {
        batch.SetNumber(section, name, key.field.get(settings, profile, index));
    });
}

// Keys without a setter are written on save but never loaded; a key absent from the file sets 0.
void ReadKeys(const NumberReader& read, std::span<const ConfigKeyRun> runs, Settings& settings,
              int profile) {
    ForEachConfigKey(runs, profile, [&](const ConfigKey& key, int index, const std::string& name) {
        if (key.field.set != nullptr) {
            key.field.set(settings, profile, index, read(name, key.bufferChars));
        }
    });
}

// The keys of one profile section and of ShareData, in the saver's order.
void WriteProfile(IniFiles::Batch& batch, const Settings& settings, int profile) {
    WriteKeys(batch, config_keys::ProfileSection(profile), config_keys::kProfileKeys, settings,
              profile);
    WriteKeys(batch, std::string(config_keys::kShareSection), config_keys::kShareKeys, settings,
              profile);
}

SettingsFileCheck Unusable(std::string reason) {
    return {SettingsFileCheck::State::Unusable, std::move(reason)};
}

SettingsFileCheck CheckDocument(const std::filesystem::path& file,
                                const ProfileDocument& document) {
    if (!document.HasProfileStructure()) {
        return Unusable(file.filename().string() +
                        " holds no settings: no section with a key could be read from it in any "
                        "text encoding");
    }
    return {};
}

// "config.ini.unreadable-20261213-144318" beside the file, numbered when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    using namespace std::chrono;
    // The stamp is the system clock's date and time of day as YYYYMMDD-HHMMSS. When that name
    // exists, -2, -3 and so on are appended until a free name is found; symlink_status counts a
    // dangling link as taken.
    const auto now = system_clock::now();
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(now - day)};
    char stamp[32];
    std::snprintf(
        stamp, sizeof stamp, "%04d%02u%02u-%02ld%02ld%02ld", int{date.year()},
        unsigned{date.month()}, unsigned{date.day()}, static_cast<long>(time.hours().count()),
        static_cast<long>(time.minutes().count()), static_cast<long>(time.seconds().count()));
    std::filesystem::path aside = file;
    aside += ".unreadable-" + std::string(stamp);
    std::filesystem::path candidate = aside;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n) {
        candidate = aside;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

// Saving pins the same two values the loader pins.
void PinSavedValues(SettingsStore& store) {
    // Runs as a store update before each save takes its snapshot, so the written values and the
    // held values agree.
    store.Update([](Settings& s) {
        s.shared.WHEEL_STATUS = 0;
        s.shared.LED_USER_COLER_EN = 1;
    });
}

}  // namespace

ConfigFiles::ConfigFiles(DataFolder folder, IniFiles& ini, SettingsStore& store,
                         UserNotices& notices)
    : folder_(std::move(folder)), ini_(ini), store_(store), notices_(notices) {}

// Three outcomes: a read error gives Unusable with its message, an absent file gives Missing, and
// otherwise the parsed document is checked for structure.
SettingsFileCheck ConfigFiles::CheckSettingsFile(const std::filesystem::path& file) const {
    Result<IniFiles::Document> read = ini_.Read(file);
    if (!read) {
        return Unusable(read.error().message);
    }
    if (!*read) {
        return {SettingsFileCheck::State::Missing, {}};
    }
    return CheckDocument(file, **read);
}

SettingsFileCheck ConfigFiles::CheckSettingsBytes(const std::filesystem::path& name,
                                                  std::string_view bytes) {
    // Parses with the default legacy code page, without touching IniFiles or the disk.
    return CheckDocument(name, ProfileDocument::Parse(bytes));
}

void ConfigFiles::UseLegacyCodePageOf(int languageIndex) {
    ini_.SetLegacyCodePage(std::string(LegacyCodePageOf(languageIndex)));
}

// Nothing is moved unless configReset.ini is usable, so a failure there leaves both files alone.
// The rename comes before the copy so that the broken file survives under its aside name. The
// cached document is then invalidated so that later reads see the new bytes. A failed rename
// becomes an error result, so the reset file is never read.
bool ConfigFiles::StartFromFactoryCopy(const SettingsFileCheck& check) {
    const auto file = folder_.ConfigIni();
    const auto reset = folder_.ConfigResetIni();
    const SettingsFileCheck factory = CheckSettingsFile(reset);
    if (!factory.Usable()) {
        notices_.ShowWarningText(
            "config.ini cannot be used as settings (" + check.reason +
            "), and neither can configReset.ini" +
            (factory.Unusable() ? " (" + factory.reason + ")" : std::string(" (missing)")) +
            ". Both files are left as they are; nothing is sent to the mouse.");
        return false;
    }
    const std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    ini_.Invalidate(file);
    Result<std::string> bytes =
        ec ? Result<std::string>(MakeError(Fault::File, ec.message())) : ReadWholeFile(reset);
    if (!bytes || !ini_.ReplaceFile(file, *bytes)) {
        notices_.ShowWarningText("config.ini cannot be used as settings (" + check.reason +
                                 ") and cannot be set aside" +
                                 (ec ? ": " + ec.message() : std::string()) +
                                 ". It is left as it is; nothing is sent to the mouse.");
        return false;
    }
    notices_.ShowWarningText("config.ini cannot be used as settings (" + check.reason +
                             "). It was kept as " + aside.filename().string() +
                             ", and the factory settings of configReset.ini are used.");
    return true;
}

bool ConfigFiles::ReadStartup(UnusableConfig policy) {
    const auto file = folder_.ConfigIni();
    const SettingsFileCheck check = CheckSettingsFile(file);
    // Refuse stops startup with the broken file in place; otherwise the factory copy replaces it
    // and reading continues from the new file.
    if (check.Unusable()) {
        if (policy == UnusableConfig::Refuse) {
            notices_.ShowWarningText("config.ini cannot be used as settings: " + check.reason);
            return false;
        }
        if (!StartFromFactoryCopy(check)) {
            return false;
        }
    }
    // VER_SEL is digits in every encoding: it decides the code page of the rest.
    UseLegacyCodePageOf(ini_.GetNumber(file, config_keys::kInitSection, config_keys::kVerSel.name,
                                       config_keys::kVerSel.bufferChars) &
                        0xFF);
    // Runs after the code-page choice so that the product names are read with it; the device is
    // also handed to the store inside this call.
    ReadDeviceDescription();
    const auto readInit = [&](const ConfigKey& key) {
        return ini_.GetNumber(file, config_keys::kInitSection, key.name, key.bufferChars);
    };
    const std::int32_t curConfig = readInit(config_keys::kCurConfig);
    // VER_SEL is read again, unmasked, for the store; both values go in one update at profile 0,
    // index 0.
    const std::int32_t verSel = readInit(config_keys::kVerSel);
    store_.Update([&](Settings& s) {
        config_keys::kCurConfig.field.set(s, 0, 0, curConfig);
        config_keys::kVerSel.field.set(s, 0, 0, verSel);
    });
    // A profile that fails to load keeps its settings and shows a notice, and startup still
    // returns true.
    for (int p = 0; p < kProfileCount; ++p) {
        LoadProfile(p, false);
    }
    configNum_ = ini_.GetString(file, config_keys::kInitSection, config_keys::kConfigNum.name, "",
                                config_keys::kConfigNum.bufferChars);
    return true;
}

DeviceDescription ConfigFiles::ReadDeviceDescription() {
    const auto file = folder_.ConfigIni();
    DeviceDescription device;
    device.PRODUCTNAME_CN = ini_.GetString(file, "PRODUCTNAME", "PRODUCTNAME_CN", "", 50);
    device.PRODUCTNAME_EN = ini_.GetString(file, "PRODUCTNAME", "PRODUCTNAME_EN", "", 50);
    device.DevString = ReadDevString(ini_, file);
    const std::int32_t keyNum = ini_.GetNumber(file, "KEYNUM", "KeyNum", 15);
    // Counts are cut to 0..kButtonSlots; only a count above that range warns. The 15 here and
    // below is the buffer size, not a default.
    device.KEYNUM = std::clamp(keyNum, 0, kButtonSlots);
    if (keyNum > kButtonSlots) {
        notices_.ShowWarningText("config.ini: KeyNum " + FormatDecimal(keyNum) +
                                 " is more than the 12 buttons the product supports; the first "
                                 "12 are used.");
    }
    // Key names count buttons from 1 and slots count from 0: button 3 reads K3_MAP into KEYMAP[2].
    // A value outside 1..kHardwareKeys leaves the slot unset.
    for (int i = 1; i <= device.KEYNUM; ++i) {
        const auto slot = static_cast<std::size_t>(i - 1);
        const std::int32_t key = ini_.GetNumber(file, "KEYMAP", Key("K", i) + "_MAP", 15);
        if (key >= 1 && key <= kHardwareKeys) {
            device.KEYMAP[slot] = static_cast<std::uint8_t>(key);
        } else {
            notices_.ShowWarningText("config.ini: K" + FormatDecimal(i) + "_MAP is " +
                                     FormatDecimal(key) + ", not a key number 1..14; button " +
                                     FormatDecimal(i) + " is left without a key.");
        }
        device.KEY_UIFC[slot] =
            LowByte(ini_.GetNumber(file, "KEY_UIFC", Key("K", i) + "_INIT_VAL", 15));
    }
    device.BuildReverseMap();
    store_.SetDevice(device);
    return device;
}

bool ConfigFiles::LoadProfile(int profile, bool fromFactory) {
    const auto file = fromFactory ? folder_.ConfigResetIni() : folder_.ConfigIni();
    const Result<IniFiles::Document> read = ini_.Read(file);
    // A missing file only shows a tip; a read error or a file without structure shows a warning.
    // In both cases the call returns false and the store is untouched.
    if (read && !*read) {
        notices_.ShowTip(kTipFileMissing);
        return false;
    }
    const SettingsFileCheck check =
        read ? CheckDocument(file, **read) : Unusable(read.error().message);
    if (!check.Usable()) {
        notices_.ShowWarningText(file.filename().string() + " cannot be used as settings (" +
                                 check.reason + "); the settings are left as they were.");
        return false;
    }
    const IniFiles::Document& document = *read;
    const NumberReader config(*document, config_keys::ProfileSection(profile));
    const NumberReader share(*document, std::string(config_keys::kShareSection));
    // Profile and ShareData keys go into one update, and the display colours are refreshed inside
    // it so that they follow every new shared value.
    store_.Update([&](Settings& s) {
        ReadKeys(config, config_keys::kProfileKeys, s, profile);
        ReadKeys(share, config_keys::kShareKeys, s, profile);
        RefreshDisplayColours(s.shared);
    });
    return true;
}

Result<void> ConfigFiles::SaveProfile(const std::filesystem::path& file, int profile) {
    PinSavedValues(store_);
    const Settings settings = store_.Snapshot();
    return ini_.Update(file,
                       [&](IniFiles::Batch& batch) { WriteProfile(batch, settings, profile); });
}

Result<void> ConfigFiles::SaveDpiLevel(const std::filesystem::path& file) {
    return WriteOneKey(file, config_keys::kShareSection, config_keys::kDpiLevel);
}

Result<void> ConfigFiles::SaveAll() {
    return SaveAll(folder_.ConfigIni());
}

Result<void> ConfigFiles::SaveAll(const std::filesystem::path& file) {
    // The group saver runs first when it is set, and config.ini is written even if that save
    // failed. The group error wins: the config result is returned only when the group save
    // succeeded.
    Result<void> groupSaved = openGroupSaver_ ? openGroupSaver_() : Ok();
    PinSavedValues(store_);
    const Settings settings = store_.Snapshot();
    Result<void> configSaved = ini_.Update(file, [&](IniFiles::Batch& batch) {
        batch.SetNumber(config_keys::kInitSection, config_keys::kCurConfig.name,
                        config_keys::kCurConfig.field.get(settings, 0, 0));
        for (int p = 0; p < kProfileCount; ++p) {
            WriteProfile(batch, settings, p);
        }
    });
    return groupSaved ? configSaved : groupSaved;
}

Result<void> ConfigFiles::WriteOneKey(const std::filesystem::path& file, std::string_view section,
                                      const ConfigKey& key) {
    // A single key writes its field at profile 0, index 0.
    const std::int32_t value =
        store_.Read([&](const Settings& s) { return key.field.get(s, 0, 0); });
    return ini_.WriteNumber(file, section, key.name, value);
}

Result<void> ConfigFiles::WriteCurConfig() {
    return WriteOneKey(folder_.ConfigIni(), config_keys::kInitSection, config_keys::kCurConfig);
}

Result<void> ConfigFiles::WriteLanguage() {
    // The code page follows the new language before VER_SEL is written, so later reads of unmarked
    // files use it.
    UseLegacyCodePageOf(store_.LanguageIndex());
    return WriteOneKey(folder_.ConfigIni(), config_keys::kInitSection, config_keys::kVerSel);
}

}  // namespace novu
