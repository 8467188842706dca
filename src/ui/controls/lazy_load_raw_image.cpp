/*
 * Shows a named texture or a picture file, with a single handle in resLoader for either. Both
 * kinds of load end in LoadAssetCallback, which sets the picture and then tells the handlers.
 * Choosing one source clears the fields of the other, and CheckResource reads those fields on
 * enabling to decide what to load.
 */
#include "ui/controls/lazy_load_raw_image.h"

#include "app/storage/folder_mod.h"
#include "app/support/safe_slots.h"
#include "base/reflection/describe.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(LazyLoadRawImage, "ZoGUI.LazyLoadRawImage")
    .Base<RawImage>()
    .Field("rawImageName", &LazyLoadRawImage::rawImageName)
    .Field("needSetNativeSize", &LazyLoadRawImage::needSetNativeSize);

void LazyLoadRawImage::Load(std::string assetName) {
    const Ref<Texture>& shown = GetTexture();
    // The name already shown only raises the event, but if the texture on screen is the one called
    // EmptySprite, the name is loaded again.
    if (assetName.empty() || (assetName == rawImageName && shown && shown->Name() != "EmptySprite"))
        return RaiseLoaded(std::move(assetName));
    rawImageName = std::move(assetName);
    LoadSprite();
}

void LazyLoadRawImage::Load(std::string local, std::string server) {
    if (local.empty())
        return RaiseLoaded(std::move(local));
    if (local == localPath) {
        RaiseLoaded(std::move(local));
        return EventExtension::SafeInvoke(OnLoadedResult, true);
    }

    // ReleaseAsset clears both paths, so it has to run before the new ones are stored.
    ReleaseAsset();
    localPath = std::move(local);
    serverPath = std::move(server);
    rawImageName.clear();
    // For an inactive image the stored path is enough: OnEnable reaches it through CheckResource.
    if (GetSceneObject()->ActiveInHierarchy())
        LoadPictureFile();
}

void LazyLoadRawImage::SetTexture(Ref<Texture> tex) {
    ReleaseAsset();
    rawImageName.clear();
    RawImage::SetTexture(std::move(tex));
    if (needSetNativeSize)
        SetNativeSize();
}

void LazyLoadRawImage::OnEnable() {
    RawImage::OnEnable();
    CheckResource();
}

void LazyLoadRawImage::OnDisable() {
    RawImage::OnDisable();
    ReleaseAsset();
}

void LazyLoadRawImage::CheckResource() {
    // A load by name can start while the image is disabled, and its handle then prevents a second
    // load here, provided a texture is set.
    if (GetTexture() && resLoader)
        return;
    if (!rawImageName.empty())
        LoadSprite();
    else if (!localPath.empty())
        LoadPictureFile();
}

void LazyLoadRawImage::LoadSprite() {
    ReleaseAsset();
    ShowEmptyTexture();
    if (rawImageName != EMPTY_SPRITE_NAME)
        resLoader.Hold(ZoGUITools::LoadAssetAction(std::string(rawImageName), TypeOf<Texture>(),
                                                   {this, &LazyLoadRawImage::LoadAssetCallback},
                                                   ZoEngine::LoadPriority::MostPrior));
}

void LazyLoadRawImage::LoadPictureFile() {
    // Only the handle is released, because ReleaseAsset would also clear the paths that the load
    // below needs.
    resLoader.Release();
    ShowEmptyTexture();
    resLoader.Hold(
        FolderMod::LoadFile(FolderType::Image, localPath, serverPath, {this, &LazyLoadRawImage::LoadAssetCallback}));
}

void LazyLoadRawImage::LoadAssetCallback(const std::string&, const Ref<Object>& asset) {
    if (IsDead())
        return;
    const Ref<Sprite> sprite = asset.As<Sprite>();
    // A sprite is accepted for its texture; one without a texture counts as a failure.
    const Ref<Texture> texture = sprite ? sprite->texture : asset.As<Texture>();
    if (texture) {
        RawImage::SetTexture(texture);
    } else {
        // Cleared before the handlers hear of it, so that they can ask for the same file again.
        ShowEmptyTexture();
        localPath.clear();
        serverPath.clear();
    }

    EventExtension::SafeInvoke(OnLoadedResult, static_cast<bool>(texture));
    // Asked again because a handler called just above may have destroyed the image.
    if (needSetNativeSize && !IsDead())
        SetNativeSize();
    RaiseLoaded(rawImageName);
}

void LazyLoadRawImage::ReleaseAsset() {
    // Nothing held means that the texture on screen may be the caller's, so it is left there.
    if (resLoader.Release())
        ShowEmptyTexture();
    // The paths go in either case, while rawImageName stays for the next enabling.
    localPath.clear();
    serverPath.clear();
}

void LazyLoadRawImage::ShowEmptyTexture() {
    RawImage::SetTexture(ZoGUITools::GetEmptyTexture());
}

}  // namespace velk::ZoGUI
