/*
 * Registers the component and its animation enum with reflection and describes its fields, each
 * under its own member name; there is no behaviour here.
 */
#include "tools/debug/preview/player_control.h"

#include "base/reflection/describe.h"
#include "runtime/animation/animation.h"

namespace velk {

// Lists both enum values; one added later needs an entry here too to have a name in reflection.
VELK_REGISTER_ENUM(PlayerControl::EAnimationType, "PlayerControl.EAnimationType",
                   {{"Idle", PlayerControl::EAnimationType::Idle}, {"Run", PlayerControl::EAnimationType::Run}});
VELK_REGISTER_TYPE(PlayerControl, "PlayerControl");

void PlayerControl::Describe(TypeBuilder<PlayerControl>& type) {
    type.Base<Component>()
        .Field("StandName", &PlayerControl::StandName)
        .Field("RunName", &PlayerControl::RunName)
        .Field("mSpeed", &PlayerControl::mSpeed)
        .Field("mMoveTime", &PlayerControl::mMoveTime)
        .Field("mMoveDir", &PlayerControl::mMoveDir)
        .Field("mAnimaType", &PlayerControl::mAnimaType)
        .Field("mName", &PlayerControl::mName)
        .Field("mAnimation", &PlayerControl::mAnimation);
}

}  // namespace velk
