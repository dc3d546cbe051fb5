#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "base/ini_files.h"
#include "base/result.h"
#include "base/user_notices.h"
#include "config/data_folder.h"
#include "config/device_description.h"
#include "config/settings_store.h"

namespace novu {

struct ConfigKey;

// Tip text shown when a configuration or data file is missing.
constexpr int kTipFileMissing = 5;

// Whether a file can be taken as settings. Decided from the content alone: a file that is not
// a regular file, cannot be read, is beyond the size limit or has no section holding a key in
// any encoding the files are read in is unusable, whatever values it may seem to hold.
struct SettingsFileCheck {
    enum class State { Usable, Missing, Unusable };
    State state = State::Usable;
    std::string reason;  // for Unusable: why, naming the file

    bool Usable() const { return state == State::Usable; }
    bool Unusable() const { return state == State::Unusable; }
};

// What start-up does with a config.ini that cannot be used.
enum class UnusableConfig {
    // The window: the file is renamed aside (config.ini.unreadable-<time>), kept for the user,
    // and a copy of configReset.ini takes its place.
    SetAside,
    // The command-line tool: nothing is read or changed; the caller reports the failure.
    Refuse,
};

// Reading and writing config.ini and configReset.ini: the device description, the four
// profiles, the shared settings, the current profile and the language.
class ConfigFiles {
public:
    ConfigFiles(DataFolder folder, IniFiles& ini, SettingsStore& store, UserNotices& notices);

    const DataFolder& Folder() const { return folder_; }

    // The start-up reading order: the device description, CurConfig, VER_SEL, profiles 0..3
    // and ConfigNum. VER_SEL is looked at first, for the code page of files without a mark.
    // An unusable config.ini is warned about by name and handled as `policy` says. Returns
    // false when no usable settings were read (config.ini and configReset.ini both unusable,
    // or refused): then nothing may be uploaded from the store. A missing config.ini reads as
    // before (tip text 5, settings unchanged).
    bool ReadStartup(UnusableConfig policy = UnusableConfig::SetAside);

    SettingsFileCheck CheckSettingsFile(const std::filesystem::path& file) const;
    // Settings parsed from bytes that are not on disk yet (an import): the same decision.
    static SettingsFileCheck CheckSettingsBytes(const std::filesystem::path& name,
                                                std::string_view bytes);

    // Files without a mark that are not UTF-8 are read in the code page of this language.
    void UseLegacyCodePageOf(int languageIndex);

    // Reads PRODUCTNAME, KEYNUM and KEYMAP (and KEY_UIFC) into the store. A button count
    // above 12 or a key number outside 1..14 cannot be used by the tables: it is reported as
    // a warning and dropped (the count limited to 12, the slot left without a key).
    DeviceDescription ReadDeviceDescription();

    // Reads section Config<p> and ShareData from configReset.ini (fromFactory) or config.ini.
    // A missing file shows tip text 5, changes nothing and returns false; an unusable one
    // shows a warning naming it, changes nothing and returns false.
    bool LoadProfile(int profile, bool fromFactory);

    // Writes section Config<p> and ShareData, in the order that fixes a new file's layout.
    Result<void> SaveProfile(const std::filesystem::path& file, int profile);
    // Writes DPI_LEVEL into ShareData.
    Result<void> SaveDpiLevel(const std::filesystem::path& file);
    // Saves the open macro group, then CurConfig and the four profiles into config.ini, or
    // into `file`, as one atomic replacement. A group that cannot be written does not keep the
    // settings from being saved; the result is the first failure of the two.
    Result<void> SaveAll();
    Result<void> SaveAll(const std::filesystem::path& file);
    Result<void> WriteCurConfig();
    Result<void> WriteLanguage();

    // The save-all step that writes the open macro group; the macro library provides it.
    void SetOpenGroupSaver(std::function<Result<void>()> saver) {
        openGroupSaver_ = std::move(saver);
    }

    // ConfigNum of section Init, read at start-up and otherwise unused.
    const std::string& ConfigNum() const { return configNum_; }

private:
    // One key without index (of Init or ShareData) written alone from the store.
    Result<void> WriteOneKey(const std::filesystem::path& file, std::string_view section,
                             const ConfigKey& key);

    // config.ini renamed aside and replaced by a copy of configReset.ini; false when the
    // factory file cannot be used either.
    bool StartFromFactoryCopy(const SettingsFileCheck& check);

    DataFolder folder_;
    IniFiles& ini_;
    SettingsStore& store_;
    UserNotices& notices_;
    std::function<Result<void>()> openGroupSaver_;
    std::string configNum_;
};

}  // namespace novu
