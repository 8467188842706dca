/*
 * Requests the curve table once and answers lookups from it; until the callback has stored the
 * table, lookups give null.
 */
#include "engine/core/modules/animation_curve_mod.h"

#include "base/immortal.h"
#include "base/reflection/type_of.h"
#include "engine/core/curves/animation_curve_group.h"
#include "engine/core/zoe_root.h"

namespace velk::ZoEGame {

AnimationCurveMod& AnimationCurveMod::Inst() {
    static Immortal<AnimationCurveMod> instance;
    return *instance;
}

void AnimationCurveMod::Start() {
    ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(ANIMATION_CURVE_NAME, TypeOf<Asset>(),
                                               {this, &AnimationCurveMod::loadAssetCallback},
                                               ZoEngine::LoadPriority::Default);
}

void AnimationCurveMod::loadAssetCallback(const std::string&, const Ref<Object>& asset) {
    // A missing asset or one of another type leaves the table as it was.
    if (const auto table = asset.As<AnimationCurveGroup>())
        mAnimationGroup = table;
}

const Curve* AnimationCurveMod::GetAnimationCurve(std::string_view groupName, int sn) const {
    // Either step may fail, the group's name or the number within it, and both give the same null.
    const AnimationCurverGroupData* group = mAnimationGroup ? mAnimationGroup->GetCurveGroup(groupName) : nullptr;
    return group ? group->GetAnimationCurve(sn) : nullptr;
}

}  // namespace velk::ZoEGame
