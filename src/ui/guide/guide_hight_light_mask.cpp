/*
 * Draws a dark sheet with a rectangular hole, described by `center` and `size`. SetPlayStartAnim
 * stores the target's edges and distances, from which StepAnimation narrows the hole on each
 * update. SetMaskShowDirect copies the arrow's rectangle at once, and DoUpdate repeats that when
 * the arrow has changed and no animation runs.
 */
#include "ui/guide/guide_hight_light_mask.h"

#include "base/reflection/describe.h"
#include "config/param_utils.h"
#include "runtime/assets/built_in.h"
#include "runtime/scene/time.h"
#include "runtime/system/screen.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(GuideHightLightMask, "ZoGUI.GuideHightLightMask")
    .Base<Graphic>()
    .Field("arrow", &GuideHightLightMask::arrow);

void GuideHightLightMask::SetTexture() {
    texture = BuiltIn::Load<Texture2D>("Guide-picture");
    SetMaterialDirty();
}

float GuideHightLightMask::StartAnimNeedTime() {
    if (_speed == -1)
        _speed = ZoEGame::ParamUtils::FloatParse("GUIDE_SHRINKAGE_NUM");
    return _speed;
}

void GuideHightLightMask::SetPlayStartAnim() {
    isPlayStartAnim = true;
    timeAnim = 0;
    // Edges count from the canvas's centre: on a canvas 1000 wide, a hole 200 wide at x 100 has
    // its edges at 0 and 200, with 500 to travel on the left and 300 on the right.
    const Vector2 target = arrow->AnchoredPosition(), reach = arrow->SizeDelta() / 2, half = CanvasSize() / 2;
    xLeft = target.x - reach.x;
    xRight = target.x + reach.x;
    yUp = target.y + reach.y;
    yDown = target.y - reach.y;
    xRightDis = half.x - xRight;
    xLeftDis = xLeft + half.x;
    yUpDis = half.y - yUp;
    yDownDis = yDown + half.y;
}

void GuideHightLightMask::SetMaskShowDirect() {
    isPlayStartAnim = false;
    center = arrow->AnchoredPosition();
    size = arrow->SizeDelta();
    SetAllDirty();
}

void GuideHightLightMask::SetMaskHide() {
    // This resizes the arrow; `size` follows in a later update, once no animation runs, and from
    // then on the hit test fails.
    SetSize({});
    SetColor({});
}

bool GuideHightLightMask::CheckPosInTransparentArea(Vector2 pos) const {
    if (size == Vector2())
        return false;
    // From units around the centre to pixels from the corner: with a screen of 1920 and a canvas
    // of 960, 100 becomes 1160.
    const auto pixelX = [&](float x) {
        return x * (Screen::Width / CanvasSize().x) + static_cast<float>(Screen::Width / 2);
    };
    const auto pixelY = [&](float y) {
        return y * (Screen::Height / CanvasSize().y) + static_cast<float>(Screen::Height / 2);
    };
    return pixelX(xLeft) < pos.x && pos.x < pixelX(xRight) && pixelY(yDown) < pos.y && pos.y < pixelY(yUp);
}

void GuideHightLightMask::DoUpdate() {
    // While animating, the hole differs from the arrow on purpose; the comparison below would make
    // it snap.
    if (isPlayStartAnim)
        StepAnimation();
    else if (arrow->AnchoredPosition() != center || arrow->SizeDelta() != size)
        SetMaskShowDirect();
}

void GuideHightLightMask::StepAnimation() {
    timeAnim += Time::DeltaTime();
    if (!arrow) {
        isPlayStartAnim = false;
        return;
    }
    const Vector2 half = CanvasSize() / 2;
    // Each edge has its own speed, so all four arrive together. Halfway through, distances of 500
    // and 300 on a canvas 1000 wide put the edges at -250 and 350.
    const auto travelled = [&](float distance) { return distance / StartAnimNeedTime() * timeAnim; };
    const float right = half.x - travelled(xRightDis), left = travelled(xLeftDis) - half.x;
    const float up = half.y - travelled(yUpDis), down = travelled(yDownDis) - half.y;

    // Written so that a duration of 0, which gives infinities or not-a-number, ends it.
    if (!(right >= xRight && left <= xLeft && up >= yUp && down <= yDown))
        return SetMaskShowDirect();
    size = {right - left, up - down};
    center = {(right + left) / 2, (up + down) / 2};
    SetAllDirty();
}

void GuideHightLightMask::BuildMesh(MeshData& mesh) {
    // Without width or height, so a whole band samples one point of the texture.
    constexpr Rect ONE_TEXEL{0.05f, 0.05f, 0, 0};
    const Rect outer = GetUiRect()->GetRect();
    const Vector2 min = center - size / 2, max = center + size / 2;
    const auto band = [&](float left, float bottom, float right, float top) {
        mesh.AddRect({left, bottom, right - left, top - bottom}, Color32::From(GetColor()), ONE_TEXEL);
    };
    // The side bands take the full height and the other two just the hole's width; an overlap
    // would darken twice where the colour is translucent.
    band(outer.x, outer.y, min.x, outer.Max().y);
    band(min.x, max.y, max.x, outer.Max().y);
    band(max.x, outer.y, outer.Max().x, outer.Max().y);
    band(min.x, outer.y, max.x, min.y);

    const auto corner = [&](float u, float v) {
        return Vertex{{u ? max.x : min.x, v ? max.y : min.y, 0}, {255, 255, 255, 0}, {u, v}};
    };
    mesh.AddQuad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
}

}  // namespace velk::ZoGUI
