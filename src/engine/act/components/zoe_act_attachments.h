#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "engine/act/zoe_act_component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Transform;
}

namespace velk::ZoEngine {
class IEntity;
}

namespace velk::ZoEngine::Implement {

class ZoEEntityFollowTransform;

/// Loads a model as an entity for the act: attached to a bind point of the owner, or placed once at a bind point of
/// each target or of the owner. Every entity it made is deleted when it ends.
class ZoEActActorAttachment : public ZoEActComponent {
public:
    std::string EffectName;
    /// Kept and written; playing does not read it.
    bool AutoQuality = true;
    std::string BindPoint = "self";
    bool AttachToActor = true;
    /// Placed entities: one at each target.
    bool IsTargetActor = false;
    Vector3 Scale = Vector3::One();
    /// Euler angles, degrees.
    Vector3 Degree;
    /// World axes; placed entities only.
    Vector3 Offset;
    /// The bind point's axes.
    Vector3 LocalOffset;
    /// Seconds after the trigger; 0 or less: no limit.
    float MaxTime = 0;

    ActType GetActType() const override { return ActType::ActorAttachment; }
    void Start() override;
    void UpdateAct() override;
    void OnTrigger() override;
    void Pause() override { SetEnable(false); }
    void Restart() override { SetEnable(true); }
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

    /// An entity of `effectName` placed at `bindPoint` in the owner's scene.
    void DoNoTargetEffect(const Ref<Transform>& bindPoint, const std::string& effectName);

    const std::vector<std::shared_ptr<IEntity>>& EffectEntities() const { return m_EffectEntities; }

private:
    void Place(Implement::Entity& sceneOf, const Ref<Transform>& bindPoint, const std::string& effectName);
    /// Lowest load priority, the owner's layer once loaded, and the load started.
    void StartLoad(const std::shared_ptr<IEntity>& entity);

    float m_Time = 0;
    std::vector<std::shared_ptr<IEntity>> m_EffectEntities;
};

/// Takes the children off a bind point of the owner while it runs, and puts them back as they were.
class ZoEActDetachBinding : public ZoEActComponent {
public:
    std::string BindPoint;

    ActType GetActType() const override { return ActType::DetachBinding; }
    void OnTrigger() override;
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    Ref<Transform> m_BindTrans;
    /// Filled by a trigger that found the bind point, one slot per child.
    bool m_HasChildren = false;
    std::vector<Ref<Transform>> m_ChildTransArray;
    std::vector<Vector3> m_LocalPosArray;
    std::vector<Quaternion> m_LocalRotArray;
    std::vector<Vector3> m_LocalScaleArray;
};

/// Makes the act's first target follow a bind point of the owner for `MaxTime` seconds: a grab.
class ZoEActAttachTarget : public ZoEActComponent {
public:
    std::string BindPoint;
    float MaxTime = 0;

    ActType GetActType() const override { return ActType::AttachTarget; }
    void OnTrigger() override;
    void Pause() override;
    void Restart() override;
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    std::shared_ptr<ZoEEntityFollowTransform> m_Follow;
    std::weak_ptr<Implement::Entity> m_FollowHolder;
};

/// Holds a bind point of the owner at `Height` above the actor while it runs, and puts it back to the height it had
/// above the actor at the trigger.
class ZoEActAddjustBindHeight : public ZoEActComponent {
public:
    std::string BindName;
    /// 0 or less holds nothing.
    float Height = 0;

    ActType GetActType() const override { return ActType::AdjustBindHeight; }
    void Start() override;
    void UpdateAct() override;
    void OnTrigger() override;
    void OnBreak() override { LifeOver = true; }
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    Ref<Transform> m_BindTrans;
    float m_InitHeight = 0;
    /// This play's trigger found the bind point and it is not put back yet.
    bool m_IsHeld = false;
};

}  // namespace velk::ZoEngine::Implement
