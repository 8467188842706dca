#include "ui/root/ui_config.h"

#include "base/reflection/describe.h"
#include "engine/core/zoe_root.h"
#include "ui/controls/lazy_load_raw_image.h"
#include "ui/effects/sorting/uivo_effect.h"

namespace velk::ZoGUI {

VELK_REGISTER_ENUM(LayerType, "ZoGUI.LayerType",
                   {{"Default", LayerType::Default},
                    {"BaseLayer", LayerType::BaseLayer},
                    {"FixedLayer", LayerType::FixedLayer},
                    {"POPLayer", LayerType::POPLayer},
                    {"POP2Layer", LayerType::POP2Layer},
                    {"MessageLayer", LayerType::MessageLayer},
                    {"TipLayer", LayerType::TipLayer},
                    {"TipLayer_1000", LayerType::TipLayer_1000},
                    {"TipLayer_2000", LayerType::TipLayer_2000},
                    {"TipLayer_3000", LayerType::TipLayer_3000},
                    {"TipLayer_Mutex", LayerType::TipLayer_Mutex},
                    {"TipLayer_5000", LayerType::TipLayer_5000},
                    {"GuideLayer", LayerType::GuideLayer},
                    {"Tip2Layer", LayerType::Tip2Layer},
                    {"NetLayer", LayerType::NetLayer},
                    {"TimelineLayer", LayerType::TimelineLayer}});
VELK_REGISTER_TYPE(UIConfig, "ZoGUI.UIConfig")
    .Base<Component>()
    .Field("Layer", &UIConfig::Layer)
    .Field("IsBlur", &UIConfig::IsBlur)
    .Field("IsStack", &UIConfig::IsStack)
    .Field("Depth", &UIConfig::Depth)
    .Field("IsCloseCamera", &UIConfig::IsCloseCamera)
    .Field("blurImage", &UIConfig::blurImage)
    .Field("OpenSoundPath", &UIConfig::OpenSoundPath)
    .Field("OpenSoundSn", &UIConfig::OpenSoundSn)
    .Field("CloseSoundPath", &UIConfig::CloseSoundPath)
    .Field("CloseSoundSn", &UIConfig::CloseSoundSn)
    .Field("VelmoOpen", &UIConfig::VelmoOpen)
    .Field("VelmoClose", &UIConfig::VelmoClose)
    .Field("BGMusicPath", &UIConfig::BGMusicPath)
    .Field("BGMusicSn", &UIConfig::BGMusicSn)
    .Field("UIBGMDelayTime", &UIConfig::UIBGMDelayTime)
    .Field("BgLazyRawImg", &UIConfig::BgLazyRawImg)
    .Field("UIModelSetupCommon", &UIConfig::UIModelSetupCommon);

void UIConfig::OnCreate() {
    if (ZoEngine::ZoERoot::resourceMode == ZoEngine::ResourceMode::Editor)
        UivoEffect::NumberAllBelow(*GetSceneObject());
}

}  // namespace velk::ZoGUI
