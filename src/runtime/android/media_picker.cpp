/*
 * A media picker for desktops that refuses gallery and camera requests but does load image files.
 * A refusal is the whole answer: the handler is dropped without being called, so callers must act
 * on the returned access.
 */
#include "runtime/android/media_picker.h"

#include "base/immortal.h"
#include "base/io/file.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {
namespace {

struct DesktopMediaPicker final : MediaPicker {
    GalleryAccess PickOne(const std::string&, PathHandler) override { return GalleryAccess::Denied; }
    GalleryAccess PickSeveral(const std::string&, PathsHandler) override { return GalleryAccess::Denied; }
    CameraAccess TakePicture(PathHandler) override { return CameraAccess::Denied; }
    CameraAccess RecordVideo(PathHandler) override { return CameraAccess::Denied; }

    GalleryAccess Save(const Source&, const std::string&, const std::string&, SaveHandler) override {
        return GalleryAccess::Denied;
    }

    void OpenSettings() override {}

    Ref<Texture2D> LoadImage(const std::string& path) override {
        // The 1 by 1 size is only a start, as loading the image sets the real one.
        const auto texture = MakeRef<Texture2D>(1, 1, TextureFormat::RGBA32, /*withMips=*/true);
        if (!texture->LoadImage(File::ReadBytes(path)))
            throw FormatException("The file is no PNG or JPEG image.");
        // Comes last because the pixels can no longer be read from the program afterwards.
        texture->Apply(/*makeUnreadable=*/true);
        return texture;
    }

    // The empty result is the agreed sign that no thumbnail can be made.
    Ref<Texture2D> MakeVideoThumbnail(const std::string&) override { return {}; }
};

}  // namespace

MediaPicker& MediaPicker::Desktop() {
    static Immortal<DesktopMediaPicker> picker;
    return *picker;
}

}  // namespace velk
