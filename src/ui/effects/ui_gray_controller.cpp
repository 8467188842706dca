/*
 * Registers the grey tint for reflection and writes it into a material's `_GrayColor` property,
 * leaving an empty material reference alone.
 */
#include "ui/effects/ui_gray_controller.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/resources/material.h"

namespace velk {

VELK_REGISTER_TYPE(UIGrayController, "UIGrayController")
    .Base<Component>()
    .Field("m_GrayColor", &UIGrayController::m_GrayColor);

void UIGrayController::SetGray(const Ref<Material>& material) const {
    if (material)
        material->SetColor("_GrayColor", m_GrayColor);
}

}  // namespace velk
