/*
 * Registers the two window markers for reflection, the first with its three per-window settings
 * but without the static `m_ActiveCount`.
 */
#include "ui/effects/window_markers.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(UIEffectBlack, "UIEffectBlack")
    .Base<Component>()
    .Field("Transparent", &UIEffectBlack::Transparent)
    .Field("IsFullScreenUI", &UIEffectBlack::IsFullScreenUI)
    .Field("rootName", &UIEffectBlack::rootName);
VELK_REGISTER_TYPE(UIEffectBlur, "UIEffectBlur").Base<Component>();

}  // namespace velk
