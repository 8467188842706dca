/*
 * Registers the component and its two overhang widths, so that reflection finds them by name.
 */
#include "ui/lists/mask_set_ui_anchor.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(MaskSetUIAnchor, "MaskSetUIAnchor")
    .Base<UiComponent>()
    .Field("leftAnchor", &MaskSetUIAnchor::leftAnchor)
    .Field("rightAnchor", &MaskSetUIAnchor::rightAnchor);

}  // namespace velk
