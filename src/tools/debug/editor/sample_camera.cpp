/*
 * Connects a test screen to the device's camera and gallery through NativeCall. Results arrive in
 * callbacks: pictures go through Show into rawImage, and a picked video goes to the player.
 * OnStart hooks three of the actions to buttons, while the others are public methods without a
 * button here. SavePhoto works on whatever rawImage holds at the time, so a picture has to be
 * shown before it can be saved.
 */
#include "tools/debug/editor/sample_camera.h"

#include "base/reflection/describe.h"
#include "platform/device/native_call.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/ui/canvas/ui_rect.h"
#include "runtime/ui/controls/selectable.h"
#include "runtime/ui/graphics/image.h"
#include "runtime/video/video_player.h"

namespace velk {

VELK_REGISTER_TYPE(SampleCamera, "SampleCamera");

void SampleCamera::Describe(TypeBuilder<SampleCamera>& type) {
    type.Base<Component>()
        .Field("openCamera", &SampleCamera::openCamera)
        .Field("openPhoto", &SampleCamera::openPhoto)
        .Field("savePhoto", &SampleCamera::savePhoto)
        .Field("rawImage", &SampleCamera::rawImage)
        .Field("videoP", &SampleCamera::videoP);
}

void SampleCamera::OnStart() {
    const Ref<SampleCamera> self(this);
    // The three buttons must be assigned before the component starts, since they are used without
    // a check.
    openCamera->onClick += [self] { self->OpenCamera(); };
    openPhoto->onClick += [self] { self->OpenPhoto(); };
    savePhoto->onClick += [self] { self->SavePhoto(); };
}

void SampleCamera::Show(const Ref<Texture2D>& texture, Vector2 size) {
    rawImage->SetTexture(texture);
    rawImage->GetUiRect()->SetSizeDelta(size);
}

void SampleCamera::OpenCamera() {
    const Ref<SampleCamera> self(this);
    NativeCall::OpenCamera(
        NativeCall::TextureCallback([self](const Ref<Texture2D>& texture) {
            // The image takes the texture's own size, one unit for each pixel: a 1024 by 768 photo
            // is shown at 1024 by 768. OpenPhoto does the same.
            self->Show(texture, {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
        }),
        true);
}

void SampleCamera::OpenPhoto() {
    const Ref<SampleCamera> self(this);
    NativeCall::OpenPhoto(
        NativeCall::TextureCallback([self](const Ref<Texture2D>& texture) {
            self->Show(texture, {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
        }),
        true);
}

void SampleCamera::SavePhoto() {
    // The image may hold another kind of texture; the cast then gives none and nothing is saved.
    if (const Ref<Texture2D> shown = rawImage->GetTexture().As<Texture2D>())
        NativeCall::SavePhoto(shown, {}, true);
}

void SampleCamera::SavePhotoByPath(const std::string& path) {
    NativeCall::SavePhoto(path, {}, true);
}

void SampleCamera::SaveVideo(const std::string& path) {
    NativeCall::SaveVideo(path, {}, true);
}

void SampleCamera::OpenCameraVideo() {
    // Uses no member, so unlike the other callbacks it captures no reference to the component.
    NativeCall::OpenCameraVideo(NativeCall::PathCallback([](const std::string& path) {
                                    NativeCall::ShowToast(path);
                                    NativeCall::SaveVideo(path, {}, true);
                                }),
                                true);
}

void SampleCamera::OpenVideoByImage() {
    const Ref<SampleCamera> self(this);
    NativeCall::OpenVideoThumbnail(
        [self](const Ref<Texture2D>& texture) {
            // A fixed square, whatever the proportions of the thumbnail, where photos keep their
            // own size.
            self->Show(texture, {THUMBNAIL_SIZE, THUMBNAIL_SIZE});
        },
        true);
}

void SampleCamera::OpenAndPlayVideo() {
    const Ref<SampleCamera> self(this);
    NativeCall::OpenVideo(NativeCall::PathCallback([self](const std::string& path) {
                              // The address must be set before Play, which would otherwise start
                              // with the player's earlier one.
                              self->videoP->url = path;
                              NativeCall::ShowToast("OpenVideo:" + path);
                              self->videoP->Play();
                          }),
                          true);
}

}  // namespace velk
