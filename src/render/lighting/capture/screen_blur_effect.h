#pragma once

#include "base/delegate.h"
#include "base/value.h"
#include "runtime/scene/component.h"

namespace velk {

class Material;
class RenderTexture;
class Texture;
class Texture2D;

/// Captures the finished frame with the guide layer of the UI hidden, blurs it five times and hands it to the UI as
/// the backdrop of windows that want one; it can also capture the plain frame. Main thread only.
class ScreenBlurEffect final : public Component {
public:
    using Callback = Action<const Value&>;

    /// Captures and blurs at the end of this frame into `BlurTexture`, then calls `callback` (when set) with
    /// `userData`. Each request is answered once with its own pair, even while an earlier one still runs.
    void EnableBlurScreenshot(Value userData, Callback callback);
    /// Captures the plain frame into `MainUIImage` at the end of this frame.
    void CutMainImage();
    /// Blurs `blurTexture` five times into `BlurTexture`; nothing without it. Needs an earlier capture.
    void BlurMainUI(const Ref<Texture>& blurTexture);
    /// Reads `rt` back into `texture`, and makes the target that was active before active again.
    static void CopyRt(Texture2D& texture, const Ref<RenderTexture>& rt);
    void CutMainUI() {}

    Ref<Material> blurMat;
    /// A temporary of the screen's size, taken on first use and given back when the component goes.
    Ref<RenderTexture> BlurTexture;
    Ref<Texture2D> MainUIImage;

private:
    void OnCreate() override;
    void OnDestroy() override;

    Routine Cut(Value userData, Callback callback);
    Routine CaptureMainImage();
    /// Makes `BlurTexture` again when the screen has another size, and fills it from `m_screenCut`.
    void BlurFromScreenCut(const Ref<Texture>& first);
    void TakeScreenSize();
    /// A texture of the screen's size, kept when it has that size already.
    Ref<Texture2D> ScreenTexture(Ref<Texture2D> texture) const;
    void TakeBlurTexture();

    Ref<Texture2D> m_screenCut;
    /// The latest request's.
    Value m_userData;
    Callback m_callback;
    int m_screenSize[2] = {0, 0};
};

}  // namespace velk
