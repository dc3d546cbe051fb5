#include "config/profile_management.h"

#include "base/file_io.h"

namespace novu {

ProfileManagement::ProfileManagement(ConfigFiles& config, IniFiles& ini, SettingsStore& store,
                                     UserNotices& notices)
    : config_(config), ini_(ini), store_(store), notices_(notices) {}

void ProfileManagement::SelectProfile(int profile) {
    if (profile < 0 || profile >= kProfileCount) {
        return;
    }
    store_.Update([profile](Settings& s) { s.CurConfig = profile; });
}

bool ProfileManagement::Import(const std::filesystem::path& source) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) {
        notices_.ShowTip(kTipOperationFailed);
        return false;
    }
    const std::filesystem::path target = config_.Folder().ConfigIni();
    Result<std::string> bytes = ReadWholeFile(source);
    // A file that holds no settings would load as zeros for every button and DPI level.
    if (!bytes || !ConfigFiles::CheckSettingsBytes(source, *bytes).Usable()) {
        notices_.ShowTip(kTipOperationFailed);
        return false;
    }
    // The copy replaces config.ini in one step: a failure leaves the old file whole.
    if (!ini_.ReplaceFile(target, *bytes)) {
        notices_.ShowTip(kTipOperationFailed);
        return false;
    }
    for (int p = 0; p < kProfileCount; ++p) {
        config_.LoadProfile(p, false);
    }
    return true;
}

bool ProfileManagement::Export(const std::filesystem::path& destination) {
    Result<std::string> bytes = ReadWholeFile(config_.Folder().ConfigIni());
    // A destination left over from an earlier export must not pass for a successful copy:
    // the copy itself has to succeed.
    if (!bytes || !ini_.ReplaceFile(destination, *bytes)) {
        notices_.ShowTip(kTipOperationFailed);
        return false;
    }
    return true;
}

bool ProfileManagement::FactoryReset() {
    // A factory file that holds no settings would be saved over config.ini as zeros.
    if (const SettingsFileCheck check =
            config_.CheckSettingsFile(config_.Folder().ConfigResetIni());
        check.Unusable()) {
        notices_.ShowWarningText("configReset.ini cannot be used as settings (" + check.reason +
                                 "); the factory settings were not restored and nothing was "
                                 "changed.");
        return false;
    }
    bool saved = true;
    for (int p = kProfileCount - 1; p >= 0; --p) {
        config_.LoadProfile(p, true);
        saved = config_.SaveProfile(config_.Folder().ConfigIni(), p).ok() && saved;
    }
    if (!saved) {
        notices_.ShowTip(kTipOperationFailed);
    }
    return true;
}

bool ProfileManagement::StartupReset() {
    if (!FactoryReset()) {
        return false;
    }
    store_.Update([](Settings& s) { s.CurConfig = 0; });
    return true;
}

}  // namespace novu
