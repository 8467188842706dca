/*
 * Turns the shape, colours and fill of a round or fan-shaped warning into shader properties. Every
 * setter is a read, change and write back of the renderer's block through the shared decal helper,
 * so a later SetFill leaves the shape and colours as they were.
 */
#include "render/actor/controllers/sector_warning_controller.h"

#include <algorithm>

#include "base/reflection/describe.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(SectorWarningController, "ZoEngine.SectorWarningController").Base<Component>();

const SectorWarningController::PropName& SectorWarningController::Props() {
    static const PropName props;
    return props;
}

void SectorWarningController::Init(std::span<const Value> /*param*/) {
    m_Decal.Find(*this);
}

void SectorWarningController::SetSector(float outerEdgeWidth, float angle) {
    m_Decal.Rewrite(*this, [&](PropertyBlock& block) {
        const PropName& props = Props();
        // The radius is the same for every sector; a warning's size does not come from this call,
        // which takes only edge width and angle.
        block.SetFloat(props.OuterRadius, STANDARD_RADIUS);
        block.SetFloat(props.OuterEdgeWidth, std::clamp(outerEdgeWidth, 0.0f, STANDARD_RADIUS));
        // Angles are cut, not wrapped: 400 becomes 360, a full disc, and -30 becomes 0.
        block.SetFloat(props.SectorAngle, std::clamp(angle, 0.0f, 360.0f));
    });
}

void SectorWarningController::SetColor(Color fillColor, Color fillEdgeColor, Color outerEdgeColor, float alpha) {
    m_Decal.Rewrite(*this, [&](PropertyBlock& block) {
        const PropName& props = Props();
        block.SetColor(props.FillColor, fillColor);
        block.SetColor(props.FillEdgeColor, fillEdgeColor);
        block.SetColor(props.OuterEdgeColor, outerEdgeColor);
        block.SetFloat(props.WarningAlpha, alpha);
    });
}

void SectorWarningController::SetFill(float fillAmount) {
    m_Decal.Rewrite(
        *this, [&](PropertyBlock& block) { block.SetFloat(Props().FillRange, std::clamp(fillAmount, 0.0f, 0.5f)); });
}

}  // namespace velk::ZoEngine
