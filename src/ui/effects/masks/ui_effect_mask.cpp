/*
 * Works out the rectangle shared by a mask and the masks above it, and hands it to the registered
 * effects in each canvas update where it has changed or a new effect has joined. Changes of
 * parent, canvas or size only set a flag, and `PerformClipping` then gathers the masks anew. The
 * rectangle itself is computed in every update, so moving masks are followed without a flag.
 */
#include "ui/effects/masks/ui_effect_mask.h"

#include "base/reflection/describe.h"
#include "runtime/ui/canvas/canvas.h"
#include "ui/effects/masks/ui_maskable_effect.h"

namespace velk {
namespace {

bool AreApart(Vector4 a, Vector4 b) {
    // Rectangles that merely touch don't count as apart.
    return a.x > b.z || a.z < b.x || a.y > b.w || a.w < b.y;
}

}  // namespace

VELK_REGISTER_TYPE(UIEffectMask, "UIEffectMask").Base<UiComponent>().Field("padding", &UIEffectMask::padding);

void UIEffectMask::GetRectMasksForClip(const Ref<UIEffectMask>& clipper, Masks& masks) {
    SceneObject& object = *clipper->GetSceneObject();
    masks = object.GetComponentsInParent<UIEffectMask>(Include::Inactive);
    std::erase_if(masks, [&](const Ref<UIEffectMask>& mask) { return !mask->Reaches(object); });
    std::ranges::reverse(masks);
}

Vector4 UIEffectMask::FindCullAndClipWorldRect(const Masks& masks, bool& valid) {
    // Starting from an inverted infinite rectangle lets the first mask set all four sides. Masks
    // (0, 0, 100, 100) with padding 10 and (50, 0, 200, 100) without padding share (50, 10, 90,
    // 90).
    Vector2 max(INFINITY, INFINITY), min = -max;
    for (const Ref<UIEffectMask>& mask : masks) {
        if (!mask)
            continue;
        const Vector4 rect = mask->WorldClipRect(), inset = mask->padding;
        min = Vector2::Max(min, {rect.x + inset.x, rect.y + inset.y});
        max = Vector2::Min(max, {rect.z - inset.z, rect.w - inset.w});
    }
    // The maximum stays infinite when there was no mask to read, which must not count as valid.
    valid = std::isfinite(max.x) && max.x > min.x && max.y > min.y;
    return valid ? Vector4(min.x, min.y, max.x, max.y) : Vector4();
}

const Ref<UiRect>& UIEffectMask::rectTransform() {
    return m_RectTransform ? m_RectTransform : m_RectTransform = UiRect::Of(GetSceneObject());
}

Vector4 UIEffectMask::WorldClipRect() {
    const std::array<Vector3, 4> corners = rectTransform()->WorldCorners();
    return m_WorldClipRect = {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

const Ref<Canvas>& UIEffectMask::GetCanvas() {
    if (!m_Canvas)
        if (const auto canvases = GetSceneObject()->GetComponentsInParent<Canvas>(); !canvases.empty())
            m_Canvas = canvases.back();
    return m_Canvas;
}

bool UIEffectMask::Reaches(SceneObject& descendant) const {
    return std::ranges::none_of(
        descendant.GetComponentsInParent<Canvas>(Include::Inactive), [this](const Ref<Canvas>& canvas) {
            // A mask at or below the sorting canvas still reaches the descendant; one above it
            // doesn't.
            return canvas->OverrideSorting() && !GetTransform()->IsChildOf(canvas->GetTransform());
        });
}

void UIEffectMask::AddClippable(const Ref<UIMaskableEffect>& effect) {
    if (!effect)
        return;
    m_ClipTargets.insert(effect);
    // The shared rectangle may be unchanged, and the new effect would then never be sent it.
    m_ForceClip = true;
}

void UIEffectMask::PerformClipping() {
    if (!GetCanvas())
        return;
    if (std::exchange(m_ShouldRecalculateClipRects, false))
        GetRectMasksForClip(this, m_Clippers);

    bool valid;
    Vector4 rect = FindCullAndClipWorldRect(m_Clippers, valid);
    if (m_Canvas->RootCanvas()->renderMode != CanvasMode::World && AreApart(rect, WorldClipRect()))
        rect = {};

    // An all-zero rectangle is sent with clipping still on, so having nothing in common doesn't
    // switch clipping off.
    if (rect != m_LastClipRectCanvasSpace || m_ForceClip)
        for (const Ref<UIMaskableEffect>& target : m_ClipTargets)
            if (target)
                target->SetClipRect(rect, true);
    m_LastClipRectCanvasSpace = rect;
    m_ForceClip = false;
}

void UIEffectMask::OnCreate() {
    // Effects already below get the mask's own rectangle at once, without padding or outer masks;
    // the canvas updates bring the shared one.
    for (const Ref<UIMaskableEffect>& effect : GetSceneObject()->GetComponentsInChildren<UIMaskableEffect>()) {
        m_ClipTargets.insert(effect);
        effect->SetClipRect(WorldClipRect(), true);
    }
    Canvas::Clipping += {this, &UIEffectMask::PerformClipping};
    m_ShouldRecalculateClipRects = true;
}

void UIEffectMask::OnDestroy() {
    m_ClipTargets.clear();
    m_Clippers.clear();
    // The subscription must end here, or the event would go on calling a destroyed mask.
    Canvas::Clipping -= {this, &UIEffectMask::PerformClipping};
}

void UIEffectMask::OnCanvasChanged() {
    // The cached canvas may no longer be above the mask, so the next `GetCanvas` searches again.
    m_Canvas = nullptr;
    m_ShouldRecalculateClipRects = true;
}

}  // namespace velk
