#pragma once

#include "base/math/color.h"
#include "render/actor/character/char_hair_ctrl.h"
#include "tools/debug/benches/material_bench.h"

namespace velk {

/// Tunes the hair colours, gradient and smoothness on its renderers' hair materials each frame.
class CharHairTest final : public MaterialBench {
public:
    struct Data {
        Color color1 = Color::White();
        Color color2 = Color::White();
        float colorGradientCenter = 1;
        float colorGradientRange = 0.5f;
        float smoothness = 0;

        bool operator==(const Data&) const = default;
    };

    static void Describe(TypeBuilder<CharHairTest>& type);

    Data m_Data;

protected:
    void OnUpdate() override;

private:
    CharHairCtrl m_Ctrl{CharHairCtrl::EProp::All};
};

}  // namespace velk
