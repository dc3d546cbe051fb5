#include <systemd/sd-bus.h>

#include "platform/linux/plasma_pointer_settings.h"

namespace novu {

namespace {

// KDE's configuration watchers listen for this signal on the path of the file's name; its
// argument maps each changed group to the names of its changed keys.
void AnnounceConfigChanged(sd_bus* bus, const std::string& file, const std::string& group,
                           const std::string& key) {
    sd_bus_message* message = nullptr;
    const std::string path = "/" + file;
    if (sd_bus_message_new_signal(bus, &message, path.c_str(), "org.kde.kconfig.notify",
                                  "ConfigChanged") < 0) {
        return;
    }
    const bool built = sd_bus_message_open_container(message, 'a', "{saay}") >= 0 &&
                       sd_bus_message_open_container(message, 'e', "saay") >= 0 &&
                       sd_bus_message_append(message, "s", group.c_str()) >= 0 &&
                       sd_bus_message_open_container(message, 'a', "ay") >= 0 &&
                       sd_bus_message_append_array(message, 'y', key.data(), key.size()) >= 0 &&
                       sd_bus_message_close_container(message) >= 0 &&
                       sd_bus_message_close_container(message) >= 0 &&
                       sd_bus_message_close_container(message) >= 0;
    if (built) {
        static_cast<void>(sd_bus_send(bus, message, nullptr));  // best effort, as said
    }
    sd_bus_message_unref(message);
}

}  // namespace

void AnnounceOnSessionBus(const std::string& file, const std::string& group,
                          const std::string& key) {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) {
        return;  // no session bus: nobody runs who would listen
    }
    AnnounceConfigChanged(bus, file, group, key);
    // The global change signal: settings changed (3), in the mouse category (0). The
    // compositor and the programs' platform integration read the mouse settings again on it.
    static_cast<void>(sd_bus_emit_signal(bus, "/KGlobalSettings", "org.kde.KGlobalSettings",
                                         "notifyChange", "ii", 3, 0));
    static_cast<void>(sd_bus_flush(bus));
    sd_bus_flush_close_unref(bus);
}

}  // namespace novu
