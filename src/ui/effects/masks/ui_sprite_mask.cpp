/*
 * Loads the named sprite when the component is enabled and puts it in the object's `SpriteMask`.
 * The mask is looked up once, at creation; without one, enabling loads nothing. `resLoader` holds
 * the load from the request until `ReleaseSprite`, which first puts the empty sprite in the mask.
 */
#include "ui/effects/masks/ui_sprite_mask.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/renderer.h"
#include "ui/root/zogui_tools.h"

namespace velk {

using ZoGUI::ZoGUITools;

VELK_REGISTER_TYPE(UISpriteMask, "UISpriteMask").Base<Component>().Field("spriteName", &UISpriteMask::spriteName);

void UISpriteMask::OnCreate() {
    spriteMask = GetSceneObject()->GetComponent<SpriteMask>();
}

void UISpriteMask::OnEnable() {
    if (spriteMask)
        CheckResource();
}

void UISpriteMask::CheckResource() {
    if (spriteName.empty() || spriteName == "EmptySprite.png")
        return;
    // A load that is still held goes back first, so that the mask shows the empty sprite until the
    // new one arrives.
    ReleaseSprite();
    resLoader.Hold(ZoGUITools::LoadAtlasAction(spriteName, {this, &UISpriteMask::LoadAtlasCallback},
                                               ZoEngine::LoadPriority::MostPrior));
}

void UISpriteMask::ReleaseSprite() {
    if (spriteName.empty() || !resLoader)
        return;
    if (spriteMask)
        spriteMask->sprite = ZoGUITools::GetEmptySprite();
    resLoader.Release();
}

void UISpriteMask::LoadAtlasCallback(const std::string&, const Ref<Object>& asset) {
    if (!spriteMask)
        return;
    // A sprite without a texture is not taken.
    if (const Ref<Sprite> sprite = asset.As<Sprite>(); sprite && sprite->texture)
        spriteMask->sprite = sprite;
    else if (const Ref<Texture> texture = asset.As<Texture>())
        spriteMask->sprite = MakeRef<Sprite>(texture);
    else
        spriteMask->sprite = ZoGUITools::GetEmptySprite();
}

}  // namespace velk
