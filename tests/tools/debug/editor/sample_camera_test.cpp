/*
 * Exercises the sample camera screen with a picker that grants at once but answers later: a button
 * click or a method call makes a request, the picker keeps its handler, and the test then calls
 * `onPath` with a path as if the player had chosen it. The results are read back from the picker's
 * request list, the raw image's size and the video player. An answer has to come before the next
 * request, since a new handler replaces the kept one.
 */
#include "tools/debug/editor/sample_camera.h"

#include <gmock/gmock.h>

#include "runtime/android/media_picker.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "runtime/ui/canvas/ui_rect.h"
#include "runtime/ui/controls/selectable.h"
#include "runtime/ui/graphics/image.h"
#include "runtime/video/video_player.h"
#include "tests/platform/platform_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;

/// Grants everything and keeps the last handler, so that the test can answer as the player would.
struct AnsweringPicker final : MediaPicker {
    GalleryAccess PickOne(const std::string& type, PathHandler handler) override {
        requests.push_back("one " + type);
        onPath = std::move(handler);
        return GalleryAccess::Granted;
    }
    GalleryAccess PickSeveral(const std::string&, PathsHandler) override { return GalleryAccess::Denied; }
    CameraAccess TakePicture(PathHandler handler) override {
        requests.emplace_back("picture");
        onPath = std::move(handler);
        return CameraAccess::Granted;
    }
    CameraAccess RecordVideo(PathHandler handler) override {
        requests.emplace_back("video");
        onPath = std::move(handler);
        return CameraAccess::Granted;
    }
    GalleryAccess Save(const Source& source, const std::string&, const std::string& name, SaveHandler) override {
        // Keeps just the extension of the name, dot included. `name` must hold a dot, or `substr`
        // would get `npos` and throw. The handler is dropped, so a save is never reported as
        // finished.
        requests.push_back(
            "save " +
            (std::holds_alternative<std::string>(source) ? std::get<std::string>(source) : std::string("texture")) +
            " as " + name.substr(name.rfind('.')));
        return GalleryAccess::Granted;
    }
    void OpenSettings() override {}
    // Any path yields a 3 x 2 picture, the source of the {3, 2} the photo test expects.
    Ref<Texture2D> LoadImage(const std::string&) override { return MakeRef<Texture2D>(3, 2, TextureFormat::RGB24); }
    Ref<Texture2D> MakeVideoThumbnail(const std::string&) override { return Texture2D::White(); }

    std::vector<std::string> requests;
    PathHandler onPath;
    // Declared last, so it is built after the list and the handler and destroyed before them.
    Scope scope{*this};
};

class SampleScreen : public PlatformTest {
protected:
    SampleScreen() {
        const Ref<SceneObject> root = SceneObject::Create("Screen");
        // Inactive while the fields are filled in, so the component first becomes active with its
        // buttons, image and player in place.
        root->SetActive(false);
        screen = root->AddComponent<SampleCamera>();
        for (Ref<Button>* button : {&screen->openCamera, &screen->openPhoto, &screen->savePhoto})
            *button = SceneObject::Create("Button", root->GetTransform())->AddComponent<Button>();
        screen->rawImage = SceneObject::Create("Image", root->GetTransform())->AddComponent<RawImage>();
        screen->videoP = root->AddComponent<VideoPlayer>();
        root->SetActive(true);
        frames.Step();
    }

    Vector2 ShownSize() const { return screen->rawImage->GetUiRect()->SizeDelta(); }

    AnsweringPicker picker;
    Ref<SampleCamera> screen;
};

TEST_F(SampleScreen, PhotosAreShownAtTheirSizeAndTheShownOneIsSaved) {
    screen->openCamera->onClick();
    picker.onPath("shot.jpg");
    EXPECT_EQ(ShownSize(), (Vector2{3, 2}));
    screen->openPhoto->onClick();
    picker.onPath("pick.png");
    screen->savePhoto->onClick();
    // The picked file was a .png, yet the save is a .jpg: what is saved is the shown texture, and
    // the extension does not follow the path.
    EXPECT_THAT(picker.requests, ElementsAre("picture", "one image/*", "save texture as .jpg"));
}

TEST_F(SampleScreen, VideosArePlayedSavedAndShownAsThumbnails) {
    screen->OpenAndPlayVideo();
    picker.onPath("clip.mp4");
    EXPECT_EQ(screen->videoP->url, "clip.mp4");
    EXPECT_TRUE(screen->videoP->IsPlaying());

    screen->OpenVideoByImage();
    picker.onPath("clip.mp4");
    EXPECT_EQ(ShownSize(), (Vector2{520, 520}));

    screen->OpenCameraVideo();
    picker.onPath("recorded.mp4");
    // Requests 0 and 1 came from the two videos opened above, so the recording is request 2. Its
    // answer leads to a save by path, not of a texture.
    EXPECT_EQ(picker.requests.at(2), "video");
    EXPECT_EQ(picker.requests.back(), "save recorded.mp4 as .mp4");
}

}  // namespace
}  // namespace velk::test
