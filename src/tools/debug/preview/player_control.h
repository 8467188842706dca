#pragma once

#include <string>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

class Animation;

/// The data of a preview scene's walking character; it does nothing by itself.
class PlayerControl final : public Component {
public:
    enum class EAnimationType { Idle = 0, Run = 1 };

    static void Describe(TypeBuilder<PlayerControl>& type);

    std::string StandName = "stand";
    std::string RunName = "run";
    float mSpeed = 5;
    float mMoveTime = 0;
    Vector3 mMoveDir;
    EAnimationType mAnimaType = EAnimationType::Idle;
    std::string mName;
    Ref<Animation> mAnimation;
};

}  // namespace velk
