/*
 * The entry point for loading: it turns a name into an asset type and a runtime type, and hands
 * the request to a pooled `ResLoader`. Each load call gets its own loader, which is recorded in
 * `loaderList` and returned to the caller, who gives it back through `ReleaseLoader`. `Start` and
 * `Shutdown` enclose this use, and `Update` drives the pool and the resource manager. Questions
 * about names and bundles go to `AssetReferenceManager`.
 */
#include "engine/core/resources/project_resource.h"

#include "base/io/path.h"
#include "base/reflection/type_of.h"
#include "base/text/strings.h"
#include "engine/core/bundle_map/asset_reference_manager.h"
#include "engine/core/resources/res_loader.h"
#include "runtime/assets/content_library.h"
#include "runtime/assets/text_asset.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/sprite.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {

// Goes by the ending alone; the file is not opened.
AssetType ProjectResource::ParseAssetType(const std::string& name) {
    static constexpr std::pair<std::string_view, AssetType> BY_ENDING[] = {
        {".prefab", AssetType::Prefab},
        {".png", AssetType::Texture},
        {".jpg", AssetType::Texture},
        {".tga", AssetType::Texture},
        {".fbx", AssetType::Mesh},
        {ContentLibrary::SCENE_ENDING, AssetType::Scene},
        {".ttf", AssetType::Font},
        {".otf", AssetType::Font},
        {".mat", AssetType::Material},
        {".spriteatlas", AssetType::SpriteAtlas},
        {".asset", AssetType::ScriptableObject},
    };
    // Lower case matches the table, so "Hero.PNG" is a `Texture`. An ending that is not listed, or
    // none, gives `Object`.
    const std::string ending = ToLower(Path::Extension(name));
    for (const auto& [known, type] : BY_ENDING)
        if (known == ending)
            return type;
    return AssetType::Object;
}

// `isUI` matters for textures only: "icon.png" gives `Sprite` with it and `Texture` without. Types
// without a case, such as meshes and fonts, are asked for as plain `Object`.
const Type& ProjectResource::GetTypeByAssetType(AssetType assetType, bool isUI) {
    switch (assetType) {
        case AssetType::Prefab: return TypeOf<SceneObject>();
        case AssetType::Texture: return isUI ? TypeOf<Sprite>() : TypeOf<Texture>();
        case AssetType::Material: return TypeOf<Material>();
        case AssetType::TextAsset: return TypeOf<TextAsset>();
        case AssetType::SpriteAtlas: return TypeOf<SpriteAtlas>();
        case AssetType::ScriptableObject: return TypeOf<Asset>();
        default: return TypeOf<Object>();
    }
}

void ProjectResource::Start(ResourceMode mode) {
    loaderList.clear();
    ResourceManager::Init(mode);
}

void ProjectResource::Shutdown() {
    loaderList.clear();
    ResourceManager::Close();
}

void ProjectResource::Update() {
    ReferencePool::Update();
    ResourceManager::Update();
}

ResLoader* ProjectResource::GetLoader() {
    // Initialized before it is recorded, so `loaderList` holds only loaders that are ready for
    // use.
    auto* loader = ReferencePool::Acquire<ResLoader>();
    loader->Init();
    loaderList.insert(loader);
    return loader;
}

void ProjectResource::ReleaseLoader(ResLoader* loader) {
    // Taken off the list before the pool gets it, as the same pointer may be handed out again for
    // another load.
    loaderList.erase(loader);
    ReferencePool::Release(loader);
}

bool ProjectResource::HasAsset(const std::string& name) {
    return AssetReferenceManager::HasAsset(name);
}

bool ProjectResource::IsNeedDownload(const std::string& name) {
    return AssetReferenceManager::IsNeedDownload(name);
}

bool ProjectResource::IsNeedDownloadBundle(const std::string& bundleName) {
    return AssetReferenceManager::IsNeedDownloadBundle(bundleName);
}

std::string ProjectResource::GetAtlasName(const std::string& assetName) {
    return AssetReferenceManager::GetAtlasName(assetName);
}

std::string ProjectResource::GetBundleName(const std::string& assetname) {
    return AssetReferenceManager::GetBundleName(assetname);
}

IResLoader* ProjectResource::LoadAtlasAsync(const std::string& name, LoadedCallback callback, LoadPriority priority) {
    ResLoader* loader = GetLoader();
    // An atlas is asked for as a texture with the type `Sprite`, whatever the ending of its name.
    loader->LoadAtlas(name, AssetType::Texture, std::move(callback), TypeOf<Sprite>(), static_cast<int>(priority));
    return loader;
}

IResLoader* ProjectResource::LoadAssetAsync(const std::string& name, const Type& type, LoadedCallback callback,
                                            LoadPriority priority) {
    ResLoader* loader = GetLoader();
    // The ending decides the asset type, but the runtime type is the caller's: a ".png" may be
    // loaded as a `Sprite` or as a `Texture`.
    loader->LoadAsset(name, ParseAssetType(name), std::move(callback), type, static_cast<int>(priority));
    return loader;
}

IResLoader* ProjectResource::LoadSceneAsync(const std::string& name, LoadedCallback callback, LoadPriority priority,
                                            SceneLoadMode mode) {
    ResLoader* loader = GetLoader();
    // The caller gives the scene's name, which is turned into its asset name here; the other load
    // calls pass the name on unchanged.
    loader->LoadScene(ResourceManager::SceneAssetName(name), std::move(callback), static_cast<int>(priority), mode);
    return loader;
}

IResLoader* ProjectResource::PreloadAsync(const std::string& name, Action<> callback, bool isUI) {
    const AssetType assetType = ParseAssetType(name);
    ResLoader* loader = GetLoader();
    // With no type from the caller, the runtime type is derived from the ending and `isUI`. The
    // callback takes no arguments, so it learns that the preload ended, not what it gave.
    loader->Preload(name, assetType, std::move(callback), GetTypeByAssetType(assetType, isUI));
    return loader;
}

}  // namespace velk::ZoEngine::Implement
