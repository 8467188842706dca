#pragma once

#include "base/math/vector.h"
#include "runtime/scene/component.h"
#include "ui/tween/easing.h"

namespace velk {

class Canvas;
class CanvasGroup;

/// The base of the animations that play, on real time, whenever a window element is enabled.
class UIEffect : public Component {};

/// Fades its object in through a canvas group, which it adds if need be.
class UIEffectCrossFadeAlpha final : public UIEffect {
public:
    /// In seconds, for all of them.
    static inline float duration = 1;

    /// One frame's step.
    void CrossFadeAlpha();

    bool play = true;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

    Ref<CanvasGroup> canvasGroup;
    /// The seconds left.
    float mDuration = 0;
};

/// Grows its object from nothing to the scale that it was created with: its canvas's, or else its transform's.
class UIEffectCrossFadeScale final : public UIEffect {
public:
    void Play();

    float duration = 0.3f;
    bool play = false;
    EaseType type = EaseType::easeOutBack;
    /// From `Play` to the first step of a canvas.
    bool canvasDealy = false;

private:
    void OnCreate() override;
    void OnEnable() override { Play(); }
    void OnDisable() override { play = false; }
    void OnLateUpdate() override;

    /// The seconds left.
    float mDuration = 0;
    Ref<Canvas> canvas;
    float scaleFactor = 0;
    Vector3 scaleFactorV3;
};

}  // namespace velk
