#pragma once

#include "app/support/safe_slots.h"
#include "base/math/quaternion.h"
#include "base/math/shapes.h"
#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {
class Camera;
}

namespace velk::ZoEngine {

/// The main camera as the rest of the program sees it.
class IZoECamera {
public:
    virtual ~IZoECamera() = default;

    /// None before the first scene with a main camera.
    virtual Ref<Camera> GetCamera() const = 0;
    /// The world rotation of the main camera; both throw `NullReferenceException` before there is one.
    virtual Quaternion Rotation() const = 0;
    virtual void SetRotation(Quaternion rotation) = 0;
    /// Raised with the camera each time a main camera has been set up. The getter hands out the slot itself, so that
    /// `OnMainCameraReseted() += handler` subscribes.
    virtual void SetOnMainCameraReseted(const SafeAction<const Ref<Camera>&>& reseted) = 0;
    virtual SafeAction<const Ref<Camera>&>& OnMainCameraReseted() = 0;
    /// Whether the point is on the inner side of all six planes of the camera's view; false without a camera.
    virtual bool IsInCameraView(Vector3 position) const = 0;
    /// The same, testing every plane, with the last plane that the point fails in `plane`; untouched when none fails.
    virtual bool IsInCameraView(Vector3 position, Plane& plane) const = 0;
    /// The x and y of the point's viewport position; (0, 0) without a camera.
    virtual void GetInCameraViewPos(Vector3 position, Vector2& viewPosition) const = 0;
    virtual void CullMaskReset() = 0;
    /// The layer counts modulo 32.
    virtual void CullMaskAdd(int layer) = 0;
    virtual void CullMaskDel(int layer) = 0;
};

}  // namespace velk::ZoEngine
