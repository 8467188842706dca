#include "tools/debug/apply_resolution.h"

#include <gtest/gtest.h>

#include "runtime/system/screen.h"

namespace velk::Orsk::Debugger {
namespace {

struct ResolutionCase {
    Vector2Int original, preset, expected;
};

TEST(ApplyResolution, ShrinksOnlyWhenThePresetIsClearlySmallerInBothSides) {
    const ResolutionCase cases[] = {
        {{2400, 1080}, {1440, 810}, {1800, 810}},    // the height ratio is the smaller one
        {{2400, 1080}, {1120, 640}, {1422, 640}},    // truncated, not rounded
        {{2400, 1080}, {2048, 1080}, {2400, 1080}},  // equal height
        {{2400, 1080}, {3072, 1620}, {2400, 1080}},  // larger preset
        {{1080, 2400}, {810, 1440}, {810, 1800}},    // the width ratio is the smaller one
        {{2200, 1100}, {2000, 1000}, {2200, 1100}},  // both ratios exactly 1.1
        {{2400, 1080}, {1600, 1000}, {2400, 1080}},  // only one ratio above 1.1
        {{3000, 1500}, {1500, 750}, {1500, 750}},    // equal ratios: the width becomes the preset's
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeResolution(c.original, c.preset), c.expected)
            << c.original.ToString() << " for " << c.preset.ToString();
    }
}

TEST(ApplyResolution, SetsTheScreenAndKeepsItsFullScreenMode) {
    Screen::SetResolution(2400, 1080, true);
    ApplyResolution({2400, 1080}, {1440, 810});
    EXPECT_EQ(Screen::Width, 1800);
    EXPECT_EQ(Screen::Height, 810);
    EXPECT_TRUE(Screen::FullScreen);

    ApplyResolution({2400, 1080}, {3072, 1620});
    EXPECT_EQ(Screen::Width, 2400);
    EXPECT_EQ(Screen::Height, 1080);
}

}  // namespace
}  // namespace velk::Orsk::Debugger
