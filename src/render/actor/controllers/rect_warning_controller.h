#pragma once

#include "render/actor/controllers/warning_decal_block.h"
#include "render/actor/render_effects/i_zoe_controller.h"

namespace velk::ZoEngine {

/// On the renderer of a rectangular ground warning: writes its shape, colours and fill into the renderer's own
/// property block, so that many warnings share one material. The warning act scales the decal and drives the fill.
/// Main thread only.
class RectWarningController final : public Component, public IZoEController {
public:
    /// Half the side of the decal's unit square.
    static constexpr float STANDARD_LENGTH = 0.5f;

    /// The shader properties it writes.
    struct PropName {
        PropertyId ULength{"_ULength"};
        PropertyId VLength{"_VLength"};
        PropertyId EdgeWidth{"_EdgeWidth"};
        PropertyId FillCenter{"_FillCenter"};
        PropertyId FillEdgeColor{"_FillEdgeColor"};
        PropertyId OuterEdgeColor{"_OuterEdgeColor"};
        PropertyId WarningAlpha{"_AlphaAdjust"};
        PropertyId FillRange{"_FillRange"};
    };

    /// Finds the renderer when it is not known yet; the argument is not read.
    void Init(std::span<const Value> param) override;
    void Release() override {}

    /// Half extents in decal units, clamped to [0, 0.5], as is the edge width.
    void SetRect(float uLength, float vLength, float edgeWidth, bool isFillCenter);
    void SetColor(Color fillEdgeColor, Color outerEdgeColor, float alpha);
    /// Clamped to [0, 0.5].
    void SetFill(float fillAmount);

    static const PropName& Props();

private:
    WarningDecalBlock m_Decal;
};

}  // namespace velk::ZoEngine
