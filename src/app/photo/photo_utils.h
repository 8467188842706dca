#pragma once

#include <string>

#include "app/photo/screenshot_mod.h"
#include "base/bytes.h"

namespace velk {

class SceneObject;

/// Frames, scales and stores photos. A missing input or a file error is logged, never thrown. Main thread only.
struct PhotoUtils {
    static std::string AlbumDirectory();
    /// A file name without an ending, from the hero's id and the time.
    static std::string GetName();
    /// Whether so many MiB are free.
    static bool HaveStorage(float StorageNum);

    /// Captures the area that has `start` as its lower left corner and `imgage` as its centre, as `camera` sees them.
    static void GetPixelScreen(const Ref<Camera>& camera, const Ref<SceneObject>& imgage, const Ref<SceneObject>& start,
                               ScreenshotMod::Callback action);
    /// As the UI camera sees them.
    static void GetPixelScreen(const Ref<SceneObject>& imgage, const Ref<SceneObject>& start,
                               ScreenshotMod::Callback action);
    /// The largest centred area of the screen with that aspect; with `isInBeyond`, cropped to 1920 x 1080.
    static Rect GetStandardRect(float widthScale, float heightScale, bool isInBeyond = false);

    /// Bilinear, on the processor. An empty `result` is made at the size given; another keeps its own.
    static void ScaleTexture(const Ref<Texture2D>& source, int targetWidth, int targetHeight, Ref<Texture2D>& result);
    /// By the nearest pixel, on the graphics device.
    static void ResizeTexture(const Ref<Texture2D>& source, int newWidth, int newHeight, Ref<Texture2D>& result);

    /// A PNG with `isHud`, else a JPEG; `letter` is the file's ending with its dot. Gives the path, or an empty text.
    static std::string WriteLocalPhoto(const Ref<Texture2D>& texture2D, std::string_view folderPath,
                                       std::string_view imageName, bool isHud, int quality, std::string_view letter);
    static bool WriteLocalPhoto(ByteView bytes, const std::string& path);
    /// `resultAct` is called on the worker.
    static void WriteLocalPhotoAsync(Bytes bytes, std::string path, Action<bool> resultAct);
    static bool DeletePhoto(const std::string& path);
};

}  // namespace velk
