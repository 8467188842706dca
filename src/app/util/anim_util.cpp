/*
 * Rewinds a tween at once and leaves its start to a one-shot timer.
 */
#include "app/util/anim_util.h"

#include "app/time/timer_mod.h"
#include "ui/tween/ui_tweener.h"

namespace velk {

void AnimUtil::ResetAndPlayForward(const Ref<ZoGUI::UITweener>& tween, float delay) {
    if (!tween)
        return;
    tween->ResetToBeginning();
    // A `delay` of 0 or less plays it within this call.
    TimerMod::SetTimeout({tween, &ZoGUI::UITweener::PlayForward}, delay, false, false);
}

}  // namespace velk
