/*
 * Converts points between the world, the screen and UI rectangles, and tests whether an object is
 * in a camera's view. World points are first projected to the screen by the camera that sees them,
 * then cast back onto the rectangle's plane through the UI's camera. The objects passed in must
 * have the rectangle, parent or canvas that the method looks up.
 */
#include "ui/util/camera_util.h"

#include "camera/zoe_camera.h"
#include "engine/core/zoe_root.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/ui/canvas/canvas.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoEGame {

using ZoGUI::ZoGUITools;

Vector3 CameraUtil::WorldPointInCanvasRectTransform(Vector3 worldPoint, const Ref<Camera>& worldCamera,
                                                    const Ref<UiRect>& canvasRectTransform,
                                                    const Ref<Camera>& canvasCamera) {
    const Vector2 screenPoint = UiRect::WorldToScreenPoint(worldPoint, worldCamera);
    return canvasRectTransform->ScreenToWorldPoint(screenPoint, canvasCamera ? canvasCamera : worldCamera)
        .value_or(Vector3());
}

Vector3 CameraUtil::WorldPointInCanvasRectTransform(Vector3 worldPoint, const Ref<SceneObject>& uiGameObject) {
    return WorldPointInCanvasRectTransform(worldPoint, Camera::Main(), uiGameObject->GetComponent<UiRect>(),
                                           ZoGUITools::UICamera);
}

Vector3 CameraUtil::ScreenPointInCanvasRectTransform(Vector2 screenPoint, const Ref<SceneObject>& uiGameObject) {
    return uiGameObject->GetComponent<UiRect>()
        ->ScreenToWorldPoint(screenPoint, ZoGUITools::UICamera)
        .value_or(Vector3());
}

Vector2 CameraUtil::ScreenPointInLocalRectTransform(Vector2 screenPoint, const Ref<SceneObject>& uiGameObject,
                                                    const Ref<UiRect>& parentRectTransform) {
    const Ref<UiRect> space =
        parentRectTransform ? parentRectTransform : uiGameObject->GetTransform()->Parent().As<UiRect>();
    return space->ScreenToLocalPoint(screenPoint, ZoGUITools::UICamera).value_or(Vector2());
}

Vector2 CameraUtil::ScreenPointInRootCanvasPoint(Vector2 screenPoint, const Ref<SceneObject>& uiGameObject) {
    // The canvas's own rectangle is passed as the space, so the object's parent plays no part.
    return ScreenPointInLocalRectTransform(screenPoint, uiGameObject,
                                           Canvas::Of(uiGameObject)->GetTransform().As<UiRect>());
}

bool CameraUtil::IsInCameraView(const Ref<SceneObject>& targetObj, const Ref<Camera>& givenCamera) {
    Ref<Camera> camera = givenCamera;
    if (!camera)
        if (const auto main = ZoEngine::ZoERoot::ZoECameraImp())
            camera = main->GetCamera();
    if (!camera)
        return false;
    const Vector3 seen = camera->WorldToViewportPoint(targetObj->GetTransform()->Position());
    // Only the object's position is tested, not its extent, and a point on a limit is outside.
    // Viewport y runs from 0 at the bottom to 1 at the top, so (0.5, -0.3) counts as seen and
    // (0.5, 1.1) does not, given a depth between the clip planes.
    return seen.x > 0 && seen.x < 1 && seen.y > -0.5f && seen.y < 1 && seen.z > camera->nearClip &&
           seen.z < camera->farClip;
}

}  // namespace velk::ZoEGame
