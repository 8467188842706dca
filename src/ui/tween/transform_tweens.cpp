/*
 * Turns eased progress into positions, rotations and scales of an object. The Begin methods set
 * both ends in a callback that runs before the tween is armed, because arming without a positive
 * duration shows the end at once. Positions go to the world position, the UI rectangle or the
 * local position, and reading makes the same choice as writing, so the ends and the object stay in
 * one space. Matching another transform blends whole poses instead.
 */
#include "ui/tween/transform_tweens.h"

#include "base/reflection/describe.h"
#include "runtime/ui/canvas/ui_rect.h"

namespace velk::ZoGUI {

VELK_REGISTER_TWEEN(TweenPosition, "ZoGUI.TweenPosition")
    .Field("worldSpace", &TweenPosition::worldSpace)
    .Field("relativeMove", &TweenPosition::relativeMove);
VELK_REGISTER_TWEEN(TweenRotation, "ZoGUI.TweenRotation");
VELK_REGISTER_TWEEN(TweenScale, "ZoGUI.TweenScale").Field("updateTable", &TweenScale::updateTable);
VELK_REGISTER_TWEEN(TweenTransform, "ZoGUI.TweenTransform")
    .Field("parentWhenFinished", &TweenTransform::parentWhenFinished);

Ref<TweenPosition> TweenPosition::Begin(const Ref<SceneObject>& go, float duration, Vector3 pos, bool relativeMove) {
    return BeginWith<TweenPosition>(go, duration, [&](TweenPosition& tween) {
        tween.relativeMove = relativeMove;
        tween.originalPos = tween.value();
        // From x = 10 with a pos of 5, a relative move stores 0 and 5 and shows 10 to 15; an
        // absolute one stores 10 and 5.
        tween.from = relativeMove ? Vector3::Zero() : tween.originalPos;
        tween.to = pos;
    });
}

void TweenPosition::LookForRect() {
    // A miss is remembered, so that an object without a rectangle is not searched at every step.
    notUivo = !Sibling(m_rect);
}

Vector3 TweenPosition::value() {
    if (worldSpace)
        return GetTransform()->Position();
    return FindRect() ? m_rect->AnchoredPosition3D() : GetTransform()->LocalPosition();
}

void TweenPosition::SetValue(Vector3 position) {
    if (worldSpace)
        GetTransform()->SetPosition(position);
    else if (FindRect())
        m_rect->SetAnchoredPosition3D(position);
    else
        GetTransform()->SetLocalPosition(position);
}

void TweenPosition::OnUpdate(float factor, bool /*isFinished*/) {
    SetValue(relativeMove ? Between(factor) + originalPos : Between(factor));
}

Ref<TweenRotation> TweenRotation::Begin(const Ref<SceneObject>& go, float duration, Vector3 angles) {
    return BeginTowards<TweenRotation>(go, duration, angles);
}

Ref<TweenRotation> TweenRotation::Begin(const Ref<SceneObject>& go, float duration, Quaternion rot) {
    // The turn is blended angle by angle, so 350 to 10 passes through 180 and not through 0.
    return Begin(go, duration, rot.EulerAngles());
}

Ref<TweenScale> TweenScale::Begin(const Ref<SceneObject>& go, float duration, Vector3 scale,
                                  const Ref<TweenScale>& cacheTweenScale) {
    return BeginWith(go, duration, cacheTweenScale, [&](TweenScale& tween) { tween.AimAt(scale); });
}

Ref<TweenTransform> TweenTransform::Begin(const Ref<SceneObject>& go, float duration, const Ref<Transform>& from,
                                          const Ref<Transform>& to) {
    return BeginWith<TweenTransform>(go, duration, [&](TweenTransform& tween) {
        tween.from = from;
        tween.to = to;
    });
}

void TweenTransform::OnUpdate(float factor, bool isFinished) {
    if (!to)
        return;
    Transform& own = *GetTransform();
    // Taken before the first write and then kept, since later poses are already this tween's own
    // work.
    if (!m_firstPose)
        m_firstPose = Pose::Of(own);
    const Pose start = from ? Pose::Of(*from) : *m_firstPose;
    const Pose end = Pose::Of(*to);
    own.SetPosition(start.position * (1 - factor) + end.position * factor);
    own.SetLocalScale(start.scale * (1 - factor) + end.scale * factor);
    own.SetRotation(Quaternion::Slerp(start.rotation, end.rotation, factor));
    // The parent changes only after the pose is set. Loop and PingPong steps never report a
    // finish, so they never attach the object.
    if (parentWhenFinished && isFinished)
        own.SetParent(to);
}

}  // namespace velk::ZoGUI
