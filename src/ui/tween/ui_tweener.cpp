/*
 * Advances a progress value between 0 and 1 and turns it into something shown: progress is eased,
 * shaped by the curve and handed to the subclass's OnUpdate. OnStart, the frame update and Play
 * all lead to Step, which first waits for the delay, then wraps, turns round or finishes according
 * to the style. The sign of mAmountPerDelta is the direction, and clearing mStarted makes the next
 * step count the delay again. Finishing disables the tween and then runs its callbacks.
 */
#include "ui/tween/ui_tweener.h"

#include "base/reflection/describe.h"
#include "engine/core/zoe_time_mgr.h"

namespace velk::ZoGUI {
namespace {

using ZoEngine::ZoETimeMgr;

// Progress per second when the duration is not positive: one millisecond covers the whole range.
constexpr float AT_ONCE = 1000;

float Fraction(float value) {
    return value - std::floor(value);
}

/// A curve holds its end values outside its keys, which would flatten an easing's overshoot, so that is added on.
float Shape(const Curve& curve, float eased) {
    const float within = Math::Clamp01(eased);
    const float shaped = curve.Evaluate(within);
    // With a curve from 0 to 2, an eased 1.1 gives 2 for the end plus 0.1 * 2, so 2.2.
    return eased == within ? shaped : shaped + (eased - within) * (curve.Evaluate(1) - curve.Evaluate(0));
}

}  // namespace

VELK_REGISTER_ENUM(UITweener::Style, "ZoGUI.UITweener.Style",
                   {{"Once", UITweener::Style::Once},
                    {"Loop", UITweener::Style::Loop},
                    {"PingPong", UITweener::Style::PingPong},
                    {"OnShow", UITweener::Style::OnShow},
                    {"OnHide", UITweener::Style::OnHide},
                    {"OnPress", UITweener::Style::OnPress}});
VELK_REGISTER_TYPE(UITweener, "ZoGUI.UITweener");

void UITweener::Describe(TypeBuilder<UITweener>& type) {
    type.Base<Component>()
        .Field("easeType", &UITweener::easeType)
        .Field("style", &UITweener::style)
        .Field("AnimationName", &UITweener::AnimationName)
        .Field("animationCurve", &UITweener::animationCurve)
        .Field("ignoreTimeScale", &UITweener::ignoreTimeScale)
        .Field("delay", &UITweener::delay)
        .Field("duration", &UITweener::duration)
        .Field("steeperCurves", &UITweener::steeperCurves)
        .Field("tweenGroup", &UITweener::tweenGroup)
        .Field("onFinished", &UITweener::onFinished)
        .Property("tweenFactor", &UITweener::tweenFactor, &UITweener::SetTweenFactor)
        .Method("PlayForward", &UITweener::PlayForward)
        .Method("PlayReverse", &UITweener::PlayReverse)
        .Method("Toggle", &UITweener::Toggle)
        .Method("ResetToBeginning", &UITweener::ResetToBeginning)
        .Method("ResetAndPlayForward", &UITweener::ResetAndPlayForward)
        .Method("ResetAndPlayReverse", &UITweener::ResetAndPlayReverse);
}

float UITweener::DeriveAmountPerDelta() {
    if (!Math::Approximately(mDuration, duration)) {
        mDuration = duration;
        // The sign is carried over, so a new duration keeps the direction: 2 seconds in reverse
        // gives -0.5.
        mAmountPerDelta = (duration > 0 ? 1 / duration : AT_ONCE) * Math::Sign(mAmountPerDelta);
    }
    return mAmountPerDelta;
}

void UITweener::SetDirection(bool forward) {
    mAmountPerDelta = std::copysign(amountPerDelta(), forward ? 1.0f : -1.0f);
}

void UITweener::Play(bool forward) {
    SetDirection(forward);
    // Enabling comes before the step, because a step that finishes disables the tween, and
    // enabling it afterwards would set it running again.
    SetEnabled(true);
    Step();
}

void UITweener::Toggle() {
    SetDirection(mFactor <= 0 || amountPerDelta() < 0);
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    mStarted = false;
    mFactor = amountPerDelta() < 0 ? 1 : 0;
    Sample(mFactor, false);
}

void UITweener::ResetAndPlay(bool forward) {
    // The direction comes first, since ResetToBeginning picks its starting progress by it: 1 in
    // reverse, 0 otherwise.
    SetDirection(forward);
    ResetToBeginning();
    Play(forward);
}

void UITweener::SetDelayTimeAdd() {
    if (Now() < mStartTime) {
        // With a delay of 2 begun at 10, a call at 11 moves the start from 12 to 13.
        mStartTime = Now() + delay;
    } else {
        ResetToBeginning();
        Play(true);
    }
}

void UITweener::Sample(float factor, bool isFinished) {
    const float eased = Ease(easeType, Math::Clamp01(factor));
    OnUpdate(animationCurve ? Shape(*animationCurve, eased) : eased, isFinished);
}

void UITweener::Reset() {
    if (mStarted)
        return;
    SetStartToCurrentValue();
    SetEndToCurrentValue();
}

void UITweener::RemoveOnFinished(const EventDelegate& del) {
    // `del` may be an entry, which the first removal frees.
    const EventDelegate removed = del;
    EventDelegate::Remove(&onFinished, removed);
    // While callbacks run, the entries sit in mTemp and are put back from there, so removal from
    // onFinished alone would not last.
    EventDelegate::Remove(&mTemp, removed);
}

void UITweener::ClearOnFinish() {
    onFinished.clear();
    mTemp.clear();
}

void UITweener::Arm(float seconds) {
    mStarted = false;
    duration = seconds;
    mFactor = 0;
    SetDirection(true);
    style = Style::Once;
    animationCurve = IdentityCurve();
    SetEnabled(seconds > 0);
    if (seconds <= 0)
        Sample(1, true);
}

float UITweener::Now() const {
    return ignoreTimeScale ? ZoETimeMgr::UnScaledGameTime() : ZoETimeMgr::GameTime();
}

bool UITweener::WaitsForDelay() {
    const float now = Now();
    if (!std::exchange(mStarted, true))
        mStartTime = now + delay;
    m_delayIsOver = now >= mStartTime;
    m_delayClockIsReal = ignoreTimeScale;
    return !m_delayIsOver;
}

void UITweener::Step() {
    if (IsDelayed())
        return;
    mFactor += amountPerDelta() * (ignoreTimeScale ? ZoETimeMgr::UnScaledDeltaTime() : ZoETimeMgr::DeltaTime());

    const bool isOutside = mFactor < 0 || mFactor > 1;
    if (style == Style::Loop) {
        if (mFactor > 1)
            mFactor = Fraction(mFactor);
    } else if (style == Style::PingPong) {
        if (isOutside) {
            // 1.25 becomes 0.75 on the way back, and -0.25 becomes 0.25 on the way up again.
            mFactor = mFactor > 1 ? 1 - Fraction(mFactor) : Fraction(-mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    } else if (isOutside || duration == 0) {
        // With a positive duration, a progress of exactly 1 is not outside yet: the tween shows
        // its end and finishes a step later.
        return Finish();
    }
    Sample(mFactor, false);
}

void UITweener::Finish() {
    const auto goal = [this] { return mAmountPerDelta < 0 ? 0.0f : 1.0f; };
    mFactor = duration == 0 ? goal() : Math::Clamp01(mFactor);
    Sample(mFactor, true);
    // Disabled before the callbacks run, so that one of them may start the tween again.
    if (duration == 0 || mFactor == goal())
        SetEnabled(false);
    if (current.IsEmpty())
        RunCallbacks();
}

void UITweener::RunCallbacks() {
    // Also when a callback throws, or no tween would ever call back again.
    struct Restore {
        UITweener& tween;
        ~Restore() {
            for (const EventDelegate::Ptr& kept : std::exchange(tween.mTemp, {}))
                if (kept)
                    EventDelegate::Add(&tween.onFinished, *kept);
            current = {};
        }
    } restore{*this};

    current = this;
    // Moved out first, so that a callback can add to onFinished without changing the list being
    // run.
    mTemp = std::exchange(onFinished, {});
    EventDelegate::Execute(&mTemp);
}

}  // namespace velk::ZoGUI
