/*
 * Reads pixels back from the graphics device into new textures, either from the screen at the end
 * of the frame or from one camera at once. Screen requests pass through the single slot `pending`,
 * which a routine on `Main` empties.
 */
#include "app/photo/screenshot_mod.h"

#include "app/main/main.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/rendering.h"
#include "runtime/system/screen.h"

namespace velk {
namespace {

struct CaptureRequest {
    Rect area;
    ScreenshotMod::Callback callback;
};

CaptureRequest pending;

/// An empty `source` is the screen.
Ref<Texture2D> ReadPicture(const Ref<RenderTexture>& source, Rect area) {
    const auto picture = MakeRef<Texture2D>(Math::ToInt(area.width), Math::ToInt(area.height), TextureFormat::RGB24);
    picture->Paste(GraphicsDevice::Current().ReadPixels(source, area), 0, 0);
    picture->Apply();
    return picture;
}

Routine CaptureScreen() {
    co_await Wait::EndOfFrame();
    // Emptying the slot first lets the callback ask for another capture. It also makes a second
    // routine of the same frame find no callback and stop.
    const CaptureRequest request = std::exchange(pending, {});
    if (request.callback)
        EventExtension::SafeInvoke(request.callback, ReadPicture({}, request.area));
}

}  // namespace

void ScreenshotMod::StartCaptureScreen(Rect rect, Callback callback) {
    pending = {rect, std::move(callback)};
    Main::Inst->StartRoutine(CaptureScreen());
}

Ref<Texture2D> ScreenshotMod::CameraCapture(const Ref<Camera>& camera) {
    const Ref<RenderTexture> target = RenderTexture::GetTemporary(Screen::Width, Screen::Height);
    camera->targetTexture = target;
    Rendering::Render(*camera);
    // The size is taken while the camera still draws to `target`, so it fits the texture that is
    // read.
    const Vector2 size = camera->PixelSize();
    const Ref<Texture2D> picture = ReadPicture(target, {0, 0, size.x, size.y});

    camera->targetTexture = {};
    RenderTexture::Active = {};
    RenderTexture::ReleaseTemporary(target);
    return picture;
}

}  // namespace velk
