#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "device/pointer_settings.h"

namespace novu {

// Tells the running Plasma session that `key` of `group` in the configuration file `file`
// changed, so it reads the file again. Best effort: without a session there is nobody to tell,
// and the next login reads the files anyway.
using PlasmaAnnounce =
    std::function<void(const std::string& file, const std::string& group, const std::string& key)>;

// KDE Plasma: the pointer acceleration in kcminputrc (the X11 session's [Mouse] entry and each
// pointer device the Wayland session keeps a group for) and WheelScrollLines in kdeglobals,
// both in the user's configuration folder, announced to the running session. On an X11
// session the acceleration is also set on the X server at once (`live`).
class PlasmaPointerSettings final : public PointerSettings {
public:
    PlasmaPointerSettings(std::filesystem::path configHome, PlasmaAnnounce announce,
                          std::unique_ptr<PointerSettings> live = nullptr);

    Result<int> MouseSpeed() const override;
    Result<void> SetMouseSpeed(const SliderMapping& speed) override;
    Result<int> WheelScrollLines() const override;
    Result<void> SetWheelScrollLines(int lines) override;

private:
    Result<std::string> ReadConfig(const char* name) const;

    std::filesystem::path configHome_;
    PlasmaAnnounce announce_;
    std::unique_ptr<PointerSettings> live_;
};

// The announcement on the session bus: KDE's configuration-change signal for the file's
// watchers and the global settings-changed signal for mouse settings.
void AnnounceOnSessionBus(const std::string& file, const std::string& group,
                          const std::string& key);

}  // namespace novu
