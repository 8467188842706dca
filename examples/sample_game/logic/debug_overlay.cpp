/*
 * Opens and closes the rendering overlay on Tab, which Poll reads in the frame loop's UiEvents
 * stage. Open notes the pipeline in force and gives the manager both that one and a second that
 * draws overdraw; Close destroys the overlay and puts the noted one back. The overlay reference is
 * the open flag, so a repeated Open cannot note the overdraw pipeline as the normal one.
 */
#include "logic/debug_overlay.h"

#include <utility>

#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/input/input.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "tools/debug/overlay/debugger_manager.h"

namespace sample {
namespace {

using namespace velk;
using Orsk::Debugger::DebuggerManager;

struct State {
    bool listening = false;
    Ref<SceneObject> overlay;
    Ref<RenderPipelineAsset> normal;
};

State state;

void Poll() {
    if (Input::Of(Key::Tab).wentDown)
        DebugOverlay::IsOpen() ? DebugOverlay::Close() : DebugOverlay::Open();
}

}  // namespace

void DebugOverlay::Start() {
    if (!std::exchange(state.listening, true))
        FrameLoop::Subscribe(FrameStage::UiEvents, &Poll);
}

void DebugOverlay::Stop() {
    Close();
    if (std::exchange(state.listening, false))
        FrameLoop::Unsubscribe(FrameStage::UiEvents, &Poll);
}

void DebugOverlay::Open() {
    if (state.overlay)
        return;
    state.normal = RenderPipelineAsset::current;
    const auto overdraw = MakeRef<RenderPipelineAsset>();
    overdraw->drawsOverdraw = true;
    // Taking over the render scale keeps the resolution the same when the view switches to
    // overdraw.
    if (state.normal)
        overdraw->m_RenderScale = state.normal->m_RenderScale;
    state.overlay = SceneObject::Create("DebugOverlay");
    // It stays open while the game goes from the lobby to the valley and back.
    state.overlay->KeepAcrossScenes();
    const auto manager = state.overlay->AddComponent<DebuggerManager>();
    manager->m_NormalPipelineAsset = state.normal;
    manager->m_OverDrawPipelineAsset = overdraw;
}

void DebugOverlay::Close() {
    if (!state.overlay)
        return;
    Destroy(std::exchange(state.overlay, {}));
    // Reached only if an overlay was open; without the check above, an empty reference would
    // replace the pipeline in force.
    RenderPipelineAsset::current = std::exchange(state.normal, {});
}

bool DebugOverlay::IsOpen() {
    return static_cast<bool>(state.overlay);
}

}  // namespace sample
