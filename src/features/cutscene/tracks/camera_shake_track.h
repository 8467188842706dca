#pragma once

#include "base/math/vector.h"
#include "runtime/sequencer/clip_asset.h"
#include "runtime/sequencer/track.h"

namespace velk {
class Camera;
class Transform;
}  // namespace velk

namespace velk::ZoEGame {

/// One shake of the bound camera's local position, starting when it is first processed: each frame a random point
/// of the unit sphere times `shakeAmount` away from where it was, for `duration` seconds of frame time divided by
/// `decreaseFactor`, then back. The track's mixer is one too, with the defaults: a 0.5 s shake as the track starts.
struct CameraShakePlayableBehaviour {
    float shakeDuration = 0.5f;
    float duration = 0.5f;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;

    Vector3 originalPos;
    Ref<Camera> camera;
    Ref<Transform> camTransform;

    void ProcessFrame(Playable& playable, const FrameInfo& info, const Ref<Object>& bound);
};

/// A clip whose shake lasts the clip's length, which its track writes into `clipDuration`.
class CameraShakePlayableAsset final : public ClipAsset {
public:
    CameraShakePlayableBehaviour clipTemplate;
    float clipDuration = 0;

    ClipCaps Capabilities() const override { return ClipCaps::Blending; }
    Playable& CreatePlayable(SequenceGraph& graph, const Ref<SceneObject>& owner) override;
};

/// Bound to a camera.
class CameraShakeTrack final : public Track {
public:
    Playable& CreateMixer(SequenceGraph& graph, const Ref<SceneObject>& owner, int inputCount) override;
    void GatherProperties(const Ref<Object>& bound, PreviewProperties& properties) const override;
};

}  // namespace velk::ZoEGame
