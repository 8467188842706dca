#pragma once

#include "base/text/optional_text.h"
#include "runtime/android/media_picker.h"

namespace velk {

/// The gallery, the camera and toasts. Every operation returns at once. A pick or capture that is refused or
/// cancelled never calls back, while a save always does. Callbacks may be empty. With `isShowToast` the player sees
/// the messages too. Main thread only.
struct NativeCall {
    using PathCallback = MediaPicker::PathHandler;
    using PathsCallback = MediaPicker::PathsHandler;
    using TextureCallback = Action<const Ref<Texture2D>&>;
    using TexturesCallback = Action<const std::vector<Ref<Texture2D>>&>;
    using SavedCallback = Action<bool>;

    static void OpenPhoto(PathCallback callBack, bool isShowToast);
    static void OpenPhoto(TextureCallback callBack, bool isShowToast);
    /// A refusal is always shown, and not logged.
    static void OpenPhotos(PathsCallback callBack);
    /// A picture that can't be loaded leaves its place empty.
    static void OpenPhotos(TexturesCallback callBack, bool isShowToast);
    static void OpenVideo(PathCallback callBack, bool isShowToast);
    static void OpenVideo(PathsCallback callBack, bool isShowToast);
    /// No callback when no thumbnail can be made.
    static void OpenVideoThumbnail(TextureCallback callBack, bool isShowToast);

    static void OpenCamera(PathCallback callBack, bool isShowToast);
    static void OpenCamera(TextureCallback callBack, bool isShowToast);
    static void OpenCameraVideo(PathCallback callBack, bool isShowToast);

    /// Into the album that has the product's name. A refusal is always shown.
    static void SavePhoto(const MediaPicker::Source& picture, const SavedCallback& callBack, bool isShowToast);
    static void SaveVideo(const std::string& path, const SavedCallback& callBack, bool isShowToast);
    static void SaveVideo(Bytes bytes, const SavedCallback& callBack, bool isShowToast);
    static void PhotoCallBack(bool success, const std::string& detail, const SavedCallback& callBack, bool isShowToast);
    static void VideoCallBack(bool success, const std::string& detail, const SavedCallback& callBack, bool isShowToast);

    /// Whether access was granted. If not, says so and opens the settings.
    static bool CheckPermission(GalleryAccess result, bool isShowToast);
    static bool CheckPermission(CameraAccess result, bool isShowToast);

    static void ShowToast(const OptionalText& msg);
    static void ShowLog(const std::string& text, bool isShowToast);
    static void ShowLogError(const std::string& text, bool isShowToast);
};

}  // namespace velk
