/*
 * Answers questions about a sequence's tracks and what the director binds them to, and swaps an
 * animation track's clips. The director found by the search is kept between calls, and
 * GetRootTrack judges tracks by its sequence. TimeLineController and TimelineHelper both use
 * FetchAttachOfTrack to learn which scene object stands behind an output.
 */
#include "features/cutscene/timeline_util.h"

#include "runtime/animation/animation.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animator.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/sequencer/animation_track.h"
#include "runtime/sequencer/director.h"

namespace velk::ZoEGame {

Ref<Director> TimelineUtil::GetDirector() {
    // The director found is kept while it lives, even when another one is loaded later.
    if (!s_director) {
        const std::vector<Ref<Director>> found = Scene::FindComponents<Director>();
        s_director = found.empty() ? Ref<Director>() : found.front();
    }
    return s_director;
}

std::shared_ptr<Track> TimelineUtil::GetRootTrack(const Marker* marker) {
    if (!marker)
        return nullptr;
    const Ref<Director> director = GetDirector();
    // With no director this stays null, and a root track that belongs to a sequence then yields
    // null.
    const SequenceAsset* ownSequence = director && director->sequence ? director->sequence.Get() : nullptr;
    std::shared_ptr<Track> track = marker->GetParentTrack();
    while (track) {
        // A marker on a track in group A, itself inside group B, climbs from the track to A and
        // ends at B.
        if (std::shared_ptr<GroupTrack> group = track->GetParentGroup()) {
            track = std::move(group);
            continue;
        }
        // Its parent is a sequence: the director's (or none at all) ends the climb; another's is no track.
        const SequenceAsset* sequence = track->GetSequence();
        return !sequence || sequence == ownSequence ? track : nullptr;
    }
    return nullptr;
}

Ref<Transform> TimelineUtil::FetchAttachOfTrack(const Track* track, const Ref<Director>& director) {
    if (!track || !director)
        return {};
    const Ref<Object> bound = director->GetBinding(track);
    // The binding may be a component or the object itself; another component, such as a camera,
    // gives an empty transform.
    if (const Ref<Animator> animator = bound.As<Animator>())
        return animator->GetTransform();
    if (const Ref<Animation> animation = bound.As<Animation>())
        return animation->GetTransform();
    if (const Ref<SceneObject> object = bound.As<SceneObject>())
        return object->GetTransform();
    return {};
}

bool TimelineUtil::SetTrackClips(const SequenceOutput& output, const Ref<SceneObject>& gameObject) {
    // Only an animation track has clips of animations to walk.
    const auto track = std::dynamic_pointer_cast<AnimationTrack>(output.source);
    if (!track || !gameObject)
        return false;
    const Ref<Animator> animator = gameObject->GetComponent<Animator>();
    if (!animator)
        return false;
    if (!animator->Controller())
        return true;
    const std::vector<Ref<AnimationClip>> controllerClips = animator->Controller()->AnimationClips();
    // Writes into the clip assets themselves, so whatever else holds the same asset sees the new
    // clip.
    for (SequenceClip& clip : track->clips) {
        auto* asset = dynamic_cast<AnimationClipAsset*>(clip.asset.get());
        if (!asset || !asset->clip)
            continue;
        const std::string name = asset->clip->Name();
        for (const Ref<AnimationClip>& candidate : controllerClips)
            if (candidate && candidate->Name() == name)
                asset->clip = candidate;
    }
    return true;
}

std::string TimelineUtil::GetAnimationTrackParent(const Track* track) {
    // The cast turns away a null track too, before the calls below use it.
    if (!dynamic_cast<const AnimationTrack*>(track))
        return "";
    // The nearest group, not the topmost as in GetRootTrack.
    if (const std::shared_ptr<GroupTrack> group = track->GetParentGroup())
        return group->name;
    return track->GetSequence() ? track->GetSequence()->Name() : "";
}

}  // namespace velk::ZoEGame
