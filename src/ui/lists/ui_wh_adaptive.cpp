/*
 * Watches the screen width each frame and enlarges the panel when the screen's proportions pass
 * either limit.
 */
#include "ui/lists/ui_wh_adaptive.h"

#include "base/reflection/describe.h"
#include "ui/root/zogui_tools.h"

namespace velk {

using ZoGUI::ZoGUITools;

VELK_REGISTER_TYPE(UIWHAdaptive, "UIWHAdaptive").Base<UiComponent>();

void UIWHAdaptive::OnUpdate() {
    if (width == Screen::Width)
        return;
    ZoGUITools::CalculateScreen();
    RefreshAdapter();
}

void UIWHAdaptive::RefreshAdapter() {
    // Stored here, so `OnUpdate` stays idle until the width changes again.
    width = Screen::Width;
    // Never shrinks: 1600 units on a 2000 screen give 1.25, while a larger or zero-sized panel is
    // left alone.
    const auto cover = [this](float screen, float own) {
        if (screen > own && own > 0)
            GetTransform()->SetLocalScale(Vector3::One() * (screen / own));
    };
    if (ZoGUITools::ScreenRatio > ZoGUITools::HEIGHT_ADAPTER_RATIO)
        cover(ZoGUITools::ScreenWidth, GetUiRect()->GetRect().width);
    else if (ZoGUITools::ScreenRatio < ZoGUITools::WIDTH_ADAPTER_RATIO)
        cover(ZoGUITools::ScreenHeight, GetUiRect()->GetRect().height);
}

}  // namespace velk
