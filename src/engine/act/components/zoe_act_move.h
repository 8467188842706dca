#pragma once

#include <memory>

#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

class ZoEEntityMoveToDirect;

/// Moves the actor straight along its facing turned by `Angle` degrees, `Speed` x `MoveTime` far over `MoveTime`
/// seconds. The actor stays where the move left it.
class ZoEActMove : public ZoEActComponent {
public:
    float Speed = 0;
    float MoveTime = 0;
    float Angle = 0;

    ActType GetActType() const override { return ActType::Move; }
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
    std::shared_ptr<ZoEEntityMoveToDirect> mMoveCtrl;
};

}  // namespace velk::ZoEngine::Implement
