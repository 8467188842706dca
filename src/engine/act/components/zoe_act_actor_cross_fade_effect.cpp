/*
 * Loads a dither mask and then runs the cross fade with it on the actor. The trigger starts the
 * load, the arrival passes time, direction and mask to the effect, and the effect's end callback
 * sets LifeOver. With a single asset to wait for, it needs no update step of its own. When the act
 * ends, the effect is stopped and the load and mask are dropped.
 */
#include "engine/act/components/zoe_act_actor_cross_fade_effect.h"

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
    TypeBuilder<ZoEActActorCrossFadeEffect> type("ZoEngine.Implement.ZoEActActorCrossFadeEffect");
    type.Base<ZoEActComponent>();
    type.Field("FadeTime", &ZoEActActorCrossFadeEffect::FadeTime)
        .Field("FadeMode", &ZoEActActorCrossFadeEffect::FadeMode)
        .Field("DitherMaskName", &ZoEActActorCrossFadeEffect::DitherMaskName);
    return true;
}();

}  // namespace

void ZoEActActorCrossFadeEffect::Start() {
    ZoEActComponent::Start();
    m_ActorEntity = RememberActor(GetActor());
}

void ZoEActActorCrossFadeEffect::OnTrigger() {
    // Without a mask no effect would start and no end would be reported, so the component ends
    // itself here.
    if (DitherMaskName.empty()) {
        SetErrorMsg("DitherMask贴图配置为空");
        LifeOver = true;
        return;
    }
    m_MaskLoad.Load(DitherMaskName, TypeOf<Texture>(), [this](const Ref<Object>& asset) { OnMaskArrived(asset); });
}

void ZoEActActorCrossFadeEffect::OnMaskArrived(const Ref<Object>& asset) {
    m_DitherMask = asset.As<Texture>();
    if (!m_DitherMask) {
        SetErrorMsg("DitherMask贴图 资源错误 " + DitherMaskName);
        return;
    }
    // Start's handle may be out of date by the time the mask arrives, so the owner is looked up
    // again.
    m_ActorEntity = RememberActor(GetActor());
    const std::shared_ptr<ZoEActorEntity> actor = m_ActorEntity.lock();
    if (!actor)
        return;
    // Order matters: time, direction, mask, since the effect gets no names with them.
    const std::array<Value, 3> data{Value(FadeTime), Value(FadeMode), Value(m_DitherMask)};
    actor->StartEffect(EAvatarType::NONE, ERenderEffect::CrossFadeEffect, m_Alive.Guard([this] { LifeOver = true; }),
                       false, data);
}

void ZoEActActorCrossFadeEffect::PreLoad() {
    if (const auto scene = ZoERoot::SceneImp(); scene && !DitherMaskName.empty())
        scene->Preload(DitherMaskName);
}

void ZoEActActorCrossFadeEffect::GetResAsset(OrderedSet<std::string>& setRes) {
    if (!Trim(DitherMaskName).empty())
        setRes.insert(DitherMaskName);
}

void ZoEActActorCrossFadeEffect::OnDestroyAct(bool isForce) {
    EndActorRenderEffect(m_ActorEntity, ERenderEffect::CrossFadeEffect, isForce);
    // Matters when the act ends before the mask arrives: the callback is cut off, so no fade can
    // start afterwards.
    m_MaskLoad.Release();
    m_DitherMask = nullptr;
    ZoEActComponent::OnDestroyAct(isForce);
}

}  // namespace velk::ZoEngine::Implement
