#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/math/vector.h"
#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

class ZoEEntityEffectMove;

/// Launches one flying effect from a point on the caster to each target, or to the act's target position: straight
/// or bent, in a fixed time or at a speed, perhaps homing on the target, perhaps backwards from the target to the
/// caster. Each flight is a mover on the caster; the flights are presentation only.
class ZoEActProjectileEffect : public ZoEActComponent {
public:
    std::string EffectName;
    std::string CasterBindPoint;
    /// x right, y up, z forward of the caster.
    Vector3 CasterOffset;
    bool ToTarget = false;
    /// Home on the moving target bind point.
    bool IsTraceTarget = false;
    std::string TargetBindPoint;
    /// Metres towards a target that has no bind point.
    float DefaultDistance = 0;
    /// Point mode: the end keeps the start's height.
    bool KeepHeight = false;
    float Time = 0.3f;
    bool FixedSpeed = false;
    float Speed = 0;
    /// The bent path's control point in parts of the flight's length: x sideways, y up, z along.
    Vector3 BezierOffsetRatio;
    bool Inverse = false;
    int Layer = 29;
    float DestroyDelay = 0;
    /// x right, y up, z forward of the target.
    Vector3 TargetOffset;

    ActType GetActType() const override { return ActType::ProjectileEffect; }
    void OnTrigger() override;
    void Pause() override;
    void Restart() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void ActorHide() override { SetFlightsVisible(false); }
    void ActorShow() override { SetFlightsVisible(true); }
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

    const std::vector<std::shared_ptr<ZoEEntityEffectMove>>& MoveControllers() const { return mMoveControllers; }

private:
    /// Sets the control point and the duration of a fixed flight from its two ends.
    void Bend(ZoEEntityEffectMove& mover) const;
    void Launch(const std::shared_ptr<ZoEEntityEffectMove>& mover);
    void SetFlightsVisible(bool visible);

    std::vector<std::shared_ptr<ZoEEntityEffectMove>> mMoveControllers;
};

/// Flies an effect onto each target from 5 m away in a random horizontal direction. Each flight is a mover on its
/// target.
class ZoEActEffectRandomDirToTarget : public ZoEActComponent {
public:
    std::string EffectName;
    /// "self" is the target's own transform.
    std::string TargetAttachNode = "self";
    float Time = 0.15f;
    int Layer = 29;

    ActType GetActType() const override { return ActType::EffectRandomToTarget; }
    void OnTrigger() override;
    void Pause() override;
    void Restart() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

    const std::vector<std::shared_ptr<ZoEEntityEffectMove>>& EffectMoveCtrls() const { return m_EffectMoveCtrls; }

private:
    float m_Distance = 5;
    std::vector<std::shared_ptr<ZoEEntityEffectMove>> m_EffectMoveCtrls;
};

}  // namespace velk::ZoEngine::Implement
