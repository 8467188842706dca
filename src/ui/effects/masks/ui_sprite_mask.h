#pragma once

#include "runtime/scene/component.h"
#include "ui/controls/held_loader.h"

namespace velk {

class SpriteMask;

/// Keeps the sprite of its object's `SpriteMask` loaded while it is enabled.
class UISpriteMask final : public Component {
public:
    /// Loads `spriteName` anew.
    void CheckResource();
    void ReleaseSprite();
    /// Takes a sprite or a texture; anything else shows the empty sprite.
    void LoadAtlasCallback(const std::string& name, const Ref<Object>& asset);

    std::string spriteName;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { ReleaseSprite(); }

    Ref<SpriteMask> spriteMask;
    ZoGUI::HeldLoader resLoader;
};

}  // namespace velk
