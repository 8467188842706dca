/*
 * Ties a slider on the debug panel to the main camera's far clip distance, in both directions, and
 * reports that distance as text.
 */
#include "tools/debug/ui_debug/camera_far_distance_debugger.h"

#include "base/math/scalar.h"
#include "base/text/format.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/ui/controls/slider.h"
#include "runtime/ui/text/text.h"
#include "tools/debug/ui_debug/ui_debug.h"
#include "tools/debug/ui_debug/ui_debug_template.h"

namespace velk::UIDebug {

std::string FarClipRecord() {
    const Ref<Camera> camera = Camera::Main();
    return "Camera FarClip: " + (camera ? ToText(camera->farClip) : std::string());
}

void CameraFarDistanceDebugger::OnAdd() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    rangeSlider = uiDebug->CreateUITemplate(uiDebug->sliderTemplate).As<SliderTemplate>();
    rangeSlider->text->SetText(ToText(camera->farClip));
    // The distance becomes a fraction of the range: with min 100 and max 1100, a far clip of 600
    // gives 0.5, which OnSliderChanged turns back into 600. Set before the handler is added, so
    // this step does not call it.
    rangeSlider->slider->SetValue((camera->farClip - min) / (max - min));
    // The handler holds the panel weakly, so it neither keeps the panel alive nor reaches one that
    // is gone.
    rangeSlider->slider->onValueChanged += [panel = WeakOf(*this)](float value) {
        if (const auto self = panel.lock())
            self->OnSliderChanged(value);
    };
}

void CameraFarDistanceDebugger::OnSliderChanged(float value) {
    // Looked up again: a scene load may have taken the camera that was there when the slider was made.
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    camera->farClip = min + value * (max - min);
    if (rangeSlider)
        rangeSlider->text->SetText(ToText(Math::ToInt(camera->farClip)));
}

std::string CameraFarDistanceDebugger::Record() {
    return FarClipRecord();
}

}  // namespace velk::UIDebug
