#pragma once

#include "base/math/color.h"
#include "runtime/scene/component.h"

namespace velk {

/// Colours its object's graphic a see-through black when it is created.
class UIMaskBackground final : public Component {
public:
    enum class MaskLevel { None, Level1, Level2, Level3 };

    static constexpr Color clr1{0, 0, 0, 0.3f};
    static constexpr Color clr2{0, 0, 0, 0.5f};
    /// No darker than the first.
    static constexpr Color clr3{0, 0, 0, 0.3f};

    MaskLevel maskLevel = MaskLevel::None;

private:
    void OnCreate() override;
};

}  // namespace velk
