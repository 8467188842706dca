#pragma once

#include <string_view>

#include "app/modules/module.h"
#include "base/math/curve.h"
#include "runtime/scene/ref.h"

namespace velk {

class AnimationCurveGroup;

namespace ZoEGame {

/// The game's table of named curves. It is loaded once, at `Start`, and outlasts every change of state.
class AnimationCurveMod final : public ZoEModule {
public:
    static constexpr const char* ANIMATION_CURVE_NAME = "AnimationCurveGroup.asset";

    static AnimationCurveMod& Inst();

    void Start() override;
    /// Null when there is none, and until the table has arrived.
    const Curve* GetAnimationCurve(std::string_view groupName, int sn) const;

private:
    void loadAssetCallback(const std::string& assetName, const Ref<Object>& asset);

    Ref<AnimationCurveGroup> mAnimationGroup;
};

}  // namespace ZoEGame
}  // namespace velk
