#pragma once

#include "runtime/ui/canvas/ui_rect.h"

namespace velk::ZoGUI {

/// On a very wide screen, keeps its child "Center" away from the sides.
class UIAdapter final : public Component {
public:
    static void SetUIAnchor(const Ref<UiRect>& rect, float left, float right);

private:
    void OnStart() override;
};

}  // namespace velk::ZoGUI
