#pragma once

#include <array>
#include <vector>

#include "render/actor/effects/i_effect_lod_group.h"
#include "render/quality/lod/dynamic_lod_group.h"

namespace velk {
class Animator;
class ParticleSystem;
}  // namespace velk

namespace velk::Quarv {

class EffectCtrlBase;
class EffectDelay;
class EffectMgrBase;
class StreamingLODManager;

/// The level-of-detail object of one effect instance: a scene object "Effect Inst" that streams the effect's
/// template at up to three levels, the template itself, its "_MID.prefab" and its "_LOW.prefab" variant, chosen by
/// distance (a one-shot effect keeps the level it started with), and drives the particle systems, animators and
/// delayed parts of every level it holds, so that a level shown later plays as the shown one did. Its controller
/// reuses it for every instance; between instances it waits, inactive, under the level-of-detail manager's object.
/// Main thread only.
class EffectLodGroupMirv final : public DynamicLODGroup, public IEffectLodGroup {
public:
    /// Re-evaluates its level each frame only for a looping effect.
    class SLodGroupEffect final : public SLodGroupDyn {
    public:
        explicit SLodGroupEffect(EffectLodGroupMirv& owner);
        void UpdateLod() override;
        void OnCurLodChanged(int lastLod) override;

    protected:
        bool ReleaseLodLevelImpl(int lod) override;

    private:
        EffectLodGroupMirv& m_Owner;
    };

    void InitManager(StreamingLODManager* manager, EffectCtrlBase* controller);

    /// Whether an effect with `param` would show at all: some level is allowed, and it loops, has no last distance,
    /// or lies within the last distance times its bias of the viewer.
    static bool CheckNeedCreateLodGroup(EffectMgrBase& manager, IEffectLodGroup::Param& param);

    bool IsLoop() const override;
    int CurLod() const override { return DynamicLODGroup::CurLod(); }
    int TargetLodShow() const override { return DynamicLODGroup::TargetLodShow(); }
    bool Init(const Param& param) override;
    /// Gives every level back and parks the object; a load that arrives later is refused.
    void Destroy() override;
    void UpdateLodParams(int minLod, float lodBias) override;
    void UpdateTransformParams(const LodCommonTransformParam& transform) override;
    LodCommonTransformParam GetTransformParams() const override { return m_Param.transform; }
    Vector3 GetPosition() const override { return m_Param.transform.pos; }
    void UpdatePosition(Vector3 position) override;
    void UpdatePositionIfMoved(Vector3 position) override {
        if (!(position == m_Param.transform.pos))
            UpdatePosition(position);
    }
    void UpdateEffect() override;
    Ref<SceneObject> GetCurGameObject() const override;
    void SetVisible(bool visible) override;
    void SetSpeed(float speed) override;
    void SetParticleScaleMode(ParticleScalingMode mode) override;
    bool IsAlive() const override { return m_Alive; }
    void Play() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;

    const Param& GetParam() const { return m_Param; }
    /// The particle systems of a loaded level; empty for one that is not loaded.
    const std::vector<Ref<ParticleSystem>>& LevelParticles(int lod) const;

    static void Describe(TypeBuilder<EffectLodGroupMirv>& type);

private:
    /// What one loaded level plays.
    struct LevelParts {
        std::vector<Ref<ParticleSystem>> m_Particles;
        std::vector<Ref<Animator>> m_Animators;
        std::vector<Ref<EffectDelay>> m_EffectDelay;

        void Clear() {
            m_Particles.clear();
            m_Animators.clear();
            m_EffectDelay.clear();
        }
    };

    void OnPostLoadLodObjFinish(int lod, const Ref<SceneObject>& object) override;

    /// Whether it placed the object: it does nothing while alive, and stops at the first fault.
    bool InitLODS();
    void UpdateLodParamsInfo();
    void UpdateTransformParamsImpl();
    /// A level came into view: it takes on the pause or stop of the others.
    void OnShownLevelChanged();
    void ForEachLevel(auto&& action);
    void DropAllParts();

    Ref<StreamingLODManager> m_Mgr;
    EffectCtrlBase* m_EffectCtrl = nullptr;
    Param m_Param;
    bool m_Alive = false;
    /// The last playback order that stands: a level loaded or shown later is brought into line with it.
    bool m_Paused = false;
    bool m_Stopped = false;
    std::array<LevelParts, 4> m_Levels;
    std::string m_VariantPath;
};

}  // namespace velk::Quarv
