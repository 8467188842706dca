/*
 * Has the owner's actor produce motion after-images and breaks them off when the component ends.
 * The trigger starts loading the shader, and its arrival starts the run on the actor, whose
 * callback ends the component's life. UpdateAct keeps its own clock from the trigger as a second
 * way to end. The actor is held weakly, so pausing, restarting and ending do nothing to one that
 * is gone.
 */
#include "engine/act/components/zoe_act_actor_motion_shadow.h"

#include "base/text/strings.h"
#include "engine/act/act_fields.h"
#include "engine/act/components/act_render_effect_end.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine::Implement {
namespace {

using Self = ZoEActActorMotionShadow;

// Field numbers are part of the stored record and must stay with their fields.
constexpr auto FIELDS = ActFields<Self>(
    WireField(4, "MotionShaderName", &Self::MotionShaderName), WireField(5, "ShadowNum", &Self::ShadowNum),
    WireField(6, "DisappearTime", &Self::DisappearTime), WireField(7, "IntervalTime", &Self::IntervalTime),
    WireField(8, "ShadowColor", &Self::ShadowColor), WireField(9, "ShadowEdgeColor", &Self::ShadowEdgeColor),
    WireField(10, "ShadowEdgeRange", &Self::ShadowEdgeRange),
    WireField(11, "ShadowEdgeIntensity", &Self::ShadowEdgeIntensity), WireField(12, "ShadowAlpha", &Self::ShadowAlpha),
    WireField(13, "MaxTime", &Self::MaxTime), WireField(14, "HeroOnly", &Self::HeroOnly));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<Self> type("ZoEngine.Implement.ZoEActActorMotionShadow");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

void ZoEActActorMotionShadow::Start() {
    ZoEActComponent::Start();
    m_ActorEntity = RememberActor(GetActor());
}

void ZoEActActorMotionShadow::OnTrigger() {
    m_Timer = 0;
    shaderLoader.Load(MotionShaderName, TypeOf<Shader>(), [this](const Ref<Object>& asset) { OnShaderArrived(asset); });
}

void ZoEActActorMotionShadow::OnShaderArrived(const Ref<Object>& asset) {
    m_MotionShader = asset.As<Shader>();
    // Also null when the loaded asset is not a shader. Nothing can be drawn then, so the component
    // ends at once.
    if (!m_MotionShader) {
        SetErrorMsg("Not Find Shader Name:  " + MotionShaderName);
        LifeOver = true;
        return;
    }
    // Taken afresh because the owner's actor may differ from the one seen in Start. Pause, Restart
    // and the end must reach the actor that the run was started on.
    m_ActorEntity = RememberActor(GetActor());
    const std::shared_ptr<ZoEActorEntity> actor = m_ActorEntity.lock();
    if (!actor)
        return;
    // The callback captures this and is handed to the actor, so it goes through m_Alive instead of
    // being passed bare.
    actor->StartMotionShadow(m_MotionShader, MaxTime, DisappearTime, IntervalTime, ShadowNum, ShadowColor,
                             ShadowEdgeColor, ShadowEdgeRange, ShadowEdgeIntensity, ShadowAlpha,
                             m_Alive.Guard([this] { LifeOver = true; }));
}

void ZoEActActorMotionShadow::UpdateAct() {
    ZoEActComponent::UpdateAct();
    m_Timer += Time::DeltaTime();
    // Updates during loading count too: with MaxTime 2 and a shader that takes 0.5 seconds, about
    // 1.5 seconds of after-images remain. A MaxTime of 0 or less sets no limit here.
    if (MaxTime > 0 && m_Timer >= MaxTime)
        LifeOver = true;
}

void ZoEActActorMotionShadow::Pause() {
    if (const std::shared_ptr<ZoEActorEntity> actor = m_ActorEntity.lock())
        actor->PauseMotionShadow(true);
}

void ZoEActActorMotionShadow::Restart() {
    if (const std::shared_ptr<ZoEActorEntity> actor = m_ActorEntity.lock())
        actor->PauseMotionShadow(false);
}

void ZoEActActorMotionShadow::PreLoad() {
    if (const auto scene = ZoERoot::SceneImp(); scene && !MotionShaderName.empty())
        scene->Preload(MotionShaderName);
}

void ZoEActActorMotionShadow::GetResAsset(OrderedSet<std::string>& setRes) {
    // A name of blanks counts as none, but a real name is added untrimmed, exactly as OnTrigger
    // loads it.
    if (!Trim(MotionShaderName).empty())
        setRes.insert(MotionShaderName);
}

void ZoEActActorMotionShadow::OnDestroyAct(bool isForce) {
    // The member is emptied while it is read, so a repeated call finds no actor and does not break
    // a run that something else has started since.
    if (const std::shared_ptr<ZoEActorEntity> actor = std::exchange(m_ActorEntity, {}).lock())
        actor->BreakMotionShadow();
    shaderLoader.Release();
    m_MotionShader = nullptr;
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActActorMotionShadow::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActActorMotionShadow::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActActorMotionShadow::CalcSerializedSize() {
    // The size is kept too, and must be calculated again after a field changes.
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
