#pragma once

#include "app/events/tables.h"
#include "base/math/vector.h"

namespace velk::ZoEGame::Events {

struct Input {
    static inline SafeAction<const Gesture&> OnTouchStart;
    static inline SafeAction<std::int64_t, Vector2, Vector2> OnTouchClick;
    static inline SafeAction<const Gesture&> OnTouchMove;
    static inline SafeAction<const Gesture&> OnTouchUp;
    static inline SafeAction<std::int64_t, float, float> OnTouchClickInScene;
    static inline SafeAction<const Gesture&> OnPinchInScene;
    static inline SafeAction<const Gesture&> OnPinchOutScene;
    static inline SafeAction<const Gesture&> OnPinchEnd;
    static inline SafeAction<Vector2> OnJoystickMove;
    static inline SafeAction<> OnInputMoveStart;
    static inline SafeAction<> OnInputMoveEnd;
    static inline SafeAction<bool> OnInPhoto;
    static inline SafeAction<const Gesture&> OnTouch;
    static inline SafeAction<Vector2> OnGyroMove;
    static inline SafeAction<int, bool> DirectionBtnEvent;
};

}  // namespace velk::ZoEGame::Events

namespace velk::ZoEGame::Functions {

/// The input module's global click callbacks, for the hot-update code: called with the UI event system's selected
/// object when a touch begins, or ends. A callback is added once.
struct Input {
    using ClickCallback = Action<const Ref<SceneObject>&>;

    static void AddGlobalClickCallback(const ClickCallback& callback);
    static void AddGlobalClickCallbackEnd(const ClickCallback& callback);
    static void RemoveGlobalClickCallback(const ClickCallback& callback);
    static void RemoveGlobalClickCallbackEnd(const ClickCallback& callback);
};

}  // namespace velk::ZoEGame::Functions
