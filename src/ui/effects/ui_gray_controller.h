#pragma once

#include "base/math/color.h"
#include "runtime/scene/component.h"

namespace velk {

class Material;

/// The tint of its object's image in grey mode, which the keyword "UI_GREY" turns on.
class UIGrayController final : public Component {
public:
    /// Gives the tint to `material`, if there is one.
    void SetGray(const Ref<Material>& material) const;

    Color m_GrayColor = Color::White();
};

}  // namespace velk
