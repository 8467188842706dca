#pragma once

#include <string>

#include "base/math/vector.h"
#include "engine/act/zoe_act_component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Transform;
}

namespace velk::ZoEngine::Implement {

/// Blurs the screen radially through the engine's post-processing hook: ramps in, holds and ramps out on the
/// engine's frame time, by default only for acts of the hero. The blur is shared: an ending component turns it off
/// for everyone, unless it had ended its ramp already or never applied any.
class ZoEActCameraBlur : public ZoEActComponent {
public:
    float MaxStrength = 0.1f;
    /// The centre in viewport coordinates, 0 to 1; replaced by a bind point's place with `PosType` 1.
    Vector2 FocusPoint{0.5f, 0.5f};
    float FadeInTime = 0;
    float KeepTime = 0;
    float FadeOutTime = 0;
    bool IsOnlyHero = true;
    /// Whose bind point centres the blur: 0 the hero, any other value the act's first target.
    std::int32_t TargetType = 0;
    /// 1: centre on the bind point's place on screen; any other value: `FocusPoint`.
    std::int32_t PosType = 0;
    /// "self" is the entity's root.
    std::string BindPointName = "self";

    /// Applies `percentage` (clamped to 0..1) of `MaxStrength` at the centre.
    void ApplySetting(float percentage);

    ActType GetActType() const override { return ActType::CameraBlur; }
    void Start() override;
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
    void FindCentre();

    float m_FadeInTimeTick = 0;
    float m_KeepTimeTick = 0;
    float m_FadeOutTimeTick = 0;
    Ref<Transform> m_BindPoint;
    /// The strength this component last applied in this play.
    float m_AppliedStrength = 0;
};

}  // namespace velk::ZoEngine::Implement
