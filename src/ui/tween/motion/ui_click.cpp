/*
 * Answers pointer events with a small motion and a sound. Press and release share the test in
 * Moves, which picks the scale or the offset motion; the click sound does not depend on that test.
 * Scaling goes to absolute sizes derived from normal, while offsets are relative moves, so a
 * release undoes a press by moving the opposite way.
 */
#include "ui/tween/motion/ui_click.h"

#include "base/reflection/describe.h"
#include "ui/root/ui_sound.h"
#include "ui/root/zogui_tools.h"
#include "ui/tween/transform_tweens.h"

namespace velk::ZoGUI::Scripts::Interaction {

VELK_REGISTER_ENUM(ButtonAnimation, "ZoGUI.Scripts.Interaction.ButtonAnimation",
                   {{"None", ButtonAnimation::None},
                    {"Scale", ButtonAnimation::Scale},
                    {"Offset", ButtonAnimation::Offset}});

VELK_REGISTER_TYPE(UIClick, "ZoGUI.Scripts.Interaction.UIClick")
    .Base<Component>()
    .Field("pressAnimation", &UIClick::pressAnimation)
    .Field("mCustomize", &UIClick::mCustomize)
    .Field("maxSize", &UIClick::maxSize)
    .Field("pressed", &UIClick::pressed)
    .Field("pressedOffset", &UIClick::pressedOffset)
    .Field("duration", &UIClick::duration)
    .Field("mEffectPath", &UIClick::mEffectPath)
    .Field("mSoundPathSn", &UIClick::mSoundPathSn)
    .Field("mIsPlayDefaultSound", &UIClick::mIsPlayDefaultSound);

VELK_REGISTER_TYPE(UIClickConfig::ClickCfg, "ZoGUI.Scripts.Interaction.UIClickConfig.ClickCfg")
    .Field("mComment", &UIClickConfig::ClickCfg::mComment)
    .Field("mSprite", &UIClickConfig::ClickCfg::mSprite)
    .Field("mSoundPathSn", &UIClickConfig::ClickCfg::mSoundPathSn)
    .Field("mEffectPath", &UIClickConfig::ClickCfg::mEffectPath)
    .Field("mAnimation", &UIClickConfig::ClickCfg::mAnimation);

VELK_REGISTER_TYPE(UIClickConfig, "ZoGUI.Scripts.Interaction.UIClickConfig")
    .Base<Asset>()
    .Field("ClickCfgs", &UIClickConfig::ClickCfgs);

void UIClick::OnCreate() {
    // Later motions are computed from this scale, so a scale that other code sets afterwards is
    // lost at the next press.
    normal = GetTransform()->LocalScale();
    mSelectComponent = GetSceneObject()->GetComponent<Selectable>();
}

bool UIClick::Moves(ButtonAnimation animation) const {
    // An object without a Selectable counts as interactable.
    return pressAnimation == animation && (!mSelectComponent || mSelectComponent->Interactable());
}

// With normal at (2, 2, 2) and pressed at 0.96, the scale goes to 1.92.
void UIClick::OnPointerDown(PointerEventData&) {
    if (Moves(ButtonAnimation::Offset))
        Offset(pressedOffset);
    else if (Moves(ButtonAnimation::Scale))
        Scale(normal * pressed);
}

void UIClick::OnPointerUp(PointerEventData&) {
    if (Moves(ButtonAnimation::Offset))
        Offset(-pressedOffset);
    else if (Moves(ButtonAnimation::Scale))
        PlayOnPointUpEffect();
}

void UIClick::OnPointerClick(PointerEventData&) {
    // A row of its own wins over the default sound. With neither, the click is silent.
    if (mSoundPathSn > 0)
        PlayClickSound(mSoundPathSn);
    else if (mIsPlayDefaultSound)
        PlayClickSound(ZoGUITools::DefaultAudioSn());
}

void UIClick::Scale(Vector3 to) {
    _cacheTweenScale = TweenScale::Begin(GetSceneObject(), duration, to, _cacheTweenScale);
    _cacheTweenScale->easeType = EaseType::linear;
}

void UIClick::Offset(Vector3 to) {
    // A running offset is finished first, because the next one counts from the current position.
    // If a press of 1.3 is released halfway, at 0.65, moving by -1.3 from there would end at
    // -0.65; jumping to 1.3 first brings it back to 0.
    if (m_lastOffset && m_lastOffset->Enabled())
        m_lastOffset->Sample(1, true);
    m_lastOffset = TweenPosition::Begin(GetSceneObject(), duration, to, true);
    m_lastOffset->easeType = EaseType::linear;
}

void UIClick::PlayOnPointUpEffect() {
    // Scale has just stored its tween in _cacheTweenScale, so the lines below can use it without a
    // null check.
    Scale(normal * maxSize);
    // A tween without a duration is over already, and calls nobody back.
    if (_cacheTweenScale->Enabled())
        _cacheTweenScale->AddOnFinished({this, &UIClick::ReturnToNormal}, true);
    else
        ReturnToNormal();
}

}  // namespace velk::ZoGUI::Scripts::Interaction
