#pragma once

#include <memory>
#include <string>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "engine/act/components/act_alive_token.h"
#include "engine/act/components/act_asset_load.h"
#include "engine/act/zoe_act_component.h"

namespace velk {
class Texture;
}

namespace velk::ZoEngine::Implement {

/// Fades the owner's albedo to another texture through a dissolve pattern, once both textures have loaded, one
/// after the other. Its record carries nothing: only an act built by class name sets its members. It is over when
/// the fade reports its end, or with its act, whose end stops the fade; a forced end leaves the actor hidden.
class ZoEActActorAlbedoFadeEffect : public ZoEActComponent {
public:
    /// 0 or less jumps to the end state.
    float FadeTime = 0;
    /// True fades from 0 to 1, false from 1 to 0.
    bool FadeMode = true;
    std::string AlbedoTextureName;
    std::string DissolveTextureName;
    Vector4 DissolveTillingOffset{1, 1, 0, 0};
    Color InEdgeColor{0, 0, 0, 1};
    Color OutEdgeColor{0, 0, 0, 1};
    /// Gloss scale at fade 0 (x) and 1 (y).
    Vector2 GlossRange{0, 1};

    ActType GetActType() const override { return ActType::AlbedoFadeEffect; }
    void Start() override;
    void UpdateAct() override;
    void OnTrigger() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;

private:
    void OnAlbedoArrived(const Ref<Object>& asset);
    void OnDissolveArrived(const Ref<Object>& asset);

    std::weak_ptr<ZoEActorEntity> m_ActorEntity;
    ActAssetLoad m_AlbedoLoad;
    ActAssetLoad m_DissolveLoad;
    Ref<Texture> m_AlbedoTexture;
    Ref<Texture> m_DissolveTexture;
    /// The albedo texture has arrived and the second load is due.
    bool GetAssetFlag = false;
    ActAliveToken m_Alive;
};

}  // namespace velk::ZoEngine::Implement
