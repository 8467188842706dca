#pragma once

#include "render/quality/quality/pipeline_setting.h"
#include "runtime/debug_gui/debug_gui.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/scene/scene.h"
#include "runtime/system/screen.h"
#include "tests/support/pixel_test.h"
#include "tools/debug/overlay/debugger_manager.h"

namespace velk::Orsk::Debugger::test {

/// A debug overlay on an object that survives scene loads, in the scene "Valley", on a 1280 x 720 screen that draws
/// real pixels. Its pipeline is the normal asset.
template <class Base = velk::test::PixelTest>
class OverlayFixture : public Base {
protected:
    OverlayFixture() {
        Screen::SetResolution(1280, 720, false);
        normal->drawsOverdraw = false;
        overdraw->drawsOverdraw = true;
        RenderPipelineAsset::current = normal;
        Scene::Load("Valley", {}, SceneLoadMode::Single);
        const Ref<SceneObject> object = SceneObject::Create("Debugger");
        object->KeepAcrossScenes();
        manager = object->AddComponent<DebuggerManager>();
        manager->m_NormalPipelineAsset = normal;
        manager->m_OverDrawPipelineAsset = overdraw;
        this->frames.Step();
    }

    /// The text of the bar, which starts with the scene's name.
    static std::string BarText() {
        const auto& controls = DebugGui::DrawnControls();
        return controls.empty() ? std::string() : controls.front().text;
    }

    static bool Drawn(std::string_view text) { return DebugGui::FindControl(text) != nullptr; }

    /// Clicks the control drawn with exactly `text` and runs the frames until the click has landed.
    void Click(std::string_view text) {
        const DebugGui::Control* control = DebugGui::FindControl(text);
        ASSERT_NE(control, nullptr) << "nothing drawn reads '" << text << "'";
        DebugGui::InjectClick(control->rect.Center());
        while (DebugGui::PendingInjections() > 0)
            this->frames.Step();
        this->frames.Step();  // the page's changes show in the next pass
    }

    /// Drags the slider drawn after the label `text` to `fraction` of its width.
    void DragSliderAfter(std::string_view text, float fraction) {
        const auto& controls = DebugGui::DrawnControls();
        const auto label = std::ranges::find(controls, text, &DebugGui::Control::text);
        ASSERT_NE(label, controls.end());
        ASSERT_NE(label + 1, controls.end());
        const Rect slider = (label + 1)->rect;
        DebugGui::InjectDrag({slider.x + 2, slider.Center().y},
                             {slider.x + slider.width * fraction, slider.Center().y});
        while (DebugGui::PendingInjections() > 0)
            this->frames.Step();
    }

    Ref<RenderPipelineAsset> normal = MakeRef<RenderPipelineAsset>();
    Ref<RenderPipelineAsset> overdraw = MakeRef<RenderPipelineAsset>();
    Ref<DebuggerManager> manager;
};

}  // namespace velk::Orsk::Debugger::test
