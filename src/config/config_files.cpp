#include "config/config_files.h"

#include <algorithm>

#include "base/text.h"
#include "config/config_keys.h"

namespace novu {

namespace {

std::string Key(std::string_view name, int index) {
    return std::string(name) + FormatDecimal(index);
}

// Reads numbers from one parsed file with the platform's buffer rule.
class NumberReader {
public:
    NumberReader(const ProfileDocument& document, std::string section)
        : document_(document), section_(std::move(section)) {}

    std::int32_t operator()(std::string_view key, std::size_t bufferChars) const {
        const auto value = document_.Find(section_, key);
        return value ? ParseDecimal(TruncateToUtf16Units(*value, bufferChars - 1)) : 0;
    }

private:
    const ProfileDocument& document_;
    std::string section_;
};

std::uint8_t LowByte(std::int32_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

void WriteKeys(IniFiles::Batch& batch, const std::string& section,
               std::span<const ConfigKeyRun> runs, const Settings& settings, int profile) {
    ForEachConfigKey(runs, profile, [&](const ConfigKey& key, int index, const std::string& name) {
        batch.SetNumber(section, name, key.field.get(settings, profile, index));
    });
}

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

// Saving pins the same two values the loader pins.
void PinSavedValues(SettingsStore& store) {
    store.Update([](Settings& s) {
        s.shared.WHEEL_STATUS = 0;
        s.shared.LED_USER_COLER_EN = 1;
    });
}

}  // namespace

ConfigFiles::ConfigFiles(DataFolder folder, IniFiles& ini, SettingsStore& store,
                         UserNotices& notices)
    : folder_(std::move(folder)), ini_(ini), store_(store), notices_(notices) {}

void ConfigFiles::ReadStartup() {
    ReadDeviceDescription();
    const auto file = folder_.ConfigIni();
    const auto readInit = [&](const ConfigKey& key) {
        return ini_.GetNumber(file, config_keys::kInitSection, key.name, key.bufferChars);
    };
    const std::int32_t curConfig = readInit(config_keys::kCurConfig);
    const std::int32_t verSel = readInit(config_keys::kVerSel);
    store_.Update([&](Settings& s) {
        config_keys::kCurConfig.field.set(s, 0, 0, curConfig);
        config_keys::kVerSel.field.set(s, 0, 0, verSel);
    });
    for (int p = 0; p < kProfileCount; ++p) {
        LoadProfile(p, false);
    }
    configNum_ = ini_.GetString(file, config_keys::kInitSection, config_keys::kConfigNum.name, "",
                                config_keys::kConfigNum.bufferChars);
}

DeviceDescription ConfigFiles::ReadDeviceDescription() {
    const auto file = folder_.ConfigIni();
    DeviceDescription device;
    device.PRODUCTNAME_CN = ini_.GetString(file, "PRODUCTNAME", "PRODUCTNAME_CN", "", 50);
    device.PRODUCTNAME_EN = ini_.GetString(file, "PRODUCTNAME", "PRODUCTNAME_EN", "", 50);
    device.DevString = ReadDevString(ini_, file);
    const std::int32_t keyNum = ini_.GetNumber(file, "KEYNUM", "KeyNum", 15);
    device.KEYNUM = std::clamp(keyNum, 0, kButtonSlots);
    if (keyNum > kButtonSlots) {
        notices_.ShowWarningText("config.ini: KeyNum " + FormatDecimal(keyNum) +
                                 " is more than the 12 buttons the product supports; the first "
                                 "12 are used.");
    }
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
    const IniFiles::Document document = ini_.Open(file);
    if (!document) {
        notices_.ShowTip(kTipFileMissing);
        return false;
    }
    const NumberReader config(*document, config_keys::ProfileSection(profile));
    const NumberReader share(*document, std::string(config_keys::kShareSection));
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
    const std::int32_t value =
        store_.Read([&](const Settings& s) { return key.field.get(s, 0, 0); });
    return ini_.WriteNumber(file, section, key.name, value);
}

Result<void> ConfigFiles::WriteCurConfig() {
    return WriteOneKey(folder_.ConfigIni(), config_keys::kInitSection, config_keys::kCurConfig);
}

Result<void> ConfigFiles::WriteLanguage() {
    return WriteOneKey(folder_.ConfigIni(), config_keys::kInitSection, config_keys::kVerSel);
}

}  // namespace novu
