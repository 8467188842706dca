/*
 * Snapshots the current state of the first animator layers and later plays them again through the
 * actor, moved forward by the unscaled time that passed between. Recording has to come before
 * whatever resets the animator, and playing after it. Playing does not use the records up; they
 * stay until the next recording or destruction.
 */
#include "engine/entity/components/zoe_entity_animator_recorder.h"

#include <algorithm>

#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/animation/animator.h"

namespace velk::ZoEngine::Implement {

void ZoEEntityAnimatorRecorder::DoRecordAnimator() {
    if (!mAnimator)
        return;
    mAnimatorRecordInfos.clear();
    const int layers = std::min(mAnimator->LayerCount(), MAX_LAYERS);
    for (int layer = 0; layer < layers; ++layer) {
        const AnimatorStateInfo state = mAnimator->GetCurrentAnimatorStateInfo(layer);
        if (state.Empty())
            continue;
        mAnimatorRecordInfos.insert_or_assign(
            layer, {state.shortNameHash, state.normalizedTime, ZoETimeMgr::UnScaledGameTime(), state.length});
    }
}

void ZoEEntityAnimatorRecorder::DoPlayRecord() {
    if (mAnimatorRecordInfos.empty())
        return;
    for (int layer = 0; layer < MAX_LAYERS; ++layer)
        if (const AnimatorRecordInfo* record = mAnimatorRecordInfos.TryGet(layer))
            PlayByRecord(layer, *record);
}

void ZoEEntityAnimatorRecorder::PlayByRecord(int layer, const AnimatorRecordInfo& recordInfo) {
    if (recordInfo.NormalizedTime <= -1)
        return;
    const float elapsed = ZoETimeMgr::UnScaledGameTime() - recordInfo.RealTime;
    // The limit is the time the state had left. With a length of 2 s recorded at 0.25, 1.5 s were
    // left: after 1 s it resumes at 0.75, after 1.6 s it is skipped. A recorded 1.2 gives a
    // negative limit, so it is skipped too.
    if (elapsed > recordInfo.Duration * (1 - recordInfo.NormalizedTime))
        return;
    // A state of no length stays at its recorded time rather than at 0/0.
    const float advance = recordInfo.Duration > 0 ? elapsed / recordInfo.Duration : 0;
    if (ZoEActorEntity* actor = Actor())
        actor->DoPlay(recordInfo.HaseName, recordInfo.NormalizedTime + advance, layer);
}

}  // namespace velk::ZoEngine::Implement
