#pragma once

#include <memory>
#include <string>

#include "engine/act/components/act_alive_token.h"
#include "engine/act/components/act_asset_load.h"
#include "engine/act/zoe_act_component.h"

namespace velk {
class Texture;
}

namespace velk::ZoEngine::Implement {

/// Dithers the owner in or out through a mask texture once it has loaded. Its record carries nothing: only an act
/// built by class name sets its members. Over when the fade reports its end, by its own life, or with its act;
/// the end stops the fade, and a forced end leaves the actor hidden.
class ZoEActActorCrossFadeEffect : public ZoEActComponent {
public:
    /// 0 or less ends at once.
    float FadeTime = 0;
    /// True moves the dither range from 1 to 0, false from 0 to 1.
    bool FadeMode = true;
    std::string DitherMaskName;

    ActType GetActType() const override { return ActType::CrossFadeEffect; }
    void Start() override;
    void OnTrigger() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;

private:
    void OnMaskArrived(const Ref<Object>& asset);

    std::weak_ptr<ZoEActorEntity> m_ActorEntity;
    ActAssetLoad m_MaskLoad;
    Ref<Texture> m_DitherMask;
    ActAliveToken m_Alive;
};

}  // namespace velk::ZoEngine::Implement
