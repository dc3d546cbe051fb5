#include "sound/level_history.h"

#include <algorithm>
#include <cmath>

namespace novu {

namespace {

constexpr std::size_t kStatisticsWindow = 21;

struct Statistics {
    std::int32_t mean = 0;  // of the 15 middle values
    std::int32_t high = 0;  // of the two largest
    std::int32_t low = 0;   // of the two smallest
};

Statistics StatisticsOf(const LevelHistory& history) {
    std::array<std::int32_t, kStatisticsWindow> s{};
    std::copy_n(history.begin(), s.size(), s.begin());
    std::sort(s.begin(), s.end());
    std::int32_t middle = 0;
    for (std::size_t i = 3; i <= 17; ++i) {
        middle += s[i];
    }
    return {middle / 15, (s[19] + s[20]) / 2, (s[0] + s[1]) / 2};
}

// (numerator / denominator) x scale in single precision, truncated. The caller has ruled
// out a zero denominator, the case where the quotient is not a number.
std::int32_t ScaledPart(std::int32_t numerator, std::int32_t denominator, float scale) {
    const float product = static_cast<float>(numerator) / static_cast<float>(denominator) * scale;
    return static_cast<std::int32_t>(std::trunc(std::clamp(product, -1000.0f, 1000.0f)));
}

std::int32_t RawCount(const LevelHistory& history, const Statistics& st) {
    const std::int32_t newest = history[0];
    const std::int32_t cur = st.mean >= 83 && history[0] >= history[1] ? history[1] : history[0];
    if (st.mean <= 10) {
        return newest <= st.high + 3 ? ScaledPart(newest, st.high + 3, 5.0f) : 1;
    }
    if (st.mean <= 25) {
        return cur <= st.high + 5 ? ScaledPart(cur - st.low, st.high + 5 - st.low, 7.0f) + 1 : 1;
    }
    // From here on the range is high - low: a constant sound leaves nothing to scale.
    if (st.high == st.low) {
        return 1;
    }
    if (st.mean <= 50) {
        return cur <= st.high ? ScaledPart(cur - st.low, st.high - st.low, 9.0f) + 1 : 1;
    }
    if (st.mean <= 75) {
        return cur <= st.high ? ScaledPart(cur - st.low, st.high - st.low, 8.0f) + 2 : 1;
    }
    return ScaledPart(cur - st.low, st.high - st.low, 7.0f) + 3;
}

}  // namespace

std::int32_t LevelOfPeak(float peak) {
    if (!(peak > 0.0f)) {
        return 0;  // silence, and a meter that delivers no number
    }
    return std::min<std::int32_t>(100, static_cast<std::int32_t>(std::min(peak, 1.0f) * 100.0f));
}

void PushLevel(LevelHistory& history, std::int32_t level) {
    history[0] = level;
    std::copy_backward(history.begin(), history.end() - 1, history.end());
}

std::int32_t LevelCountOf(const LevelHistory& history) {
    const Statistics st = StatisticsOf(history);
    if (st.mean <= 1) {
        return 0;
    }
    const std::int32_t count = RawCount(history, st);
    if (count < 2) {
        return 1;
    }
    return std::min(count, 11);
}

}  // namespace novu
