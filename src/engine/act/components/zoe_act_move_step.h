#pragma once

#include "base/math/vector.h"
#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// A dash of the actor towards the act's first target, or along its facing, `MoveSpeed` x `MoveTime` far and cut
/// short by the navigation mesh. The hero's dash is reported to the game at its start, every `MOVE_SYNC_DELTA`
/// seconds while it runs and at its end, and turns the camera's own movement off and on through the game's hook.
class ZoEActMoveStep : public ZoEActComponent {
public:
    static constexpr float MOVE_SYNC_DELTA = 0.25f;

    float MoveTime = 0;
    float MoveSpeed = 0;
    /// No dash when the first target is this close; only when above 0.
    float MotionInvalidRange = 0;
    /// Dash sideways: the direction turned a quarter to the right.
    bool IsLeftMove = false;
    /// Keep the dash direction in the act for a later component.
    bool IsWriteDir = false;
    /// Take the dash direction from the act.
    bool IsReadDir = false;
    bool IsEnableStartCamera = true;
    bool IsEnableEndCamera = true;

    ActType GetActType() const override { return ActType::MoveStep; }
    void Start() override;
    void UpdateAct() override;
    void OnTrigger() override;
    void OnBreak() override;
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

    bool IsStartMove() const { return m_IsStartMove; }
    Vector3 TargetPos() const { return m_TargetPos; }

private:
    bool IsHero() const;
    void ReportPosition() const;
    void EndWithoutDash();

    bool m_IsStartMove = false;
    Vector3 m_TargetPos;
    Vector3 m_TargetDir;
    float m_MoveTimer = 0;
    Vector3 m_InitPos;
    float m_SyncTimer = 0;
};

}  // namespace velk::ZoEngine::Implement
