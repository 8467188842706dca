#pragma once

#include "ui/tween/value_tween.h"

namespace velk {

class UiRect;

namespace ZoGUI {

/// Moves a UI rectangle by its anchored position, and any other object by its local one.
class TweenPosition final : public ValueTween<Vector3> {
public:
    /// With `relativeMove`, `pos` is counted from where the object is now.
    static Ref<TweenPosition> Begin(const Ref<SceneObject>& go, float duration, Vector3 pos, bool relativeMove = false);

    TweenPosition() : ValueTween({}, {}) {}

    Vector3 value() override;
    void SetValue(Vector3 position) override;
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

    bool worldSpace = false;
    /// `from` and `to` are offsets from `originalPos`.
    bool relativeMove = false;
    /// At first, where the object was when this was created.
    Vector3 originalPos;

private:
    void OnCreate() override { originalPos = value(); }
    void OnUpdate(float factor, bool isFinished) override;
    /// Its object's rectangle, looked for until it is found missing.
    const Ref<UiRect>& FindRect() {
        if (!notUivo)
            LookForRect();
        return m_rect;
    }
    void LookForRect();

    Ref<UiRect> m_rect;
    /// The object was found to have no rectangle.
    bool notUivo = false;
};

/// Turns an object by its local Euler angles.
class TweenRotation final : public ValueTween<Vector3, Overshoot::Cut> {
public:
    static Ref<TweenRotation> Begin(const Ref<SceneObject>& go, float duration, Vector3 angles);
    static Ref<TweenRotation> Begin(const Ref<SceneObject>& go, float duration, Quaternion rot);

    TweenRotation() : ValueTween({}, {}) {}

    Vector3 value() override { return GetTransform()->LocalEulerAngles(); }
    void SetValue(Vector3 angles) override { GetTransform()->SetLocalEulerAngles(angles); }
};

class TweenScale final : public ValueTween<Vector3> {
public:
    /// Reuses `cacheTweenScale`, and adds a component when that is empty: keep the result for the next call.
    static Ref<TweenScale> Begin(const Ref<SceneObject>& go, float duration, Vector3 scale,
                                 const Ref<TweenScale>& cacheTweenScale);

    TweenScale() : ValueTween(Vector3::One(), Vector3::One()) {}

    Vector3 value() override { return GetTransform()->LocalScale(); }
    void SetValue(Vector3 scale) override { GetTransform()->SetLocalScale(scale); }

    /// For the game logic.
    bool updateTable = false;
};

/// Moves, turns and scales an object to match another, following both ends as they move.
class TweenTransform final : public UITweener {
public:
    static Ref<TweenTransform> Begin(const Ref<SceneObject>& go, float duration, const Ref<Transform>& to) {
        return Begin(go, duration, {}, to);
    }
    static Ref<TweenTransform> Begin(const Ref<SceneObject>& go, float duration, const Ref<Transform>& from,
                                     const Ref<Transform>& to);

    /// When empty: the pose that the object had when this first moved it.
    Ref<Transform> from;
    /// Nothing moves while this is empty.
    Ref<Transform> to;
    bool parentWhenFinished = false;

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;

        static Pose Of(const Transform& place) { return {place.Position(), place.Rotation(), place.LocalScale()}; }
    };

    void OnUpdate(float factor, bool isFinished) override;

    std::optional<Pose> m_firstPose;
};

}  // namespace ZoGUI
}  // namespace velk
