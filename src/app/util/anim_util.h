#pragma once

#include "runtime/scene/ref.h"

namespace velk {

namespace ZoGUI {
class UITweener;
}

struct AnimUtil {
    /// Shows the tween's beginning now, and plays it after `delay` seconds of unscaled time, which no pause holds.
    /// Does nothing for a missing tween.
    static void ResetAndPlayForward(const Ref<ZoGUI::UITweener>& tween, float delay = 0);
};

}  // namespace velk
