/*
 * Turns a finger on the stick, or simulated keys, into two axis values and raises events from
 * them. Pointer handlers write thumbPosition and the press and drag flags; Step, run once per
 * fixed step or per frame, divides thumbPosition by the radius, updates both axes and compares
 * them with their previous values to raise move and direction events. A dynamic stick also reads
 * raw touches at the start of Step to place itself. Releases, forced resets and lost touches can
 * all end in ResetPosition, which clears the shared flags, so a new OnBeginDrag is needed before
 * the next drag event moves the thumb.
 */
#include "input/vorn_joystick.h"

#include <cmath>

#include "base/reflection/describe.h"
#include "runtime/joystick/vorn_markers.h"
#include "runtime/joystick/vorn_thumb.h"
#include "runtime/scene/time.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/canvas/ui_rect.h"
#include "ui/root/zogui_tools.h"

namespace velk {

VELK_REGISTER_ENUM(VornBase::RectAnchor, "Vorn.RectAnchor",
                   {{"UserDefined", VornBase::RectAnchor::UserDefined},
                    {"BottomLeft", VornBase::RectAnchor::BottomLeft},
                    {"BottomCenter", VornBase::RectAnchor::BottomCenter},
                    {"BottonRight", VornBase::RectAnchor::BottonRight},
                    {"CenterLeft", VornBase::RectAnchor::CenterLeft},
                    {"Center", VornBase::RectAnchor::Center},
                    {"CenterRight", VornBase::RectAnchor::CenterRight},
                    {"TopLeft", VornBase::RectAnchor::TopLeft},
                    {"TopCenter", VornBase::RectAnchor::TopCenter},
                    {"TopRight", VornBase::RectAnchor::TopRight}});
VELK_REGISTER_ENUM(VornJoystick::JoystickType, "Vorn.JoystickType",
                   {{"Dynamic", VornJoystick::JoystickType::Dynamic}, {"Static", VornJoystick::JoystickType::Static}});
VELK_REGISTER_ENUM(VornJoystick::JoystickArea, "Vorn.JoystickArea",
                   {{"UserDefined", VornJoystick::JoystickArea::UserDefined},
                    {"FullScreen", VornJoystick::JoystickArea::FullScreen},
                    {"Left", VornJoystick::JoystickArea::Left},
                    {"Right", VornJoystick::JoystickArea::Right},
                    {"Top", VornJoystick::JoystickArea::Top},
                    {"Bottom", VornJoystick::JoystickArea::Bottom},
                    {"TopLeft", VornJoystick::JoystickArea::TopLeft},
                    {"TopRight", VornJoystick::JoystickArea::TopRight},
                    {"BottomLeft", VornJoystick::JoystickArea::BottomLeft},
                    {"BottomRight", VornJoystick::JoystickArea::BottomRight}});
VELK_REGISTER_ENUM(VornJoystick::RadiusBase, "Vorn.RadiusBase",
                   {{"Width", VornJoystick::RadiusBase::Width}, {"Height", VornJoystick::RadiusBase::Height}});
VELK_REGISTER_TYPE(VornJoystick, "Vorn.VornJoystick")
    .Base<Component>()
    .Field("_anchor", &VornJoystick::_anchor)
    .Field("_anchorOffet", &VornJoystick::_anchorOffet)
    .Field("allowSimulationStandalone", &VornJoystick::allowSimulationStandalone)
    .Field("useFixedUpdate", &VornJoystick::useFixedUpdate)
    .Field("joystickType", &VornJoystick::joystickType)
    .Field("allowJoystickOverTouchPad", &VornJoystick::allowJoystickOverTouchPad)
    .Field("dynamicKeepShow", &VornJoystick::dynamicKeepShow)
    .Field("radiusBase", &VornJoystick::radiusBase)
    .Field("thumb", &VornJoystick::thumb)
    .Field("joystickArea", &VornJoystick::joystickArea)
    .Field("userArea", &VornJoystick::userArea)
    .Field("OnlyInEdge", &VornJoystick::OnlyInEdge)
    .Field("isDynamic", &VornJoystick::isDynamic);

namespace {

bool IsZero(Vector2 value) {
    return value.SqrMagnitude() < 1e-10f;
}

}  // namespace

void VornJoystick::OnCreate() {
    // Runs first because it fills cachedRectTransform, which the dynamic branch uses, and reads
    // the visible state.
    VornBase::OnCreate();
    if (joystickType != JoystickType::Dynamic)
        return;
    cachedRectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    GetTransform()->SetAsLastSibling();
    if (!dynamicKeepShow && visible())
        visible(false);
}

void VornJoystick::OnStart() {
    tmpAxis = OldTmpAxis = Vector2::Zero();
    originalPos = ThumbScreenPoint();
    if (thumb)
        thumbRadius = thumb->GetRect().width / 2;
    joystick = cachedRectTransform;
    // The resting place that ResetPosition goes back to; until this runs, joystick is empty and a
    // reset skips that move.
    v2Start = joystick->AnchoredPosition();
}

void VornJoystick::OnFixedUpdate() {
    if (useFixedUpdate)
        Step();
}

void VornJoystick::OnUpdate() {
    if (!useFixedUpdate)
        Step();
}

float VornJoystick::GetRadius() const {
    const Rect rect = cachedRectTransform->GetRect();
    return (radiusBase == RadiusBase::Width ? rect.width : rect.height) / 2;
}

void VornJoystick::SetEnable(bool enable) {
    SetEnabled(enable);
    if (!enable)
        ForceResetJoyStick();
}

void VornJoystick::ForceResetJoyStick() {
    // A press ends through PointerUp so that onTouchUp is raised too, with false for the pointer
    // event. A stick at rest is left alone, which keeps onMoveEnd from being raised for nothing.
    if (isOnPointerDown)
        PointerUp(nullptr);
    else if (isOnDrag || updateJoystickPos)
        ResetPosition(true);
}

void VornJoystick::ResetOverJoyStick() {
    touchedDoTest = false;
    curEffectFingerId = -1;
}

// The step ---------------------------------------------------------------------------------------------------------

void VornJoystick::Step() {
    if (joystickType == JoystickType::Dynamic && isDynamic)
        TrackDynamicTouch();
    // A dragging finger sets isOnTouch and so takes precedence over the keys, which would
    // otherwise move the thumb back to the centre.
    if (enableKeySimulation && !isOnTouch && activated() && visible())
        SimulateKeys();
    const float delta = useFixedUpdate ? Time::FixedDeltaTime : Time::DeltaTime();
    // Taken before the axes change, as both raise methods detect starts and ends by comparing old
    // values with new ones.
    OldTmpAxis = {axisX.axisValue, axisY.axisValue};
    const float radius = GetRadius();
    // A radius of 80 and a thumb at (40, -80) give (0.5, -1); an empty rectangle gives zero
    // instead of a division by zero.
    tmpAxis = radius > 0 ? thumbPosition / radius : Vector2::Zero();
    axisX.UpdateAxis(tmpAxis.x, isOnDrag, delta);
    axisX.ApplyGravity(delta);
    axisY.UpdateAxis(tmpAxis.y, isOnDrag, delta);
    axisY.ApplyGravity(delta);
    RaiseMoves();
    RaiseDirections(axisX, OldTmpAxis.x, true);
    RaiseDirections(axisY, OldTmpAxis.y, false);
}

void VornJoystick::TrackDynamicTouch() {
    lastIsTouchInJoystickArea = curFrameTouchInJoystickArea;
    // For a finger already followed, both positions keep the values from where its touch began, so
    // the stick is placed there and does not trail the finger.
    curFrameTouchInJoystickArea =
        visible() && activated() && isTouchOverJoystickArea(curFrameLocalPosition, curFrameScreenPosition);
    if (curFrameTouchInJoystickArea) {
        const Ref<SceneObject> element = GetFirstUIElement(curFrameScreenPosition);
        // Decided in the first step of a touch, because the stick then moves under the finger and
        // a later test would find the thumb there.
        if (!lastIsTouchInJoystickArea)
            isInThumb = element && thumb && element == thumb->GetSceneObject();
        if (!element || element->GetComponent<VornArea>() ||
            (allowJoystickOverTouchPad && element->GetComponent<VornTouchPad>())) {
            const Vector2 anchorMin = cachedRectTransform->AnchorMin();
            const Vector2 canvas = RootCanvasSize();
            // The local point counts from the canvas centre and the anchored position from the
            // anchor, so the distance between them is added. On a 1000 by 600 canvas with the
            // anchor at (0, 0), local (-300, -100) becomes (200, 200); centred anchors add
            // nothing.
            cachedRectTransform->SetAnchoredPosition(
                curFrameLocalPosition + Vector2{(0.5f - anchorMin.x) * canvas.x, (0.5f - anchorMin.y) * canvas.y});
            updateJoystickPos = true;
            if (!visible())
                visible(true);
        }
        return;
    }
    if (isOnPointerDown) {
        // Ends a press whose pointer event has not arrived; onTouchUp then gets false as its
        // second argument.
        PointerUp(nullptr);
    } else if (dynamicKeepShow && visible() && (isOnDrag || updateJoystickPos)) {
        ResetPosition(true);
    } else {
        touchedDoTest = false;
        curEffectFingerId = -1;
    }
    if (!dynamicKeepShow && visible())
        visible(false);
}

void VornJoystick::SimulateKeys() {
    if (!thumb)
        return;
    const float radius = GetRadius();
    Vector2 position = Vector2::Zero();
    isOnDrag = false;
    if (const int x = axisX.KeyDirection(); x != 0) {
        position.x = static_cast<float>(x) * radius;
        isOnDrag = true;
    }
    if (const int y = axisY.KeyDirection(); y != 0) {
        position.y = static_cast<float>(y) * radius;
        isOnDrag = true;
    }
    // Each axis gets its full radius and no rim limits the pair: directions 1 and -1 with a radius
    // of 80 put the thumb at (80, -80), which Step reads as (1, -1).
    thumb->SetAnchoredPosition(position);
    thumbPosition = position;
}

void VornJoystick::RaiseMoves() {
    const bool moving = axisX.axisValue != 0 || axisY.axisValue != 0;
    // OldTmpAxis holds the values from before this step, so a start is raised on leaving rest and
    // not again while the stick stays away from it.
    if (moving && IsZero(OldTmpAxis) && onMoveStart)
        onMoveStart();
    if (moving) {
        for (VornAxis* axis : {&axisX, &axisY})
            if (axis->ActionApplies())
                axis->RunDirectAction();
        if (onMove)
            onMove({axisX.axisValue, axisY.axisValue});
        if (onMoveSpeed)
            onMoveSpeed({axisX.axisSpeedValue, axisY.axisSpeedValue});
    } else if (!IsZero(OldTmpAxis) && onMoveEnd) {
        onMoveEnd();
    }
}

void VornJoystick::RaiseDirections(VornAxis& axis, float oldValue, bool horizontal) {
    using State = VornAxis::AxisState;
    const State state = axis.UpdateState(oldValue, horizontal);
    const Action<>* event = nullptr;
    switch (state) {
        case State::DownUp: event = &OnDownUp; break;
        case State::DownDown: event = &OnDownDown; break;
        case State::DownLeft: event = &OnDownLeft; break;
        case State::DownRight: event = &OnDownRight; break;
        case State::PressUp: event = &OnPressUp; break;
        case State::PressDown: event = &OnPressDown; break;
        case State::PressLeft: event = &OnPressLeft; break;
        case State::PressRight: event = &OnPressRight; break;
        default: break;
    }
    if (event && *event)
        (*event)();
}

// Touches ----------------------------------------------------------------------------------------------------------

bool VornJoystick::isTouchOverJoystickArea(Vector2& localPosition, Vector2& screenPosition) {
    const std::span<const Touch> touches = Input::Touches();
    if (touches.empty()) {
        touchedDoTest = false;
        curEffectFingerId = -1;
        return false;
    }
    for (const Touch& touch : touches) {
        curFrameTouch = touch;
        // A touch is accepted as it begins inside the area, so a finger that slides in from
        // outside is not followed. The first match in list order decides, and a new touch listed
        // before the followed finger takes over.
        if (touch.phase == TouchPhase::Began) {
            if (isScreenPointOverArea(touch.position, localPosition)) {
                curEffectFingerId = touch.fingerId;
                screenPosition = touch.position;
                touchedDoTest = true;
                return true;
            }
        } else if (touch.fingerId == curEffectFingerId && touchedDoTest) {
            // Being followed is enough: the finger may leave the area, and neither position is
            // written.
            return true;
        }
    }
    return false;
}

bool VornJoystick::isScreenPointOverArea(Vector2 point, Vector2& localPosition) {
    if (!cachedRootCanvas)
        return false;
    const Ref<UiRect> root = UiRect::Of(cachedRootCanvas->GetSceneObject());
    if (joystickArea == JoystickArea::UserDefined) {
        const Ref<Camera> camera = cachedRootCanvas->EventCamera();
        if (!userArea || !userArea->ContainsScreenPoint(point, camera))
            return false;
        if (const std::optional<Vector2> local = root->ScreenToLocalPoint(point, camera))
            localPosition = *local;
        return true;
    }
    const std::optional<Vector2> local = root->ScreenToLocalPoint(point, {});
    if (!local)
        return false;
    localPosition = *local;
    const float x = local->x, y = local->y;
    // Zero is the canvas's own origin, and the tests are strict: (-200, 150) is in Left, Top and
    // TopLeft, while a point at x = 0 is in neither Left nor Right.
    switch (joystickArea) {
        case JoystickArea::FullScreen: return true;
        case JoystickArea::Left: return x < 0;
        case JoystickArea::Right: return x > 0;
        case JoystickArea::Top: return y > 0;
        case JoystickArea::Bottom: return y < 0;
        case JoystickArea::TopLeft: return y > 0 && x < 0;
        case JoystickArea::TopRight: return y > 0 && x > 0;
        case JoystickArea::BottomLeft: return y < 0 && x < 0;
        case JoystickArea::BottomRight: return y < 0 && x > 0;
        default: return false;
    }
}

void VornJoystick::OnPointerDown(PointerEventData& /*data*/) {
    isOnPointerDown = true;
    if (onTouchStart)
        onTouchStart();
}

void VornJoystick::PointerUp(PointerEventData* data) {
    // Lets a press end once, whichever comes first of the pointer event, a lost touch and a forced
    // reset.
    if (!isOnPointerDown)
        return;
    isOnPointerDown = false;
    // Raised before the reset, because ResetPosition sets isInThumb back to true.
    if (onTouchUp)
        onTouchUp(isInThumb, data != nullptr);
    ResetPosition(true);
}

void VornJoystick::OnPointerEnter(PointerEventData& data) {
    if (!isOnPointerDown || joystickType != JoystickType::Dynamic)
        return;
    if (!isDynamicActif && activated())
        isDynamicActif = true;
    if (!data.eligibleForClick)
        PointerUp(&data);
}

void VornJoystick::OnBeginDrag(PointerEventData& /*data*/) {
    if (!isOnPointerDown)
        return;
    // Measured anew at each drag, as a dynamic stick may have moved since OnStart; it is the point
    // that drag offsets count from.
    originalPos = ThumbScreenPoint();
    dragStart = true;
}

void VornJoystick::OnDrag(PointerEventData& data) {
    if (dragStart)
        OnDrag(data, originalPos);
}

void VornJoystick::OnDrag(PointerEventData& data, Vector2 origin) {
    isOnDrag = isOnTouch = true;
    touchIndex = data.pointerId;
    const VornThumb rim{.radius = GetRadius(), .thumbRadius = thumbRadius, .onlyInEdge = OnlyInEdge};
    // The offset counts from the drag's origin on the screen; the result is both the thumb's place
    // and what Step turns into axis values.
    thumbPosition = rim.Follow(data.position - origin, axisX.enable, axisY.enable);
    if (thumb)
        thumb->SetAnchoredPosition(thumbPosition);
}

void VornJoystick::OnEndDrag(PointerEventData& /*data*/) {
    ResetPosition(true);
}

void VornJoystick::ResetPosition(bool resetAxes) {
    // Cleared before anything that can hide the stick: visible(false) calls ForceResetJoyStick,
    // which then finds no drag or move left to undo.
    dragStart = isOnDrag = isOnTouch = updateJoystickPos = false;
    isInThumb = true;
    thumbPosition = Vector2::Zero();
    if (thumb)
        thumb->SetAnchoredPosition(Vector2::Zero());
    if (joystick)
        joystick->SetAnchoredPosition(v2Start);
    axisX.axisState = axisY.axisState = VornAxis::AxisState::None;
    // With inertia on either axis and resetAxes false, the axes keep their values for Step to
    // carry on. Otherwise onMoveEnd is raised even if the stick never moved, so a listener can get
    // an end without a start.
    if (resetAxes || (!axisX.isEnertia && !axisY.isEnertia)) {
        axisX.Release();
        axisY.Release();
        tmpAxis = OldTmpAxis = Vector2::Zero();
        if (onMoveEnd)
            onMoveEnd();
    }
    if (joystickType == JoystickType::Dynamic) {
        // Overrides the return to v2Start above, except for a user-defined anchor, which
        // SetAnchorPosition leaves alone.
        if (dynamicKeepShow)
            SetAnchorPosition();
        else if (visible())
            visible(false);
        touchedDoTest = false;
        curEffectFingerId = -1;
        isDynamicActif = false;
    }
}

Vector2 VornJoystick::ThumbScreenPoint() const {
    if (!thumb)
        return Vector2::Zero();
    return UiRect::WorldToScreenPoint(thumb->Position(), ZoGUI::ZoGUITools::UICamera);
}

Vector2 VornJoystick::RootCanvasSize() const {
    if (!cachedRootCanvas)
        return Vector2::Zero();
    const Rect rect = UiRect::Of(cachedRootCanvas->GetSceneObject())->GetRect();
    return {rect.width, rect.height};
}

}  // namespace velk
