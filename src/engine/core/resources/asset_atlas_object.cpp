/*
 * Answers requests for single sprites out of one loaded atlas, with each sprite looked up in
 * m_spriteMap before the atlas is asked.
 */
#include "engine/core/resources/asset_atlas_object.h"

#include "app/support/d.h"
#include "base/io/path.h"
#include "runtime/graphics/resources/sprite.h"

namespace velk::ZoEngine::Implement {

void AssetAtlasObject::ExecuteCallback() {
    // The queue is moved out first, so a callback that queues another request does not disturb the
    // loop.
    for (LoadCallback* callback : std::exchange(m_callbackQueue, {}))
        callback->Invoke(callback->GetAssetName(), GetSprite(callback->GetAssetName()));
}

void AssetAtlasObject::SetAssetObject(AssetType assetType, const Ref<Object>& object) {
    spriteAtlas = object.As<SpriteAtlas>();
    AssetObject::SetAssetObject(assetType, object);
}

void AssetAtlasObject::Clear() {
    for (const auto& [name, sprite] : std::exchange(m_spriteMap, {}))
        DestroyNow(sprite);
    spriteAtlas = nullptr;
    AssetObject::Clear();
}

Ref<Sprite> AssetAtlasObject::GetSprite(const std::string& spriteName) {
    if (spriteName == AssetName)
        return {};
    // The folder and extension are dropped: icons/coin.png becomes coin, so paths that share a
    // file name share one sprite.
    const std::string key = Path::FileNameWithoutExtension(spriteName);
    if (const auto cached = m_spriteMap.find(key); cached != m_spriteMap.end())
        return cached->second;
    // Nothing is cached here, so the same name can still be found once the atlas is set.
    if (!spriteAtlas)
        return {};

    const Ref<Sprite> sprite = m_spriteMap[key] = spriteAtlas->GetSprite(key);
    if (!sprite)
        D::error("<AssetAtlasObject>.GetSprite 图集 {0} 缺失资源 {1}", AssetName, spriteName);
    else if (!sprite->texture)
        D::error("<AssetAtlasObject>.GetSprite 图集 {0} 资源 {1} 'sprite.texture'信息丢失", AssetName, spriteName);
    return sprite;
}

}  // namespace velk::ZoEngine::Implement
