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
    if (!mRenderer)
        mRenderer = GetSceneObject()->GetComponent<Renderer>();
}

template <class Write>
void SectorWarningController::Change(Write write) {
    Init({});
    if (!mRenderer)
        return;
    mBlock = mRenderer->properties;
    write(Props());
    mRenderer->properties = mBlock;
}

void SectorWarningController::SetSector(float outerEdgeWidth, float angle) {
    Change([&](const PropName& props) {
        mBlock.SetFloat(props.OuterRadius, STANDARD_RADIUS);
        mBlock.SetFloat(props.OuterEdgeWidth, std::clamp(outerEdgeWidth, 0.0f, STANDARD_RADIUS));
        mBlock.SetFloat(props.SectorAngle, std::clamp(angle, 0.0f, 360.0f));
    });
}

void SectorWarningController::SetColor(Color fillColor, Color fillEdgeColor, Color outerEdgeColor, float alpha) {
    Change([&](const PropName& props) {
        mBlock.SetColor(props.FillColor, fillColor);
        mBlock.SetColor(props.FillEdgeColor, fillEdgeColor);
        mBlock.SetColor(props.OuterEdgeColor, outerEdgeColor);
        mBlock.SetFloat(props.WarningAlpha, alpha);
    });
}

void SectorWarningController::SetFill(float fillAmount) {
    Change([&](const PropName& props) { mBlock.SetFloat(props.FillRange, std::clamp(fillAmount, 0.0f, 0.5f)); });
}

}  // namespace velk::ZoEngine
