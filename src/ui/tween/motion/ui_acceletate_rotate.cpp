/*
 * Rotate records the starting angles and rewinds the clock; the updates that follow lerp y along
 * the eased curve until allTime has passed.
 */
#include "ui/tween/motion/ui_acceletate_rotate.h"

#include "base/reflection/describe.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk {

VELK_REGISTER_TYPE(UI_AcceletateRotate, "UI_AcceletateRotate")
    .Base<Component>()
    .Field("allTime", &UI_AcceletateRotate::allTime)
    .Field("circle", &UI_AcceletateRotate::circle)
    .Field("autoStart", &UI_AcceletateRotate::autoStart);

void UI_AcceletateRotate::Rotate() {
    eulerAngle = GetTransform()->EulerAngles();
    originAngle = eulerAngle.y;
    // Four turns from 30 degrees give 1470, so the lerp runs through all 1440 degrees.
    rotateNum = circle * 360 + originAngle;
    curve = {{{.time = 0, .value = 0, .outTangent = 3}, {.time = 1, .value = 1}}};
    curwTime = 0;
    startRotate = true;
}

void UI_AcceletateRotate::OnStart() {
    if (autoStart)
        Rotate();
}

void UI_AcceletateRotate::OnUpdate() {
    if (!startRotate)
        return;
    curwTime += Time::UnscaledDeltaTime();
    startRotate = curwTime <= allTime;
    if (startRotate) {
        // Only y changes: x and z are written back as Rotate found them.
        eulerAngle.y = Math::Lerp(originAngle, rotateNum, curve.Evaluate(curwTime / allTime));
        GetTransform()->SetEulerAngles(eulerAngle);
    }
}

}  // namespace velk
