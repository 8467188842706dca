#pragma once

#include "runtime/sequencer/track.h"

namespace velk {

class AnimationClip;

/// A clip of an animation track. Its animation may be replaced at any time, also while it plays; with every
/// capability.
class AnimationClipAsset final : public ClipAsset {
public:
    Ref<AnimationClip> clip;

    ClipCaps Capabilities() const override { return ClipCaps::All; }
    Playable& CreatePlayable(SequenceGraph& graph, const Ref<SceneObject>& owner) override;
};

/// The behaviour of an animation clip's playable: the asset whose animation it plays.
struct AnimationClipSource {
    const AnimationClipAsset* asset = nullptr;
};

/// Plays its clips' animations, blended by their weights, on the bound `Animator` (or the animator of a bound
/// scene object) in place of its controller, which takes over again when the sequence stops. Anything else bound
/// (such as an `Animation`) is posed directly at each evaluation, below its scene object.
class AnimationTrack final : public Track {
public:
    Playable& CreateMixer(SequenceGraph& graph, const Ref<SceneObject>& owner, int inputCount) override;
};

}  // namespace velk
