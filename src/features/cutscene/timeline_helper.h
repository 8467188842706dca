#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/containers/ordered_map.h"
#include "base/containers/ordered_set.h"
#include "runtime/scene/ref.h"
#include "runtime/sequencer/sequence_asset.h"

namespace velk {
class Director;
class Object;
class SceneObject;
class Transform;
}  // namespace velk

namespace velk::ZoEngine {
class IZoEActorEntity;
}
namespace velk::ZoEngine::Implement {
class ActorAvatar;
}

namespace velk::ZoEGame {

/// Rebinds named outputs of a cut-scene to live objects: to any object, or to an actor (or a copy of it) in place of
/// the authored stand-in, whose effect objects under bind points move onto the actor's matching points. `Dispose`
/// puts the effects back and destroys the copies; `TimeLineController::ResetBinds` restores the bindings and the
/// stand-ins. One for each use of a cut-scene; main thread only.
class TimelineHelper {
public:
    /// An effect object that was moved, and the bind point it came from.
    struct EffectData {
        Ref<velk::Transform> Transform;
        Ref<velk::Transform> Parent;
    };

    TimelineHelper();

    /// Adds the outputs of those names to the ones already known.
    void Init(const Ref<Director>& director, const std::set<std::string>& bindingNames);
    /// Binds every output of the name to `obj`, switching off the object each was bound to; one already bound to it
    /// stays as it is.
    void SetBinding(const std::string& trackName, const Ref<Object>& obj);
    /// Puts the actor's object, or a copy of it, in the place of each stand-in of the name. A stand-in already
    /// replaced keeps its replacement. Nothing when the actor has no loaded object.
    void SetBinding(const std::string& trackName, const std::shared_ptr<ZoEngine::IZoEActorEntity>& actor,
                    bool isClone);
    /// Effects back under their bind points; copies destroyed, live actors' objects only detached.
    void Dispose();

    /// Whether the latest actor binding made a copy. `Dispose` goes by what each replacement is, not by this.
    bool IsClone = true;
    /// The names of the points whose children are effects to move.
    OrderedSet<std::string> BindPoints;

    const std::vector<EffectData>& EffectDatas() const { return _effectDatas; }

private:
    struct Replacement {
        Ref<SceneObject> object;
        bool clone;
    };

    /// Moves the effects under the stand-in's bind points onto the replacement's points of the same names, asking
    /// `avatar` (when given) for the points the replacement lacks.
    void MoveEffects(const Ref<Transform>& attach, const Ref<SceneObject>& replacement,
                     ZoEngine::Implement::ActorAvatar* avatar);
    const Replacement* ReplacementOf(const Ref<Transform>& attach) const;

    Ref<Director> _director;
    OrderedMap<std::string, std::vector<SequenceOutput>> _bindings;
    std::vector<EffectData> _effectDatas;
    std::vector<std::pair<Ref<Transform>, Replacement>> _tmpBindingActors;
};

}  // namespace velk::ZoEGame
