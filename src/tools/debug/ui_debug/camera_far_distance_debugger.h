#pragma once

#include "tools/debug/ui_debug/debug_config.h"

namespace velk::UIDebug {

class SliderTemplate;

/// Sets the main camera's far clipping distance between `min` and `max` with a slider. Without a main camera it
/// builds nothing, and a slider left from before changes nothing.
class CameraFarDistanceDebugger final : public DebugConfig {
public:
    void OnAdd() override;
    /// "Camera FarClip: " and the distance; the label alone without a main camera.
    std::string Record() override;

    float min = 100;
    float max = 1000;
    Ref<SliderTemplate> rangeSlider;

private:
    void OnSliderChanged(float value);
};

/// "Camera FarClip: " and the main camera's far clipping distance, or the label alone without a main camera.
std::string FarClipRecord();

}  // namespace velk::UIDebug
