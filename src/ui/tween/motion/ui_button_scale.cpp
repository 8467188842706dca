/*
 * Drives a target's scale from pointer events: a press shrinks it, and a release grows it to
 * maxSize and then settles it at normal. Disabling during a press counts as a release. Each motion
 * goes through BeginScale, which keeps the current tween in cacheTweenScale so that the next
 * motion can take it over.
 */
#include "ui/tween/motion/ui_button_scale.h"

#include "base/reflection/describe.h"
#include "ui/tween/transform_tweens.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(UIButtonScale, "ZoGUI.UIButtonScale")
    .Base<Component>()
    .Field("buttonSound", &UIButtonScale::buttonSound)
    .Field("tweenTarget", &UIButtonScale::tweenTarget)
    .Field("button", &UIButtonScale::button)
    .Field("hover", &UIButtonScale::hover)
    .Field("pressed", &UIButtonScale::pressed)
    .Field("normal", &UIButtonScale::normal)
    .Field("duration", &UIButtonScale::duration)
    .Field("maxSize", &UIButtonScale::maxSize)
    .Field("PressedToMaxDuration", &UIButtonScale::PressedToMaxDuration)
    .Field("MaxToNormalDuration", &UIButtonScale::MaxToNormalDuration)
    .Field("IsGray", &UIButtonScale::IsGray);

void UIButtonScale::OnCreate() {
    // Added disabled, so that it does not play before the first press.
    cacheTweenScale = GetSceneObject()->AddComponent<TweenScale>();
    cacheTweenScale->SetEnabled(false);
}

void UIButtonScale::OnStart() {
    if (!tweenTarget)
        tweenTarget = GetTransform();
    if (!button)
        button = GetSceneObject()->GetComponent<Button>();

    // Made negative, not negated: a copy of a running button has them mirrored already.
    const auto mirrored = [](float size, float scale) { return scale < 0 ? -std::abs(size) : size; };
    // Only the sign is taken from the target: a scale of (-1, 1, 1) turns pressed into (-0.88,
    // 0.88, 0.88), while a scale of 2 leaves it at 0.88.
    const Vector3 mScale = tweenTarget->LocalScale();
    for (Vector3* size : {&pressed, &maxSize, &normal})
        *size = Vector3::Zip(*size, mScale, mirrored);
}

void UIButtonScale::OnDisable() {
    if (HavePressed)
        PlayOnPointUpEffect();
}

void UIButtonScale::OnPointerDown(PointerEventData&) {
    Scale(pressed);
    HavePressed = true;
}

void UIButtonScale::Scale(Vector3 to) {
    if (tweenTarget)
        BeginScale(button && !button->Interactable() ? normal : to, duration).easeType = EaseType::linear;
}

void UIButtonScale::PlayOnPointUpEffect() {
    // Cleared first, so that disabling during the pop does not start a second one.
    HavePressed = false;
    // OnDisable can lead here while the target is itself being destroyed.
    if (!tweenTarget || tweenTarget->IsDestroyPending())
        return;
    TweenScale& pop = BeginScale(maxSize, PressedToMaxDuration);
    // A tween without a duration is over already, and calls nobody back.
    if (pop.Enabled())
        pop.AddOnFinished({this, &UIButtonScale::ReturnToNormal}, true);
    else
        ReturnToNormal();
}

void UIButtonScale::ReturnToNormal() {
    // Checked again because this may run as a callback, some time after the pop began.
    if (tweenTarget)
        BeginScale(normal, MaxToNormalDuration);
}

// Callers must have checked tweenTarget. The cached tween is handed on only if it sits on the
// target's object, since tweenTarget may be another object than this one.
TweenScale& UIButtonScale::BeginScale(Vector3 to, float seconds) {
    const Ref<SceneObject>& target = tweenTarget->GetSceneObject();
    const bool isOnTarget = cacheTweenScale && cacheTweenScale->GetSceneObject() == target;
    cacheTweenScale = TweenScale::Begin(target, seconds, to, isOnTarget ? cacheTweenScale : nullptr);
    return *cacheTweenScale;
}

}  // namespace velk::ZoGUI
