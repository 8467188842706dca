/*
 * Packs square ASTC textures into one atlas by copying their compressed blocks, without decoding.
 * `PackTextures` drives it: `init` checks the inputs and stores the textures, the block side and
 * each texture's padded mip widths; from these come the atlas side, the remapped UVs and the raw
 * data, level by level. The helpers share that state, so the packing ones are right only between
 * `init` and `clear`.
 */
#include "engine/core/atlas/pack_textures_mgr.h"

#include <bit>

#include "app/support/d.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {
namespace {

// An ASTC block takes 16 bytes whatever its footprint, so byte offsets follow from block counts
// alone.
constexpr std::size_t BLOCK_BYTES = 16;
constexpr float ATLAS_MIP_BIAS = -2;

/// A square of blocks, row by row, inside raw texture data.
struct Square {
    /// In blocks, from the start of the data.
    std::size_t offset = 0;
    std::size_t side = 0;

    std::size_t ByteOffset(std::size_t row, std::size_t column) const {
        return (offset + row * side + column) * BLOCK_BYTES;
    }
    /// The level that follows this one.
    Square Next(std::size_t nextSide) const { return {offset + side * side, nextSide}; }
};

/// Copies the corner of `from` that fits to the right of `column`. Blocks that the source lacks are left as they are.
void CopyBlocks(const Bytes& source, Square from, Bytes& target, Square to, std::size_t column) {
    // A column at or past the target's side gives 0, which also keeps the unsigned subtraction
    // from wrapping. With a target side of 4, column 3 and a source side of 2, one block per row
    // is copied.
    const std::size_t count = column < to.side ? std::min(from.side, to.side - column) : 0;
    for (std::size_t row = 0; row < count && from.ByteOffset(row, 0) < source.size(); ++row) {
        const std::size_t start = from.ByteOffset(row, 0);
        // The loop condition keeps `start` below the size; the last row is cut short where the
        // data ends.
        std::copy_n(&source[start], std::min(count * BLOCK_BYTES, source.size() - start),
                    &target[to.ByteOffset(row, column)]);
    }
}

int LevelOrZero(const std::vector<int>& levels, std::size_t level) {
    return level < levels.size() ? levels[level] : 0;
}

int BitWidth(int value) {
    return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(value, 0))));
}

/// The exponent of the nearest power of two; a tie goes up.
int NearestExponent(int value) {
    // Adding a third carries a value from 1.5 times a power of two over to the next: 5 becomes 6
    // and gives 2, while 6 becomes 8 and gives 3.
    return BitWidth(value + value / 3) - 1;
}

bool IsPowerOfTwo(int value) {
    return std::has_single_bit(static_cast<unsigned>(value));
}

}  // namespace

std::optional<PackTexturesMgr::Atlas> PackTexturesMgr::PackTextures(Textures paraTexs, UvLists uvList, int maxWidth,
                                                                    bool bMipmap) {
    if (!init(paraTexs, uvList))
        return std::nullopt;
    std::int64_t total = 0;
    for (const std::vector<int>& widths : texsLevelWidth)
        total += widths.front();
    if (maxWidth < total) {
        D::error("packed texs with > maxWidth");
        return std::nullopt;
    }

    Bitmap::CheckSize(total, total);
    const int length = static_cast<int>(total);
    // Set before the UVs and the data are made, since both are measured against this side.
    maxLength = bMipmap && !IsPowerOfTwo(length) ? calMaxBaseWidth(length) : length;
    Atlas atlas{MakeRef<Texture2D>(maxLength, maxLength, texs.front()->GetFormat(), bMipmap), mergUV(uvList)};
    atlas.packedTex->LoadRawData(MergeTexturesData(length, bMipmap));
    atlas.packedTex->mipBias = ATLAS_MIP_BIAS;
    atlas.packedTex->Apply(true);
    clear();
    return atlas;
}

void PackTexturesMgr::clear() {
    texs.clear();
    texsLevelWidth.clear();
    blockPixel = 4;
}

bool PackTexturesMgr::init(Textures textures, UvLists uvList) {
    clear();
    if (textures.empty() || uvList.size() > textures.size() || std::ranges::any_of(textures, std::logical_not())) {
        D::error("PackTextures needs at least one texture, and one for each UV list");
        return false;
    }
    const TextureFormat format = textures.front()->GetFormat();
    if (format < TextureFormat::ASTC_4x4 || format > TextureFormat::ASTC_12x12) {
        D::error("不支持的合图格式：{0}", format);
        return false;
    }
    texs.assign(textures.begin(), textures.end());
    // Has to come before the widths, which are rounded up to this side.
    blockPixel = Texture2D::BlockSide(format);
    for (const Ref<Texture2D>& texture : texs)
        texsLevelWidth.push_back(getMipmapCountNPT(texture->Width()));
    return true;
}

int PackTexturesMgr::GetTexTailWidth(int length) const {
    return length >= blockPixel ? 0 : BitWidth(length);
}

int PackTexturesMgr::CalBlockMapWidth(int blockWidth) const {
    return static_cast<int>(std::int64_t{blockWidth / blockPixel} * blockWidth / blockPixel);
}

