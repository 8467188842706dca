#pragma once

#include "runtime/ui/canvas/ui_rect.h"

namespace velk {

/// At its start, makes a stretched rectangle overhang its anchors sideways and fit them in height.
class MaskSetUIAnchor final : public UiComponent {
public:
    float leftAnchor = 28;
    float rightAnchor = 28;

private:
    void OnStart() override { GetUiRect()->SetOffsets({-leftAnchor, 0}, {rightAnchor, 0}); }
};

}  // namespace velk
