#pragma once

#include "runtime/ui/canvas/ui_rect.h"

namespace velk::ZoEGame {

/// Conversions between the world, the screen and the UI. Unless a camera is given, the UI's side goes through the UI
/// camera. A point that cannot be placed gives zero.
struct CameraUtil {
    /// The point on the rectangle's plane that covers `worldPoint`. Without `canvasCamera`, `worldCamera` serves.
    static Vector3 WorldPointInCanvasRectTransform(Vector3 worldPoint, const Ref<Camera>& worldCamera,
                                                   const Ref<UiRect>& canvasRectTransform,
                                                   const Ref<Camera>& canvasCamera);
    /// As the main camera sees it.
    static Vector3 WorldPointInCanvasRectTransform(Vector3 worldPoint, const Ref<SceneObject>& uiGameObject);

    static Vector3 ScreenPointInCanvasRectTransform(Vector2 screenPoint, const Ref<SceneObject>& uiGameObject);
    /// In the space of `parentRectTransform`, or else of the object's parent.
    static Vector2 ScreenPointInLocalRectTransform(Vector2 screenPoint, const Ref<SceneObject>& uiGameObject,
                                                   const Ref<UiRect>& parentRectTransform = {});
    /// In the space of the canvas that the object is in.
    static Vector2 ScreenPointInRootCanvasPoint(Vector2 screenPoint, const Ref<SceneObject>& uiGameObject);

    /// The view reaches half a screen below its bottom edge. Without a camera, the main camera's; false without
    /// that too.
    static bool IsInCameraView(const Ref<SceneObject>& targetObj, const Ref<Camera>& camera);
};

/// A stored pose.
struct TransformData {
    Vector3 Pos;
    Vector3 Euler;
    Vector3 Scale;
};

}  // namespace velk::ZoEGame
