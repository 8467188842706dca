#pragma once

#include <cstdint>

#include "base/containers/ordered_map.h"
#include "engine/entity/components/zoe_entity_component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Animator;
}

namespace velk::ZoEngine::Implement {

/// Keeps the states of the actor's animator, layers 0 to 3, across a re-binding of its skeleton, which resets them:
/// a state is played again where it would be by now, unless it would have ended.
class ZoEEntityAnimatorRecorder : public ZoEEntityComponent {
public:
    struct AnimatorRecordInfo {
        /// Short name hash of the state.
        std::int32_t HaseName = 0;
        float NormalizedTime = 0;
        /// Unscaled game time of the recording.
        float RealTime = 0;
        /// Length of the state in seconds.
        float Duration = 0;
    };

    /// At most this many layers are recorded.
    static constexpr int MAX_LAYERS = 4;

    void Init(const Ref<Animator>& animator) { mAnimator = animator; }
    void DoRecordAnimator();
    void DoPlayRecord();
    void PlayByRecord(int layer, const AnimatorRecordInfo& recordInfo);
    void OnDestroy() override { mAnimatorRecordInfos.clear(); }

    const OrderedMap<int, AnimatorRecordInfo>& Records() const { return mAnimatorRecordInfos; }

private:
    Ref<Animator> mAnimator;
    OrderedMap<int, AnimatorRecordInfo> mAnimatorRecordInfos;
};

}  // namespace velk::ZoEngine::Implement
