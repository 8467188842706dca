/*
 * Turns the shape, colours and fill of a rectangular warning into shader properties. Each setter
 * goes through the decal block, which reads the renderer's present values, changes the setter's
 * own and writes the whole back, so the setters can be called in any order and none undoes
 * another.
 */
#include "render/actor/controllers/rect_warning_controller.h"

#include <algorithm>

#include "base/reflection/describe.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(RectWarningController, "ZoEngine.RectWarningController").Base<Component>();

const RectWarningController::PropName& RectWarningController::Props() {
    // Built on the first call and shared by all instances, so the names are turned into ids once.
    static const PropName props;
    return props;
}

void RectWarningController::Init(std::span<const Value> /*param*/) {
    m_Decal.Find(*this);
}

void RectWarningController::SetRect(float uLength, float vLength, float edgeWidth, bool isFillCenter) {
    m_Decal.Rewrite(*this, [&](PropertyBlock& block) {
        const PropName& props = Props();
        // Lengths past the edge of the unit square are cut: 0.8 becomes 0.5, -1 becomes 0.
        block.SetFloat(props.ULength, std::clamp(uLength, 0.0f, STANDARD_LENGTH));
        block.SetFloat(props.VLength, std::clamp(vLength, 0.0f, STANDARD_LENGTH));
        block.SetFloat(props.EdgeWidth, std::clamp(edgeWidth, 0.0f, STANDARD_LENGTH));
        block.SetFloat(props.FillCenter, isFillCenter ? 1.0f : 0.0f);
    });
}

void RectWarningController::SetColor(Color fillEdgeColor, Color outerEdgeColor, float alpha) {
    m_Decal.Rewrite(*this, [&](PropertyBlock& block) {
        const PropName& props = Props();
        block.SetColor(props.FillEdgeColor, fillEdgeColor);
        block.SetColor(props.OuterEdgeColor, outerEdgeColor);
        block.SetFloat(props.WarningAlpha, alpha);
    });
}

void RectWarningController::SetFill(float fillAmount) {
    m_Decal.Rewrite(
        *this, [&](PropertyBlock& block) { block.SetFloat(Props().FillRange, std::clamp(fillAmount, 0.0f, 0.5f)); });
}

}  // namespace velk::ZoEngine
