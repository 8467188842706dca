/*
 * Wraps one on-screen touch control and passes traffic both ways. Settings are read from and
 * written straight to the control, which holds the state, so no copy here can go stale. In the
 * other direction, the control's five events reach private handlers, which hand them on to the
 * public callbacks. The constructor subscribes those handlers and `Destroy` removes them, with
 * `m_listening` recording which of the two happened last. Apart from `Destroy` and
 * `ForceResetJoyStick`, the methods use the control without testing it, so it must still exist
 * when they are called.
 */
#include "input/joystick.h"

#include "input/vorn_joystick.h"
#include "runtime/ui/canvas/ui_rect.h"

namespace velk::Utils {

Joystick::Joystick(std::string name, const Ref<VornJoystick>& control) : m_name(std::move(name)), m_control(control) {
    m_control->joystickType = VornJoystick::JoystickType::Dynamic;
    const Ref<Transform>& own = m_control->GetTransform();
    // A thumb that is already set is kept; otherwise the first child is taken, so the order of the
    // children matters.
    if (!m_control->thumb && own->ChildCount() > 0)
        m_control->thumb = UiRect::Of(own->GetChild(0)->GetSceneObject());
    // The area is the parent's second child, index 1, hence the test for more than one: with a
    // single child, 1 > 1 fails and `userArea` stays unset.
    if (!m_control->userArea && own->Parent() && own->Parent()->ChildCount() > 1)
        m_control->userArea = UiRect::Of(own->Parent()->GetChild(1)->GetSceneObject());
    m_control->joystickArea = VornJoystick::JoystickArea::Left;
    m_control->anchor(VornBase::RectAnchor::BottomLeft);
    // These subscriptions hold a plain `this`, so each one needs its matching removal in `Destroy`
    // before the object goes away.
    m_control->onMoveStart += {this, &Joystick::MoveStart};
    m_control->onMove += {this, &Joystick::Move};
    m_control->onMoveEnd += {this, &Joystick::MoveEnd};
    m_control->onTouchStart += {this, &Joystick::TouchStart};
    m_control->onTouchUp += {this, &Joystick::TouchUp};
    m_listening = true;
}

Joystick::~Joystick() {
    Destroy();
}

void Joystick::Destroy() {
    // The exchange clears the flag as it reads it, so a second call, such as the destructor's
    // after an explicit `Destroy`, returns here.
    if (!std::exchange(m_listening, false) || !m_control)
        return;
    m_control->onMoveStart -= {this, &Joystick::MoveStart};
    m_control->onMove -= {this, &Joystick::Move};
    m_control->onMoveEnd -= {this, &Joystick::MoveEnd};
    m_control->onTouchStart -= {this, &Joystick::TouchStart};
    m_control->onTouchUp -= {this, &Joystick::TouchUp};
}

void Joystick::ForceResetJoyStick() {
    if (m_control)
        m_control->ForceResetJoyStick();
}

bool Joystick::Enable() const {
    return m_control->Enabled();
}

void Joystick::SetEnable(bool enable) {
    m_control->SetEnable(enable);
}

bool Joystick::Visible() const {
    return m_control->visible();
}

void Joystick::SetVisible(bool visible) {
    m_control->visible(visible);
}

Vector2 Joystick::AnchorOffset() const {
    return m_control->anchorOffet();
}

void Joystick::SetAnchorOffset(Vector2 offset) {
    m_control->anchorOffet(offset);
}

int Joystick::Anchor() const {
    return static_cast<int>(m_control->anchor());
}

void Joystick::SetAnchor(int anchor) {
    // The number is cast unchecked, so pass one that the enum defines; the joystick type and area
    // setters work the same way.
    m_control->anchor(static_cast<VornBase::RectAnchor>(anchor));
}

int Joystick::JoystickType() const {
    return static_cast<int>(m_control->joystickType);
}

void Joystick::SetJoystickType(int type) {
    m_control->joystickType = static_cast<VornJoystick::JoystickType>(type);
}

int Joystick::DynamicArea() const {
    return static_cast<int>(m_control->joystickArea);
}

void Joystick::SetDynamicArea(int area) {
    m_control->joystickArea = static_cast<VornJoystick::JoystickArea>(area);
}

bool Joystick::DynamicKeepShow() const {
    return m_control->dynamicKeepShow;
}

void Joystick::SetDynamicKeepShow(bool keep) {
    m_control->dynamicKeepShow = keep;
}

bool Joystick::EnableXAxis() const {
    return m_control->axisX.enable;
}

void Joystick::SetEnableXAxis(bool enable) {
    m_control->axisX.enable = enable;
}

bool Joystick::EnableYAxis() const {
    return m_control->axisY.enable;
}

void Joystick::SetEnableYAxis(bool enable) {
    m_control->axisY.enable = enable;
}

Vector2 Joystick::Axis() const {
    return {m_control->axisX.axisValue, m_control->axisY.axisValue};
}

bool Joystick::IsOnDrag() const {
    return m_control->isOnDrag;
}

int Joystick::TouchIndex() const {
    return m_control->TouchIndex();
}

void Joystick::MoveStart() {
    // The callback is tested when the event arrives, so it may be assigned after construction;
    // until then the event is dropped.
    if (OnJoystickMoveStart)
        OnJoystickMoveStart();
}

void Joystick::Move(Vector2 axis) {
    if (OnJoystickMove)
        OnJoystickMove(axis);
}

void Joystick::MoveEnd() {
    if (OnJoystickMoveEnd)
        OnJoystickMoveEnd();
}

void Joystick::TouchStart() {
    if (OnJoystickTouchStart)
        OnJoystickTouchStart();
}

void Joystick::TouchUp(bool inThumb, bool isHandUp) {
    if (OnJoystickTouchUp)
        OnJoystickTouchUp(inThumb, isHandUp);
}

}  // namespace velk::Utils
