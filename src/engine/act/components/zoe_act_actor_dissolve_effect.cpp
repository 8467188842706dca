/*
 * Dissolves the actor out, or in when InverseDissolve is set, once the noise texture has loaded.
 * The arrival starts the effect at once or, for a delayed inverse dissolve, hides the actor and
 * sets a countdown. Updates run it down, then show the actor and start the effect. A countdown
 * above 0 is the mark of a hidden, waiting actor, and both the update and the end of the act rely
 * on it.
 */
#include "engine/act/components/zoe_act_actor_dissolve_effect.h"

#include <array>

#include "base/text/strings.h"
#include "base/value.h"
#include "engine/act/act_fields.h"
#include "engine/act/components/act_render_effect_end.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/render_effects/e_render_effect.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine::Implement {
namespace {

// This table serves reflection, reading, writing and sizing alike. The numbers are what stored
// records know the fields by, so they must not be changed or reused.
constexpr auto FIELDS = ActFields<ZoEActActorDissolveEffect>(
    WireField(4, "DissolveTextureName", &ZoEActActorDissolveEffect::DissolveTextureName),
    WireField(5, "DissolveTillingOffset", &ZoEActActorDissolveEffect::DissolveTillingOffset),
    WireField(6, "InEdgeColor", &ZoEActActorDissolveEffect::InEdgeColor),
    WireField(7, "OutEdgeColor", &ZoEActActorDissolveEffect::OutEdgeColor),
    WireField(8, "FadeTime", &ZoEActActorDissolveEffect::FadeTime),
    WireField(9, "InverseDissolve", &ZoEActActorDissolveEffect::InverseDissolve),
    WireField(10, "InverseDelayTime", &ZoEActActorDissolveEffect::InverseDelayTime),
    WireField(11, "IsKeepDissolve", &ZoEActActorDissolveEffect::IsKeepDissolve));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActActorDissolveEffect> type("ZoEngine.Implement.ZoEActActorDissolveEffect");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

void ZoEActActorDissolveEffect::Start() {
    ZoEActComponent::Start();
    m_ActorEntity = RememberActor(GetActor());
}

void ZoEActActorDissolveEffect::OnTrigger() {
    // A countdown left from an earlier trigger would otherwise let an update start the effect
    // before the new texture has arrived.
    m_InverseDelayTick = 0;
    if (DissolveTextureName.empty()) {
        SetErrorMsg("溶解噪波图配置为空");
        LifeOver = true;
        return;
    }
    m_TextureLoad.Load(DissolveTextureName, TypeOf<Texture>(),
                       [this](const Ref<Object>& asset) { OnTextureArrived(asset); });
}

void ZoEActActorDissolveEffect::OnTextureArrived(const Ref<Object>& asset) {
    m_Texture = asset.As<Texture>();
    if (!m_Texture) {
        SetErrorMsg("溶解噪波图配置为空 资源错误 " + DissolveTextureName);
        return;
    }
    m_ActorEntity = RememberActor(GetActor());
    const std::shared_ptr<ZoEActorEntity> actor = m_ActorEntity.lock();
    if (!actor)
        return;
    // A plain dissolve ignores InverseDelayTime and leaves the actor's visibility as it is.
    if (!InverseDissolve) {
        ShowAndDissolve();
        return;
    }
    // The wait begins when the texture arrives, not at the trigger, so loading time comes on top
    // of it.
    m_InverseDelayTick = InverseDelayTime;
    // A delay that is no number counts as none.
    if (!(m_InverseDelayTick > 0)) {
        m_InverseDelayTick = 0;
        ShowAndDissolve();
    } else {
        // Without this the actor would stand there whole during the wait and then dissolve in.
        actor->SetVisible(false);
    }
}

void ZoEActActorDissolveEffect::UpdateAct() {
    if (!(m_InverseDelayTick > 0))
        return;
    // With a delay of 0.5 and frames of 0.2 seconds the countdown goes to 0.3, 0.1 and then below
    // 0, so the third update starts the dissolve; the reset to 0 keeps later updates from starting
    // it again.
    m_InverseDelayTick -= Time::DeltaTime();
    if (!(m_InverseDelayTick > 0)) {
        m_InverseDelayTick = 0;
        ShowAndDissolve();
    }
}

void ZoEActActorDissolveEffect::ShowAndDissolve() {
    const std::shared_ptr<ZoEActorEntity> actor = m_ActorEntity.lock();
    if (!actor)
        return;
    // Undoes the hiding done for the wait, before the effect starts to bring the actor in.
    if (InverseDissolve)
        actor->SetVisible(true);
    // The effect gets these by position, so the order must not change.
    const std::array<Value, 7> data{
        Value(m_Texture), Value(DissolveTillingOffset), Value(InEdgeColor),   Value(OutEdgeColor),
        Value(FadeTime),  Value(InverseDissolve),       Value(IsKeepDissolve)};
    // The empty callback means the effect's end is not reported here, so it does not set LifeOver.
    actor->StartEffect(EAvatarType::NONE, ERenderEffect::DissolveEffect, {}, false, data);
}

void ZoEActActorDissolveEffect::PreLoad() {
    if (const auto scene = ZoERoot::SceneImp(); scene && !DissolveTextureName.empty())
        scene->Preload(DissolveTextureName);
}

void ZoEActActorDissolveEffect::GetResAsset(OrderedSet<std::string>& setRes) {
    if (!Trim(DissolveTextureName).empty())
        setRes.insert(DissolveTextureName);
}

void ZoEActActorDissolveEffect::OnDestroyAct(bool isForce) {
    // An actor still waiting to dissolve in is shown at a normal end: nothing else would show it again.
    if (!isForce && m_InverseDelayTick > 0)
        if (const std::shared_ptr<ZoEActorEntity> actor = m_ActorEntity.lock())
            actor->SetVisible(true);
    // Reset only after the test above, which needs the old value; from here on an update cannot
    // start the dissolve.
    m_InverseDelayTick = 0;
    // A forced end hides the actor here, so one that was still waiting stays hidden.
    EndActorRenderEffect(m_ActorEntity, ERenderEffect::DissolveEffect, isForce);
    // Cuts off a texture still on its way, which could otherwise hide the actor or start the
    // effect after the end.
    m_TextureLoad.Release();
    m_Texture = nullptr;
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActActorDissolveEffect::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActActorDissolveEffect::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActActorDissolveEffect::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
