#include "ui/root/ui_bridge.h"

#include "base/reflection/describe.h"

namespace velk::ZoGUI {

VELK_REGISTER_ENUM(UIWidgetType, "ZoGUI.UIWidgetType",
                   {{"Text", UIWidgetType::Text},
                    {"Button", UIWidgetType::Button},
                    {"Image", UIWidgetType::Image},
                    {"RawImage", UIWidgetType::RawImage},
                    {"Toggle", UIWidgetType::Toggle},
                    {"InputField", UIWidgetType::InputField},
                    {"GameObject", UIWidgetType::GameObject},
                    {"Slider", UIWidgetType::Slider},
                    {"Container", UIWidgetType::Container},
                    {"WrapContent", UIWidgetType::WrapContent},
                    {"Custom", UIWidgetType::Custom},
                    {"ScrollBar", UIWidgetType::ScrollBar},
                    {"UIEffect", UIWidgetType::UIEffect},
                    {"CountDownText", UIWidgetType::CountDownText},
                    {"GameScrollView", UIWidgetType::GameScrollView},
                    {"GameUIActor", UIWidgetType::GameUIActor},
                    {"ColorSlider", UIWidgetType::ColorSlider},
                    {"UivoEffect", UIWidgetType::UivoEffect},
                    {"VideoPlayer", UIWidgetType::VideoPlayer},
                    {"TextMesh", UIWidgetType::TextMesh},
                    {"GameUIActorList", UIWidgetType::GameUIActorList},
                    {"LoopListView", UIWidgetType::LoopListView},
                    {"LoopDynamicListView", UIWidgetType::LoopDynamicListView},
                    {"GameGSCUtil", UIWidgetType::GameGSCUtil},
                    {"Collider2DHelper", UIWidgetType::Collider2DHelper},
                    {"InfiniteScroll", UIWidgetType::InfiniteScroll}});
VELK_REGISTER_TYPE(UIWidgetEditor, "ZoGUI.UIWidgetEditor")
    .Field("UIGO", &UIWidgetEditor::UIGO)
    .Field("UIName", &UIWidgetEditor::UIName)
    .Field("UIType", &UIWidgetEditor::UIType);
VELK_REGISTER_TYPE(UIBridge, "ZoGUI.UIBridge")
    .Base<Component>()
    .Field("UIGOList", &UIBridge::UIGOList)
    .Field("ClassName", &UIBridge::ClassName)
    .Field("ExportToMain", &UIBridge::ExportToMain)
    .Field("WidgetEditors", &UIBridge::WidgetEditors);

}  // namespace velk::ZoGUI
