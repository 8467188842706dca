#pragma once

#include <memory>
#include <string>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "engine/act/components/act_asset_load.h"
#include "engine/act/zoe_act_component.h"

namespace velk {
class Texture;
}

namespace velk::ZoEngine::Implement {

/// Dissolves the owner away, or in after it has stayed hidden for a while, once its noise texture has loaded. It
/// runs until its act breaks or ends, whatever its own life; the end stops the dissolve, and a forced end leaves
/// the actor hidden. The wait is counted in the engine's frame time.
class ZoEActActorDissolveEffect : public ZoEActComponent {
public:
    std::string DissolveTextureName = "DissolveNoise.png";
    /// Tiling (x, y) and offset (z, w) of the noise.
    Vector4 DissolveTillingOffset{1, 1, 0, 0};
    Color InEdgeColor{0.93f, 0.05f, 0.05f, 1};
    Color OutEdgeColor{0.75f, 0.48f, 0.12f, 1};
    float FadeTime = 2;
    /// Dissolves the actor in instead of away.
    bool InverseDissolve = false;
    /// Seconds the actor stays hidden before it dissolves in.
    float InverseDelayTime = 1;
    /// Keeps the end state until the component ends.
    bool IsKeepDissolve = false;

    ActType GetActType() const override { return ActType::DissolveEffect; }
    void Start() override;
    void UpdateAct() override;
    void OnTrigger() override;
    void OnBreak() override { LifeOver = true; }
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    void OnTextureArrived(const Ref<Object>& asset);
    void ShowAndDissolve();

    std::weak_ptr<ZoEActorEntity> m_ActorEntity;
    ActAssetLoad m_TextureLoad;
    Ref<Texture> m_Texture;
    /// Seconds the actor still waits hidden.
    float m_InverseDelayTick = 0;
};

}  // namespace velk::ZoEngine::Implement
