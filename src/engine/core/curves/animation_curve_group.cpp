/*
 * Registers the two curve group types and their fields with the reflection system; the lookups by
 * key are in the header.
 */
#include "engine/core/curves/animation_curve_group.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(AnimationCurverGroupData, "AnimationCurverGroupData")
    .Field("AnimationCurvesGroup", &AnimationCurverGroupData::AnimationCurvesGroup);
VELK_REGISTER_TYPE(AnimationCurveGroup, "AnimationCurveGroup")
    .Base<Asset>()
    .Field("AnimationGroups", &AnimationCurveGroup::AnimationGroups);

}  // namespace velk
