#pragma once

#include "base/math/color.h"
#include "render/actor/character/char_region_material_ctrl.h"
#include "tools/debug/benches/material_bench.h"

namespace velk {

/// Tunes the four region colours and smoothness values and the transmission colour on every slot of its renderers
/// each frame.
class CharRegionMaterialTest final : public MaterialBench {
public:
    struct Data {
        Color color = Color::White();
        float smoothness = 0;

        bool operator==(const Data&) const = default;
    };

    static void Describe(TypeBuilder<CharRegionMaterialTest>& type);

    Data m_MtrData1, m_MtrData2, m_MtrData3, m_MtrData4;
    Color m_Transmission = Color::Black();

protected:
    void OnUpdate() override;

private:
    CharRegionMaterialCtrl m_Ctrl;
};

}  // namespace velk
