/*
 * Toggles forceRenderingOff on a list of renderers that the subclass's CollectMr fills through
 * Collect. OnAdd and, while showing, Record rebuild the list; Hide and Show act on whatever it
 * held last. The showing flag outlives the button, so a panel left hidden comes back hidden.
 */
#include "tools/debug/ui_debug/show_hidebugger.h"

#include "base/text/format.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/scene.h"
#include "runtime/ui/text/text.h"
#include "tools/debug/ui_debug/ui_debug.h"
#include "tools/debug/ui_debug/ui_debug_template.h"
#include "ui/controls/lazy_load_button.h"

namespace velk::UIDebug {

void ShowHidebugger::OnAdd() {
    btn = uiDebug->CreateUITemplate(uiDebug->btnTemplate).As<ButtonTemplate>();
    UpdateBtnText();
    // Must come before CountText, which only reports the size and in-view count that the
    // collection leaves behind.
    CollectMr();
    btn->desc->SetText(CountText());
    btn->btn->onClick += [panel = WeakOf(*this)] {
        if (const auto self = panel.lock())
            self->OnClick();
    };
}

void ShowHidebugger::OnClick() {
    if (showing)
        Hide();
    else
        Show();
    showing = !showing;
    UpdateBtnText();
}

void ShowHidebugger::UpdateBtnText() {
    // Names the action of the next click, so it is the reverse of the state word in Record.
    if (btn)
        btn->text->SetText(showing ? "隐藏" : "显示");
}

void ShowHidebugger::Hide() {
    for (const Ref<Renderer>& renderer : mrs)
        if (renderer)
            renderer->forceRenderingOff = true;
}

void ShowHidebugger::Show() {
    for (const Ref<Renderer>& renderer : mrs)
        if (renderer)
            renderer->forceRenderingOff = false;
}

bool ShowHidebugger::InCamera(const Renderer& render) {
    const Ref<Camera> camera = Camera::Main();
    return camera && camera->GetFrustum().Intersects(render.GetBounds());
}

std::string ShowHidebugger::CountText() const {
    return Format("数量：{0} 相机范围内: {1}", mrs.size(), incameraCount);
}

std::string ShowHidebugger::Record() {
    // While hidden, the list is left alone, so Show still reaches the renderers that Hide switched
    // off.
    if (showing)
        CollectMr();
    return (showing ? "显示;" : "隐藏;") + CountText();
}

void AlphaTestShowHideDebugger::CollectMr() {
    std::vector<Ref<MeshRenderer>> found;
    for (const Ref<MeshRenderer>& renderer : Scene::FindComponents<MeshRenderer>()) {
        // Hiding leaves a renderer enabled, so hidden ones are found again when the panel is
        // reopened. The queue must match exactly: a material in queue 2451 is left out.
        const Ref<Material> material = renderer->SharedMaterial();
        // Skinned renderers have a kind of their own.
        if (renderer->Enabled() && !renderer.As<SkinnedMeshRenderer>() && material &&
            material->state.queue == ALPHA_TEST_QUEUE)
            found.push_back(renderer);
    }
    Collect(found);
}

void SkinnedMeshShowHideDebugger::CollectMr() {
    std::vector<Ref<SkinnedMeshRenderer>> found = Scene::FindComponents<SkinnedMeshRenderer>();
    std::erase_if(found, [](const Ref<SkinnedMeshRenderer>& renderer) { return !renderer->Enabled(); });
    Collect(found);
}

}  // namespace velk::UIDebug
