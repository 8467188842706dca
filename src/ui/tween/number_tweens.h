#pragma once

#include "ui/tween/value_tween.h"

namespace velk {

class AudioSource;
class Image;
class Slider;
class Text;

namespace ZoGUI {

class TweenFillAmount final : public ValueTween<float> {
public:
    TweenFillAmount() : ValueTween(0, 1) {}

    float value() override;
    void SetValue(float amount) override;

private:
    Ref<Image> m_image;
};

/// Moves the object's slider, or else the first one below it.
class TweenProgressBarValue final : public ValueTween<float, Overshoot::Cut> {
public:
    static Ref<TweenProgressBarValue> Begin(const Ref<SceneObject>& go, float duration, float from, float to,
                                            float startDelay = 0);

    TweenProgressBarValue() : ValueTween(1, 1) {}

    float value() override;
    void SetValue(float progress) override;

private:
    const Ref<Slider>& FindSlider();

    Ref<Slider> m_slider;
};

/// Fills a slider over and over, as an experience bar does: it shows the fraction of a number that may pass 1.
class TweenSlider final : public RangeTween<float> {
public:
    static Ref<TweenSlider> Begin(const Ref<Slider>& slider, float duration, float delay, float from, float to);

    TweenSlider() : RangeTween(0, 0) {}

    /// Logs an error when the object has no slider.
    void ValueUpdate(float value, bool isFinished = false);

    /// Exactly 1 shows an empty bar, not a full one.
    bool NeedCarry = false;
    /// The number last shown, whole part and all.
    float mValue = 0;

private:
    void SetValue(float value) override { ValueUpdate(value); }
};

/// Counts a label up or down.
class TweenText final : public RangeTween<float> {
public:
    static Ref<TweenText> Begin(const Ref<Text>& label, float duration, float delay, float from, float to);

    TweenText() : RangeTween(0, 0) {}

    /// Logs an error when the object has no label.
    void ValueUpdate(float value, bool isFinished = false);

    /// The most decimals that are shown.
    int digits = 0;
    /// The number last shown, unrounded.
    float mValue = 0;

private:
    void SetValue(float value) override { ValueUpdate(value); }
};

/// The audio source is switched off while it is all but silent. Without one, this logs an error and stops.
class TweenVolume final : public ValueTween<float> {
public:
    static Ref<TweenVolume> Begin(const Ref<SceneObject>& go, float duration, float targetVolume);

    TweenVolume() : ValueTween(1, 1) {}

    float value() override;
    void SetValue(float volume) override;

private:
    const Ref<AudioSource>& FindSource();

    Ref<AudioSource> m_source;
};

}  // namespace ZoGUI
}  // namespace velk
