/*
 * Runs an albedo fade as a chain of steps. The trigger asks for the albedo texture, its arrival
 * raises a flag, the next update sees the flag and asks for the dissolve texture, and that arrival
 * starts the effect on the actor. The effect's end callback sets LifeOver. When the act ends, the
 * effect is stopped first, and then both loads and textures are let go.
 */
#include "engine/act/components/zoe_act_actor_albedo_fade_effect.h"

#include <array>

#include "base/reflection/describe.h"
#include "base/text/strings.h"
#include "base/value.h"
#include "engine/act/components/act_render_effect_end.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/render_effects/e_render_effect.h"
#include "runtime/graphics/resources/texture.h"

namespace velk::ZoEngine::Implement {
namespace {

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActActorAlbedoFadeEffect> type("ZoEngine.Implement.ZoEActActorAlbedoFadeEffect");
    type.Base<ZoEActComponent>();
    type.Field("FadeTime", &ZoEActActorAlbedoFadeEffect::FadeTime)
        .Field("FadeMode", &ZoEActActorAlbedoFadeEffect::FadeMode)
        .Field("AlbedoTextureName", &ZoEActActorAlbedoFadeEffect::AlbedoTextureName)
        .Field("DissolveTextureName", &ZoEActActorAlbedoFadeEffect::DissolveTextureName)
        .Field("DissolveTillingOffset", &ZoEActActorAlbedoFadeEffect::DissolveTillingOffset)
        .Field("InEdgeColor", &ZoEActActorAlbedoFadeEffect::InEdgeColor)
        .Field("OutEdgeColor", &ZoEActActorAlbedoFadeEffect::OutEdgeColor)
        .Field("GlossRange", &ZoEActActorAlbedoFadeEffect::GlossRange);
    return true;
}();

}  // namespace

void ZoEActActorAlbedoFadeEffect::Start() {
    ZoEActComponent::Start();
    m_ActorEntity = RememberActor(GetActor());
}

void ZoEActActorAlbedoFadeEffect::OnTrigger() {
    // Cleared first, so that a flag left from an earlier trigger cannot start the dissolve load
    // before the new albedo texture is there.
    GetAssetFlag = false;
    if (AlbedoTextureName.empty() || DissolveTextureName.empty()) {
        SetErrorMsg("Albedo 贴图或溶解贴图 配置为空");
        LifeOver = true;
        return;
    }
    // Capturing a bare `this` works because the load is a member: it dies with the component and
    // cuts the callback off.
    m_AlbedoLoad.Load(AlbedoTextureName, TypeOf<Texture>(),
                      [this](const Ref<Object>& asset) { OnAlbedoArrived(asset); });
}

void ZoEActActorAlbedoFadeEffect::OnAlbedoArrived(const Ref<Object>& asset) {
    m_AlbedoTexture = asset.As<Texture>();
    // Without a texture the flag stays down, so the second load is not requested and no effect
    // starts.
    if (!m_AlbedoTexture) {
        SetErrorMsg("Albedo 贴图资源错误 " + AlbedoTextureName);
        return;
    }
    GetAssetFlag = true;
}

void ZoEActActorAlbedoFadeEffect::UpdateAct() {
    if (AlbedoTextureName.empty() || DissolveTextureName.empty() || !GetAssetFlag)
        return;
    // Lowered before the load, so that later updates do not ask again: another Load would release
    // the one under way.
    GetAssetFlag = false;
    m_DissolveLoad.Load(DissolveTextureName, TypeOf<Texture>(),
                        [this](const Ref<Object>& asset) { OnDissolveArrived(asset); });
}

void ZoEActActorAlbedoFadeEffect::OnDissolveArrived(const Ref<Object>& asset) {
    m_DissolveTexture = asset.As<Texture>();
    if (!m_DissolveTexture) {
        SetErrorMsg("溶解 贴图资源错误 " + DissolveTextureName);
        return;
    }
    // Asked for again because loading takes time and the owner may have changed since Start.
    m_ActorEntity = RememberActor(GetActor());
    const std::shared_ptr<ZoEActorEntity> actor = m_ActorEntity.lock();
    if (!actor)
        return;
    // The values travel without names, so their order is the agreement with the effect.
    const std::array<Value, 8> data{
        Value(FadeTime),    Value(FadeMode),     Value(m_AlbedoTexture),       Value(m_DissolveTexture),
        Value(InEdgeColor), Value(OutEdgeColor), Value(DissolveTillingOffset), Value(GlossRange)};
    // The guard keeps an end reported after the component is gone from writing to its LifeOver.
    actor->StartEffect(EAvatarType::NONE, ERenderEffect::AlbedoFadeEffect, m_Alive.Guard([this] { LifeOver = true; }),
                       false, data);
}

// Both names or neither: with one missing the trigger gives up, so preloading the other would be
// wasted.
void ZoEActActorAlbedoFadeEffect::PreLoad() {
    const auto scene = ZoERoot::SceneImp();
    if (!scene || AlbedoTextureName.empty() || DissolveTextureName.empty())
        return;
    scene->Preload(AlbedoTextureName);
    scene->Preload(DissolveTextureName);
}

void ZoEActActorAlbedoFadeEffect::GetResAsset(OrderedSet<std::string>& setRes) {
    for (const std::string* name : {&AlbedoTextureName, &DissolveTextureName})
        if (!Trim(*name).empty())
            setRes.insert(*name);
}

void ZoEActActorAlbedoFadeEffect::OnDestroyAct(bool isForce) {
    // Goes before the releases, so that the effect is told to stop while its textures are still
    // held here.
    EndActorRenderEffect(m_ActorEntity, ERenderEffect::AlbedoFadeEffect, isForce);
    m_DissolveLoad.Release();
    m_AlbedoLoad.Release();
    m_DissolveTexture = nullptr;
    m_AlbedoTexture = nullptr;
    ZoEActComponent::OnDestroyAct(isForce);
}

}  // namespace velk::ZoEngine::Implement