// Each level is half of the padded one before it, rounded up again. With 4-pixel blocks, 20 gives
// 20, 12, 8, 4 and then, as 2 is less than a block, two more levels of 4.
std::vector<int> PackTexturesMgr::getMipmapCountNPT(int width) const {
    std::vector<int> widths;
    while (width > 0) {
        widths.push_back(GetTexBiasWidth(width));
        width = widths.back() / 2;
        if (width < blockPixel) {
            widths.insert(widths.end(), NearestExponent(width + 1), blockPixel);
            break;
        }
    }
    return widths;
}

int PackTexturesMgr::getMipmapCount(int width) {
    return BitWidth(width / 2);
}

int PackTexturesMgr::getComboTexWidth(Textures texs) {
    int total = 0;
    for (const Ref<Texture2D>& texture : texs)
        total += texture->Width();
    return total;
}

// Each texture's levels are padded on their own, so together they can be wider than the atlas's level. A level at
// which some texture is down to one block is not worth widening for.
int PackTexturesMgr::calMaxBaseWidth(int length) const {
    const std::vector<int> LevelCount = getMipmapCountNPT(length);
    int needed = length;
    for (std::size_t level = 0; level < LevelCount.size(); ++level) {
        int total = 0;
        bool isTiny = false;
        for (const std::vector<int>& widths : texsLevelWidth) {
            total += LevelOrZero(widths, level);
            isTiny |= LevelOrZero(widths, level) == blockPixel;
        }
        // The shift scales a level's need back to level 0. Two textures of 100 in 4-pixel blocks
        // start from 200: level 1 needs 104 against 100, so 208; level 2 needs 56 against 52, so
        // 224; level 3 needs 32 against 28, so 256, which is the result.
        if (!isTiny && total > LevelCount[level])
            needed = std::max(needed, total << level);
    }
    return needed;
}

// With `isEven` the widths are plainly halved and the count comes from the atlas, so every texture
// gets as many levels as the atlas has; otherwise each chain is padded on its own and may be
// shorter.
PackTexturesMgr::Levels PackTexturesMgr::LevelsInBlocks(int width, bool isEven) const {
    Levels levels;
    if (isEven)
        for (int level = 0; level < getMipmapCount(maxLength); ++level)
            levels.push_back(getMipmapLevelWidth(width, level));
    else
        levels = getMipmapCountNPT(width);
    for (int& side : levels)
        side /= blockPixel;
    return levels;
}

Bytes PackTexturesMgr::MergeTexturesData(int length, bool bMipmap) const {
    // Judged by the sum, not by `maxLength`: a sum of 200 that was widened to 256 still uses the
    // padded levels, for which it was widened.
    const bool isEven = IsPowerOfTwo(length);
    Levels atlas = LevelsInBlocks(maxLength, isEven);
    if (!bMipmap)
        atlas.resize(1);
    std::vector<Levels> sources;
    for (const std::vector<int>& widths : texsLevelWidth)
        sources.push_back(LevelsInBlocks(widths.front(), isEven));
    return CopyLevels(atlas, sources);
}

Bytes PackTexturesMgr::CopyLevels(const Levels& atlas, const std::vector<Levels>& sources) const {
    std::size_t blocks = 0;
    for (const std::size_t side : atlas)
        blocks += side * side;
    Bytes data(blocks * BLOCK_BYTES);

    // Starts as an empty square, so that the first `Next` lands on offset 0.
    Square target;
    std::vector<Square> squares(texs.size());
    for (std::size_t level = 0; level < atlas.size(); ++level) {
        target = target.Next(atlas[level]);
        std::size_t column = 0;
        for (std::size_t i = 0; i < texs.size(); ++i) {
            // The levels follow one another in each texture's own data, so its square advances
            // once a level. A texture that has run out of levels gets side 0 and copies nothing.
            squares[i] = squares[i].Next(LevelOrZero(sources[i], level));
            CopyBlocks(texs[i]->RawData(), squares[i], data, target, column);
            column += squares[i].side;
        }
    }
    return data;
}

std::vector<Rect> PackTexturesMgr::CalTexcoorRects() const {
    const auto share = [this](int pixels) { return static_cast<float>(pixels) / static_cast<float>(maxLength); };
    std::vector<Rect> texcoorRects;
    float left = 0;
    for (const Ref<Texture2D>& texture : texs) {
        texcoorRects.push_back({left, 0, share(texture->Width()), share(texture->Width())});
        // A region ends at the real width, but the next texture starts on a block boundary: 50
        // pixels in 4-pixel blocks are followed at 52.
        left += share(GetTexBiasWidth(texture->Width()));
    }
    return texcoorRects;
}

std::vector<Vector2> PackTexturesMgr::mergUV(UvLists uvList) const {
    const std::vector<Rect> regions = CalTexcoorRects();
    std::vector<Vector2> packed;
    for (std::size_t i = 0; i < uvList.size(); ++i) {
        // `init` has made sure that each list has a region. A u of 0.5 in a region from 0.25 to
        // 0.5 becomes 0.375.
        const Vector2 low = regions[i].Min(), high = regions[i].Max();
        for (const Vector2 uv : uvList[i])
            packed.emplace_back(Math::Lerp(low.x, high.x, uv.x), Math::Lerp(low.y, high.y, uv.y));
    }
    return packed;
}

}  // namespace velk
