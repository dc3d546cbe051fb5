/*
 * Restores the mouse's lighting. It reads the device's current DPI level, sends that level's
 * colour and then the normal lighting. After a 2 ms pause it writes the DPI level stored in the
 * config file back into the settings and finishes the transport.
 */
#include "ui/lighting_resync.h"

#include "config/config_keys.h"
#include "device/live_commands.h"
#include "device/read_back.h"

namespace novu {

void RestoreLighting(FeatureTransport& transport, SettingsStore& store, const IniFiles& ini,
                     const DataFolder& data, Clock& clock, std::uint8_t lightingMode) {
    const int level = ReadDpiLevel(transport);
    SendLevelColour(transport, store.Snapshot().shared, level);
    SendNormalLighting(transport, store, lightingMode);
    clock.SleepFor(Ms(2));
    const int stored =
        ini.GetNumber(data.ConfigIni(), config_keys::kShareSection, config_keys::kDpiLevel.name,
                      config_keys::kDpiLevel.bufferChars);
    store.Update([stored](Settings& s) { s.shared.DPI_LEVEL = stored; });
    transport.Finish();
}

}  // namespace novu
