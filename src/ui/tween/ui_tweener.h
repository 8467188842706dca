#pragma once

#include <optional>

#include "base/math/curve.h"
#include "runtime/scene/scene_object.h"
#include "ui/tween/easing.h"
#include "ui/tween/event_delegate.h"

namespace velk::ZoGUI {

namespace Tween {

enum class Direction { Reverse = -1, Toggle, Forward };

/// For the game logic to say when a tween is to start.
enum class Trigger {
    OnClick,
    OnHover,
    OnPress,
    OnHoverTrue,
    OnHoverFalse,
    OnPressTrue,
    OnPressFalse,
    OnActivate,
    OnActivateTrue,
    OnActivateFalse,
    OnDoubleClick,
    OnSelect,
    OnSelectTrue,
    OnSelectFalse,
};

}  // namespace Tween

/// Moves one property of its object from a start value to an end value. It runs while it is enabled, and disables
/// itself when it finishes. Enabled again, it waits its delay and goes on from where it was.
class UITweener : public Component {
public:
    /// The last three run as `Once`. A `Loop` does not wrap when it is played in reverse.
    enum class Style { Once, Loop, PingPong, OnShow, OnHide, OnPress };

    /// The tween whose callbacks are running. One that finishes meanwhile runs none of its own.
    static inline Ref<UITweener> current;

    static Curve IdentityCurve() { return Curve::Linear(0, 0, 1, 1); }

    /// Starts the object's first `T` of group 0 afresh, or a new one; its easing, delay and callbacks stay. Without a
    /// positive duration it shows its end at once and calls nobody back.
    template <class T>
    static Ref<T> Begin(const Ref<SceneObject>& go, float duration) {
        return Begin<T>(go, duration, go->GetComponent<T>());
    }

    /// The same, but `comp` comes first, and a new one is added when it is empty.
    template <class T>
    static Ref<T> Begin(const Ref<SceneObject>& go, float duration, const Ref<T>& comp) {
        return BeginWith(go, duration, comp, [](T&) {});
    }

    /// The progress it makes in a second; negative in reverse.
    float amountPerDelta() { return mDuration == duration ? mAmountPerDelta : DeriveAmountPerDelta(); }
    Tween::Direction direction() {
        return amountPerDelta() < 0 ? Tween::Direction::Reverse : Tween::Direction::Forward;
    }
    /// The progress, from 0 to 1. Setting it shows nothing until the next step.
    float tweenFactor() const { return mFactor; }
    void SetTweenFactor(float factor) { mFactor = Math::Clamp01(factor); }

    /// Goes on from where it is, with one step inside the call.
    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Turns round, or goes forward when it is at its start.
    void Toggle();
    /// Shows the end that its direction starts from.
    void ResetToBeginning();
    void ResetAndPlayForward() { ResetAndPlay(true); }
    void ResetAndPlayReverse() { ResetAndPlay(false); }
    /// Starts the delay over while it runs, and else the whole tween.
    void SetDelayTimeAdd();

    /// These two only set `isSkip`: to stop a tween, disable it.
    void Stop() { isSkip = true; }
    virtual void StopToEnd() { isSkip = true; }

    /// Shows the value at that progress.
    void Sample(float factor, bool isFinished);

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    virtual void SetCurrentValueToStart() {}
    virtual void SetCurrentValueToEnd() {}
    /// For authoring: unless it has started, both ends take the present value.
    void Reset();

    void SetOnFinished(const EventDelegate::Callback& del) { EventDelegate::Set(&onFinished, del); }
    void SetOnFinished(EventDelegate::Ptr del) { EventDelegate::Set(&onFinished, std::move(del)); }
    void AddOnFinished(const EventDelegate::Callback& del, bool oneShot = false) {
        EventDelegate::Add(&onFinished, del, oneShot);
    }
    /// Only this form also reaches the callbacks that are being run.
    void RemoveOnFinished(const EventDelegate& del);
    void RemoveOnFinished(const EventDelegate::Callback& del) { EventDelegate::Remove(&onFinished, del); }
    void ClearOnFinish();

    static void Describe(TypeBuilder<UITweener>& type);

    EaseType easeType = EaseType::linear;
    Style style = Style::Once;
    /// Applied to the eased progress.
    std::optional<Curve> animationCurve = IdentityCurve();
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    /// Any but 0 keeps `Begin` from taking it over.
    int tweenGroup = 0;
    EventDelegate::List onFinished;

    // Only the game logic reads these.
    std::string AnimationName;
    bool steeperCurves = false;
    bool isSkip = false;

protected:
    /// Shows the value at an eased progress, which may lie outside 0..1.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    /// `Begin`, with `setUp` setting the ends before anything is shown.
    template <class T, class SetUp>
    static Ref<T> BeginWith(const Ref<SceneObject>& go, float duration, Ref<T> tween, SetUp setUp) {
        if (tween && tween->tweenGroup != 0) {
            const std::vector<Ref<T>> all = go->GetComponents<T>();
            const auto free = std::ranges::find_if(all, [](const Ref<T>& other) { return other->tweenGroup == 0; });
            tween = free == all.end() ? nullptr : *free;
        }
        if (!tween)
            tween = go->AddComponent<T>();
        setUp(*tween);
        static_cast<UITweener&>(*tween).Arm(duration);
        return tween;
    }

    template <class T, class SetUp>
    static Ref<T> BeginWith(const Ref<SceneObject>& go, float duration, SetUp setUp) {
        return BeginWith(go, duration, go->GetComponent<T>(), setUp);
    }

    /// Its object's `T`, kept in `cache` once found.
    template <class T>
    const Ref<T>& Sibling(Ref<T>& cache) const {
        if (!cache)
            cache = GetSceneObject()->GetComponent<T>();
        return cache;
    }

private:
    void OnStart() final { Step(); }
    void OnUpdate() final { Step(); }
    void OnDisable() final { mStarted = false; }

    void Arm(float seconds);
    void SetDirection(bool forward);
    void ResetAndPlay(bool forward);
    float Now() const;
    /// Asked at every step: once the delay is over on the clock that it reads, without a call.
    bool IsDelayed() {
        return !(mStarted && m_delayIsOver && m_delayClockIsReal == ignoreTimeScale) && WaitsForDelay();
    }
    bool WaitsForDelay();
    float DeriveAmountPerDelta();
    void Step();
    void Finish();
    void RunCallbacks();

    /// The start time of this run is fixed.
    bool mStarted = false;
    /// Saves reading the clock in every step; it holds for the clock that it was read on.
    bool m_delayIsOver = false;
    bool m_delayClockIsReal = true;
    float mStartTime = 0;
    /// The duration that `mAmountPerDelta` was derived from.
    float mDuration = 0;
    float mAmountPerDelta = 1000;
    float mFactor = 0;
    /// The callbacks while they run.
    EventDelegate::List mTemp;
};

}  // namespace velk::ZoGUI
