/*
 * Runs two opening animations from the late update, one on a canvas group's alpha, the other on a
 * canvas's scale factor or a transform's scale. Both keep the seconds left in `mDuration`, which
 * starts at `duration` and which `Advance` counts down on unscaled time, and both stop when none
 * are left.
 */
#include "ui/effects/open_animations.h"

#include "base/reflection/describe.h"
#include "engine/core/zoe_time_mgr.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/canvas/masks.h"

namespace velk {
namespace {

/// Takes this frame off `remaining`, and gives the eased progress: exactly 1 once no time is left.
float Advance(float& remaining, float duration, EaseType curve) {
    remaining = std::max(0.0f, remaining - ZoEngine::ZoETimeMgr::UnScaledDeltaTime());
    // With a duration of 0.3 and 0.075 left, the curve is read at 1 - 0.075 / 0.3 = 0.75.
    return remaining > 0 && duration > 0 ? Ease(curve, 1 - remaining / duration) : 1;
}

}  // namespace

VELK_REGISTER_TYPE(UIEffect, "UIEffect").Base<Component>();
VELK_REGISTER_TYPE(UIEffectCrossFadeAlpha, "UIEffectCrossFadeAlpha").Base<UIEffect>();
VELK_REGISTER_TYPE(UIEffectCrossFadeScale, "UIEffectCrossFadeScale")
    .Base<UIEffect>()
    .Field("duration", &UIEffectCrossFadeScale::duration)
    .Field("type", &UIEffectCrossFadeScale::type);

void UIEffectCrossFadeAlpha::OnCreate() {
    canvasGroup = GetSceneObject()->GetOrAddComponent<CanvasGroup>();
}

void UIEffectCrossFadeAlpha::OnEnable() {
    mDuration = duration;
    CrossFadeAlpha();
    // Set after the first step, which may clear it when the duration is 0; the next late update
    // then writes 1 again and clears it for good.
    play = true;
}

void UIEffectCrossFadeAlpha::OnLateUpdate() {
    if (play)
        CrossFadeAlpha();
}

void UIEffectCrossFadeAlpha::CrossFadeAlpha() {
    const float alpha = Advance(mDuration, duration, EaseType::easeOutBack);
    if (canvasGroup)
        canvasGroup->alpha = alpha;
    if (mDuration <= 0)
        play = false;
}

void UIEffectCrossFadeScale::OnCreate() {
    canvas = GetSceneObject()->GetComponent<Canvas>();
    if (canvas)
        scaleFactor = canvas->scaleFactor;
    else
        scaleFactorV3 = GetTransform()->LocalScale();
    // Must follow the storing of the scale: `Play` sets the transform's to zero, which would
    // otherwise be taken for the full size.
    Play();
}

void UIEffectCrossFadeScale::Play() {
    if (canvas)
        canvasDealy = true;
    else
        GetTransform()->SetLocalScale({});
    play = true;
    mDuration = duration;
}

void UIEffectCrossFadeScale::OnLateUpdate() {
    if (!play)
        return;
    const float grown = Advance(mDuration, duration, type);
    if (canvas)
        canvas->scaleFactor = scaleFactor * grown;
    else
        GetTransform()->SetLocalScale(scaleFactorV3 * grown);
    canvasDealy = false;
    play = mDuration > 0;
}

}  // namespace velk
