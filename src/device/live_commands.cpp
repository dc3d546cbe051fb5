/*
 * Turns the stored lighting and DPI-level colours into live commands. NormalLightingArgs maps the
 * shared settings to LightingEffect arguments; SendLiveLighting sends them, and LiveLightingBytes
 * encodes the same six bytes without sending. SendNormalLighting first writes the rebuilt
 * colour-cycle mask back into the store, then sends the copy it took.
 */
#include "device/live_commands.h"

namespace novu {

LightingArgs NormalLightingArgs(const SharedSettings& shared, std::uint8_t lightingMode) {
    LightingArgs args;
    args.colourMask = CycleMaskFromFlags(shared);
    // Only a MODE_LIGHT of 1 clears the on bit; any other value, 0 included, sets it.
    args.on = shared.MODE_LIGHT == 1 ? 0 : 1;
    args.effect = shared.LED_TYPE;
    args.flag = 0;
    args.speed = shared.LED_CYCTIME;
    args.mode = lightingMode;
    args.word = kNormalLightingWord;
    return args;
}

void SendNormalLighting(FeatureTransport& transport, SettingsStore& store,
                        std::uint8_t lightingMode) {
    // The mask is stored and the settings are copied in the same Update, so the report carries
    // exactly the values the store now holds.
    const SharedSettings shared = store.Update([](Settings& settings) {
        settings.shared.CYC_7COL_EN = CycleMaskFromFlags(settings.shared);
        return settings.shared;
    });
    SendLiveLighting(transport, shared, lightingMode);
}

void SendLiveLighting(FeatureTransport& transport, const SharedSettings& shared,
                      std::uint8_t lightingMode) {
    transport.LightingEffect(shared, NormalLightingArgs(shared, lightingMode));
}

std::array<std::uint8_t, 6> LiveLightingBytes(const SharedSettings& shared,
                                              std::uint8_t lightingMode) {
    return EncodeLightingEffect(shared, NormalLightingArgs(shared, lightingMode));
}

bool SendLevelColour(FeatureTransport& transport, const SharedSettings& shared, int level) {
    // This check runs before the colour arrays are indexed, so a level of 6 or 7 never reads past
    // them.
    if (level < 0 || level >= kDpiLevels) {
        return false;
    }
    const auto l = static_cast<std::size_t>(level);
    transport.LevelColour(static_cast<std::uint8_t>(level), shared.DPI_R[l], shared.DPI_G[l],
                          shared.DPI_B[l]);
    return true;
}

}  // namespace novu
