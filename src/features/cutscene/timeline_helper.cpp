#include "features/cutscene/timeline_helper.h"

#include <deque>

#include "engine/core/util/game_object_util.h"
#include "engine/entity/actor_avatar.h"
#include "engine/entity/character_element.h"
#include "engine/entity/i_entity.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "engine/entity/zoe_actor_entity.h"
#include "features/cutscene/timeline_util.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/sequencer/director.h"

namespace velk::ZoEGame {
namespace {

/// A child placed under `parent` (the scene's root when empty) keeping its local placement.
void MoveKeepingLocal(const Ref<Transform>& child, const Ref<Transform>& parent) {
    const Vector3 position = child->LocalPosition();
    const Quaternion rotation = child->LocalRotation();
    child->SetParent(parent, false);
    child->SetLocalPosition(position);
    child->SetLocalRotation(rotation);
}

}  // namespace

TimelineHelper::TimelineHelper() {
    for (const char* name : {"LINK_EFFECT", "LINK_CAMERA", "LINK_BOTTOM", "LINK_TOP", "LINK_TOP_SIT", "LINK_DAMAGE",
                             "LINK_LHAND", "LINK_RHAND", "LINK_LFOOT", "LINK_RFOOT", "LINK_BACKACC_WAIST",
                             "LINK_WEAPONE_L", "LINK_WEAPONE_R", "LINK_ATTACK", "LINK_WEAPONE"})
        BindPoints.insert(name);
}

void TimelineHelper::Init(const Ref<Director>& director, const std::set<std::string>& bindingNames) {
    _director = director;
    if (!director || !director->sequence)
        return;
    // Several outputs may share a name, hence a list for each; a name that matches no output gets
    // no entry, and SetBinding then does nothing.
    for (const SequenceOutput& output : director->sequence->Outputs())
        if (bindingNames.contains(output.streamName))
            _bindings[output.streamName].push_back(output);
}

void TimelineHelper::SetBinding(const std::string& trackName, const Ref<Object>& obj) {
    const auto found = _bindings.find(trackName);
    if (found == _bindings.end() || !_director)
        return;
    const Ref<SceneObject> object = obj.As<SceneObject>();
    for (const SequenceOutput& output : found->second) {
        // Taken before the rebinding, since afterwards the director would answer with the new
        // object.
        const Ref<Transform> attach = TimelineUtil::FetchAttachOfTrack(output.source.get(), _director);
        // Without this skip the object that is to be shown would be switched off below.
        if (object && attach && object->GetTransform() == attach)
            continue;
        _director->SetBinding(output.source.get(), obj);
        if (attach)
            attach->GetSceneObject()->SetActive(false);
    }
}

const TimelineHelper::Replacement* TimelineHelper::ReplacementOf(const Ref<Transform>& attach) const {
    // The pointer returned leads into the vector and may dangle once another replacement is added,
    // so it has to be used at once.
    for (const auto& [placeholder, replacement] : _tmpBindingActors)
        if (placeholder == attach)
            return &replacement;
    return nullptr;
}

void TimelineHelper::SetBinding(const std::string& trackName, const std::shared_ptr<ZoEngine::IZoEActorEntity>& actor,
                                bool isClone) {
    // A null actor passes through the cast as null and ends at the check below.
    const auto* entity = dynamic_cast<const ZoEngine::IEntity*>(actor.get());
    const Ref<SceneObject> actorObject = entity ? entity->GameObject() : Ref<SceneObject>();
    const auto found = _bindings.find(trackName);
    if (!actorObject || found == _bindings.end() || !_director)
        return;
    for (const SequenceOutput& output : found->second) {
        const Ref<Transform> attach = TimelineUtil::FetchAttachOfTrack(output.source.get(), _director);
        if (!attach)
            continue;
        if (const Replacement* earlier = ReplacementOf(attach)) {
            _director->SetBinding(output.source.get(), earlier->object);
            continue;
        }
        IsClone = isClone;
        const Ref<SceneObject> replacement = isClone ? Instantiate(actorObject) : actorObject;
        // A copy makes the bones it lacks from its skeleton's recorded bones, as the actor's own avatar does.
        std::unique_ptr<ZoEngine::Implement::ActorAvatar> avatar;
        auto* owner = dynamic_cast<ZoEngine::Implement::ZoEActorEntity*>(actor.get());
        if (isClone && owner)
            if (const auto skeleton = replacement->GetComponent<ZoEngine::CharacterElement>()) {
                avatar = std::make_unique<ZoEngine::Implement::ActorAvatar>(*owner);
                avatar->BindMainPart(skeleton);
            }
        ZoEngine::GameObjectUtil::SetLayer(replacement, 0, true, false);
        _tmpBindingActors.emplace_back(attach, Replacement{replacement, isClone});
        // Effects keep their local placement under the replacement's points, so they follow when
        // it is positioned below.
        MoveEffects(attach, replacement, avatar.get());
        const Ref<SceneObject> placeholder = attach->GetSceneObject();
        replacement->SetActive(placeholder->ActiveSelf());
        replacement->GetTransform()->SetRotation(attach->Rotation());
        replacement->GetTransform()->SetPosition(attach->Position());
        replacement->GetTransform()->SetParent(attach->Parent());
        _director->SetBinding(output.source.get(), replacement);
        placeholder->SetActive(false);
    }
}

void TimelineHelper::MoveEffects(const Ref<Transform>& attach, const Ref<SceneObject>& replacement,
                                 ZoEngine::Implement::ActorAvatar* avatar) {
    std::deque<Ref<Transform>> queue{attach};
    while (!queue.empty()) {
        const Ref<Transform> point = queue.front();
        queue.pop_front();
        // The children of a bind point are not queued: a point nested under another travels with
        // it and is not matched by itself.
        if (!BindPoints.contains(point->GetSceneObject()->Name())) {
            for (const Ref<Transform>& child : point->Children())
                queue.push_back(child);
            continue;
        }
        // A point that the model lacks is made from the skeleton by the avatar; without either the effects go to
        // the scene's root.
        const std::string& name = point->GetSceneObject()->Name();
        Ref<Transform> target = ZoEngine::GameObjectUtil::GetBindPoint(replacement, name);
        if (!target && avatar)
            target = avatar->CheckAndGenBone(name);
        // A copy of the list, because each move takes a child away from the point.
        const std::vector<Ref<Transform>> children = point->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            MoveKeepingLocal(*child, target);
            _effectDatas.push_back({*child, point});
        }
    }
}

void TimelineHelper::Dispose() {
    // Effects go home first: they may hang under a copy, and destroying it would take them with
    // it. Those whose object or point has gone are skipped.
    for (const EffectData& effect : _effectDatas)
        if (effect.Transform && effect.Parent)
            MoveKeepingLocal(effect.Transform, effect.Parent);
    for (const auto& [attach, replacement] : _tmpBindingActors) {
        if (!replacement.object)
            continue;
        // A live actor's own object is only let go; copies are the helper's to destroy.
        if (replacement.clone)
            Destroy(replacement.object);
        else
            replacement.object->GetTransform()->SetParent({});
    }
    _bindings.clear();
    _effectDatas.clear();
    _tmpBindingActors.clear();
}

}  // namespace velk::ZoEGame
