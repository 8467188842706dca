#pragma once

#include <string>
#include <vector>

#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "engine/act/zoe_act_component.h"
#include "render/actor/effect_handle.h"
#include "runtime/scene/ref.h"

namespace velk {
class Transform;
}

namespace velk::ZoEngine {
class IEntity;
}

namespace velk::ZoEngine::Implement {

/// Shows a named effect at a bind point of the owner, of each target, or at the act's target position: attached to
/// the bind point, or placed where it was at the trigger and perhaps kept there. It passes the act's speed, the
/// owner's hiding and its mount changes on to its effects and destroys them all when it ends.
class ZoEActActorEffect : public ZoEActComponent {
public:
    std::string EffectName;
    /// "self" is the root of the actor's object.
    std::string BindPoint = "self";
    /// Owner forms: turn towards the targets or the target position.
    bool IsLookAtTarget = false;
    /// Parented to the bind point; else placed in the world.
    bool AttachToActor = false;
    /// Placed forms: back on the bind point every frame.
    bool KeepPosition = false;
    /// Attached forms: turn with the bind point; placed forms that keep their position: take its rotation.
    bool FollowRotation = true;
    /// On the targets (or at the target position) instead of the owner.
    bool IsTargetActor = false;
    /// Uniform; times the act's model size.
    float Scale = 1;
    /// World axes.
    Vector3 Offset;
    /// The bind point's axes.
    Vector3 LocalOffset;
    /// Euler angles, degrees.
    Vector3 LocalRotate;
    int Layer = 29;
    /// 2: only while riding, on the mount, ended on dismounting; 3: on the mount while riding; else plain.
    int EffectType = 1;
    bool Isimport = false;
    /// Face the owner.
    bool IsLookAtMaster = false;
    /// Times the act's real speed.
    float Speed = 1;

    ActType GetActType() const override { return ActType::ActorEffect; }
    void UpdateAct() override;
    bool CheckSpecialTrigger() override;
    void OnTrigger() override;
    void OnBreak() override { LifeOver = true; }
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void ActorHide() override { SetEffectsVisible(false); }
    void ActorShow() override { SetEffectsVisible(true); }
    void OnActSpeedChanged() override;
    void OnMoveProxyActorChanged(bool isProxy) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

    /// Where a ray from `sourceEntity` towards `curPos` meets `entity`'s collider within 100 m; else `curPos`.
    static Vector3 CalcHitPoint(const Implement::Entity& sourceEntity, const Implement::Entity& entity, Vector3 curPos);

    const std::vector<Quarv::EffectHandle>& EffectHandles() const { return m_EffectHandles; }

private:
    void StartAttachToActor(Implement::Entity& owner);
    void StartNotAttachToActor(Implement::Entity& owner);
    /// The flag of the placed forms and of attached ones that turn with their bind point.
    std::uint32_t PlacedFlag() const;
    std::uint32_t AttachedFlag(const std::shared_ptr<IEntity>& entity) const;
    /// The owner forms' factor of a hit performance.
    float HitScale() const;
    std::string ActName() const;
    void Spawn(const std::shared_ptr<IEntity>& entity, std::uint32_t flag, Vector3 pos, Quaternion rot, float scale,
               const Ref<Transform>& parent);
    void SetEffectsVisible(bool visible);
    /// Every live effect under `parent`, its local placement kept.
    void Reparent(const Ref<Transform>& parent);

    std::vector<Quarv::EffectHandle> m_EffectHandles;
    Ref<Transform> m_BindPointTrans;
    float mEffectScale = 1;
};

}  // namespace velk::ZoEngine::Implement
