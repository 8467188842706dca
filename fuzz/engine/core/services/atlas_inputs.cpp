/*
 * Builds up to five textures from the input, packs them into an atlas and checks that each packed
 * UV lies between 0 and 1, with slack at the top.
 */
#include "engine/core/atlas/pack_textures_mgr.h"
#include "fuzz/support/target.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/frame_loop.h"

using namespace velk;

// Three bytes a texture: width, height, and format with flags.
VELK_FUZZ_TARGET(input) {
    FrameLoop::RunFrame();
    std::vector<Ref<Texture2D>> textures;
    for (ByteView rest = input; rest.size() >= 3 && textures.size() < 5; rest = rest.subspan(3)) {
        // Kinds 0 to 5 give formats 48 to 53; byte 15 gives kind 7, a null texture.
        const int kind = rest[2] % 8;
        const auto format = kind == 6 ? TextureFormat::Alpha8 : static_cast<TextureFormat>(48 + kind);
        textures.push_back(kind == 7 ? nullptr
                                     : MakeRef<Texture2D>(rest[0] + 1, rest[1] + 1, format, (rest[2] & 8) != 0));
    }
    const std::vector<std::vector<Vector2>> uvs(input.size() % 3, {{-1, 2}, {2, 0.5f}});
    // A non-empty list proves that the input has at least three bytes.
    const bool withMips = !textures.empty() && (input[2] & 16);
    if (const auto atlas = PackTexturesMgr::Instance()->PackTextures(textures, uvs, 600, withMips))
        for (const Vector2 uv : atlas->packedUVs)
            fuzz::Expect(uv.x >= 0 && uv.x <= 1.001f && uv.y >= 0 && uv.y <= 1.001f);
}
