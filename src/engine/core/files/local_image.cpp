/*
 * Reads an image file into a texture and hands it to the callbacks waiting for it. Every attempt
 * to load ends in `SetAssetObject`, with an empty texture if the read failed, so that no one is
 * left waiting.
 */
#include "engine/core/files/local_image.h"

#include "app/support/d.h"
#include "base/io/file.h"
#include "runtime/graphics/resources/texture.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr int PLACEHOLDER_SIZE = 32;
constexpr float LATE_RELEASE_DELAY = 0.1f;

Ref<Texture2D> ReadTexture(const std::string& path) {
    if (!File::Exists(path))
        return {};
    const Bytes bytes = File::ReadBytes(path);
    const auto texture = MakeRef<Texture2D>(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, TextureFormat::ASTC_6x6, false);
    if (texture->LoadImage(bytes))
        return texture;
    // The failed texture is handed to nobody, so it has to be destroyed here.
    Destroy(texture);
    return {};
}

}  // namespace

void LocalImage::Init(std::string localPath, AssetType type) {
    LocalPath = std::move(localPath);
    m_assetType = type;
}

void LocalImage::AddCallback(LoadCallback* callback) {
    if (IsLoaded)
        callback->Invoke(LocalPath, Asset);
    else
        m_callbackList.push_back(callback);
}

void LocalImage::LoadFile() {
    // `IsLoaded` stays false, as no read was tried.
    if (IsUnused())
        return;
    Ref<Texture2D> texture;
    try {
        texture = ReadTexture(LocalPath);
    } catch (...) {
        D::exception(*CurrentException());
    }
    SetAssetObject(texture);
}

void LocalImage::SetAssetObject(const Ref<Object>& object) {
    // Set together with the asset before the callbacks run, so that a callback asking for this
    // image again is answered at once and does not join the list being worked through.
    IsLoaded = true;
    Asset = object;
    PostponeRelease(LATE_RELEASE_DELAY);
    LoadCallback::InvokeAll(m_callbackList, LocalPath, Asset);
}

void LocalImage::Clear() {
    Destroy(Asset);
    LoadCallback::DropAll(m_callbackList);
    *this = {};
}

}  // namespace velk::ZoEngine::Implement
