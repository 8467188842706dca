/*
 * Keeps one fixed ambient on a changing set of renderers by mark and sweep. Each update clears the
 * flags, walks the roots to mark, take over and refresh renderers, then hands back those left
 * unmarked. The taken-over list, which holds each renderer's earlier probe mode, and the flag list
 * share indices, so the two must grow and shrink together.
 */
#include "render/lighting/extra_lights/fixed_ambient_light.h"

#include <algorithm>

#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/log.h"

namespace velk {

void FixedAmbientLight::AddTarget(const Ref<SceneObject>& target) {
    if (!target)
        return;
    m_TargetRoots.push_back(target);
    if (IsActiveAndEnabled())
        UpdateRenderersSHValue();
}

void FixedAmbientLight::RemoveTarget(const Ref<SceneObject>& target) {
    if (!target)
        return;
    // Erases every entry equal to the target, so one added twice goes in a single call, and a
    // target not listed triggers no update.
    if (std::erase(m_TargetRoots, target) && IsActiveAndEnabled())
        UpdateRenderersSHValue();
}

void FixedAmbientLight::ClearTargets() {
    if (m_TargetRoots.empty())
        return;
    m_TargetRoots.clear();
    // With no roots left, the update falls back to the component's own object and hands back
    // renderers outside it.
    if (IsActiveAndEnabled())
        UpdateRenderersSHValue();
}

void FixedAmbientLight::UpdateRenderersSHValue() {
    std::fill(m_RendersFlagBuffer.begin(), m_RendersFlagBuffer.end(), false);
    if (m_TargetRoots.empty()) {
        SetRenderersSHValue(*GetSceneObject());
    } else {
        for (std::size_t i = 0; i < m_TargetRoots.size(); ++i)
            if (const Ref<SceneObject> root = m_TargetRoots[i])
                SetRenderersSHValue(*root);
    }
    // Goes from the back, since an erase shifts only later entries, which are already done: with
    // flags true, false, true, entry 1 is erased and the old entry 2 moves into its place without
    // being missed.
    for (std::size_t i = m_RestoreRendersBuffer.size(); i-- > 0;) {
        if (m_RendersFlagBuffer[i])
            continue;
        const auto [renderer, mode] = m_RestoreRendersBuffer[i];
        ClearRendererSHValue(renderer, mode);
        m_RestoreRendersBuffer.erase(m_RestoreRendersBuffer.begin() + static_cast<std::ptrdiff_t>(i));
        m_RendersFlagBuffer.erase(m_RendersFlagBuffer.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void FixedAmbientLight::SetRenderersSHValue(SceneObject& root) {
    for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>()) {
        int index = GetRestoreRenderIdx(renderer);
        // Marked before the enabled check, so a renderer disabled after it was taken over stays
        // listed with its saved mode.
        if (index >= 0)
            m_RendersFlagBuffer[static_cast<std::size_t>(index)] = true;
        if (!renderer->Enabled())
            continue;
        if (index < 0) {
            // The mode is saved before it is overwritten, and only on the first visit; a renderer
            // under two roots would otherwise have CustomProvided saved as its own mode.
            m_RestoreRendersBuffer.emplace_back(renderer, renderer->lightProbeUsage);
            m_RendersFlagBuffer.push_back(true);
            if (renderer->lightProbeUsage == LightProbeUsage::CustomProvided)
                Log::Warning(renderer->GetSceneObject()->Name() + " lightProbeUsage already in CustomProvided mode!");
            renderer->lightProbeUsage = LightProbeUsage::CustomProvided;
        }
        // This renderer keeps one block for all its material slots.
        LightProbes::CopyToBlock(m_SH, m_Occlusion, renderer->properties);
    }
}

void FixedAmbientLight::ClearRenderersSHValue() {
    for (const auto& [renderer, mode] : m_RestoreRendersBuffer)
        ClearRendererSHValue(renderer, mode);
    m_RestoreRendersBuffer.clear();
    m_RendersFlagBuffer.clear();
}

void FixedAmbientLight::ClearRendererSHValue(const Ref<Renderer>& renderer, LightProbeUsage mode) {
    if (!renderer)
        return;
    renderer->lightProbeUsage = mode;
    // Empties the whole block, including values other code put there; with the flag off, the
    // ambient values stay in it.
    if (m_ClearAllPropertiesOnRemove && !renderer->properties.IsEmpty())
        renderer->properties.Clear();
}

int FixedAmbientLight::GetRestoreRenderIdx(const Ref<Renderer>& renderer) const {
    for (std::size_t i = 0; i < m_RestoreRendersBuffer.size(); ++i)
        if (m_RestoreRendersBuffer[i].first == renderer)
            return static_cast<int>(i);
    return -1;
}

SphericalHarmonics FixedAmbientLight::GetShByCurrentScene() {
    SphericalHarmonics sh;
    Vector4 occlusion;
    if (LightProbes::scene)
        LightProbes::scene->GetInterpolatedProbe({}, sh, occlusion);
    return sh;
}

void FixedAmbientLight::LogTargets(const std::string& prefix) const {
    for (const Ref<SceneObject>& root : m_TargetRoots)
        if (root)
            Log::Error(prefix + root->Name());
}

void FixedAmbientLight::OnEnable() {
    if (!m_TargetRoots.empty())
        UpdateRenderersSHValue();
}

void FixedAmbientLight::OnUpdate() {
    UpdateRenderersSHValue();
}

void FixedAmbientLight::OnDisable() {
    ClearRenderersSHValue();
}

}  // namespace velk
