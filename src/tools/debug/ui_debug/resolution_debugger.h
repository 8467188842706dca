#pragma once

#include <array>
#include <vector>

#include "base/math/vector.h"
#include "tools/debug/ui_debug/debug_config.h"

namespace velk::UIDebug {

class ButtonTemplate;

/// Sets the screen to one of four presets, keeping the aspect ratio of the screen as it was at start. Not among the
/// host's panels; a layout may add it.
class ResolutionDebugger final : public DebugConfig {
public:
    /// Takes the screen size as it is now.
    void OnInit() override;
    void OnAdd() override;
    /// "Screen Resolution: " and the screen's width and height.
    std::string Record() override;

    std::vector<Ref<ButtonTemplate>> resolutions;
    std::array<Vector2Int, 4> m_ScreenResolutionArray = {{{3072, 1620}, {2048, 1080}, {1440, 810}, {1120, 640}}};
    int m_OriginalResolutionWidth = 0;
    int m_OriginalResolutionHeight = 0;
};

}  // namespace velk::UIDebug
