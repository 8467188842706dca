/*
 * Tweens that write a number to a component: an image's fill, a slider, a label or an audio
 * source. The static Begin functions set up the range, and the update then hands each number to
 * SetValue. Every class looks its component up when it needs it; if there is none, reading gives 0
 * and writing changes nothing.
 */
#include "ui/tween/number_tweens.h"

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/audio/audio_source.h"
#include "runtime/ui/controls/slider.h"
#include "runtime/ui/graphics/image.h"
#include "runtime/ui/text/text.h"

namespace velk::ZoGUI {
namespace {

// Captures by value and takes any tween type, so one setup step serves all the Begin functions
// that have a start, an end and a delay.
auto Spanning(float from, float to, float delay) {
    return [=](auto& tween) {
        tween.from = from;
        tween.to = to;
        tween.delay = delay;
    };
}

}  // namespace

VELK_REGISTER_TWEEN(TweenFillAmount, "ZoGUI.TweenFillAmount");
VELK_REGISTER_TWEEN(TweenProgressBarValue, "ZoGUI.TweenProgressBarValue");
VELK_REGISTER_TWEEN(TweenSlider, "ZoGUI.TweenSlider").Field("NeedCarry", &TweenSlider::NeedCarry);
VELK_REGISTER_TWEEN(TweenText, "ZoGUI.TweenText").Field("digits", &TweenText::digits);
VELK_REGISTER_TWEEN(TweenVolume, "ZoGUI.TweenVolume");

float TweenFillAmount::value() {
    return Sibling(m_image) ? m_image->FillAmount() : 0;
}

void TweenFillAmount::SetValue(float amount) {
    if (Sibling(m_image))
        m_image->SetFillAmount(amount);
}

Ref<TweenProgressBarValue> TweenProgressBarValue::Begin(const Ref<SceneObject>& go, float duration, float from,
                                                        float to, float startDelay) {
    return BeginWith<TweenProgressBarValue>(go, duration, Spanning(from, to, startDelay));
}

const Ref<Slider>& TweenProgressBarValue::FindSlider() {
    // A slider that was found is kept, while a miss is looked up again on the next call.
    if (!m_slider)
        m_slider = GetSceneObject()->GetComponentInChildren<Slider>();
    return m_slider;
}

float TweenProgressBarValue::value() {
    return FindSlider() ? m_slider->GetValue() : 0;
}

void TweenProgressBarValue::SetValue(float progress) {
    if (FindSlider())
        m_slider->SetValue(progress);
}

// The delay comes before the range here, but after it in TweenProgressBarValue and in Spanning.
// All are floats, so the compiler does not notice a swap.
Ref<TweenSlider> TweenSlider::Begin(const Ref<Slider>& slider, float duration, float delay, float from, float to) {
    return BeginWith<TweenSlider>(slider->GetSceneObject(), duration, Spanning(from, to, delay));
}

void TweenSlider::ValueUpdate(float value, bool /*isFinished*/) {
    mValue = value;
    // 2.25 shows 0.25 either way. Exactly 1 stays a full bar unless NeedCarry is set, which makes
    // it 0; exactly 2 shows 0 in both cases.
    const bool wraps = NeedCarry ? value >= 1 : value > 1;
    if (const Ref<Slider> slider = GetSceneObject()->GetComponent<Slider>())
        slider->SetValue(wraps ? value - std::floor(value) : value);
    else
        Log::Error("Slider null");
}

Ref<TweenText> TweenText::Begin(const Ref<Text>& label, float duration, float delay, float from, float to) {
    return BeginWith<TweenText>(label->GetSceneObject(), duration, Spanning(from, to, delay));
}

// With digits at 2, 3.14159 is shown as 3.14, while mValue keeps the full number.
void TweenText::ValueUpdate(float value, bool /*isFinished*/) {
    mValue = value;
    // Adding zero turns -0 into 0.
    const double shown = Math::Round(value, Math::Clamp(digits, 0, 15)) + 0.0;
    if (const Ref<Text> label = GetSceneObject()->GetComponent<Text>())
        label->SetText(ToText(shown));
    else
        Log::Error("Text null");
}

Ref<TweenVolume> TweenVolume::Begin(const Ref<SceneObject>& go, float duration, float targetVolume) {
    return BeginTowards<TweenVolume>(go, duration, targetVolume);
}

// The result is empty when there is no source, so callers must test it. Switching the tween off
// keeps the error from being logged on every frame.
const Ref<AudioSource>& TweenVolume::FindSource() {
    if (!Sibling(m_source)) {
        Log::Error("TweenVolume needs an AudioSource to work with");
        SetEnabled(false);
    }
    return m_source;
}

float TweenVolume::value() {
    return FindSource() ? m_source->volume : 0;
}

void TweenVolume::SetValue(float volume) {
    if (!FindSource())
        return;
    m_source->volume = Math::Clamp01(volume);
    // The volume is written even when the source is switched off, and rising above 0.01 switches
    // it on again.
    m_source->SetEnabled(volume > 0.01f);
}

}  // namespace velk::ZoGUI
