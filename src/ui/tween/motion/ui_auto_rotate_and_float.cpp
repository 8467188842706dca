/*
 * Each frame adds a small turn and places the object at a cosine offset from a remembered origin.
 * A zero originV3 means that no origin is known: enabling and disabling clear it, and the next
 * floating update takes the current position instead.
 */
#include "ui/tween/motion/ui_auto_rotate_and_float.h"

#include "base/reflection/describe.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEGame {

VELK_REGISTER_TYPE(UI_AutoRotateAndFloat, "ZoEGame.UI_AutoRotateAndFloat")
    .Base<Component>()
    .Field("isCanPlay", &UI_AutoRotateAndFloat::IsCanPlay)
    .Field("isCanAutoRotate", &UI_AutoRotateAndFloat::IsCanAutoRotate)
    .Field("isClockWise", &UI_AutoRotateAndFloat::IsClockWise)
    .Field("isFloating", &UI_AutoRotateAndFloat::IsFloating)
    .Field("rotationSpeed", &UI_AutoRotateAndFloat::rotationSpeed)
    .Field("radianSpeed", &UI_AutoRotateAndFloat::radianSpeed)
    .Field("amplitude", &UI_AutoRotateAndFloat::amplitude);

void UI_AutoRotateAndFloat::SetValue(float rotationSpeed, float radianSpeed, float amplitude) {
    this->rotationSpeed = rotationSpeed;
    this->radianSpeed = radianSpeed;
    this->amplitude = amplitude;
    PutBack();
}

void UI_AutoRotateAndFloat::Destory() {
    PutBack();
    originV3 = {};
    DestroyNow(this);
}

// Does nothing while no origin is known.
void UI_AutoRotateAndFloat::PutBack() {
    if (originV3 != Vector3::Zero())
        GetTransform()->SetPosition(originV3);
}

void UI_AutoRotateAndFloat::OnCreate() {
    originV3 = GetTransform()->Position();
}

void UI_AutoRotateAndFloat::OnUpdate() {
    if (!IsCanPlay)
        return;
    Transform& place = *GetTransform();
    if (IsCanAutoRotate)
        place.Rotate({0, IsClockWise ? 1 : -rotationSpeed, 0});
    if (IsFloating) {
        if (originV3 == Vector3::Zero())
            originV3 = place.Position();
        // The phase carries on through SetValue and re-enabling. At 0.01 a frame, one full bob
        // takes about 628 frames.
        radian += radianSpeed;
        // Computed from the origin, not from the last position, so the bobbing cannot drift.
        place.SetPosition(originV3 + Vector3::Up() * (std::cos(radian) * amplitude));
    }
}

}  // namespace velk::ZoEGame
