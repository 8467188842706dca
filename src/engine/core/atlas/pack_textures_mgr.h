#pragma once

#include <optional>
#include <span>
#include <vector>

#include "app/support/singleton.h"
#include "base/bytes.h"
#include "base/math/shapes.h"
#include "runtime/scene/ref.h"

namespace velk {

class Texture2D;

/// Lays square ASTC textures side by side along the bottom of one square atlas, by copying their blocks.
/// Main thread only.
class PackTexturesMgr : public singleton<PackTexturesMgr> {
public:
    using Textures = std::span<const Ref<Texture2D>>;
    using UvLists = std::span<const std::vector<Vector2>>;

    struct Atlas {
        /// Not readable.
        Ref<Texture2D> packedTex;
        /// All the lists, one after the other.
        std::vector<Vector2> packedUVs;
    };

    /// List i of `uvList` belongs to texture i, and the first texture's format counts for all. Unfit inputs, and
    /// those that are wider than `maxWidth` together, are logged and give nothing. To hold its mip levels the atlas
    /// may then be made wider still; a size that no texture can have throws `ArgumentOutOfRangeException`.
    std::optional<Atlas> PackTextures(Textures paraTexs, UvLists uvList, int maxWidth, bool bMipmap);

    /// Goes back to 4-pixel blocks, as after a packing.
    void clear();

    /// Rounded up to whole blocks.
    int GetTexBiasWidth(int length) const { return (length + blockPixel - 1) / blockPixel * blockPixel; }
    /// The mip levels that are left of a width below one block; else 0.
    int GetTexTailWidth(int length) const;
    /// The blocks in a square of that many pixels a side.
    int CalBlockMapWidth(int blockWidth) const;
    /// The padded width of each mip level.
    std::vector<int> getMipmapCountNPT(int width) const;
    /// The halvings down to 1.
    static int getMipmapCount(int width);
    static int getMipmapLevelWidth(int width, int level) { return width >> Math::Clamp(level, 0, 31); }
    static int getComboTexWidth(Textures texs);

private:
    /// One texture's, or the atlas's, blocks per row at each mip level.
    using Levels = std::vector<int>;

    bool init(Textures textures, UvLists uvList);
    int calMaxBaseWidth(int length) const;
    Bytes CopyLevels(const Levels& atlas, const std::vector<Levels>& sources) const;
    Bytes MergeTexturesData(int length, bool bMipmap) const;
    Levels LevelsInBlocks(int width, bool isEven) const;
    std::vector<Rect> CalTexcoorRects() const;
    std::vector<Vector2> mergUV(UvLists uvList) const;

    std::vector<Ref<Texture2D>> texs;
    /// For each texture, `getMipmapCountNPT` of its width.
    std::vector<std::vector<int>> texsLevelWidth;
    int blockPixel = 4;
    /// The atlas's side in pixels.
    int maxLength = 0;
};

}  // namespace velk
