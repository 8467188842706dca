#pragma once

#include <memory>
#include <string>

#include "engine/act/components/act_asset_load.h"
#include "engine/act/zoe_act_component.h"

namespace velk {
class Material;
}

namespace velk::ZoEngine::Implement {

/// Blends an extra material onto the owner once it has loaded, and at a normal end blends it back out over the
/// same time, after the component is over; a forced end hides the actor and removes the material at once. It ends
/// only with its act.
class ZoEActActorBlendEffect : public ZoEActComponent {
public:
    /// Seconds of blending in and out; raised to 0.1 at the trigger, and kept so.
    float FadeTime = 2;
    std::string MaterialName;
    /// Model height used by the blend.
    float Height = 0;
    float BottomOffset = 0;
    /// Blend along the height instead of at once.
    bool IsVerticalFade = false;

    ActType GetActType() const override { return ActType::BlendEffect; }
    void Start() override;
    void UpdateAct() override {}
    void OnTrigger() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    void OnMaterialArrived(const Ref<Object>& asset);
    void StartBlend(float fadeTime);

    std::weak_ptr<ZoEActorEntity> mActorEntity;
    ActAssetLoad m_MaterialLoad;
    Ref<Material> m_Material;
};

}  // namespace velk::ZoEngine::Implement
