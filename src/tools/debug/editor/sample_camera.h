#pragma once

#include <string>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

class Button;
class RawImage;
class Texture2D;
class VideoPlayer;

/// A test screen for the device camera and gallery: take or pick a photo and show it, save the shown photo, record
/// or pick videos. Its buttons, image and video player come with the screen.
class SampleCamera final : public Component {
public:
    /// The size a video thumbnail is shown at.
    static constexpr float THUMBNAIL_SIZE = 520;

    void OpenCamera();
    void OpenPhoto();
    /// Saves the shown picture, when it is a 2D texture.
    void SavePhoto();
    void SavePhotoByPath(const std::string& path);
    void SaveVideo(const std::string& path);
    /// Records a video, shows its path as a toast and saves it.
    void OpenCameraVideo();
    void OpenVideoByImage();
    /// Picks a video and plays it.
    void OpenAndPlayVideo();

    static void Describe(TypeBuilder<SampleCamera>& type);

    Ref<Button> openCamera;
    Ref<Button> openPhoto;
    Ref<Button> savePhoto;
    Ref<RawImage> rawImage;
    Ref<VideoPlayer> videoP;

protected:
    void OnStart() override;

private:
    void Show(const Ref<Texture2D>& texture, Vector2 size);
};

}  // namespace velk
