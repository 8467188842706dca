#pragma once

#include <memory>

#include "runtime/input/input.h"
#include "runtime/scene/scene_object.h"

namespace velk {

class Camera;

struct RaycastResult {
    /// Empty when nothing was hit.
    Ref<SceneObject> object;
    /// That of its canvas; empty for an overlay.
    Ref<Camera> camera;
    /// Its place in its canvas's drawing order.
    int depth = 0;
};

struct EventData {
    virtual ~EventData() = default;

    /// A handler sets this to keep the same input from also navigating.
    bool used = false;
};

struct MoveEventData : EventData {
    /// One step along one axis.
    Vector2 direction;
};

/// One pointer's state. It is reused from frame to frame; keep it by `shared_from_this`.
struct PointerEventData : EventData, std::enable_shared_from_this<PointerEventData> {
    /// A finger's id, or -1, -2 and -3 for the mouse buttons.
    int pointerId = -1;
    MouseButton button = MouseButton::Left;

    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;

    RaycastResult currentRaycast;
    RaycastResult pressRaycast;

    /// Who took the press, and will get the release.
    Ref<SceneObject> pressed;
    /// Who will get, or is getting, the drag.
    Ref<SceneObject> dragged;
    /// The object under the pointer and its ancestors, innermost first.
    std::vector<Ref<SceneObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
};

}  // namespace velk
