#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/math/color.h"
#include "engine/act/components/act_alive_token.h"
#include "engine/act/components/act_asset_load.h"
#include "engine/act/zoe_act_component.h"

namespace velk {
class Shader;
}

namespace velk::ZoEngine::Implement {

/// Leaves fading after-images of the moving owner, drawn by its motion-shadow controller once the shader has
/// loaded. Over when the controller reports the run's end, after `MaxTime` of engine frame time, by its own life,
/// when the owner is hidden, or with its act; the end breaks the after-images.
class ZoEActActorMotionShadow : public ZoEActComponent {
public:
    std::string MotionShaderName = "MotionShadow.shader";
    /// After-images made of each skinned mesh.
    std::int32_t ShadowNum = 1;
    /// Seconds an after-image takes to fade away.
    float DisappearTime = 0.5f;
    /// Seconds between after-images.
    float IntervalTime = 0.02f;
    Color ShadowColor{0.61f, 0.53f, 0.53f, 1};
    Color ShadowEdgeColor{0.24f, 0.73f, 0.76f, 1};
    float ShadowEdgeRange = 1.5f;
    float ShadowEdgeIntensity = 2;
    float ShadowAlpha = 0.5f;
    /// Seconds during which after-images are made, and the component's longest life.
    float MaxTime = 2;
    /// Kept with the record; playing does not read it.
    bool HeroOnly = false;

    ActType GetActType() const override { return ActType::MotionShadow; }
    void Start() override;
    void UpdateAct() override;
    void OnTrigger() override;
    void Pause() override;
    void Restart() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void ActorHide() override { LifeOver = true; }
    void ActorShow() override {}
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    void OnShaderArrived(const Ref<Object>& asset);

    ActAssetLoad shaderLoader;
    Ref<Shader> m_MotionShader;
    std::weak_ptr<ZoEActorEntity> m_ActorEntity;
    /// Seconds of engine frame time since the trigger.
    float m_Timer = 0;
    ActAliveToken m_Alive;
};

}  // namespace velk::ZoEngine::Implement
