#pragma once

#include "base/math/vector.h"
#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// Scales the act's owner, at once or blending in, holding and blending out on the engine's frame time, and puts
/// the scale back when it ends. Its own step replaces the base one, so its `LocalLifeTime` does not end it.
class ZoEActActorScale : public ZoEActComponent {
public:
    Vector3 Scale = Vector3::One();
    bool EnableFadeEffect = false;
    /// With the blend: stay at `Scale` after blending in.
    bool KeepStatus = false;
    float FadeInTime = 0;
    float FadeOutTime = 0;
    /// Leave the scale as it is at the end.
    bool KeepStatusAfterDeath = false;

    ActType GetActType() const override { return ActType::ActorScale; }
    void UpdateAct() override;
    void OnTrigger() override;
    void Pause() override { SetEnable(false); }
    void Restart() override { SetEnable(true); }
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    void SetOwnerScale(Vector3 scale);

    Vector3 m_OriginalScale = Vector3::One();
    float m_FadeInTick = 0;
    float m_KeepTick = 0;
    float m_FadeOutTick = 0;
};

}  // namespace velk::ZoEngine::Implement
