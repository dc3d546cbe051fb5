// The level history and the level count: which loudness turns into how many lights.
#include "sound/level_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace novu {
namespace {

// A history whose window (entries 0..20) holds `newest` twice, as a sample leaves it,
// `loudest` twice when given, and `rest` in the other places.
LevelHistory Window(std::int32_t newest, std::int32_t rest, std::int32_t loudest = -1) {
    LevelHistory h{};
    h.fill(rest);
    h[0] = newest;
    h[1] = newest;
    if (loudest >= 0) {
        h[2] = loudest;
        h[3] = loudest;
    }
    return h;
}

TEST(LevelHistory, ANewLevelFillsEntriesZeroAndOneAndTheRestMoveUp) {
    LevelHistory h{};
    for (std::int32_t level : {7, 8, 9}) {
        PushLevel(h, level);
    }
    EXPECT_EQ(h[0], 9);
    EXPECT_EQ(h[1], 9);
    EXPECT_EQ(h[2], 8);
    EXPECT_EQ(h[3], 7);
    EXPECT_EQ(h[4], 0);

    h.fill(5);
    h[49] = 99;
    PushLevel(h, 1);
    EXPECT_EQ(h[49], 5) << "the oldest entry falls out";
}

TEST(LevelHistory, PeaksBecomeWholeLevelsWithinZeroToHundred) {
    EXPECT_EQ(LevelOfPeak(0.0f), 0);
    EXPECT_EQ(LevelOfPeak(0.9f), 90);
    EXPECT_EQ(LevelOfPeak(0.256f), 25);
    EXPECT_EQ(LevelOfPeak(1.0f), 100);
    EXPECT_EQ(LevelOfPeak(3.5f), 100);  // a clipping source
    EXPECT_EQ(LevelOfPeak(-0.2f), 0);
    EXPECT_EQ(LevelOfPeak(std::nanf("")), 0);
}

TEST(LevelHistory, LevelCountByLoudnessAndContrast) {
    struct Case {
        const char* what;
        LevelHistory history;
        std::int32_t count;
    };
    std::vector<Case> cases = {
        {"silence", Window(0, 0), 0},
        {"a single burst in silence: the trimmed mean stays 0", Window(30, 0), 0},
        {"mean 1 is still quiet", Window(1, 1), 0},
        {"quiet constant 2: 2 / 5 x 5", Window(2, 2), 2},
        {"quiet constant 5: 5 / 8 x 5 truncated", Window(5, 5), 3},
        {"quiet burst: 8 / 11 x 5 truncated", Window(8, 2), 3},
        {"soft constant 20 sits at the quiet end", Window(20, 20), 1},
        {"medium peak at the top: 10 / 10 x 9 + 1", Window(40, 30), 10},
        {"medium half-way: 0.5 x 9 truncated + 1", Window(35, 30, 40), 5},
        {"loud peak at the top: 10 / 10 x 8 + 2", Window(70, 60), 10},
        {"loud half-way: 0.5 x 8 + 2", Window(65, 60, 70), 6},
        {"very loud at the top: 20 / 20 x 7 + 3", Window(100, 80), 10},
        {"very loud half-way: 3.5 truncated + 3", Window(90, 80, 100), 6},
        {"a constant medium level has no range: 1", Window(40, 40), 1},
        {"a constant very loud level has no range: 1", Window(90, 90), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelCountOf(c.history), c.count) << c.what;
    }
}

TEST(LevelHistory, OnlyTheLast21EntriesCount) {
    LevelHistory h = Window(0, 0);
    for (std::size_t i = 21; i < h.size(); ++i) {
        h[i] = 100;
    }
    EXPECT_EQ(LevelCountOf(h), 0);
}

}  // namespace
}  // namespace novu
