#pragma once

#include <utility>
#include <vector>

#include "runtime/graphics/resources/spherical_harmonics.h"
#include "runtime/scene/component.h"

namespace velk {

class Renderer;
class SceneObject;
enum class LightProbeUsage;

/// Gives every renderer under its roots (its own object when there are none) one fixed spherical-harmonics ambient
/// instead of the scene's probes, through the renderer's own properties in the "custom provided" probe mode, and gives
/// a renderer its own mode back when no root holds it any more or the component is disabled. Main thread only.
class FixedAmbientLight final : public Component {
public:
    void AddTarget(const Ref<SceneObject>& target);
    void RemoveTarget(const Ref<SceneObject>& target);
    void ClearTargets();
    void UpdateRenderersSHValue();
    void SetRenderersSHValue(SceneObject& root);
    void ClearRenderersSHValue();
    void ClearRendererSHValue(const Ref<Renderer>& renderer, LightProbeUsage mode);
    /// Its place among the renderers taken over, or -1.
    int GetRestoreRenderIdx(const Ref<Renderer>& renderer) const;
    /// The scene's probes at the world origin, for authoring `m_SH`.
    static SphericalHarmonics GetShByCurrentScene();
    /// As errors: the prefix and each root's name.
    void LogTargets(const std::string& prefix) const;

    std::size_t TakenOverCount() const { return m_RestoreRendersBuffer.size(); }

    bool m_SetShByCurrentScene = false;
    bool m_ClearAllPropertiesOnRemove = true;
    std::vector<Ref<SceneObject>> m_TargetRoots;
    SphericalHarmonics m_SH;
    static inline Vector4 m_Occlusion{1, 1, 1, 1};

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    std::vector<std::pair<Ref<Renderer>, LightProbeUsage>> m_RestoreRendersBuffer;
    std::vector<bool> m_RendersFlagBuffer;
};

}  // namespace velk
