#pragma once

#include <memory>

#include "tools/debug/drawing/render_base.h"

namespace velk {

struct IndicatorFactory {
    /// A box, a circle or a line for types 0, 1 and 2; none for any other type.
    static std::shared_ptr<RenderBase> CreateIndicator(ERenderType type, IndicatorData data, Color color,
                                                       float duration);
};

}  // namespace velk
