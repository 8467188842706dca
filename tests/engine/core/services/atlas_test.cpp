/*
 * Checks atlas packing by stamping each source block with its origin and reading the stamps back
 * from the packed texture. Add builds square textures level by level, Pack hands them to
 * PackTexturesMgr with the UV lists, and BlockAt tells which source block landed at a given place.
 * The fixture's textures, uvs and atlas link these steps, so BlockAt may be called only after a
 * successful Pack.
 */
#include "engine/core/atlas/pack_textures_mgr.h"
#include "runtime/graphics/resources/texture.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using enum TextureFormat;
using testing::ElementsAre;

constexpr int BLOCK_BYTES = 16;

/// A block says where it came from: (texture, level, row, column). The texture counts from 1.
using Origin = std::array<int, 4>;

// Rounds up, so a partly filled block counts whole: 102 texels at side 4 give (102 + 3) / 4 = 26.
// The max keeps one block once the shift reaches 0.
int BlocksPerRow(const Texture2D& texture, int level) {
    const int side = Texture2D::BlockSide(texture.GetFormat());
    return (std::max(texture.Width() >> level, 1) + side - 1) / side;
}

class AtlasPacking : public RuntimeTest {
protected:
    void Add(TextureFormat format, std::initializer_list<int> widths, bool withMips = true) {
        for (const int width : widths) {
            const auto& texture = textures.emplace_back(MakeRef<Texture2D>(width, width, format, withMips));
            Bytes raw;
            for (int level = 0; level < texture->MipCount(); ++level) {
                const int side = BlocksPerRow(*texture, level);
                for (int i = 0; i < side * side; ++i) {
                    // The texture is already in the list when counted, so an all-zero block can
                    // only mean that nothing was copied there. Each fact must fit in one byte.
                    for (const int fact : Origin{static_cast<int>(textures.size()), level, i / side, i % side})
                        raw.push_back(static_cast<std::uint8_t>(fact));
                    raw.resize(raw.size() + BLOCK_BYTES - 4);
                }
            }
            texture->LoadRawData(raw);
        }
    }

    bool Pack(bool withMips, int maxWidth = 1024) {
        atlas = PackTexturesMgr::Instance()->PackTextures(textures, uvs, maxWidth, withMips);
        return atlas.has_value();
    }

    Origin BlockAt(int level, int row, int column) const {
        const Texture2D& texture = *atlas->packedTex;
        const ByteView block =
            texture.LevelData(level).subspan((row * BlocksPerRow(texture, level) + column) * BLOCK_BYTES);
        return {block[0], block[1], block[2], block[3]};
    }

    std::vector<Ref<Texture2D>> textures;
    std::vector<std::vector<Vector2>> uvs;
    std::optional<PackTexturesMgr::Atlas> atlas;
};

TEST_F(AtlasPacking, LaysPaddedTexturesSideBySideAndRemapsTheirUvs) {
    // Each 102 pads to 26 blocks, or 104 texels, so the second texture starts at block column 26
    // and the pair exactly fills 208.
    Add(ASTC_4x4, {102, 102});
    uvs = {{{1.2f, 0.5f}}, {{0, 0}, {1, 1}}};
    ASSERT_TRUE(Pack(false, 208));
    EXPECT_EQ(atlas->packedTex->Width(), 208);
    EXPECT_FALSE(atlas->packedTex->IsReadable());
    EXPECT_EQ(BlockAt(0, 25, 25), (Origin{1, 0, 25, 25}));
    EXPECT_EQ(BlockAt(0, 25, 51), (Origin{2, 0, 25, 25}));
    EXPECT_EQ(BlockAt(0, 26, 0), Origin{});
    // UVs scale by the unpadded 102 and shift by the padded start: 1.2 is clamped to 1 and gives
    // 102, while (1, 1) of the second gives 104 + 102 = 206.
    EXPECT_THAT(atlas->packedUVs, ElementsAre(Vector2(102, 51) / 208, Vector2(104, 0) / 208, Vector2(206, 102) / 208));
}

TEST_F(AtlasPacking, KeepsRowsStraightOnceATextureIsNarrowerThanABlock) {
    Add(ASTC_4x4, {256, 128, 64, 64});
    ASSERT_TRUE(Pack(true));
    EXPECT_EQ(BlockAt(1, 7, 63), (Origin{4, 1, 7, 7}));
    EXPECT_EQ(BlockAt(5, 1, 1), (Origin{1, 5, 1, 1}));
    // At level 5 the textures are 8, 4, 2 and 2 texels wide and the atlas has 4 block columns. The
    // first two fill columns 0 to 2; the 2-texel levels are left out, so column 3 stays empty.
    EXPECT_EQ(BlockAt(5, 0, 2), (Origin{2, 5, 0, 0}));
    EXPECT_EQ(BlockAt(5, 0, 3), Origin{});
    EXPECT_EQ(BlockAt(6, 0, 0), (Origin{1, 6, 0, 0}));
}

TEST_F(AtlasPacking, WidensAnUnevenAtlasUntilItsLevelsFit) {
    Add(ASTC_6x6, {100, 100});
    uvs = {{}, {{0, 1}}};
    ASSERT_TRUE(Pack(true, 204));
    EXPECT_EQ(atlas->packedTex->Width(), 384);
    EXPECT_EQ(BlockAt(1, 8, 17), (Origin{2, 1, 8, 8}));
    EXPECT_EQ(BlockAt(2, 4, 5), (Origin{2, 2, 4, 0}));
    EXPECT_THAT(atlas->packedUVs, ElementsAre(Vector2(102, 100) / 384));

    // The limit applies to the padded sum, 2 * 102 = 204, not to the widened 384 that passed
    // above.
    EXPECT_FALSE(Pack(true, 203));
    EXPECT_THAT(log.errors, ElementsAre("packed texs with > maxWidth"));
    // Widths round up to multiples of 6: 100 to 102, 50 to 54, 25 to 30.
    EXPECT_THAT(PackTexturesMgr::Instance()->getMipmapCountNPT(100), ElementsAre(102, 54, 30, 18, 12, 6, 6, 6));
}

TEST_F(AtlasPacking, LeavesTheLevelsThatATextureLacksEmpty) {
    Add(ASTC_8x8, {32}, false);
    Add(ASTC_8x8, {32});
    ASSERT_TRUE(Pack(true));
    // The first texture's two block columns stay reserved at level 1, which keeps the second at
    // column 2.
    EXPECT_EQ(BlockAt(1, 0, 0), Origin{});
    EXPECT_EQ(BlockAt(1, 0, 2), (Origin{2, 1, 0, 0}));
}

TEST_F(AtlasPacking, RefusesUnfitInputs) {
    EXPECT_FALSE(Pack(false));
    textures = {MakeRef<Texture2D>(4, 4)};
    EXPECT_FALSE(Pack(false));
    textures = {MakeRef<Texture2D>(4, 4, ASTC_4x4), {}};
    EXPECT_FALSE(Pack(false));
    textures.pop_back();
    // Two UV lists for one texture are refused, whereas other tests pack with no lists at all.
    uvs.resize(2);
    EXPECT_FALSE(Pack(false));
    EXPECT_THAT(log.errors, ElementsAre(testing::_, "不支持的合图格式：RGBA32", testing::_, testing::_));
}

}  // namespace
}  // namespace velk::test
