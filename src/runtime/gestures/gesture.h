#pragma once

#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {

class SceneObject;

enum class SwipeDirection { None, Left, Right, Up, Down };

/// One gesture as the recogniser reports it. Positions are screen pixels from the bottom left; for two fingers they
/// are the point between them.
struct Gesture {
    /// What the touch picked in the scene when it began; empty when nothing was picked or it began over the UI.
    Ref<SceneObject> pickedObject;
    /// The UI element under the touch when it began over the UI.
    Ref<SceneObject> pickedUiElement;
    bool isOverUi = false;

    /// The first finger's id.
    int fingerId = 0;
    int fingerCount = 1;
    Vector2 startPosition;
    Vector2 position;
    /// Since the last frame.
    Vector2 deltaPosition;
    /// Seconds since the touch began.
    float actionTime = 0;

    /// Pinch: change of the distance between the two fingers since the last event, in pixels; positive apart.
    float deltaPinch = 0;
    /// Twist: change of the angle of the line between the fingers, in degrees; positive anticlockwise.
    float twistAngle = 0;
    /// Swipe: the direction and length of the whole movement so far.
    SwipeDirection swipe = SwipeDirection::None;
    float swipeLength = 0;
    Vector2 swipeVector;
};

}  // namespace velk
