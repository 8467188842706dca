#pragma once

#include <span>

#include "base/delegate.h"
#include "runtime/gestures/gesture.h"

namespace velk {

using GestureHandler = Action<const Gesture&>;
/// Chooses the picked object among the hits of one pick camera (at most three, in no order); may answer none.
using CustomPickHandler = Delegate<Ref<SceneObject>(std::span<const Ref<SceneObject>>)>;

/// What the gesture recogniser reports, raised from its update on the main thread. A touch that began over the UI
/// raises `OnOverUi` in place of each of its other events, and `OnUiTouchUp` in place of its touch up.
struct GestureEvents {
    static inline GestureHandler OnTouchStart;
    /// Each frame while a finger is down, the first frame too.
    static inline GestureHandler OnTouchDown;
    static inline GestureHandler OnTouchUp;

    static inline GestureHandler OnSimpleTap;
    static inline GestureHandler OnDoubleTap;
    static inline GestureHandler OnLongTapStart;
    /// Each frame of a long tap after its start.
    static inline GestureHandler OnLongTap;
    static inline GestureHandler OnLongTapEnd;

    static inline GestureHandler OnDragStart;
    static inline GestureHandler OnDrag;
    static inline GestureHandler OnDragEnd;
    static inline GestureHandler OnSwipeStart;
    static inline GestureHandler OnSwipe;
    static inline GestureHandler OnSwipeEnd;

    /// The fingers closed, or parted.
    static inline GestureHandler OnPinchIn;
    static inline GestureHandler OnPinchOut;
    static inline GestureHandler OnPinchEnd;
    static inline GestureHandler OnTwist;
    static inline GestureHandler OnTwistEnd;

    static inline GestureHandler OnOverUi;
    static inline GestureHandler OnUiTouchUp;

    /// When set, it decides the picked object from the hits.
    static inline CustomPickHandler OnCustomPick;
};

}  // namespace velk
