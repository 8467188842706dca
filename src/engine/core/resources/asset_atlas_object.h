#pragma once

#include <map>

#include "engine/core/resources/asset_object.h"

namespace velk {

class Sprite;
class SpriteAtlas;

namespace ZoEngine::Implement {

/// The entry of a sprite atlas. Each callback gets the sprite of its own name instead of the atlas.
class AssetAtlasObject final : public AssetObject {
public:
    void ExecuteCallback() override;
    void SetAssetObject(AssetType assetType, const Ref<Object>& object) override;
    /// Destroys the sprites too.
    void Clear() override;

    /// By its file name. It is taken from the atlas once, and a miss is logged once.
    Ref<Sprite> GetSprite(const std::string& spriteName);

private:
    Ref<SpriteAtlas> spriteAtlas;
    std::map<std::string, Ref<Sprite>> m_spriteMap;
};

}  // namespace ZoEngine::Implement
}  // namespace velk
