#include "render/actor/controllers/rect_warning_controller.h"

#include <algorithm>

#include "base/reflection/describe.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(RectWarningController, "ZoEngine.RectWarningController").Base<Component>();

const RectWarningController::PropName& RectWarningController::Props() {
    static const PropName props;
    return props;
}

void RectWarningController::Init(std::span<const Value> /*param*/) {
    if (!mRenderer)
        mRenderer = GetSceneObject()->GetComponent<Renderer>();
}

template <class Write>
void RectWarningController::Change(Write write) {
    Init({});
    if (!mRenderer)
        return;
    mBlock = mRenderer->properties;
    write(Props());
    mRenderer->properties = mBlock;
}

void RectWarningController::SetRect(float uLength, float vLength, float edgeWidth, bool isFillCenter) {
    Change([&](const PropName& props) {
        mBlock.SetFloat(props.ULength, std::clamp(uLength, 0.0f, STANDARD_LENGTH));
        mBlock.SetFloat(props.VLength, std::clamp(vLength, 0.0f, STANDARD_LENGTH));
        mBlock.SetFloat(props.EdgeWidth, std::clamp(edgeWidth, 0.0f, STANDARD_LENGTH));
        mBlock.SetFloat(props.FillCenter, isFillCenter ? 1.0f : 0.0f);
    });
}

void RectWarningController::SetColor(Color fillEdgeColor, Color outerEdgeColor, float alpha) {
    Change([&](const PropName& props) {
        mBlock.SetColor(props.FillEdgeColor, fillEdgeColor);
        mBlock.SetColor(props.OuterEdgeColor, outerEdgeColor);
        mBlock.SetFloat(props.WarningAlpha, alpha);
    });
}

void RectWarningController::SetFill(float fillAmount) {
    Change([&](const PropName& props) { mBlock.SetFloat(props.FillRange, std::clamp(fillAmount, 0.0f, 0.5f)); });
}

}  // namespace velk::ZoEngine
