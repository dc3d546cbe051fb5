/*
 * Builds config.ini key names and profile section names from a key's parts.
 */
#include "config/config_keys.h"

#include "base/text.h"

namespace novu {

// For example, LEFT_MAC with profile 2 and index 3 gives LEFT_MAC23, and DPI with suffix _R at
// index 1 gives DPI1_R.
std::string ConfigKey::NameFor(int profile, int index, bool indexed) const {
    std::string full(name);
    if (profileInName) {
        full += FormatDecimal(profile);
    }
    if (indexed) {
        full += FormatDecimal(index);
    }
    full += suffix;
    return full;
}

std::string config_keys::ProfileSection(int profile) {
    return "Config" + FormatDecimal(profile);
}

}  // namespace novu
