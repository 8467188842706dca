#pragma once

#include <unordered_map>
#include <vector>

#include "base/delegate.h"
#include "render/actor/render_effects/i_zoe_controller.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/routine.h"

namespace velk {
class SkinnedMeshRenderer;
}

namespace velk::ZoEngine {

/// Leaves after-images of a moving actor: at an interval it bakes the pose of each skinned mesh of the actor into a
/// static copy, draws it with the motion-shadow shader and fades it out. Copies are root objects on the
/// motion-shadow layer; they, their meshes and their materials are kept for reuse until `Release`. On the actor's
/// object; the actor starts and breaks runs, and the motion-shadow act drives it. Main thread only.
class MotionShadowController final : public Component, public IZoEController {
public:
    static constexpr const char* MOTION_OBJ_NAME = "motionShadow";
    static constexpr float MAX_DESTROY_TICKS = 10;
    static constexpr const char* SHADOW_COLOR = "_Color";
    static constexpr const char* SHADOW_RIM_POWER = "_Rimpower";
    static constexpr const char* SHADOW_RIM_INTENSITY = "_Rimintensity";
    static constexpr const char* SHADOW_RIM_COLOR = "_Rimcolor";
    static constexpr const char* SHADOW_ALPHA = "_AlphaScale";

    /// Clears the pause and the timers; the argument is not read.
    void Init(std::span<const Value> param) override;
    /// Ends the run and frees every copy, mesh and material it made.
    void Release() override;

    /// `shadowNum` copies of each skinned mesh, `intervalTime` seconds apart, each fading over `fadeClearTime`;
    /// the run ends after `lifeTime` and then calls `callback`. Without a shader or a positive life time the
    /// callback comes at once; without skinned meshes nothing happens at all. A run going on is ended first.
    void StartMotionShadow(const Ref<Shader>& motionShader, float lifeTime, float fadeClearTime, float intervalTime,
                           int shadowNum, Color shadowMainColor, Color shadowRimColor, float shadowRimRange,
                           float shadowRimIntensity, float alpha, Action<> callback);
    /// Ends the run at once: copies vanish wherever their fade was, and the callback is not called.
    void BreakMotionShadow();
    /// Holds the run's timer; copies already fading go on.
    void PauseMotionShadow(bool pause) { m_Pause = pause; }

    /// The copies shown now.
    int ShownCount() const { return static_cast<int>(m_CurGoMeshFilters.size()); }
    /// Every mesh that the copies use, each once.
    const std::vector<Ref<Mesh>>& CacheMeshes() const { return m_CacheMeshes; }

    float m_FadeClearTime = 0.5f;
    int m_ShadowNum = 1;
    float m_IntervalTime = 0.02f;
    float m_LifeTime = 2;
    Color m_ShadowColor = Color::White();
    float m_ShadowRimRange = 5;
    float m_ShadowRimIntensity = 0;
    Color m_ShadowRimColor = Color::White();
    float m_ShadowAlpha = 1;

    static void Describe(TypeBuilder<MotionShadowController>& type);

private:
    void OnUpdate() override;
    void OnDestroy() override;

    Routine MakeShadows(Ref<SkinnedMeshRenderer> source);
    Routine Fade(Ref<MeshRenderer> copy);
    void MakeCopy(const Ref<SkinnedMeshRenderer>& source);
    void Track(RoutineHandle routine);
    Ref<MeshRenderer> TakeCopy(bool wantsMaterial);
    void Cache(const Ref<MeshRenderer>& copy);

    Ref<Shader> m_MotionShadowShader;
    std::vector<Ref<SkinnedMeshRenderer>> m_Renders;
    std::vector<Ref<Material>> m_CacheShadowMats;
    std::vector<Ref<MeshRenderer>> m_CacheGoMeshFilters;
    std::vector<Ref<MeshRenderer>> m_CurGoMeshFilters;
    std::vector<Ref<Mesh>> m_CacheMeshes;
    std::unordered_map<Ref<MeshRenderer>, Ref<SkinnedMeshRenderer>> m_R2FMapDic;
    std::vector<RoutineHandle> m_Routines;
    PropertyBlock m_Block;
    float m_TimerTicks = 0;
    float m_DestroyTicks = 0;
    bool m_Pause = false;
    bool m_IsFinish = true;
    Action<> m_Callback;
};

}  // namespace velk::ZoEngine
