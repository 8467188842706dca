/*
 * Runs a director-driven sequence for the hero's act. OnTrigger spawns the template as an effect,
 * and its load callback leads to PlayerTimeline, which finds the director, binds the camera, plays
 * and may hide the UI. OnDestroyAct undoes those steps, using m_HasDirector to tell whether a
 * director was ever played. Loading happens between the two, so an act can end before any director
 * exists.
 */
#include "engine/act/components/zoe_act_timeline.h"

#include "base/text/strings.h"
#include "engine/act/act_fields.h"
#include "engine/act/components/act_screen_targets.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/sequencer/director.h"

namespace velk::ZoEngine::Implement {
namespace {

using Self = ZoEActTimeline;

constexpr int PRIORITY = 15;

constexpr auto FIELDS =
    ActFields<Self>(WireField(4, "TimelineResName", &Self::TimelineResName), WireField(5, "Layer", &Self::Layer),
                    WireField(6, "IsHideAllUI", &Self::IsHideAllUI), WireField(7, "IsShowHUD", &Self::IsShowHUD));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<Self> type("ZoEngine.Implement.ZoEActTimeline");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

void ZoEActTimeline::OnTrigger() {
    Entity* const owner = GetEntity();
    // An act whose owner is not the hero, or that has no template name, ends here without spawning
    // anything.
    if (TimelineResName.empty() || !owner || owner != ActHero() || !EntityAct) {
        LifeOver = true;
        return;
    }
    // Every detail level that loads calls back: only the first one plays.
    auto loaded = m_Alive.Guard([this](Quarv::EffectCtrlBase* effect) {
        // The flag is set only when a director was found, so a level whose object has none leaves
        // the turn to the next one that loads.
        if (m_HasDirector || !effect)
            return;
        if (const Ref<SceneObject> object = effect->GetCurGameObject())
            PlayerTimeline(object);
    });
    mEffectCtrlHandle =
        EntityAct->AddEffect(nullptr, TimelineResName, Quarv::EffectCtrlBase::Important, PRIORITY, Layer,
                             owner->Position(), owner->Rotation(), Vector3::One(), nullptr, 1, -1, std::move(loaded));
}

void ZoEActTimeline::PlayerTimeline(const Ref<SceneObject>& object) {
    m_Director = object ? object->GetComponent<Director>() : Ref<Director>();
    if (!m_Director)
        return;
    m_HasDirector = true;
    // Bindings go in before Play, so the camera streams already have their object when the
    // sequence starts.
    SetBindings();
    m_Director->Play();
    // Reached only with a director in hand: a template without one leaves the UI alone.
    if (IsHideAllUI && EngineDelegateCore::SetActTimeLineUI)
        EngineDelegateCore::SetActTimeLineUI(false, IsShowHUD);
}

// Without a sequence or a main camera nothing is bound, and PlayerTimeline still plays the
// director.
void ZoEActTimeline::SetBindings() {
    if (!m_Director || !m_Director->sequence)
        return;
    const Ref<Camera> camera = ActMainCamera();
    const Ref<SceneObject> cameraObject = camera ? camera->GetSceneObject() : Ref<SceneObject>();
    if (!cameraObject)
        return;
    std::vector<SequenceOutput> cameraOutputs;
    for (SequenceOutput& output : m_Director->sequence->Outputs())
        if (output.streamName == VISTARIG_TRACK)
            cameraOutputs.push_back(std::move(output));
    for (const SequenceOutput& output : cameraOutputs)
        m_Director->SetBinding(output.source.get(), cameraObject);
}

void ZoEActTimeline::PreLoad() {
    if (const auto scene = ZoERoot::SceneImp(); scene && !TimelineResName.empty())
        scene->Preload(TimelineResName);
}

void ZoEActTimeline::GetResAsset(OrderedSet<std::string>& setRes) {
    // A name made only of blanks is left out; any other is inserted as it stands, untrimmed.
    if (!Trim(TimelineResName).empty())
        setRes.insert(TimelineResName);
}

void ZoEActTimeline::OnDestroyAct(bool isForce) {
    if (Quarv::EffectCtrlBase* const effect = mEffectCtrlHandle.EffectSafe())
        effect->StopAndDestroy();
    // Taking and clearing the flag in one step means the UI is shown again at most once per play,
    // and only if this component got as far as playing. A second call finds it false and leaves
    // the UI alone, which another act may have hidden by then.
    if (std::exchange(m_HasDirector, false)) {
        if (const Ref<Director> director = std::exchange(m_Director, nullptr))
            director->Stop();
        if (IsHideAllUI && EngineDelegateCore::SetActTimeLineUI)
            EngineDelegateCore::SetActTimeLineUI(true, IsShowHUD);
    }
    m_Director = nullptr;
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActTimeline::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActTimeline::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActTimeline::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
