/*
 * Plays one sound for an act through the engine's audio hooks. Start arms the component, OnTrigger
 * picks the preview or the 3D hook and keeps the returned id in soundId, and Stop and OnDestroyAct
 * hand that id back to silence it. UpdateAct counts time and marks the component as over once
 * MaxTime has passed. One field table serves reading, writing, sizing and the type's description.
 */
#include "engine/act/components/zoe_act_sound.h"

#include "engine/act/act_fields.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr auto FIELDS = ActFields<ZoEActSound>(
    WireField(4, "SoundSN", &ZoEActSound::SoundSN), WireField(5, "Volume", &ZoEActSound::Volume),
    WireField(6, "MaxTime", &ZoEActSound::MaxTime), WireField(7, "StopOnDestroy", &ZoEActSound::StopOnDestroy),
    WireField(8, "MinDist", &ZoEActSound::MinDist), WireField(9, "MaxDist", &ZoEActSound::MaxDist));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActSound> type("ZoEngine.Implement.ZoEActSound");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

// Clearing isPlaySound makes a later OnTrigger return before it plays anything; Start sets it
// again for the next play.
void ZoEActSound::Stop() {
    isPlaySound = false;
    if (EngineDelegateCore::AudioStopSound)
        EngineDelegateCore::AudioStopSound(soundId);
}

void ZoEActSound::Start() {
    ZoEActComponent::Start();
    m_Time = 0;
    isPlaySound = true;
    // An earlier play's sound may still be playing; this play must not stop it.
    soundId = 0;
}

void ZoEActSound::UpdateAct() {
    ZoEActComponent::UpdateAct();
    // A frame of 0.02 at a scale of 0.5 adds 0.01 to the count.
    m_Time += Time::DeltaTime() * Time::Scale;
    if (MaxTime > 0 && m_Time > MaxTime)
        LifeOver = true;
}

void ZoEActSound::OnTrigger() {
    // MaxTime counts from the firing, so time gathered since Start is dropped.
    m_Time = 0;
    if (SoundSN <= 0) {
        LifeOver = true;
        return;
    }
    Implement::Entity* const owner = GetEntity();
    const Ref<SceneObject> object = owner ? owner->GameObject() : Ref<SceneObject>();
    if (!isPlaySound || !object)
        return;
    const auto scene = ZoERoot::SceneImp();
    // Two cases count as the hero's: the owner is the scene's hero, or the act is flagged as
    // coming from one. The 3D hook gets the negated result.
    const bool isHero = (scene && scene->Hero().get() == owner) || (EntityAct && EntityAct->IsHeroSource);
    const ZoEActorEntity* actor = GetActor();
    if (!actor)
        return;
    if (actor->IsPreview()) {
        if (EngineDelegateCore::AudioPlay3DAttackSoundPreview)
            soundId = EngineDelegateCore::AudioPlay3DAttackSoundPreview(SoundSN);
    } else if (EngineDelegateCore::AudioPlay3DAttackSound) {
        soundId = EngineDelegateCore::AudioPlay3DAttackSound(SoundSN, object->GetTransform(), !isHero);
    }
}

void ZoEActSound::Pause() {
    if (SoundSN > 0 && EngineDelegateCore::AudioPauseSound)
        EngineDelegateCore::AudioPauseSound(SoundSN);
}

void ZoEActSound::Restart() {
    if (SoundSN > 0 && EngineDelegateCore::AudioResumeSound)
        EngineDelegateCore::AudioResumeSound(SoundSN);
}

void ZoEActSound::PreLoad() {
    if (SoundSN > 0 && EngineDelegateCore::AudioPreload)
        EngineDelegateCore::AudioPreload(SoundSN);
}

// Adds nothing to the set: the sound is known by number here, not by a resource name, so it is
// preloaded through the hook instead.
void ZoEActSound::GetResAsset(OrderedSet<std::string>& /*setRes*/) {
    PreLoad();
}

void ZoEActSound::OnDestroyAct(bool isForce) {
    // With StopOnDestroy off the id is not handed back, so the sound may outlast the act.
    if (StopOnDestroy && SoundSN > 0 && EngineDelegateCore::AudioStopSound)
        EngineDelegateCore::AudioStopSound(soundId);
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActSound::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActSound::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActSound::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
