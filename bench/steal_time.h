#pragma once

#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace novu::bench {

// CPU time the hypervisor gave to other guests while this machine's threads were ready to run
// (the "steal" column of /proc/stat, all CPUs), in milliseconds since boot. Nothing on a
// machine that is not a guest or does not say.
inline std::optional<double> StolenMilliseconds() {
    std::ifstream stat("/proc/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind("cpu ", 0) != 0) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(4));
    unsigned long long ticks[8] = {};
    for (unsigned long long& value : ticks) {
        if (!(fields >> value)) {
            return std::nullopt;
        }
    }
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? static_cast<double>(ticks[7]) * 1000.0 / static_cast<double>(perSecond)
                         : std::optional<double>{};
}

// Steal time over a scope, for a benchmark's counters.
class StealMeter {
public:
    StealMeter() : start_(StolenMilliseconds()) {}
    // -1 when the machine does not report it.
    double Milliseconds() const {
        const std::optional<double> now = StolenMilliseconds();
        return start_ && now ? *now - *start_ : -1;
    }

private:
    std::optional<double> start_;
};

}  // namespace novu::bench
