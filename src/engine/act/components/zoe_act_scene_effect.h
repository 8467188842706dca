#pragma once

#include <cstdint>
#include <string>

#include "base/math/vector.h"
#include "engine/act/zoe_act_component.h"
#include "render/actor/effect_handle.h"

namespace velk::ZoEngine::Implement {

/// Places one effect in the world at the owner, or on the ground at the act's target position, turned and offset
/// by the owner's facing at the trigger; the effect belongs to no entity. With a positive `MaxTime` the component
/// ends after that much engine frame time and leaves the effect to play out; otherwise the act's end destroys it.
class ZoEActSceneEffect : public ZoEActComponent {
public:
    std::string EffectName;
    Vector3 Offset;
    Vector3 Scale = Vector3::One();
    /// Turn the offset by the owner's rotation.
    bool OffsetFollow = true;
    /// Euler angles, degrees.
    Vector3 Rot;
    /// Apply the owner's rotation in front of `Rot`.
    bool RotFollow = false;
    /// Stand on the ground at the act's target position instead of at the owner.
    bool IsTargetPosition = false;
    std::int32_t Layer = 29;
    float MaxTime = 0;
    /// Kept for the game; changes nothing.
    std::string EffectAnim;

    ActType GetActType() const override { return ActType::SceneEffect; }
    void Start() override;
    void UpdateAct() override;
    void OnTrigger() override;
    void Pause() override;
    void Restart() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

    const Quarv::EffectHandle& EffectHandle() const { return m_EffectHandle; }

private:
    /// Seconds of engine frame time since the trigger.
    float m_Time = 0;
    Quarv::EffectHandle m_EffectHandle;
};

}  // namespace velk::ZoEngine::Implement
