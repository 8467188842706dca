#pragma once

#include "tools/debug/ui_debug/debug_config.h"

namespace velk {
class DCloudControl;
}

namespace velk::UIDebug {

class ButtonTemplate;

/// Shows and hides the scene's dynamic clouds by switching the cloud control's object on and off.
class DynamicCloudDebugger final : public DebugConfig {
public:
    /// Takes the first cloud control of the loaded scenes; it is not looked for again.
    void OnInit() override;
    /// Builds nothing without a cloud control.
    void OnAdd() override;
    /// The camera panel's line.
    std::string Record() override;
    /// Changes nothing once the cloud control is gone.
    void OnClick();

    Ref<ButtonTemplate> btn;
    Ref<DCloudControl> cloudControl;

private:
    void UpdateCaption();
};

}  // namespace velk::UIDebug
