/*
 * Picks the indicator class for a type, then sets the new object up through the shared `Create`
 * call.
 */
#include "tools/debug/drawing/indicator_factory.h"

namespace velk {

std::shared_ptr<RenderBase> IndicatorFactory::CreateIndicator(ERenderType type, IndicatorData data, Color color,
                                                              float duration) {
    std::shared_ptr<RenderBase> indicator;
    switch (type) {
        case ERenderType::EBound: indicator = std::make_shared<BounderRender>(); break;
        case ERenderType::ECircle: indicator = std::make_shared<CircleRender>(); break;
        case ERenderType::ELine: indicator = std::make_shared<LineRender>(); break;
        // Returns before `Create`, which would otherwise be called through a null pointer; callers
        // must check for null.
        default: return nullptr;
    }
    indicator->Create(std::move(data), color, duration);
    return indicator;
}

}  // namespace velk
