#pragma once

#include "base/containers/ordered_map.h"
#include "base/math/curve.h"
#include "runtime/assets/asset.h"

namespace velk {

/// Curves by number.
struct AnimationCurverGroupData {
    /// Null when there is none.
    const Curve* GetAnimationCurve(int curveSN) const { return AnimationCurvesGroup.TryGet(curveSN); }

    OrderedMap<int, Curve> AnimationCurvesGroup;
};

/// A data asset: named groups of numbered curves.
class AnimationCurveGroup final : public Asset {
public:
    /// Null when there is none.
    const AnimationCurverGroupData* GetCurveGroup(std::string_view groupKey) const {
        return AnimationGroups.TryGet(groupKey);
    }

    OrderedMap<std::string, AnimationCurverGroupData> AnimationGroups;
};

}  // namespace velk
