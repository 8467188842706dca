#pragma once

#include "runtime/ui/graphics/graphic.h"
#include "ui/controls/held_loader.h"

namespace velk {
class UIGrayController;
}

namespace velk::ZoGUI {

/// What the two lazily loaded images share, their gray mode above all.
class LazyPicture {
public:
    /// The name that stands for the placeholder, and is never loaded.
    static constexpr std::string_view EMPTY_SPRITE_NAME = "EmptySprite.png";

    static void EnableGrayKeyword(const Ref<Material>& mat, bool enable);

    bool IsGray() const { return isGray; }
    /// Swaps in a gray copy of the material, or the material from before.
    void SetGray(bool gray);

    /// After a load, failed ones too, and when what is shown already is asked for. What it throws is logged.
    Action<const std::string&> OnLoaded;
    /// Resizes it to each picture that it is given.
    bool needSetNativeSize = false;

protected:
    explicit LazyPicture(Graphic& graphic) : m_graphic(graphic) {}

    void RaiseLoaded(std::string name) const;

    HeldLoader resLoader;

private:
    void ReplaceImageGrayMaterial(bool gray);
    Ref<Material> GetGrayMaterial(const Material& source);

    Graphic& m_graphic;
    bool isGray = false;
    Ref<Material> grayMaterial;
    Ref<Material> originalMat;
    Ref<UIGrayController> grayController;
};

}  // namespace velk::ZoGUI
