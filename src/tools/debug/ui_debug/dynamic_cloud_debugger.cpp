/*
 * Drives one button that flips the active flag of the cloud control's object. The control found in
 * OnInit is kept for the panel's life, and both OnAdd and OnClick test it before use, since it may
 * be missing or gone by then.
 */
#include "tools/debug/ui_debug/dynamic_cloud_debugger.h"

#include "render/lighting/scene/sky_layers.h"
#include "runtime/scene/scene.h"
#include "runtime/ui/text/text.h"
#include "tools/debug/ui_debug/camera_far_distance_debugger.h"
#include "tools/debug/ui_debug/ui_debug.h"
#include "tools/debug/ui_debug/ui_debug_template.h"
#include "ui/controls/lazy_load_button.h"

namespace velk::UIDebug {

void DynamicCloudDebugger::OnInit() {
    const std::vector<Ref<DCloudControl>> found = Scene::FindComponents<DCloudControl>();
    cloudControl = found.empty() ? Ref<DCloudControl>() : found.front();
}

void DynamicCloudDebugger::OnAdd() {
    if (!cloudControl)
        return;
    btn = uiDebug->CreateUITemplate(uiDebug->btnTemplate).As<ButtonTemplate>();
    UpdateCaption();
    btn->btn->onClick += [panel = WeakOf(*this)] {
        if (const auto self = panel.lock())
            self->OnClick();
    };
}

void DynamicCloudDebugger::OnClick() {
    if (!cloudControl)
        return;
    const Ref<SceneObject>& clouds = cloudControl->GetSceneObject();
    clouds->SetActive(!clouds->ActiveSelf());
    UpdateCaption();
}

// The caption names what the next click does, not the current state: active clouds read "Hide".
// Callers must have checked cloudControl, as only btn is tested here.
void DynamicCloudDebugger::UpdateCaption() {
    if (!btn)
        return;
    btn->text->SetText(cloudControl->GetSceneObject()->ActiveSelf() ? "Hide" : "Show");
    btn->desc->SetText("");
}

std::string DynamicCloudDebugger::Record() {
    return FarClipRecord();
}

}  // namespace velk::UIDebug
