/*
 * Follows fingers from frame to frame and raises gesture events from how far, how fast and how
 * long they move. `Process` matches touches to stored fingers by id, handles the pair, then a lone
 * finger, and last the fingers that went away, so that their closing events still find them in
 * `m_fingers`. The first two entries there share the measures in `m_two`. What a touch picked and
 * whether it is over the UI are settled in `Begin` and hold until it ends.
 */
#include "runtime/gestures/gesture_recognizer.h"

#include <algorithm>
#include <cmath>

#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"
#include "runtime/ui/events/event_system.h"

namespace velk {
namespace {

constexpr int MAX_FINGERS = 10;

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

SwipeDirection DirectionOf(Vector2 movement) {
    // Without this test a movement of zero would read as Left: 0 >= 0 takes the horizontal branch,
    // and x is not above 0.
    if (movement == Vector2::Zero())
        return SwipeDirection::None;
    // The longer axis decides and a tie goes to the horizontal: (5, 5) is Right, (3, -8) is Down.
    if (std::abs(movement.x) >= std::abs(movement.y))
        return movement.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return movement.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

}  // namespace

VELK_REGISTER_TYPE(GestureRecognizer, "GestureRecognizer")
    .Base<Component>()
    .Field("autoSelect", &GestureRecognizer::autoSelect)
    .Field("pickMask", &GestureRecognizer::pickMask)
    .Field("uiDetection", &GestureRecognizer::uiDetection);

void GestureRecognizer::AddPickCamera(const Ref<Camera>& camera, bool isUiCamera) {
    m_cameras.push_back({camera, isUiCamera});
}

void GestureRecognizer::RemovePickCamera(const Ref<Camera>& camera) {
    std::erase_if(m_cameras, [&](const PickCamera& entry) { return entry.camera == camera; });
}

void GestureRecognizer::OnUpdate() {
    Process(Input::Touches(), Time::UnscaledNow());
}

void GestureRecognizer::Process(std::span<const Touch> touches, float now) {
    if (m_fingers.capacity() == 0)
        m_fingers.reserve(MAX_FINGERS);
    for (Finger& finger : m_fingers)
        finger.seen = false;
    for (const Touch& touch : touches) {
        auto found = std::ranges::find(m_fingers, touch.fingerId, &Finger::id);
        if (found == m_fingers.end()) {
            // A touch first seen when it is already over has no finger to end, so it raises
            // nothing.
            if (IsOver(touch.phase))
                continue;
            Begin(touch, now);
            // `Begin` appends to the vector, which invalidates the iterator in `found`, so it is
            // taken anew.
            found = m_fingers.end() - 1;
        }
        // Taken from an ending touch too, so that its last events report where it lifted.
        found->position = touch.position;
        found->seen = !IsOver(touch.phase);
    }

    // Runs before the loop below overwrites `lastEventPosition`: the pair's `deltaPosition` needs
    // last frame's values. A finger ending in this frame still counts.
    if (m_fingers.size() >= 2)
        FollowTwo(now);
    bool anyEnded = false;
    for (std::size_t i = 0; i < m_fingers.size(); ++i) {
        Finger& finger = m_fingers[i];
        if (!finger.seen) {
            anyEnded = true;
            continue;
        }
        Report(finger, GestureEvents::OnTouchDown, now);
        // `multi` outlasts the pair: the finger left over after a pinch makes no drag, swipe or
        // long tap, only touch events.
        if (m_fingers.size() == 1 && !finger.multi)
            FollowSingle(finger, now);
        finger.lastEventPosition = finger.position;
    }
    if (!anyEnded)
        return;

    // A finger that was not reported went away without an end, as when the window loses the touch.
    if (m_two.active && (!m_fingers[0].seen || !m_fingers[1].seen))
        EndTwo(now);
    // Erasing waits until all ends are reported, so `fingerCount` includes the lifting finger: the
    // last one reports 1, not 0.
    for (std::size_t i = 0; i < m_fingers.size(); ++i)
        if (!m_fingers[i].seen)
            End(m_fingers[i], now);
    std::erase_if(m_fingers, [](const Finger& finger) { return !finger.seen; });
}

GestureRecognizer::Finger& GestureRecognizer::Begin(const Touch& touch, float now) {
    Finger& finger = m_fingers.emplace_back();
    finger.id = touch.fingerId;
    finger.start = finger.position = finger.lastEventPosition = touch.position;
    finger.startTime = now;
    // The UI is asked first because a touch over it must not pick a scene object. With
    // `uiDetection` off, touches over the UI pick and report like any other.
    if (uiDetection) {
        const std::vector<RaycastResult> under = EventSystem::RaycastAll(touch.position);
        if (!under.empty()) {
            finger.overUi = true;
            finger.uiElement = under.front().object;
        }
    }
    if (autoSelect && !finger.overUi)
        finger.picked = Pick(touch.position);
    Report(finger, GestureEvents::OnTouchStart, now);
    return finger;
}

// Moves a lone finger through its phases. A Pending finger becomes a Swipe or Drag by moving and a
// LongTap by keeping still; a LongTap that moves becomes a Drag, whatever its speed. Movement is
// tested before the holding time.
void GestureRecognizer::FollowSingle(Finger& finger, float now) {
    const float elapsed = now - finger.startTime;
    const bool moved = Vector2::Distance(finger.position, finger.start) >= settings.moveThreshold;
    const bool stepped = finger.position != finger.lastEventPosition;
    const auto raise = [&](const GestureHandler& event) { Report(finger, event, now); };
    switch (finger.phase) {
        case Phase::Pending:
            if (moved) {
                // Average speed since the touch began: with the default limit of 600, 12 pixels in
                // 0.01 s (1200) are a swipe and 12 pixels in 0.1 s (120) a drag. The lower bound
                // avoids dividing by zero.
                const float speed = Vector2::Distance(finger.position, finger.start) / std::max(elapsed, 1e-4f);
                const bool swipe = speed >= settings.swipeMinSpeed;
                finger.phase = swipe ? Phase::Swipe : Phase::Drag;
                raise(swipe ? GestureEvents::OnSwipeStart : GestureEvents::OnDragStart);
                raise(swipe ? GestureEvents::OnSwipe : GestureEvents::OnDrag);
            } else if (elapsed >= settings.longTapTime) {
                finger.phase = Phase::LongTap;
                raise(GestureEvents::OnLongTapStart);
            }
            break;
        case Phase::LongTap:
            if (!moved)
                return raise(GestureEvents::OnLongTap);
            raise(GestureEvents::OnLongTapEnd);
            finger.phase = Phase::Drag;
            raise(GestureEvents::OnDragStart);
            raise(GestureEvents::OnDrag);
            break;
        case Phase::Drag:
            if (stepped)
                raise(GestureEvents::OnDrag);
            break;
        case Phase::Swipe:
            if (stepped)
                raise(GestureEvents::OnSwipe);
            break;
        case Phase::Done: break;
    }
}

void GestureRecognizer::End(Finger& finger, float now) {
    const Gesture gesture = Describe(finger, now);
    EndSingle(finger, gesture);
    // `FollowSingle` does not run in the frame of the lift, so a finger that jumped in that frame
    // is still Pending and only its distance rules out a tap. Other phases were turned to Done by
    // `EndSingle`.
    const bool still = Vector2::Distance(finger.position, finger.start) < settings.moveThreshold;
    // With the defaults, a still finger lifted after 0.45 s raises neither tap: too late for a
    // simple one, too early for a long one.
    if (finger.phase == Phase::Pending && !finger.multi && still && gesture.actionTime <= settings.tapMaxTime) {
        RaiseFor(finger, GestureEvents::OnSimpleTap, gesture);
        if (now - m_lastTapTime <= settings.doubleTapTime &&
            Vector2::Distance(finger.position, m_lastTapPosition) <= settings.doubleTapDistance) {
            RaiseFor(finger, GestureEvents::OnDoubleTap, gesture);
            // Makes a third quick tap count as a first: lifts at 1.0, 1.2 and 1.4 s give three
            // simple taps but one double tap, at 1.2.
            m_lastTapTime = -1000;
        } else {
            m_lastTapTime = now;
            m_lastTapPosition = finger.position;
        }
    }
    if (finger.overUi)
        Raise(GestureEvents::OnUiTouchUp, gesture);
    else
        Raise(GestureEvents::OnTouchUp, gesture);
}

void GestureRecognizer::EndSingle(Finger& finger, const Gesture& gesture) {
    const Phase phase = std::exchange(finger.phase, Phase::Done);
    if (phase == Phase::Drag)
        RaiseFor(finger, GestureEvents::OnDragEnd, gesture);
    else if (phase == Phase::Swipe)
        RaiseFor(finger, GestureEvents::OnSwipeEnd, gesture);
    else if (phase == Phase::LongTap)
        RaiseFor(finger, GestureEvents::OnLongTapEnd, gesture);
    else if (phase == Phase::Pending)
        finger.phase = Phase::Pending;
}

void GestureRecognizer::FollowTwo(float now) {
    const Vector2 between = m_fingers[1].position - m_fingers[0].position;
    const float distance = between.Magnitude();
    const float angle = std::atan2(between.y, between.x) * Math::RAD_TO_DEG;
    // The first frame of a pair only records the starting distance and angle, and closes what each
    // finger was doing alone.
    if (!m_two.active) {
        m_two = {true, distance, angle, distance, angle, false, false};
        for (Finger& finger : m_fingers) {
            EndSingle(finger, Describe(finger, now));
            finger.phase = Phase::Done;
            finger.multi = true;
        }
        return;
    }
    // Latched, and measured from the start: from 100 pixels apart with a threshold of 8, 105 is no
    // pinch, 108 begins one, and 101 afterwards still reports. The amount reported is per frame: 3
    // at the step from 105 to 108.
    m_two.pinching |= std::abs(distance - m_two.startDistance) >= settings.pinchThreshold;
    // `atan2` jumps between 180 and -180 degrees: from 179 to -179 plain subtraction gives -358,
    // though the line turned by only 2.
    m_two.twisting |= std::abs(Math::DeltaAngle(m_two.startAngle, angle)) >= settings.twistThreshold;
    const float deltaPinch = distance - m_two.lastDistance;
    const float twistAngle = Math::DeltaAngle(m_two.lastAngle, angle);
    m_two.lastDistance = distance;
    m_two.lastAngle = angle;
    // Rounding moves fingers that stand still by a hair; that is no pinch or twist.
    const bool pinched = m_two.pinching && std::abs(deltaPinch) > 0.01f;
    const bool twisted = m_two.twisting && std::abs(twistAngle) > 0.01f;
    if (!pinched && !twisted)
        return;
    Gesture gesture = DescribeTwo(now);
    gesture.deltaPinch = deltaPinch;
    gesture.twistAngle = twistAngle;
    const bool overUi = m_fingers[0].overUi || m_fingers[1].overUi;
    if (pinched)
        RaiseFor(overUi, deltaPinch < 0 ? GestureEvents::OnPinchIn : GestureEvents::OnPinchOut, gesture);
    if (twisted)
        RaiseFor(overUi, GestureEvents::OnTwist, gesture);
}

void GestureRecognizer::EndTwo(float now) {
    const Gesture gesture = DescribeTwo(now);
    const bool overUi = m_fingers[0].overUi || m_fingers[1].overUi;
    // Cleared before the handlers run; the copy tells which gestures had passed their threshold
    // and so need an end event.
    const TwoFingers ended = std::exchange(m_two, {});
    if (ended.pinching)
        RaiseFor(overUi, GestureEvents::OnPinchEnd, gesture);
    if (ended.twisting)
        RaiseFor(overUi, GestureEvents::OnTwistEnd, gesture);
}

Gesture GestureRecognizer::Describe(const Finger& finger, float now) const {
    Gesture gesture;
    gesture.pickedObject = finger.picked;
    gesture.pickedUiElement = finger.uiElement;
    gesture.isOverUi = finger.overUi;
    gesture.fingerId = finger.id;
    gesture.fingerCount = static_cast<int>(m_fingers.size());
    gesture.startPosition = finger.start;
    gesture.position = finger.position;
    gesture.deltaPosition = finger.position - finger.lastEventPosition;
    gesture.actionTime = now - finger.startTime;
    gesture.swipeVector = finger.position - finger.start;
    gesture.swipeLength = gesture.swipeVector.Magnitude();
    gesture.swipe = DirectionOf(gesture.swipeVector);
    return gesture;
}

Gesture GestureRecognizer::DescribeTwo(float now) const {
    const Finger& first = m_fingers[0];
    const Finger& second = m_fingers[1];
    // The id, the picked object, the UI element and the time stay the first finger's; the
    // positions below become midpoints.
    Gesture gesture = Describe(first, now);
    gesture.isOverUi = first.overUi || second.overUi;
    gesture.startPosition = (first.start + second.start) / 2;
    gesture.position = (first.position + second.position) / 2;
    // Fingers parting evenly leave this at zero, while both moving 10 pixels right give (10, 0).
    gesture.deltaPosition = gesture.position - (first.lastEventPosition + second.lastEventPosition) / 2;
    gesture.swipeVector = gesture.position - gesture.startPosition;
    gesture.swipeLength = gesture.swipeVector.Magnitude();
    gesture.swipe = SwipeDirection::None;
    return gesture;
}

void GestureRecognizer::Report(const Finger& finger, const GestureHandler& event, float now) const {
    // Described only for someone who listens: most frames have no listener for most events.
    if (const GestureHandler& target = finger.overUi ? GestureEvents::OnOverUi : event)
        target(Describe(finger, now));
}

void GestureRecognizer::RaiseFor(bool overUi, const GestureHandler& event, const Gesture& gesture) {
    Raise(overUi ? GestureEvents::OnOverUi : event, gesture);
}

void GestureRecognizer::RaiseFor(const Finger& finger, const GestureHandler& event, const Gesture& gesture) {
    RaiseFor(finger.overUi, event, gesture);
}

void GestureRecognizer::Raise(const GestureHandler& event, const Gesture& gesture) {
    if (event)
        event(gesture);
}

Ref<SceneObject> GestureRecognizer::Pick(Vector2 screenPoint) {
    if (m_cameras.empty()) {
        if (!std::exchange(m_warnedNoCamera, true))
            Log::Warning("GestureRecognizer: no pick camera, so touches pick nothing");
        return {};
    }
    for (const PickCamera& entry : m_cameras) {
        if (!entry.camera || entry.isUiCamera || !entry.camera->IsActiveAndEnabled())
            continue;
        std::array<Ref<SceneObject>, MAX_PICK_HITS> hits;
        const int count = CastPickRay(entry.camera->ScreenPointToRay(screenPoint), hits);
        if (count == 0)
            continue;
        // The handler's answer is final: even an empty one ends the search, and later cameras are
        // not tried.
        if (GestureEvents::OnCustomPick)
            return GestureEvents::OnCustomPick(std::span<const Ref<SceneObject>>(hits.data(), count));
        return hits[0];
    }
    return {};
}

int GestureRecognizer::CastPickRay(const Ray& ray, std::array<Ref<SceneObject>, MAX_PICK_HITS>& hits) const {
    std::array<RaycastHit, MAX_PICK_HITS> found;
    const int count = Physics::RaycastNonAlloc(ray, found, Physics::INFINITE_DISTANCE, static_cast<int>(pickMask),
                                               TriggerPolicy::Collide);
    // Slots past `count` stay empty. Hits are not merged, so an object hit on two colliders
    // appears twice.
    for (int i = 0; i < count; ++i)
        hits[i] = found[i].collider->GetSceneObject();
    return count;
}

}  // namespace velk
