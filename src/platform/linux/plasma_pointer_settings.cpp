/*
 * Reads and writes two KDE settings files under configHome_: the acceleration value in kcminputrc
 * and the wheel line count in kdeglobals. Every read goes through ReadConfig, which treats a
 * missing file as empty text, and an entry that is absent or not wholly a number falls back to a
 * default. Each setter edits the whole text with WithKdeConfigEntry, writes it atomically, and
 * only then calls the announce callback; the mouse speed also goes to the live setter last, with
 * its outcome ignored.
 */
#include "platform/linux/plasma_pointer_settings.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "base/file_io.h"
#include "platform/linux/kde_config_text.h"

namespace novu {

namespace {

constexpr const char* kInputFile = "kcminputrc";
constexpr const char* kGlobalsFile = "kdeglobals";
constexpr const char* kMouseGroup = "Mouse";
constexpr const char* kX11AccelerationKey = "XLbInptPointerAcceleration";
constexpr const char* kDeviceGroupPrefix = "Libinput]";
constexpr const char* kDeviceAccelerationKey = "PointerAcceleration";
constexpr const char* kGlobalsGroup = "KDE";
constexpr const char* kWheelLinesKey = "WheelScrollLines";
constexpr int kDefaultWheelLines = 3;  // Plasma's own default when the key is absent

// Tenths as KDE writes a number: "-0.6", "0", "1".
std::string TenthsText(int tenths) {
    const int whole = tenths / 10;
    const int rest = tenths % 10 < 0 ? -(tenths % 10) : tenths % 10;
    // Division truncates toward zero, so -9 to -1 give whole 0 and lose their sign, which the "-0"
    // branch restores; -6 gives whole 0 and rest 6, so "-0.6", while 15 gives "1.5" and 0 gives
    // "0".
    std::string text = tenths < 0 && whole == 0 ? "-0" : std::to_string(whole);
    return rest == 0 ? text : text + "." + std::to_string(rest);
}

template <class T>
std::optional<T> Number(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    T value{};
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    // The whole text must be the number: "1.5" read as int stops at the dot, and a leading space
    // or trailing text fails as well, so each yields nullopt and the caller's default.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

PlasmaPointerSettings::PlasmaPointerSettings(std::filesystem::path configHome,
                                             PlasmaAnnounce announce,
                                             std::unique_ptr<PointerSettings> live)
    : configHome_(std::move(configHome)), announce_(std::move(announce)), live_(std::move(live)) {}

Result<std::string> PlasmaPointerSettings::ReadConfig(const char* name) const {
    const std::filesystem::path path = configHome_ / name;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return std::string();  // nothing set yet: every entry has Plasma's default
    }
    Result<std::string> text = ReadWholeFile(path);
    if (!text) {
        return MakeError(Fault::File,
                         "the Plasma settings file " + path.string() + " could not be read");
    }
    return text;
}

Result<int> PlasmaPointerSettings::MouseSpeed() const {
    Result<std::string> text = ReadConfig(kInputFile);
    if (!text) {
        return text.error();
    }
    const auto acceleration =
        Number<double>(KdeConfigEntry(*text, kMouseGroup, kX11AccelerationKey));
    // An absent or unparsable entry counts as an acceleration of 0.0.
    return MouseSpeedOfDesktopSpeed(acceleration.value_or(0.0));
}

Result<void> PlasmaPointerSettings::SetMouseSpeed(const SliderMapping& speed) {
    Result<std::string> text = ReadConfig(kInputFile);
    if (!text) {
        return text.error();
    }
    const std::string value = TenthsText(speed.desktopTenths);
    std::string changed = WithKdeConfigEntry(*text, kMouseGroup, kX11AccelerationKey, value);
    // The same text goes into every group whose name starts with kDeviceGroupPrefix, but only
    // groups already in the file get it; none is created here.
    for (const std::string& group : KdeConfigGroups(changed)) {
        if (group.rfind(kDeviceGroupPrefix, 0) == 0) {
            changed = WithKdeConfigEntry(changed, group, kDeviceAccelerationKey, value);
        }
    }
    std::error_code error;
    // Its error is ignored, and the write below reports any failure to produce the file.
    std::filesystem::create_directories(configHome_, error);
    if (auto written = WriteFileAtomically(configHome_ / kInputFile, changed); !written) {
        return MakeError(Fault::File, "the Plasma settings file " +
                                          (configHome_ / kInputFile).string() +
                                          " could not be written");
    }
    // Announced only after the write succeeded, so a session that reads the file again finds the
    // new value; a failed write returns before anyone is told.
    if (announce_) {
        announce_(kInputFile, kMouseGroup, kX11AccelerationKey);
    }
    if (live_) {
        // The file is the setting; the X server only takes it for this session. A server
        // that refuses leaves the next login to apply the file.
        static_cast<void>(live_->SetMouseSpeed(speed));
    }
    return Ok();
}

Result<int> PlasmaPointerSettings::WheelScrollLines() const {
    Result<std::string> text = ReadConfig(kGlobalsFile);
    if (!text) {
        return text.error();
    }
    // Missing or non-integer text gives kDefaultWheelLines, 3.
    return Number<int>(KdeConfigEntry(*text, kGlobalsGroup, kWheelLinesKey))
        .value_or(kDefaultWheelLines);
}

Result<void> PlasmaPointerSettings::SetWheelScrollLines(int lines) {
    Result<std::string> text = ReadConfig(kGlobalsFile);
    if (!text) {
        return text.error();
    }
    const std::string changed =
        WithKdeConfigEntry(*text, kGlobalsGroup, kWheelLinesKey, std::to_string(lines));
    std::error_code error;
    std::filesystem::create_directories(configHome_, error);
    if (auto written = WriteFileAtomically(configHome_ / kGlobalsFile, changed); !written) {
        return MakeError(Fault::File, "the Plasma settings file " +
                                          (configHome_ / kGlobalsFile).string() +
                                          " could not be written");
    }
    if (announce_) {
        announce_(kGlobalsFile, kGlobalsGroup, kWheelLinesKey);
    }
    return Ok();
}

}  // namespace novu
