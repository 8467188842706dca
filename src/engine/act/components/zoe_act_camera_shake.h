#pragma once

#include <cstdint>

#include "base/math/vector.h"
#include "engine/act/components/act_alive_token.h"
#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// Shakes the main camera for acts of the hero, through the camera's shake service, and is over when the shake
/// reports its end. Its end cancels whatever shake the service runs, another act's too: the shake is shared.
class ZoEActCameraShake : public ZoEActComponent {
public:
    /// Most shake periods.
    std::int32_t MaxNumberOfShakes = 2;
    Vector3 ShakePositionAmount = Vector3::One();
    /// Degrees.
    Vector3 ShakeRotationAmount = Vector3::One();
    float ShakeInitalDistance = 0.1f;
    float ShakeSpeed = 50;
    /// Share by which the amplitude shrinks after each period.
    float Decay = 0.2f;
    bool MultiplyByTimeScale = true;

    ActType GetActType() const override { return ActType::CameraShake; }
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
    ActAliveToken m_Alive;
};

}  // namespace velk::ZoEngine::Implement
