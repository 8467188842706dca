#include "ui/root/ui_adapter.h"

#include "base/reflection/describe.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(UIAdapter, "ZoGUI.UIAdapter").Base<Component>();

void UIAdapter::SetUIAnchor(const Ref<UiRect>& rect, float left, float right) {
    if (rect)
        rect->SetOffsets({left, 0}, {-right, 0});
}

void UIAdapter::OnStart() {
    if (ZoGUITools::ScreenRatio > ZoGUITools::HEIGHT_ADAPTER_RATIO)
        SetUIAnchor(GetTransform()->Find("Center").As<UiRect>(), ZoGUITools::AnchorOffset, ZoGUITools::AnchorOffset);
}

}  // namespace velk::ZoGUI
