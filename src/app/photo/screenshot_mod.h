#pragma once

#include "base/delegate.h"
#include "base/math/shapes.h"
#include "runtime/scene/ref.h"

namespace velk {

class Camera;
class Texture2D;

/// Takes pictures, as RGB textures that belong to the caller. Main thread only.
struct ScreenshotMod {
    using Callback = Action<const Ref<Texture2D>&>;

    /// Reads an area of the screen, in pixels from the bottom left, once this frame is drawn. A second request
    /// before then replaces the first, whose callback is never called.
    static void StartCaptureScreen(Rect rect, Callback callback);
    /// What the camera alone sees, at the screen's size, now. The camera draws to the screen afterwards.
    static Ref<Texture2D> CameraCapture(const Ref<Camera>& camera);
};

}  // namespace velk
