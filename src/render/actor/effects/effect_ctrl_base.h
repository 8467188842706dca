#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/delegate.h"
#include "render/actor/effect_handle.h"
#include "render/actor/effects/i_effect_lod_group.h"

namespace velk::Quarv {

class EffectMgrBase;
class EffectProtoBase;
class EffectSubMgr;
enum class QualityType;

/// One pooled effect instance of the effect manager: its guid, prototype, flags, priority, lifetime and hiding
/// reasons. It counts its lifetime down, books the overhead of the level it shows with its quality group, and passes
/// every visual operation to its level-of-detail object. The manager hands it out under a new guid each time it is
/// reused, so callers reach it through `EffectHandle::EffectSafe`.
///
/// Forwarders do nothing on a dead controller or one whose object was destroyed (queries answer -1, null or zeros).
/// Main thread only.
class EffectCtrlBase {
public:
    enum Flag : std::uint32_t {
        IsLoop = IEffectLodGroup::Flag::IsLoop,
        FixedRotation = IEffectLodGroup::Flag::FixedRotation,
        /// Switch distances become 1000000 and the level stays at its minimum.
        IgnoreDistance = 0x4000,
        /// Admitted at the group's minimum level, with no cap or budget.
        Important = 0x8000,
        /// The hero's effects: group `Self`.
        IsSelf = 0x10000,
        /// Other human actors' effects: group `Others`.
        IsPlayer = 0x20000,
        /// Non-player characters' effects: group `Others`.
        IsNPC = 0x40000,
        /// Group `Scene`.
        IsScene = 0x80000,
        QualityTypeFlagMask = 0xF0000,
    };

    /// Reasons for hiding; each reason clears only its own bit. Entities use `Default`.
    enum InvisibleFlag : std::uint32_t {
        None = 0,
        Default = 1,
        Custom1 = 2,
        Custom2 = 4,
        Custom3 = 8,
        All = 0xFFFFFFFF,
    };

    /// Called with the controller each time a level's object has loaded and been set up, not only the first time.
    using DOnEffectObjLoadFinish = Action<EffectCtrlBase*>;

    struct Param {
        std::shared_ptr<EffectProtoBase> proto;
        int priority = 0;
        float lifeTime = 0;
        DOnEffectObjLoadFinish cbLoadObjFinish;
        IEffectLodGroup::Param effParam;
    };

    /// Destroys the object of its level-of-detail group, which is its own.
    virtual ~EffectCtrlBase();

    /// `IsSelf` gives `Self`, else `IsScene` gives `Scene`, else `Others`.
    static QualityType FlagToQualityType(std::uint32_t flag);

    /// Starts the instance `guid` of `subMgr`'s group. Always true.
    virtual bool Init(EffectSubMgr* subMgr, std::uint32_t guid, const Param& param);
    /// Ends the instance: gives back its overhead and its instance count and destroys its object's levels.
    /// Repeating it does nothing more.
    virtual void Release();
    /// Calls the creator's load callback.
    virtual void OnEffectObjLoadFinish();
    /// The manager's per-frame step.
    virtual void Update(float deltaTime);

    /// Ends emission; the instance goes on while its object is still alive.
    void Stop();
    void StopAndDestroy();
    /// Applies the group's present quality.
    void OnQualitySettingUpdate();

    std::uint32_t GetGuid() const { return m_Guid; }
    bool IsAlive() const { return m_Alive; }
    const std::shared_ptr<EffectProtoBase>& GetProto() const { return m_Proto; }
    /// The prototype's path; null without a prototype.
    const std::string* GetName() const;
    std::uint32_t GetFlag() const { return m_Flag; }
    int GetPriority() const { return m_Priority; }
    float GetLifeTime() const { return m_LifeTime; }
    float GetCurTime() const { return m_CurTime; }
    EffectSubMgr* SubMgr() const { return m_SubMgr; }
    /// -1 unless alive with its object.
    int TargetLodShow() const;

    /// Hiding sets the `bits`, showing clears them; the object is told only when the effect turns from shown to
    /// hidden or back. A dead controller remembers the mask until its next `Init`.
    void SetVisible(bool visible, std::uint32_t bits);
    /// None of the `mask` bits is set.
    bool IsVisible(std::uint32_t mask) const { return (m_InvisibleFlag & mask) == 0; }

    void SetSpeed(float speed);
    void SetParticleScaleMode(ParticleScalingMode mode);
    void Play();
    void Pause();
    void Resume();
    void UpdateTransformParams(const LodCommonTransformParam& transform);
    Ref<SceneObject> GetCurGameObject() const;
    /// No parent and all zeros unless alive with its object.
    LodCommonTransformParam GetTransformParams() const;
    /// The placement's position alone; zero unless alive with its object.
    Vector3 GetPosition() const { return AliveAndEffectNotNull() ? m_EffectPtr->GetPosition() : Vector3::Zero(); }
    void UpdatePosition(Vector3 position) {
        if (AliveAndEffectNotNull())
            m_EffectPtr->UpdatePosition(position);
    }

    /// The level-of-detail object, while it has not been destroyed.
    IEffectLodGroup* Effect() const { return EffectNotNull() ? m_EffectPtr : nullptr; }
    /// The level-of-detail object as an object, which tells whether it was destroyed, and as its interface, destroyed
    /// or not. A controller keeps the same one for as long as it carries one guid.
    const Ref<Object>& EffectObject() const { return m_Effect; }
    IEffectLodGroup* EffectInterface() const { return m_EffectPtr; }

    /// `handle.EffectSafe()`, made in place for callers that see this class.
    static EffectCtrlBase* Reach(const EffectHandle& handle) {
        EffectCtrlBase* const effect = handle.effect.get();
        return effect && effect->m_Guid == handle.guid && effect->m_Alive ? effect : nullptr;
    }

protected:
    explicit EffectCtrlBase(EffectMgrBase* mgr) : m_Mgr(mgr) {}

    /// Makes the level-of-detail object of the concrete kind: an `Object` that implements `IEffectLodGroup`.
    virtual Ref<Object> CreateEffectLodGroup() = 0;

    bool EffectNotNull() const { return bool(m_Effect); }
    bool AliveAndEffectNotNull() const { return m_Alive && EffectNotNull(); }

    EffectMgrBase* m_Mgr;

private:
    friend class EffectMgrBase;

    /// The step that the constructor can't take: a virtual call.
    void CreateEffect();
    void AddOverheadOf(int level, float sign);

    EffectSubMgr* m_SubMgr = nullptr;
    std::shared_ptr<EffectProtoBase> m_Proto;
    std::uint32_t m_Guid = 0;
    std::uint32_t m_Flag = 0;
    float m_LifeTime = 0;
    float m_CurTime = 0;
    int m_Priority = 0;
    std::uint32_t m_InvisibleFlag = 0;
    bool m_Alive = false;
    Ref<Object> m_Effect;
    /// `m_Effect` as its interface, good while `m_Effect` is: spares a cross cast in every call.
    IEffectLodGroup* m_EffectPtr = nullptr;
    DOnEffectObjLoadFinish m_LoadFinishCallBack;
};

}  // namespace velk::Quarv
