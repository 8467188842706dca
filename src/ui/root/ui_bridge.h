#pragma once

#include "runtime/scene/scene_object.h"

namespace velk::ZoGUI {

enum class UIWidgetType {
    Text,
    Button,
    Image,
    RawImage,
    Toggle,
    InputField,
    GameObject,
    Slider,
    Container,
    WrapContent,
    Custom,
    ScrollBar,
    UIEffect,
    CountDownText,
    GameScrollView,
    GameUIActor,
    ColorSlider,
    UivoEffect,
    VideoPlayer,
    TextMesh,
    GameUIActorList,
    LoopListView,
    LoopDynamicListView,
    GameGSCUtil,
    Collider2DHelper,
    InfiniteScroll,
};

struct UIWidgetEditor {
    Ref<SceneObject> UIGO;
    std::string UIName;
    UIWidgetType UIType = UIWidgetType::Text;
};

/// Ties a window's template to its script.
class UIBridge final : public Component {
public:
    /// The controls, which the script takes by index.
    std::vector<Ref<SceneObject>> UIGOList;
    std::string ClassName;
    bool ExportToMain = false;
    std::vector<UIWidgetEditor> WidgetEditors;
};

}  // namespace velk::ZoGUI
