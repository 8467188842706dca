/*
 * Pins the exact text of a pixel's ToString, including the two spaces and a whole weight without
 * decimals.
 */
#include "render/quality/scene/terrain_texture_data.h"

#include <gtest/gtest.h>

namespace velk::test {
namespace {

TEST(TerrainTextureData, APixelReadsAsLayerChannelAndWeight) {
    EXPECT_EQ((ControlTexPixelInfo{3, ColorChannel::G, 0.5f}.ToString()), "3 G  0.5");
    EXPECT_EQ((ControlTexPixelInfo{0, ColorChannel::A, 1}.ToString()), "0 A  1");
}

}  // namespace
}  // namespace velk::test
