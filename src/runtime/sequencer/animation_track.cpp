/*
 * Blends the clips of an animation track into one pose for the bound object. Each evaluation, the
 * mixer gathers clip, time and weight from its inputs into a list, then gives it to an animator,
 * or to its own pose mixer when the object has none. The target is worked out again only when the
 * binding changes, and is let go when the graph ends.
 */
#include "runtime/sequencer/animation_track.h"

#include <memory>
#include <vector>

#include "base/reflection/describe.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/pose_mixer.h"
#include "runtime/scene/scene_object.h"

namespace velk {
namespace {

class AnimationMixer {
public:
    void ProcessFrame(Playable& playable, const FrameInfo&, const Ref<Object>& bound) {
        if (bound != m_bound)
            Retarget(bound);
        m_samples.clear();
        for (int port = 0; port < playable.InputCount(); ++port) {
            const float weight = playable.GetInputWeight(port);
            const Playable& input = playable.GetInput(port);
            const AnimationClipSource* source = input.GetBehaviour<AnimationClipSource>();
            // The clip is read from the asset at each evaluation, so a replaced animation shows at
            // the next one. Inputs of weight 0 add nothing and are left out.
            if (weight > 0 && source && source->asset->clip)
                m_samples.push_back({source->asset->clip, static_cast<float>(input.Time()), weight});
        }
        // An empty list is passed on too, so that samples of an earlier frame aren't left
        // standing.
        if (m_animator)
            m_animator->SetExternalPose(m_samples);
        else if (m_pose && m_posed)
            Pose();
    }

    void OnPlayableDestroy(Playable&) { Release(); }

private:
    void Retarget(const Ref<Object>& bound) {
        // The old target is released before the members are overwritten, since afterwards nothing
        // here could reach its animator to clear the pose.
        Release();
        m_bound = bound;
        m_animator = bound.As<Animator>();
        const Ref<SceneObject> object = SceneObjectOf(bound);
        if (!m_animator && object)
            m_animator = object->GetComponent<Animator>();
        if (!m_animator && object) {
            m_posed = object;
            m_pose = std::make_unique<PoseMixer>(*object);
        }
    }

    void Pose() {
        m_pose->BeginLayer();
        for (const WeightedClip& sample : m_samples)
            m_pose->AddClip(*sample.clip,
                            AnimationClip::WrapTime(sample.time, sample.clip->Length(), sample.clip->wrapMode),
                            sample.weight);
        m_pose->EndLayer(1, false, nullptr);
        m_pose->Apply(false);
    }

    void Release() {
        if (m_animator)
            m_animator->ClearExternalPose();
        m_animator = {};
        m_posed = {};
        m_pose.reset();
        m_bound = {};
    }

    Ref<Object> m_bound;
    Ref<Animator> m_animator;
    Ref<SceneObject> m_posed;
    std::unique_ptr<PoseMixer> m_pose;
    /// Kept between frames, so that a warm mixer allocates nothing.
    std::vector<WeightedClip> m_samples;
};

}  // namespace

Playable& AnimationClipAsset::CreatePlayable(SequenceGraph& graph, const Ref<SceneObject>&) {
    // The source keeps a plain pointer to this asset, which must therefore outlive the graph. A
    // clip has no inputs of its own, hence 0.
    return graph.CreatePlayable<AnimationClipSource>(0, AnimationClipSource{this});
}

Playable& AnimationTrack::CreateMixer(SequenceGraph& graph, const Ref<SceneObject>&, int inputCount) {
    return graph.CreatePlayable<AnimationMixer>(inputCount);
}

VELK_REGISTER_TYPE(AnimationClipAsset, "AnimationClipAsset").Base<ClipAsset>().Field("clip", &AnimationClipAsset::clip);
VELK_REGISTER_TYPE(AnimationTrack, "AnimationTrack").Base<Track>();

}  // namespace velk
