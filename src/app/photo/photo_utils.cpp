/*
 * Works out which part of the screen a photo covers, scales textures and keeps the picture files.
 * The framing functions end in `ScreenshotMod`, which delivers the picture later through the
 * callback. The writing functions all end in the overload that takes bytes and a path, where an
 * `Exception` becomes a logged message and `false`.
 */
#include "app/photo/photo_utils.h"

#include "app/modules/main_hero_mod.h"
#include "app/storage/folder_mod.h"
#include "app/support/d.h"
#include "app/time/server_time_mod.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "platform/platform_sdk.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/system/screen.h"
#include "runtime/system/worker_pool.h"
#include "ui/root/zogui_tools.h"

namespace velk {
namespace {

constexpr Vector2 LARGEST_PHOTO(1920, 1080);

// Runs file work and turns an `Exception` into a log entry that begins with `failure`. Anything
// else that is thrown passes through.
bool Attempt(const char* failure, FunctionRef<void()> fileWork) {
    try {
        fileWork();
        return true;
    } catch (const Exception& error) {
        D::error(failure + error.Message());
        return false;
    }
}

void Resample(const Texture2D& source, Texture2D& result) {
    const auto width = static_cast<float>(result.Width());
    const auto height = static_cast<float>(result.Height());
    // The size of `result` alone sets the sampling grid. At a width of 4 the columns read the
    // source at 0, 0.25, 0.5 and 0.75, so 1 is never reached.
    for (int y = 0; y < result.Height(); ++y)
        for (int x = 0; x < result.Width(); ++x)
            result.SetPixel(x, y,
                            source.GetPixelBilinear(static_cast<float>(x) / width, static_cast<float>(y) / height));
    result.Apply();
}

}  // namespace

std::string PhotoUtils::AlbumDirectory() {
    return FolderMod::GetFolder(FolderType::Image);
}

std::string PhotoUtils::GetName() {
    return Format("{0}{1}{2}", MainHeroMod::Inst().HumanID, ServerTimeMod::Inst().GetTimestampBySecond(),
                  Time::RealTime());
}

bool PhotoUtils::HaveStorage(float StorageNum) {
    return PlatformSDK::GetAndroidRemainMemory() >= StorageNum;
}

void PhotoUtils::GetPixelScreen(const Ref<Camera>& camera, const Ref<SceneObject>& imgage,
                                const Ref<SceneObject>& start, ScreenshotMod::Callback action) {
    if (!imgage) {
        D::error("shuchu GetPixelScreen imgage=null");
        return;
    }
    if (!camera)
        return;
    const Vector3 corner = camera->WorldToScreenPoint(start->GetTransform()->Position());
    // From the corner to the centre is half the area, hence the doubling. With the corner at (100,
    // 50) and the centre at (400, 250) on screen, the area is 600 x 400. `start` must lie below
    // and to the left of `imgage`, or the size turns negative.
    const Vector3 size = (camera->WorldToScreenPoint(imgage->GetTransform()->Position()) - corner) * 2;
    ScreenshotMod::StartCaptureScreen({corner.x, corner.y, size.x, size.y}, std::move(action));
}

void PhotoUtils::GetPixelScreen(const Ref<SceneObject>& imgage, const Ref<SceneObject>& start,
                                ScreenshotMod::Callback action) {
    GetPixelScreen(ZoGUI::ZoGUITools::UICamera, imgage, start, std::move(action));
}

Rect PhotoUtils::GetStandardRect(float widthScale, float heightScale, bool isInBeyond) {
    const Vector2 screen(static_cast<float>(Screen::Width), static_cast<float>(Screen::Height));
    // A screen that is narrower than the wanted shape gives its full width, any other its full
    // height. For 16:9 on a 2400 x 1080 screen the height decides: 1920 x 1080, with the corner at
    // (240, 0).
    Vector2 size = screen.x / screen.y <= widthScale / heightScale
                       ? Vector2(screen.x, screen.x * heightScale / widthScale)
                       : Vector2(screen.y * widthScale / heightScale, screen.y);
    // This cuts each side by itself after the fit. A 16:9 area of 2560 x 1440 becomes 1920 x 1080
    // and, as the corner is worked out afterwards, stays centred at (320, 180).
    if (isInBeyond)
        size = Vector2::Min(size, LARGEST_PHOTO);
    const Vector2 corner = Vector2::Max((screen - size) / 2, Vector2::Zero());
    return {corner.x, corner.y, size.x, size.y};
}

void PhotoUtils::ScaleTexture(const Ref<Texture2D>& source, int targetWidth, int targetHeight, Ref<Texture2D>& result) {
    if (!source) {
        D::error("shuchu source == null");
        return;
    }
    // The target size counts only here; a texture that the caller passes in is filled at the size
    // it has.
    if (!result)
        result = MakeRef<Texture2D>(targetWidth, targetHeight, source->GetFormat());
    try {
        Resample(*source, *result);
    } catch (const Exception& error) {
        D::error("shuchu ScaleTexture " + error.ToString());
    }
}

void PhotoUtils::ResizeTexture(const Ref<Texture2D>& source, int newWidth, int newHeight, Ref<Texture2D>& result) {
    if (!source) {
        D::error("<PhotoUtils>.ResizeTexture source == null");
        return;
    }
    if (!result)
        result = MakeRef<Texture2D>(newWidth, newHeight, source->GetFormat());

    GraphicsDevice& device = GraphicsDevice::Current();
    const Ref<RenderTexture> target = RenderTexture::GetTemporary(newWidth, newHeight);
    // The filter belongs to the source texture, which others may be drawing with, so it is changed
    // for this one copy and then put back.
    const FilterMode filter = std::exchange(source->filterMode, FilterMode::Point);
    device.Blit(source, target);
    source->filterMode = filter;
    const Bitmap resized =
        device.ReadPixels(target, {0, 0, static_cast<float>(newWidth), static_cast<float>(newHeight)});
    // The target is read back before this point and must not stay active once it is released,
    // because a temporary texture may be handed out again.
    RenderTexture::Active = {};
    RenderTexture::ReleaseTemporary(target);

    result->Paste(resized, 0, 0);
    result->Apply();
}

std::string PhotoUtils::WriteLocalPhoto(const Ref<Texture2D>& texture2D, std::string_view folderPath,
                                        std::string_view imageName, bool isHud, int quality, std::string_view letter) {
    if (!texture2D)
        return "";
    // `letter` only ends the name and does not choose the format, so the caller has to match it to
    // `isHud`: ".png" with true, a JPEG ending with false. `GetName` steps in when `imageName` is
    // empty.
    const std::string path =
        Path::Combine(folderPath, imageName.empty() ? GetName() : std::string(imageName)).append(letter);
    const Bitmap picture = texture2D->ToBitmap();
    // `quality` matters for the JPEG only. A failed write gives the empty text, so a path that
    // comes back means the file was written.
    return WriteLocalPhoto(isHud ? picture.EncodePng() : picture.EncodeJpeg(quality), path) ? path : "";
}

bool PhotoUtils::WriteLocalPhoto(ByteView bytes, const std::string& path) {
    return Attempt("保存失败 ", [&] { File::Replace(path, bytes); });
}

void PhotoUtils::WriteLocalPhotoAsync(Bytes bytes, std::string path, Action<bool> resultAct) {
    // The worker gets its own bytes and path, so the caller need not keep anything alive. The stop
    // token is not looked at: a write that has begun runs to its end.
    WorkerPool::Run([bytes = std::move(bytes), path = std::move(path), resultAct](const std::stop_token&) {
        const bool written = WriteLocalPhoto(bytes, path);
        // Work on scene objects in this callback has to go through `Main::RunOnMainThread`.
        if (resultAct)
            resultAct(written);
    });
}

bool PhotoUtils::DeletePhoto(const std::string& path) {
    // An empty path, which is what a failed `WriteLocalPhoto` returns, gives `false` without
    // touching the disk.
    return !path.empty() && Attempt("删除失败 ", [&] { File::Delete(path); });
}

}  // namespace velk
