#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/act/components/act_asset_load.h"
#include "engine/act/zoe_act_component.h"

namespace velk {
class Material;
}

namespace velk::ZoEngine {
class LinkEffectController;
}

namespace velk::ZoEngine::Implement {

/// Draws a scrolling textured beam from a bind point of the owner to one of each target, once the beam's material
/// has loaded: one beam controller on the owner's object for each target. The beams last until the component
/// ends, by its own life, the owner hiding, or its act's end; a target that joins later gets none.
class ZoEActLinkEffectToTarget : public ZoEActComponent {
public:
    std::string EffectName = "LinkEffect.mat";
    std::string SenderAttachNode;
    std::string TargetAttachNode;
    /// Texture units a second, both textures.
    float ScrollSpeedX = 0;
    float ScrollSpeedY = -0.8f;
    /// Tiling of the first texture.
    float TilingX = 1;
    float TilingY = 0.1f;
    /// Passed as the tiling of the second texture.
    float OffsetX = 0;
    float OffsetY = 0;
    float Width = 1;
    std::int32_t Layer = 0;

    ActType GetActType() const override { return ActType::LinkEffect; }
    void OnTrigger() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void ActorHide() override { LifeOver = true; }
    void ActorShow() override {}
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

    const std::vector<Ref<LinkEffectController>>& Controllers() const { return m_LinkEffectControllders; }

private:
    void OnMaterialArrived(const Ref<Object>& asset);

    ActAssetLoad materialLoader;
    std::vector<Ref<LinkEffectController>> m_LinkEffectControllders;
    Ref<Material> m_Material;
};

}  // namespace velk::ZoEngine::Implement
