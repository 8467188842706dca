/*
 * Lets the player pick, take and save pictures and videos through `MediaPicker`, and shows short
 * messages as Android toasts. Each request yields its access result at once, which is checked for
 * a refusal, while the file itself arrives later in a callback. The opening methods wrap that
 * callback so that a cancelled pick goes no further. The saving ones meet in `Save`, which also
 * tells the caller of requests that were refused or threw.
 */
#include "platform/device/native_call.h"

#include "base/text/format.h"
#include "runtime/android/java_bridge.h"
#include "runtime/system/application.h"
#include "runtime/system/clock.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

using PathCallback = NativeCall::PathCallback;
using PathsCallback = NativeCall::PathsCallback;
using SavedCallback = NativeCall::SavedCallback;

constexpr const char* IMAGES = "image/*";
constexpr const char* VIDEOS = "video/*";
constexpr const char* GALLERY_REFUSED = "当前没有相册访问权限，请在设置中打开";
constexpr const char* CAMERA_REFUSED = "当前没有相机访问权限，请在设置中打开";

struct SaveKind {
    const char* ending;
    const char* savedText;
    const char* failedText;
    /// A request that throws is shown to the player whatever the caller wants, and not logged.
    bool toastsErrors;
};

constexpr SaveKind PHOTO{".jpg", "保存图片成功 ! ", "保存图片失败 : ", false};
constexpr SaveKind VIDEO{".mp4", "保存视频成功 ! ", "保存视频失败 : ", true};

MediaPicker& Picker() {
    return MediaPicker::Current();
}

template <class Picked>
Action<const Picked&> UnlessCancelled(Action<const Picked&> callBack) {
    return [callBack = std::move(callBack)](const Picked& picked) {
        // An empty path or an empty list stands for a cancelled pick. The caller is not told of
        // it, so it must not wait for an answer.
        if (callBack && !picked.empty())
            callBack(picked);
    };
}

PathCallback Loading(NativeCall::TextureCallback callBack) {
    // An empty result makes `UnlessCancelled` drop the pick, so no image is loaded when nobody
    // wants it.
    if (!callBack)
        return {};
    return [callBack = std::move(callBack)](const std::string& path) { callBack(Picker().LoadImage(path)); };
}

std::vector<Ref<Texture2D>> LoadImages(const std::vector<std::string>& paths) {
    // One slot for each path, so that positions match. An empty path or a failed load leaves its
    // slot unset: if the second of three throws, the first and third are still delivered in their
    // places.
    std::vector<Ref<Texture2D>> textures(paths.size());
    for (std::size_t index = 0; index < paths.size(); ++index) {
        try {
            if (!paths[index].empty())
                textures[index] = Picker().LoadImage(paths[index]);
        } catch (...) {
            Log::Warning(Format("第{0}张图片处理失败 : {1}\n{2}", index, CurrentException()->Message(), paths[index]));
        }
    }
    return textures;
}

bool Allowed(bool granted, const char* refusal, bool isShowToast) {
    if (!granted) {
        NativeCall::ShowLog(refusal, isShowToast);
        // The settings open on every refusal, even when no toast was asked for.
        Picker().OpenSettings();
    }
    return granted;
}

void ReportSave(const SaveKind& kind, bool success, const std::string& detail, const SavedCallback& callBack,
                bool isShowToast) {
    // `+` binds tighter than `?:`, so the detail follows the failure text only.
    NativeCall::ShowLog(success ? kind.savedText : kind.failedText + detail, isShowToast);
    if (callBack)
        callBack(success);
}

/// Whether the picker will answer.
bool RequestSave(const SaveKind& kind, const MediaPicker::Source& source, const SavedCallback& callBack,
                 bool isShowToast) {
    // The picker may call this after the function has returned, so the callback and the flag are
    // copied. `kind` is held by reference, which works because `PHOTO` and `VIDEO` last as long as
    // the program; a local `SaveKind` would not do.
    const auto report = [&kind, callBack, isShowToast](bool success, const std::string& detail) {
        ReportSave(kind, success, detail, callBack, isShowToast);
    };
    try {
        // Ticks since 1601 make the file's name, so saves at different ticks get different names.
        const std::int64_t fileTime = (Clock::Current().UtcNow() - DateTime(1601, 1, 1)).Ticks;
        const std::string name = ToText(fileTime) + kind.ending;
        // The `true` shows a refusal as a toast whatever `isShowToast` says; that flag governs
        // only the messages about the save itself.
        return NativeCall::CheckPermission(Picker().Save(source, Application::ProductName, name, report), true);
    } catch (...) {
        const std::string failure = kind.failedText + CurrentException()->Message();
        if (kind.toastsErrors)
            NativeCall::ShowToast(failure);
        else
            NativeCall::ShowLog(failure, isShowToast);
        return false;
    }
}

void Save(const SaveKind& kind, const MediaPicker::Source& source, const SavedCallback& callBack, bool isShowToast) {
    // Covers the refused and the failed request. For an accepted one the outcome comes through
    // `report`, so calling here as well would answer twice.
    if (!RequestSave(kind, source, callBack, isShowToast) && callBack)
        callBack(false);
}

}  // namespace

void NativeCall::OpenPhoto(PathCallback callBack, bool isShowToast) {
    CheckPermission(Picker().PickOne(IMAGES, UnlessCancelled(std::move(callBack))), isShowToast);
}

