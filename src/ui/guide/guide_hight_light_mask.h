#pragma once

#include "runtime/ui/graphics/graphic.h"

namespace velk::ZoGUI {

/// Darkens the screen but for a hole that follows `arrow`, and can shrink in from the screen's edges. Pointers hit
/// all of it, the hole too.
class GuideHightLightMask : public Graphic {
public:
    bool RayCastTarget() const { return raycasttarget; }
    void SetRayCastTarget(bool value) { raycastTarget = raycasttarget = value; }
    /// The full-screen rectangle, whose size the animation and the hit test need.
    void SetCanvas(const Ref<UiRect>& canvas) { _canvas = canvas; }
    Vector2 CanvasSize() const { return _canvas->SizeDelta(); }

    /// Takes the built-in "Guide-picture".
    void SetTexture();
    Ref<Texture> MainTexture() const override { return texture; }

    // The hole follows in the next update.
    void SetCenter(Vector2 position) { arrow->SetAnchoredPosition(position); }
    void SetSize(Vector2 holeSize) { arrow->SetSizeDelta(holeSize); }

    /// In seconds; read from the configuration once.
    float StartAnimNeedTime();
    void SetPlayStartAnim();
    void SetMaskShow() { SetPlayStartAnim(); }
    void SetMaskShowDirect();
    void SetMaskHide();

    /// Whether the screen point is strictly inside the hole that the last animation was started for.
    bool CheckPosInTransparentArea(Vector2 pos) const;
    void DoUpdate();
    void OnUpdate() override { DoUpdate(); }

    /// Its anchored position is the hole's centre, and its size delta the hole's size.
    Ref<UiRect> arrow;

protected:
    void BuildMesh(MeshData& mesh) override;

private:
    void StepAnimation();

    bool raycasttarget = false;
    Ref<Texture> texture;
    Ref<UiRect> _canvas;
    Vector2 center;
    Vector2 size{100, 100};

    bool isPlayStartAnim = false;
    float timeAnim = 0;
    float _speed = -1;
    // The target's edges when the animation began, and how far each lay from the canvas's.
    float xLeft = 0, xRight = 0, yUp = 0, yDown = 0;
    float xLeftDis = 0, xRightDis = 0, yUpDis = 0, yDownDis = 0;
};

}  // namespace velk::ZoGUI
