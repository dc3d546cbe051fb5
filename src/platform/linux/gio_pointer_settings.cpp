/*
 * Reads and writes the GNOME mouse speed through GSettings. Every call opens a fresh settings
 * object, and it does so only after checking that the schema and its `speed` key exist. The
 * wheel-lines methods always return the same error.
 */
#include "platform/linux/gio_pointer_settings.h"

#include <gio/gio.h>

#include <memory>

namespace novu {

namespace {

constexpr const char* kSchema = "org.gnome.desktop.peripherals.mouse";
constexpr const char* kSpeedKey = "speed";

struct ObjectUnref {
    void operator()(GSettings* settings) const { g_object_unref(settings); }
};
using SettingsPtr = std::unique_ptr<GSettings, ObjectUnref>;

// Looked up first: GIO aborts the process when asked for a schema that is not installed.
Result<SettingsPtr> OpenMouseSettings() {
    // The default source can be null when no schemas are installed at all. The lookup passes TRUE,
    // so parent sources are searched too.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source != nullptr ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    if (schema == nullptr) {
        return MakeError(Fault::System, std::string("the GNOME mouse settings (") + kSchema +
                                            ") are not installed");
    }
    const bool hasSpeed = g_settings_schema_has_key(schema, kSpeedKey) != FALSE;
    // The object is created only when the key exists. g_settings_new_full takes its own reference
    // on the schema, which is why the schema can be released right after.
    SettingsPtr settings(hasSpeed ? g_settings_new_full(schema, nullptr, nullptr) : nullptr);
    g_settings_schema_unref(schema);
    if (!settings) {
        return MakeError(Fault::System,
                         std::string("the GNOME mouse settings have no ") + kSpeedKey + " key");
    }
    return settings;
}

Error NoWheelLines() {
    return MakeError(Fault::System, "GNOME has no setting for the lines one wheel notch scrolls");
}

}  // namespace

Result<int> GioPointerSettings::MouseSpeed() const {
    Result<SettingsPtr> settings = OpenMouseSettings();
    if (!settings) {
        return settings.error();
    }
    return MouseSpeedOfDesktopSpeed(g_settings_get_double(settings->get(), kSpeedKey));
}

Result<void> GioPointerSettings::SetMouseSpeed(const SliderMapping& speed) {
    Result<SettingsPtr> settings = OpenMouseSettings();
    if (!settings) {
        return settings.error();
    }
    // The slider's tenths become GNOME's fraction, so -5 becomes -0.5. g_settings_set_double
    // returns FALSE when the key is not writable.
    if (g_settings_set_double(settings->get(), kSpeedKey, speed.desktopTenths / 10.0) == FALSE) {
        return MakeError(Fault::System, "the GNOME pointer speed is locked by the administrator");
    }
    // Writes reach the settings daemon asynchronously; the command-line tool may exit next.
    g_settings_sync();
    return Ok();
}

// Reading and setting wheel lines both fail with the same message and touch no settings.
Result<int> GioPointerSettings::WheelScrollLines() const {
    return NoWheelLines();
}

Result<void> GioPointerSettings::SetWheelScrollLines(int) {
    return NoWheelLines();
}

}  // namespace novu