void NativeCall::OpenPhoto(TextureCallback callBack, bool isShowToast) {
    OpenPhoto(Loading(std::move(callBack)), isShowToast);
}

void NativeCall::OpenPhotos(PathsCallback callBack) {
    // `CheckPermission` is not used here: with no `isShowToast` to ask, a refusal is always shown,
    // and it is not logged.
    if (Picker().PickSeveral(IMAGES, UnlessCancelled(std::move(callBack))) == GalleryAccess::Granted)
        return;
    ShowToast(GALLERY_REFUSED);
    Picker().OpenSettings();
}

void NativeCall::OpenPhotos(TexturesCallback callBack, bool isShowToast) {
    const PathsCallback load = [callBack = std::move(callBack)](const std::vector<std::string>& paths) {
        // The wrapper is never empty itself, so the caller's callback is tested here, before the
        // images are loaded.
        if (callBack)
            callBack(LoadImages(paths));
    };
    CheckPermission(Picker().PickSeveral(IMAGES, UnlessCancelled(load)), isShowToast);
}

void NativeCall::OpenVideo(PathCallback callBack, bool isShowToast) {
    CheckPermission(Picker().PickOne(VIDEOS, UnlessCancelled(std::move(callBack))), isShowToast);
}

void NativeCall::OpenVideo(PathsCallback callBack, bool isShowToast) {
    CheckPermission(Picker().PickSeveral(VIDEOS, UnlessCancelled(std::move(callBack))), isShowToast);
}

void NativeCall::OpenVideoThumbnail(TextureCallback callBack, bool isShowToast) {
    // Declared as a `PathCallback` to choose the overload of `OpenVideo` that picks a single file.
    const PathCallback makeThumbnail = [callBack = std::move(callBack)](const std::string& path) {
        // When no thumbnail can be made, the caller hears nothing, just as after a cancelled pick.
        if (const Ref<Texture2D> thumbnail = Picker().MakeVideoThumbnail(path); thumbnail && callBack)
            callBack(thumbnail);
    };
    OpenVideo(makeThumbnail, isShowToast);
}

void NativeCall::OpenCamera(PathCallback callBack, bool isShowToast) {
    CheckPermission(Picker().TakePicture(UnlessCancelled(std::move(callBack))), isShowToast);
}

void NativeCall::OpenCamera(TextureCallback callBack, bool isShowToast) {
    OpenCamera(Loading(std::move(callBack)), isShowToast);
}

void NativeCall::OpenCameraVideo(PathCallback callBack, bool isShowToast) {
    CheckPermission(Picker().RecordVideo(UnlessCancelled(std::move(callBack))), isShowToast);
}

void NativeCall::SavePhoto(const MediaPicker::Source& picture, const SavedCallback& callBack, bool isShowToast) {
    Save(PHOTO, picture, callBack, isShowToast);
}

void NativeCall::SaveVideo(const std::string& path, const SavedCallback& callBack, bool isShowToast) {
    Save(VIDEO, path, callBack, isShowToast);
}

void NativeCall::SaveVideo(Bytes bytes, const SavedCallback& callBack, bool isShowToast) {
    // The bytes are moved into the picker's source, as the path is converted to one above; from
    // there both take the same way.
    Save(VIDEO, std::move(bytes), callBack, isShowToast);
}

void NativeCall::PhotoCallBack(bool success, const std::string& detail, const SavedCallback& callBack,
                               bool isShowToast) {
    // Saves nothing: it announces an outcome that the caller already has, in the words used for a
    // picked save.
    ReportSave(PHOTO, success, detail, callBack, isShowToast);
}

void NativeCall::VideoCallBack(bool success, const std::string& detail, const SavedCallback& callBack,
                               bool isShowToast) {
    ReportSave(VIDEO, success, detail, callBack, isShowToast);
}

bool NativeCall::CheckPermission(GalleryAccess result, bool isShowToast) {
    // Whatever is not `Granted` counts as a refusal.
    return Allowed(result == GalleryAccess::Granted, GALLERY_REFUSED, isShowToast);
}

bool NativeCall::CheckPermission(CameraAccess result, bool isShowToast) {
    return Allowed(result == CameraAccess::Granted, CAMERA_REFUSED, isShowToast);
}

void NativeCall::ShowToast(const OptionalText& msg) {
    // Absent and empty texts are spelled out, because a blank toast would tell nothing.
    const std::string text = !msg ? "null" : msg->empty() ? "empty" : *msg;
    // Android wants toasts made on a thread with a message loop, hence the UI thread. The text is
    // captured by value, as the work may run after this call has returned.
    JavaBridge::Current().RunOnUiThread([text](const JavaRef& activity) {
        JavaBridge& java = JavaBridge::Current();
        const JavaRef toasts = java.FindClass("android.widget.Toast");
        const JavaArguments arguments{activity, java.NewString(text), java.GetIntField(*toasts, "LENGTH_SHORT")};
        // `makeText` is static, so it is called on the class; the toast it returns appears only
        // once `show` is called.
        java.Call(java.Call<JavaRef>(toasts, "makeText", arguments), "show");
    });
}

void NativeCall::ShowLog(const std::string& text, bool isShowToast) {
    Log::Info(text);
    if (isShowToast)
        ShowToast(text);
}

void NativeCall::ShowLogError(const std::string& text, bool isShowToast) {
    // Differs from `ShowLog` only in the level, which matters to listeners that choose by
    // `LogType`.
    Log::Error(text);
    if (isShowToast)
        ShowToast(text);
}

}  // namespace velk
