/*
 * Decides which controller's GI parameters each camera renders with, and packs saved probe data
 * into the scene's light probes. Enabling and disabling maintain the static list `s_Ctrls` and
 * switch between two modes: a lone global controller writes the shader global once, while other
 * non-empty lists subscribe to `BeginCamera` and choose again for each camera. The probe work is
 * separate: `OnUpdate` tries it until `m_ProbesApplied` is set.
 */
#include "render/lighting/probes/improved_gi_ctrl.h"

#include <algorithm>

#include "render/lighting/probes/light_probe_utility.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

constexpr std::size_t PROBE_FLOATS = 12;

void WriteParams(CommandBuffer* buffer, Vector4 params) {
    static const PropertyId id(ImprovedGICtrl::PropID_GlobalGIParams);
    if (buffer)
        buffer->SetGlobalVector(id, params);
    else
        Shader::Globals().SetVector(id, params);
}

}  // namespace

void ImprovedGICtrl::SetGlobalGIParams(CommandBuffer* buffer) const {
    WriteParams(buffer, CurGlobalGIParams());
}

void ImprovedGICtrl::ResetGlobalGIParams(CommandBuffer* buffer) {
    WriteParams(buffer, DefaultGlobalGIParams);
}

// `m_ProbesApplied` is left alone, so a controller that has already packed its probes doesn't do
// so again.
void ImprovedGICtrl::ResetParams() {
    m_EnableImprovedGI = false;
    m_IntensityAdjust1 = m_IntensityAdjust2 = 1;
    m_SavedProbes.clear();
}

bool ImprovedGICtrl::CheckAndRemoveEmptyCtrl() {
    return std::erase_if(s_Ctrls, [](const Ref<ImprovedGICtrl>& ctrl) { return !ctrl; }) > 0;
}

// A controller already in the list keeps its place, so enabling it twice neither duplicates it nor
// raises its priority.
void ImprovedGICtrl::OnCtrlEnable(const Ref<ImprovedGICtrl>& ctrl) {
    if (!ctrl || std::ranges::find(s_Ctrls, ctrl) != s_Ctrls.end())
        return;
    CheckAndRemoveEmptyCtrl();
    s_Ctrls.push_back(ctrl);
    if (s_CameraEventAdded)
        return;
    // Reached only while unsubscribed. Nothing rewrites the global in this mode, so code that
    // changes the controller's fields later has to call `SetGlobalGIParams` for them to show.
    if (ctrl->m_IsGlobal && s_Ctrls.size() == 1) {
        ctrl->SetGlobalGIParams(nullptr);
        return;
    }
    // Needed from the second controller on, or for a first one that isn't global, because the
    // value can then differ between cameras.
    RenderPipeline::BeginCamera += &ImprovedGICtrl::OnBeginCameraRendering;
    s_CameraEventAdded = true;
}

void ImprovedGICtrl::OnCtrlDisable(const Ref<ImprovedGICtrl>& ctrl) {
    if (!ctrl || s_Ctrls.empty())
        return;
    CheckAndRemoveEmptyCtrl();
    std::erase(s_Ctrls, ctrl);
    if (s_Ctrls.empty()) {
        Unsubscribe();
        ResetGlobalGIParams(nullptr);
    } else if (s_Ctrls.size() == 1 && s_Ctrls.front()->m_IsGlobal) {
        // Back to the single-write mode. The global may still hold what the last camera was given,
        // so it is written again.
        Unsubscribe();
        s_Ctrls.front()->SetGlobalGIParams(nullptr);
    }
}

void ImprovedGICtrl::Unsubscribe() {
    if (s_CameraEventAdded)
        RenderPipeline::BeginCamera -= &ImprovedGICtrl::OnBeginCameraRendering;
    s_CameraEventAdded = false;
}

void ImprovedGICtrl::OnBeginCameraRendering(RenderContext& context, Camera& camera) {
    CheckAndRemoveEmptyCtrl();
    // Controllers can be destroyed without passing through `OnCtrlDisable`, so the list may turn
    // out empty only here.
    if (s_Ctrls.empty()) {
        Unsubscribe();
        ResetGlobalGIParams(nullptr);
        return;
    }
    const ImprovedGICtrl* chosen = nullptr;
    const ImprovedGICtrl* global = nullptr;
    const Ref<Camera> seen(&camera);
    // Runs backwards so that the latest enabled controller wins, and stops at the first that names
    // the camera. With global A, B naming this camera, and global C, C is noted as the fallback
    // and then B is chosen; a camera that B doesn't name gets C.
    for (std::size_t i = s_Ctrls.size(); i-- > 0 && !chosen;) {
        const ImprovedGICtrl& ctrl = *s_Ctrls[i];
        if (std::ranges::find(ctrl.m_TargetCameras, seen) != ctrl.m_TargetCameras.end())
            chosen = &ctrl;
        else if (!global && ctrl.m_IsGlobal)
            global = &ctrl;
    }
    if (!chosen)
        chosen = global;
    // Going through the context puts the write in order with the camera's own commands, so each
    // camera sees its own value.
    std::unique_ptr<CommandBuffer> buffer = CommandBufferPool::Get("Improved GI");
    if (chosen)
        chosen->SetGlobalGIParams(buffer.get());
    else
        ResetGlobalGIParams(buffer.get());
    context.ExecuteCommandBuffer(*buffer);
    CommandBufferPool::Release(std::move(buffer));
}

void ImprovedGICtrl::OnEnable() {
    OnCtrlEnable(Ref<ImprovedGICtrl>(this));
}

void ImprovedGICtrl::OnDisable() {
    OnCtrlDisable(Ref<ImprovedGICtrl>(this));
}

void ImprovedGICtrl::OnUpdate() {
    UpdateProbesInfo();
}

void ImprovedGICtrl::UpdateProbesInfo() {
    if (m_EnableImprovedGI && !m_ProbesApplied)
        UpdateProbes2();
}

void ImprovedGICtrl::UpdateProbes2() {
    if (m_SavedProbes.empty())
        return;
    // Each probe takes 12 floats, so 36 floats are three probes, and a remainder would mean a
    // cut-off record.
    if (m_SavedProbes.size() % PROBE_FLOATS != 0) {
        Log::Error("Saved probes count invalid! " + std::to_string(m_SavedProbes.size()));
        return;
    }
    const std::size_t count = m_SavedProbes.size() / PROBE_FLOATS;
    const Ref<LightProbes>& probes = LightProbes::scene;
    // Returning here leaves `m_ProbesApplied` false, so the next update tries again, for example
    // once probes are present. The equal counts keep both indices in the loop within range.
    if (!probes || static_cast<std::size_t>(probes->Count()) != count) {
        Log::Error("Saved probes count not match! " + std::to_string(count) + " - " +
                   (probes ? std::to_string(probes->Count()) : "null"));
        return;
    }
    // Works on a copy and hands the whole set back through `SetBaked`. Probe 2 reads the saved
    // floats from index 24.
    std::vector<SphericalHarmonics> baked(probes->Baked().begin(), probes->Baked().end());
    for (std::size_t i = 0; i < count; ++i)
        baked[i] = LightProbeUtility::Compress2SHInOne(baked[i], m_SavedProbes, i * PROBE_FLOATS);
    probes->SetBaked(baked);
    // The packing takes the current baked values as input, so a second run would pack values that
    // are already packed.
    m_ProbesApplied = true;
    Log::Info("Modified probes count: " + std::to_string(count));
}

}  // namespace velk
