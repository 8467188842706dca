#include "render/lighting/capture/screen_blur_effect.h"

#include "app/events/ui.h"
#include "app/support/safe_slots.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/system/screen.h"
#include "ui/root/layer_type.h"

namespace velk {
namespace {

constexpr int BLUR_PASSES = 5;

void SetGuideLayerVisible(bool visible) {
    ZoEGame::Events::UI::SetLayerActive.SafeInvoke(ZoGUI::LayerType::GuideLayer, ZoGUI::EHideLayer::ScreenCut, visible);
}

/// Hides the guide layer for as long as it lives, so that a capture that throws or is stopped still shows it again.
struct GuideLayerHidden {
    GuideLayerHidden() { SetGuideLayerVisible(false); }
    ~GuideLayerHidden() { SetGuideLayerVisible(true); }
    GuideLayerHidden(const GuideLayerHidden&) = delete;
    GuideLayerHidden& operator=(const GuideLayerHidden&) = delete;
};

/// Puts the previously active render target back on every way out.
struct ActiveTargetKept {
    Ref<RenderTexture> previous = RenderTexture::Active;
    ~ActiveTargetKept() { RenderTexture::Active = previous; }
};

void ReadScreenInto(Texture2D& texture) {
    RenderTexture::Active = nullptr;
    texture.ReadPixels({0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())});
    texture.Apply();
}

}  // namespace

void ScreenBlurEffect::OnCreate() {
    TakeScreenSize();
}

void ScreenBlurEffect::OnDestroy() {
    m_screenCut = nullptr;
    RenderTexture::ReleaseTemporary(BlurTexture);
    BlurTexture = nullptr;
}

void ScreenBlurEffect::TakeScreenSize() {
    m_screenSize[0] = Screen::Width;
    m_screenSize[1] = Screen::Height;
}

Ref<Texture2D> ScreenBlurEffect::ScreenTexture(Ref<Texture2D> texture) const {
    if (texture && texture->Width() == m_screenSize[0] && texture->Height() == m_screenSize[1])
        return texture;
    auto made = MakeRef<Texture2D>(m_screenSize[0], m_screenSize[1], TextureFormat::RGB24);
    made->filterMode = FilterMode::Bilinear;
    return made;
}

void ScreenBlurEffect::TakeBlurTexture() {
    if (BlurTexture && BlurTexture->Width() == m_screenSize[0] && BlurTexture->Height() == m_screenSize[1])
        return;
    // The resolution changed since it was taken: the old one goes back to the pool first.
    RenderTexture::ReleaseTemporary(BlurTexture);
    BlurTexture = RenderTexture::GetTemporary(m_screenSize[0], m_screenSize[1]);
    BlurTexture->filterMode = FilterMode::Bilinear;
}

void ScreenBlurEffect::EnableBlurScreenshot(Value userData, Callback callback) {
    m_userData = userData;
    m_callback = callback;
    StartRoutine(Cut(std::move(userData), std::move(callback)));
}

// Every pass but the last goes through a read-back, so that the next one blurs the CPU-side copy.
void ScreenBlurEffect::BlurFromScreenCut(const Ref<Texture>& first) {
    TakeBlurTexture();
    GraphicsDevice& device = GraphicsDevice::Current();
    device.Blit(first, BlurTexture, blurMat);
    for (int pass = 1; pass < BLUR_PASSES; ++pass) {
        CopyRt(*m_screenCut, BlurTexture);
        device.Blit(m_screenCut, BlurTexture, blurMat);
    }
}

Routine ScreenBlurEffect::Cut(Value userData, Callback callback) {
    {
        const GuideLayerHidden hidden;
        co_await Wait::EndOfFrame();
        TakeScreenSize();
        m_screenCut = ScreenTexture(m_screenCut);
        ReadScreenInto(*m_screenCut);
        BlurFromScreenCut(m_screenCut);
    }
    if (callback)
        EventExtension::SafeInvoke(callback, userData);
}

void ScreenBlurEffect::CutMainImage() {
    StartRoutine(CaptureMainImage());
}

Routine ScreenBlurEffect::CaptureMainImage() {
    const GuideLayerHidden hidden;
    co_await Wait::EndOfFrame();
    TakeScreenSize();
    MainUIImage = ScreenTexture(MainUIImage);
    ReadScreenInto(*MainUIImage);
}

void ScreenBlurEffect::BlurMainUI(const Ref<Texture>& blurTexture) {
    if (!blurTexture)
        return;
    TakeScreenSize();
    // The read-backs need a texture of the screen's size, and one made before a resolution change has another.
    if (m_screenCut)
        m_screenCut = ScreenTexture(m_screenCut);
    BlurFromScreenCut(blurTexture);
}

void ScreenBlurEffect::CopyRt(Texture2D& texture, const Ref<RenderTexture>& rt) {
    const ActiveTargetKept kept;
    RenderTexture::Active = rt;
    texture.ReadPixels({0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())});
    texture.Apply();
}

}  // namespace velk
