#pragma once

#include "base/delegate.h"
#include "input/vorn_base.h"
#include "runtime/input/input.h"
#include "runtime/joystick/vorn_axis.h"
#include "runtime/ui/events/handlers.h"

namespace velk {

/// The on-screen joystick: the finger's offset from the stick's centre becomes two axis values and move events. A
/// static one stays where the window put it; a dynamic one jumps under a finger that touches its area and, with
/// keep-show, goes back to its anchored place afterwards. It updates in the fixed step unless `useFixedUpdate` is
/// off. Main thread only.
class VornJoystick final : public VornBase,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerEnterHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    enum class JoystickType { Dynamic = 0, Static = 1 };
    enum class JoystickArea {
        UserDefined = 0,
        FullScreen = 1,
        Left = 2,
        Right = 3,
        Top = 4,
        Bottom = 5,
        TopLeft = 6,
        TopRight = 7,
        BottomLeft = 8,
        BottomRight = 9,
    };
    enum class RadiusBase { Width = 0, Height = 1 };

    /// Half the control's width, or its height.
    float GetRadius() const;
    void SetEnable(bool enable);
    void ForceResetJoyStick() override;
    /// Forgets the finger that it follows.
    void ResetOverJoyStick();
    /// Centres the thumb and lets go; with `resetAxes`, or without inertia, the axes go to 0 and the move ends.
    void ResetPosition(bool resetAxes);
    /// Whether a touch that began over the area is being followed, and where: in the root canvas and on the screen.
    /// Both keep their values when the answer comes from a touch already followed.
    bool isTouchOverJoystickArea(Vector2& localPosition, Vector2& screenPosition);
    bool isScreenPointOverArea(Vector2 point, Vector2& localPosition);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override { PointerUp(&data); }
    void OnPointerEnter(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    /// The thumb follows the event's position less `origin`.
    void OnDrag(PointerEventData& data, Vector2 origin);

    Action<> onMoveStart;
    Action<Vector2> onMove;
    Action<Vector2> onMoveSpeed;
    Action<> onMoveEnd;
    Action<> onTouchStart;
    /// Whether the press began on the thumb, and whether a real pointer event ended it.
    Action<bool, bool> onTouchUp;
    Action<> OnDownUp, OnDownDown, OnDownLeft, OnDownRight;
    Action<> OnPressUp, OnPressDown, OnPressLeft, OnPressRight;

    JoystickType joystickType = JoystickType::Static;
    bool allowJoystickOverTouchPad = false;
    bool dynamicKeepShow = false;
    RadiusBase radiusBase = RadiusBase::Width;
    VornAxis axisX;
    VornAxis axisY;
    Ref<UiRect> thumb;
    Ref<UiRect> joystick;
    Vector2 v2Start;
    JoystickArea joystickArea = JoystickArea::FullScreen;
    Ref<UiRect> userArea;
    bool OnlyInEdge = false;
    Vector2 thumbPosition;
    bool isDynamicActif = false;
    Vector2 tmpAxis;
    Vector2 OldTmpAxis;
    bool isOnTouch = false;
    float thumbRadius = 0;
    Vector2 originalPos;
    bool isOnPointerDown = false;
    bool dragStart = false;
    bool lastIsTouchInJoystickArea = false;
    bool curFrameTouchInJoystickArea = false;
    bool updateJoystickPos = false;
    Vector2 curFrameLocalPosition;
    Vector2 curFrameScreenPosition;
    bool isDynamic = false;
    bool touchedDoTest = false;
    Touch curFrameTouch;
    int curEffectFingerId = -1;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    void Step();
    void TrackDynamicTouch();
    void SimulateKeys();
    void RaiseMoves();
    void RaiseDirections(VornAxis& axis, float oldValue, bool horizontal);
    /// The press ends, by `data` or by none.
    void PointerUp(PointerEventData* data);
    Vector2 ThumbScreenPoint() const;
    Vector2 RootCanvasSize() const;
};

}  // namespace velk
