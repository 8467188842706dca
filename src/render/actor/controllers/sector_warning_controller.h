#pragma once

#include "render/actor/controllers/warning_decal_block.h"
#include "render/actor/render_effects/i_zoe_controller.h"

namespace velk::ZoEngine {

/// On the renderer of a round or fan-shaped ground warning: writes its shape, colours and fill into the renderer's
/// own property block, so that many warnings share one material. The warning act scales the decal and drives the
/// fill. Main thread only.
class SectorWarningController final : public Component, public IZoEController {
public:
    /// The radius of the decal's unit disc.
    static constexpr float STANDARD_RADIUS = 0.5f;

    /// The shader properties it writes.
    struct PropName {
        PropertyId OuterRadius{"_OuterRadius"};
        PropertyId OuterEdgeWidth{"_OuterEdgeWidth"};
        PropertyId SectorAngle{"_SectorAngle"};
        PropertyId FillColor{"_FillColor"};
        PropertyId FillEdgeColor{"_FillEdgeColor"};
        PropertyId OuterEdgeColor{"_OuterEdgeColor"};
        PropertyId WarningAlpha{"_AlphaAdjust"};
        PropertyId FillRange{"_FillRange"};
    };

    /// Finds the renderer when it is not known yet; the argument is not read.
    void Init(std::span<const Value> param) override;
    void Release() override {}

    /// The edge width is clamped to [0, 0.5], the angle (degrees) to [0, 360].
    void SetSector(float outerEdgeWidth, float angle);
    void SetColor(Color fillColor, Color fillEdgeColor, Color outerEdgeColor, float alpha);
    /// Clamped to [0, 0.5].
    void SetFill(float fillAmount);

    static const PropName& Props();

private:
    WarningDecalBlock m_Decal;
};

}  // namespace velk::ZoEngine
