#pragma once

namespace velk {

/// The numbers appear in stored data. `punch`, and any number without a name, is linear.
enum class EaseType {
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,
};

/// The eased progress: exactly 0 at 0 and 1 at 1. In between, back, elastic and spring leave that range.
float Ease(EaseType type, float t);

inline float Ease(float start, float end, float t, EaseType type) {
    return start + (end - start) * Ease(type, t);
}

}  // namespace velk
