#include "runtime/sequencer/track.h"

#include <optional>

#include "base/reflection/describe.h"
#include "runtime/scene/scene_object.h"

namespace velk {
namespace {

/// Shows the bound object while any clip has weight, and gives it back its own state at the end. An object that the
/// track is rebound away from gets its state back only if nobody has changed it since the track last did: whoever
/// rebinds may switch it off, as a stand-in replaced by a live object is.
class ActivationMixer {
public:
    void ProcessFrame(Playable& playable, const FrameInfo&, const Ref<Object>& bound) {
        const Ref<SceneObject> object = SceneObjectOf(bound);
        if (object != m_object) {
            Restore(true);
            m_object = object;
            m_original = object ? std::optional(object->ActiveSelf()) : std::nullopt;
        }
        if (!m_object)
            return;
        bool shown = false;
        for (int port = 0; port < playable.InputCount() && !shown; ++port)
            shown = playable.GetInputWeight(port) > 0;
        if (m_object->ActiveSelf() != shown)
            m_object->SetActive(shown);
        m_left = shown;
    }

    void OnPlayableDestroy(Playable&) { Restore(false); }

private:
    void Restore(bool rebinding) {
        const bool untouched = !rebinding || (m_object && m_object->ActiveSelf() == m_left);
        if (m_object && m_original && untouched && m_object->ActiveSelf() != *m_original)
            m_object->SetActive(*m_original);
        m_object = {};
        m_original.reset();
    }

    Ref<SceneObject> m_object;
    std::optional<bool> m_original;
    /// The state the track last left its object in.
    bool m_left = false;
};

}  // namespace

bool Track::IsMutedInGroup() const {
    if (muted)
        return true;
    const std::shared_ptr<GroupTrack> group = GetParentGroup();
    return group && group->IsMutedInGroup();
}

Playable& Track::CreateMixer(SequenceGraph& graph, const Ref<SceneObject>&, int inputCount) {
    return graph.CreatePlayable(inputCount);
}

Playable& ActivationTrack::CreateMixer(SequenceGraph& graph, const Ref<SceneObject>&, int inputCount) {
    return graph.CreatePlayable<ActivationMixer>(inputCount);
}

Ref<SceneObject> SceneObjectOf(const Ref<Object>& bound) {
    if (Ref<SceneObject> object = bound.As<SceneObject>())
        return object;
    if (const Ref<Component> component = bound.As<Component>())
        return component->GetSceneObject();
    return {};
}

VELK_REGISTER_TYPE(Track, "Track")
    .Field("name", &Track::name)
    .Field("muted", &Track::muted)
    .Field("clips", &Track::clips)
    .Field("markers", &Track::markers);
VELK_REGISTER_TYPE(GroupTrack, "GroupTrack").Base<Track>().Field("tracks", &GroupTrack::tracks);
VELK_REGISTER_TYPE(ActivationTrack, "ActivationTrack").Base<Track>();
VELK_REGISTER_TYPE(SignalTrack, "SignalTrack").Base<Track>();

}  // namespace velk
