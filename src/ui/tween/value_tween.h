#pragma once

#include "ui/tween/ui_tweener.h"

namespace velk::ZoGUI {

/// What a tween does when its easing leaves 0..1.
enum class Overshoot { Pass, Cut };

/// A tween between two values of one type. Whole numbers are rounded.
template <class T, Overshoot OVERSHOOT = Overshoot::Pass>
class RangeTween : public UITweener {
public:
    T from;
    T to;

protected:
    RangeTween(T start, T end) : from(start), to(end) {}

    virtual void SetValue(T value) = 0;

    void OnUpdate(float factor, bool /*isFinished*/) override { SetValue(Between(factor)); }

    T Between(float factor) const {
        if constexpr (OVERSHOOT == Overshoot::Cut)
            factor = Math::Clamp01(factor);
        if constexpr (std::is_integral_v<T>)
            return Math::RoundToInt(static_cast<float>(from) * (1 - factor) + static_cast<float>(to) * factor);
        else
            return from * (1 - factor) + to * factor;
    }
};

/// One that can read its property too. While what it animates is missing, it changes nothing.
template <class T, Overshoot OVERSHOOT = Overshoot::Pass>
class ValueTween : public RangeTween<T, OVERSHOOT> {
public:
    virtual T value() = 0;
    void SetValue(T value) override = 0;

    void SetStartToCurrentValue() final { this->from = value(); }
    void SetEndToCurrentValue() final { this->to = value(); }

    /// Templates, so that they hide the base's without overriding them: called through `UITweener`, nothing happens.
    template <class = void>
    void SetCurrentValueToStart() {
        SetValue(this->from);
    }

    template <class = void>
    void SetCurrentValueToEnd() {
        SetValue(this->to);
    }

protected:
    using RangeTween<T, OVERSHOOT>::RangeTween;

    /// From the present value to `end`.
    void AimAt(T end) {
        this->from = value();
        this->to = end;
    }

    template <class Self>
    static Ref<Self> BeginTowards(const Ref<SceneObject>& go, float duration, T end) {
        return UITweener::BeginWith<Self>(go, duration, [&](ValueTween& tween) { tween.AimAt(end); });
    }
};

}  // namespace velk::ZoGUI

/// Registers a `RangeTween` with its two ends; more fields may follow. It needs base/reflection/describe.h.
#define VELK_REGISTER_TWEEN(T, name) \
    VELK_REGISTER_TYPE(T, name).Base<::velk::ZoGUI::UITweener>().Field("from", &T::from).Field("to", &T::to)
