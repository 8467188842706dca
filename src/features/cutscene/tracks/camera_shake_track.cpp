/*
 * Shakes a bound camera by random offsets of its local position until a countdown runs out. Making
 * the mixer writes each clip's length into its asset, and the asset copies that length into the
 * behaviour it creates, so the mixer has to be made before the clips' playables.
 */
#include "features/cutscene/tracks/camera_shake_track.h"

#include <cmath>

#include "base/random.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/sequencer/playable.h"

namespace velk::ZoEGame {
namespace {

/// Uniform in the ball of radius 1, from `Random::Global`, so that a seed repeats a shake.
Vector3 InsideUnitSphere() {
    Random& random = Random::Global();
    for (;;) {
        // Points of the cube outside the ball are drawn again: (0.9, 0.9, 0) has squared length
        // 1.62 and is rejected, (0.5, 0.5, 0.5) has 0.75 and is kept.
        const Vector3 point(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (point.SqrMagnitude() <= 1)
            return point;
    }
}

}  // namespace

void CameraShakePlayableBehaviour::ProcessFrame(Playable&, const FrameInfo&, const Ref<Object>& bound) {
    // The rest position is read once, before the first offset; reading it each frame would let the
    // offsets add up and the camera drift.
    if (!camTransform) {
        camera = bound.As<Camera>();
        if (!camera)
            return;
        camTransform = camera->GetTransform();
        originalPos = camTransform->LocalPosition();
        shakeDuration = duration;
    }
    if (shakeDuration <= 0 || !camTransform)
        return;
    camTransform->SetLocalPosition(originalPos + InsideUnitSphere() * shakeAmount);
    // With duration 1, decreaseFactor 2 and frames of 0.25 s, each frame takes off 0.5, so the
    // second one ends the shake.
    shakeDuration -= ::velk::Time::DeltaTime() * decreaseFactor;
    // The last offset is overwritten at once; later frames return above and leave the camera
    // alone.
    if (shakeDuration <= 0)
        camTransform->SetLocalPosition(originalPos);
}

Playable& CameraShakePlayableAsset::CreatePlayable(SequenceGraph& graph, const Ref<SceneObject>&) {
    // A copy, so that each playable counts down by itself and the template stays as authored.
    CameraShakePlayableBehaviour shake = clipTemplate;
    shake.duration = clipDuration;
    return graph.CreatePlayable<CameraShakePlayableBehaviour>(0, std::move(shake));
}

Playable& CameraShakeTrack::CreateMixer(SequenceGraph& graph, const Ref<SceneObject>&, int inputCount) {
    for (const SequenceClip& clip : clips)
        if (auto* shake = dynamic_cast<CameraShakePlayableAsset*>(clip.asset.get()))
            shake->clipDuration = static_cast<float>(clip.duration);
    return graph.CreatePlayable<CameraShakePlayableBehaviour>(inputCount);
}

void CameraShakeTrack::GatherProperties(const Ref<Object>& bound, PreviewProperties& properties) const {
    if (const Ref<SceneObject> object = SceneObjectOf(bound))
        properties.Add(object, "m_LocalPosition");
}

VELK_REGISTER_TYPE(CameraShakePlayableBehaviour, "CameraShakePlayableBehaviour")
    .Field("shakeDuration", &CameraShakePlayableBehaviour::shakeDuration)
    .Field("duration", &CameraShakePlayableBehaviour::duration)
    .Field("shakeAmount", &CameraShakePlayableBehaviour::shakeAmount)
    .Field("decreaseFactor", &CameraShakePlayableBehaviour::decreaseFactor);
// The word template is reserved in C++, so the member behind that field has another name.
VELK_REGISTER_TYPE(CameraShakePlayableAsset, "CameraShakePlayableAsset")
    .Base<ClipAsset>()
    .Field("template", &CameraShakePlayableAsset::clipTemplate)
    .Field("clipDuration", &CameraShakePlayableAsset::clipDuration);
VELK_REGISTER_TYPE(CameraShakeTrack, "CameraShakeTrack").Base<Track>();

}  // namespace velk::ZoEGame
