#pragma once

#include "runtime/ui/graphics/image.h"
#include "ui/controls/lazy_picture.h"

namespace velk {
class Mask;
}

namespace velk::ZoGUI {

/// An image that names its sprite, loads it through `ZoGUITools::LoadAtlasAction` when it is enabled and gives it
/// back when it is disabled. Until then, and after a failure, it shows the placeholder.
class LazyLoadImage : public Image, public LazyPicture {
public:
    LazyLoadImage() : LazyPicture(static_cast<Graphic&>(*this)) {}

    const std::string& SpriteName() const { return spriteName; }
    /// Enabled or not. The old sprite stays on screen until the new one is there.
    void Load(std::string assetName);
    /// Shows a sprite that the caller owns, and forgets the name.
    void SetTexture(Ref<Sprite> tex);
    /// Keeps the name.
    void Unload() { ReleaseSprite(); }
    void SetIsRaycast(bool isRaycast) { raycastTarget = isRaycast; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { ReleaseSprite(); }
    static void Describe(TypeBuilder<LazyLoadImage>& type);

    /// Applied after each load, unless it is 1.
    float needSetFillAmmount = 1;

private:
    void CheckResource();
    void StartLoad();
    void LoadAtlasCallback(const std::string& name, const Ref<Object>& asset);
    void ReleaseSprite();

    std::string spriteName;
    Ref<Mask> maskComponent;
    bool maskGot = false;
    /// That of the sprite which is being replaced.
    HeldLoader tempLoader;
};

}  // namespace velk::ZoGUI
