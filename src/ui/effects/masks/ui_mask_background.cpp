/*
 * Sets the colour of the graphic on the same object once, at creation, so a later change of
 * `maskLevel` has no effect by itself. Without a graphic nothing happens.
 */
#include "ui/effects/masks/ui_mask_background.h"

#include "base/reflection/describe.h"
#include "runtime/ui/graphics/graphic.h"

namespace velk {

VELK_REGISTER_ENUM(UIMaskBackground::MaskLevel, "UIMaskBackground.MaskLevel",
                   {{"None", UIMaskBackground::MaskLevel::None},
                    {"Level1", UIMaskBackground::MaskLevel::Level1},
                    {"Level2", UIMaskBackground::MaskLevel::Level2},
                    {"Level3", UIMaskBackground::MaskLevel::Level3}});
VELK_REGISTER_TYPE(UIMaskBackground, "UIMaskBackground")
    .Base<Component>()
    .Field("maskLevel", &UIMaskBackground::maskLevel);

void UIMaskBackground::OnCreate() {
    const Ref<Graphic> graphic = GetSceneObject()->GetComponent<Graphic>();
    if (!graphic)
        return;
    // `None` keeps the graphic's own colour; the other levels replace it whole, alpha included.
    switch (maskLevel) {
        case MaskLevel::None: return;
        case MaskLevel::Level1: return graphic->SetColor(clr1);
        case MaskLevel::Level2: return graphic->SetColor(clr2);
        case MaskLevel::Level3: return graphic->SetColor(clr3);
    }
}

}  // namespace velk
