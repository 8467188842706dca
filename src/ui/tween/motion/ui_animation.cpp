/*
 * Turns a list of descriptions into running tweens whenever the component is enabled. It first
 * records the object's pose and destroys the tweens of the previous enabling, then begins one
 * tween per description and copies the remaining settings onto it. The descriptions are only read,
 * so several objects can play the same ones.
 */
#include "ui/tween/motion/ui_animation.h"

#include "base/reflection/describe.h"
#include "runtime/ui/canvas/ui_rect.h"
#include "ui/tween/color_tweens.h"
#include "ui/tween/transform_tweens.h"

namespace velk::ZoGUI {
namespace {

// The Begin calls take only the end value, so the start is set on the tween they return. Returning
// the base type lets every kind of animation share one return type.
template <class Tween, class T>
Ref<UITweener> StartingAt(T from, const Ref<Tween>& tween) {
    tween->from = from;
    return tween;
}

}  // namespace

VELK_REGISTER_ENUM(UIAnimationType, "ZoGUI.UIAnimationType",
                   {{"Alpha", UIAnimationType::Alpha},
                    {"Rotation", UIAnimationType::Rotation},
                    {"Scale", UIAnimationType::Scale},
                    {"Position", UIAnimationType::Position}});

VELK_REGISTER_TYPE(UIAnimationData, "ZoGUI.UIAnimationData")
    .Base<Asset>()
    .Field("_UIAnimationType", &UIAnimationData::_UIAnimationType)
    .Field("style", &UIAnimationData::style)
    .Field("fFrom", &UIAnimationData::fFrom)
    .Field("fTo", &UIAnimationData::fTo)
    .Field("v3From", &UIAnimationData::v3From)
    .Field("v3To", &UIAnimationData::v3To)
    .Field("animationCurve", &UIAnimationData::animationCurve)
    .Field("ignoreTimeScale", &UIAnimationData::ignoreTimeScale)
    .Field("delay", &UIAnimationData::delay)
    .Field("duration", &UIAnimationData::duration)
    .Field("tweenGroup", &UIAnimationData::tweenGroup)
    .Field("easeType", &UIAnimationData::easeType)
    .Field("relativeMove", &UIAnimationData::relativeMove)
    .Field("revertOnClose", &UIAnimationData::revertOnClose);

VELK_REGISTER_TYPE(UIAnimationDatas, "ZoGUI.UIAnimationDatas")
    .Base<Asset>()
    .Field("_animationDatas", &UIAnimationDatas::_animationDatas);

VELK_REGISTER_TYPE(UIAnimation, "ZoGUI.UIAnimation")
    .Base<Component>()
    .Field("revertOnClose", &UIAnimation::revertOnClose)
    .Field("_animationPath", &UIAnimation::_animationPath)
    .Field("_uiAnimationDatas", &UIAnimation::_uiAnimationDatas);

void UIAnimation::OnEnable() {
    if (!_uiAnimationDatas)
        return;
    // A UI rectangle is remembered by its anchored position, and other transforms by their local
    // one.
    const Ref<UiRect> rect = GetTransform().As<UiRect>();
    _cachedPos = rect ? rect->AnchoredPosition3D() : GetTransform()->LocalPosition();
    _cachedRotation = GetTransform()->LocalRotation();
    _cachedScale = GetTransform()->LocalScale();

    // The list is emptied before the old tweens go, and they go at once, so none is left on the
    // object when the new ones begin.
    for (const Ref<UITweener>& old : std::exchange(_tmpTweeners, {}))
        DestroyNow(old);

    for (const Ref<UIAnimationData>& data : *_uiAnimationDatas) {
        if (!data)
            continue;
        // If two descriptions share a tween, the later one's settings win: with delays of 0 and
        // 0.5, it ends up with 0.5.
        UITweener& tween = *_tmpTweeners.emplace_back(BeginTween(*data));
        tween.delay = data->delay;
        tween.style = data->style;
        tween.animationCurve = data->animationCurve;
        tween.easeType = data->easeType;
        // This has to be set before the next description begins, because the group decides whether
        // that one shares this tween.
        tween.tweenGroup = data->tweenGroup;
        tween.ignoreTimeScale = false;
    }
}

Ref<UITweener> UIAnimation::BeginTween(const UIAnimationData& data) const {
    const Ref<SceneObject>& go = GetSceneObject();
    switch (data._UIAnimationType) {
        case UIAnimationType::Alpha: return StartingAt(data.fFrom, TweenAlpha::Begin(go, data.duration, data.fTo));
        case UIAnimationType::Rotation:
            return StartingAt(data.v3From, TweenRotation::Begin(go, data.duration, data.v3To));
        case UIAnimationType::Scale:
            return StartingAt(data.v3From, TweenScale::Begin(go, data.duration, data.v3To, {}));
        case UIAnimationType::Position:
            return StartingAt(data.v3From, TweenPosition::Begin(go, data.duration, data.v3To, data.relativeMove));
    }
    // Reached only by a value outside the enum. The exception leaves OnEnable, so the descriptions
    // after this one are not started.
    throw ArgumentOutOfRangeException("There is no such kind of animation.", "_UIAnimationType");
}

}  // namespace velk::ZoGUI
