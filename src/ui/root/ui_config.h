#pragma once

#include <string>
#include <vector>

#include "runtime/scene/component.h"
#include "ui/root/layer_type.h"

namespace velk {

class RawImage;

namespace ZoGUI {

class LazyLoadRawImage;

/// A window's settings, on its root object. The hot-update code acts on them.
class UIConfig final : public Component {
public:
    LayerType Layer = LayerType::BaseLayer;
    bool IsBlur = false;
    bool IsStack = true;
    int Depth = 0;
    bool IsCloseCamera = false;
    Ref<RawImage> blurImage;
    std::string OpenSoundPath;
    int OpenSoundSn = -1;
    std::string CloseSoundPath;
    int CloseSoundSn = -1;
    bool VelmoOpen = true;
    bool VelmoClose = true;
    std::string BGMusicPath;
    int BGMusicSn = -1;
    float UIBGMDelayTime = 0;
    std::vector<Ref<LazyLoadRawImage>> BgLazyRawImg;
    std::string UIModelSetupCommon;

private:
    /// In editor mode it numbers the window's effects; a packed window has its numbers already.
    void OnCreate() override;
};

}  // namespace ZoGUI
}  // namespace velk
