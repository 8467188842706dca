/*
 * Loads a named sprite and shows the placeholder when there is none. The present load's handle is
 * in resLoader, while tempLoader can hold the previous one until the new callback runs. Enabling
 * loads through CheckResource, and disabling gives the handles back but keeps spriteName, so that
 * the next enabling can load it again.
 */
#include "ui/controls/lazy_load_image.h"

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "runtime/ui/canvas/masks.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoGUI {
namespace {

constexpr float DEFAULT_RELEASE_DELAY = -1;

// A sprite without a texture does not count; a bare texture is wrapped in a new sprite, and
// anything else gives the placeholder.
Ref<Sprite> SpriteOf(const Ref<Object>& asset) {
    if (const Ref<Sprite> sprite = asset.As<Sprite>(); sprite && sprite->texture)
        return sprite;
    const Ref<Texture> texture = asset.As<Texture>();
    return texture ? MakeRef<Sprite>(texture) : ZoGUITools::GetEmptySprite();
}

}  // namespace

VELK_REGISTER_TYPE(LazyLoadImage, "ZoGUI.LazyLoadImage");

void LazyLoadImage::Describe(TypeBuilder<LazyLoadImage>& type) {
    type.Base<Image>()
        .Field("spriteName", &LazyLoadImage::spriteName)
        .Field("needSetNativeSize", &LazyLoadImage::needSetNativeSize)
        .Field("needSetFillAmmount", &LazyLoadImage::needSetFillAmmount);
}

void LazyLoadImage::Load(std::string assetName) {
    if (assetName.empty())
        return;
    if (assetName == spriteName) {
        // The same name is loaded again only if an active image holds no handle for it, as after
        // Unload.
        const bool unloaded = IsActiveAndEnabled() && !resLoader && spriteName != EMPTY_SPRITE_NAME;
        return unloaded ? StartLoad() : RaiseLoaded(spriteName);
    }

    spriteName = std::move(assetName);
    if (spriteName == EMPTY_SPRITE_NAME)
        return CheckResource();
    // Hold keeps what it already has, so tempLoader is emptied first, or the handle taken from
    // resLoader would be released instead. Taking that one also makes room for the handle from
    // StartLoad.
    tempLoader.Release(DEFAULT_RELEASE_DELAY);
    tempLoader.Hold(resLoader.Take());
    StartLoad();
}

void LazyLoadImage::SetTexture(Ref<Sprite> tex) {
    // This may set the placeholder, so it has to come before the new sprite is set.
    ReleaseSprite();
    SetSprite(std::move(tex));
    spriteName.clear();
    if (needSetNativeSize)
        SetNativeSize();
}

void LazyLoadImage::OnEnable() {
    Image::OnEnable();
    if (!std::exchange(maskGot, true))
        maskComponent = GetSceneObject()->GetComponent<Mask>();
    CheckResource();
}

void LazyLoadImage::OnDisable() {
    Image::OnDisable();
    ReleaseSprite();
}

void LazyLoadImage::CheckResource() {
    if (spriteName.empty())
        return;
    ReleaseSprite();
    SetSprite(ZoGUITools::GetEmptySprite());
    if (spriteName != EMPTY_SPRITE_NAME)
        StartLoad();
}

void LazyLoadImage::StartLoad() {
    resLoader.Hold(ZoGUITools::LoadAtlasAction(std::string(spriteName), {this, &LazyLoadImage::LoadAtlasCallback},
                                               ZoEngine::LoadPriority::MostPrior));
}

void LazyLoadImage::LoadAtlasCallback(const std::string&, const Ref<Object>& asset) {
    tempLoader.Release();
    if (IsDead())
        return D::error("<LazyLoadImage>.LoadAtlasCallback is null");

    SetSprite(SpriteOf(asset));
    if (needSetNativeSize)
        SetNativeSize();
    if (needSetFillAmmount != 1)
        SetFillAmount(needSetFillAmmount);
    if (maskComponent) {
        maskComponent->SetEnabled(false);
        maskComponent->SetEnabled(true);
    }
    RaiseLoaded(spriteName);
}

void LazyLoadImage::ReleaseSprite() {
    // The placeholder is set only if a handle was held, so a sprite given to SetTexture stays when
    // the image is disabled.
    if (resLoader.Release())
        SetSprite(ZoGUITools::GetEmptySprite());
    tempLoader.Release();
}

}  // namespace velk::ZoGUI
