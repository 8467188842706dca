#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/math/shapes.h"
#include "runtime/gestures/gesture_events.h"
#include "runtime/gestures/gesture_settings.h"
#include "runtime/input/input.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;

/// Turns the runtime's touches into the gestures of `GestureEvents`, once a frame. A touch that begins outside the
/// UI picks a scene object through the pick cameras: they are tried in order, missing and disabled ones skipped;
/// each casts one ray through the touch against `pickMask`, and the first with a hit decides, through
/// `GestureEvents::OnCustomPick` when it is set and else by the nearest hit. With no pick camera nothing is picked,
/// and a warning is logged once. Main thread only.
class GestureRecognizer final : public Component {
public:
    struct PickCamera {
        Ref<Camera> camera;
        /// Draws the UI: not used for picks in the scene.
        bool isUiCamera = false;
    };

    static constexpr int MAX_PICK_HITS = 3;

    GestureSettings settings;
    /// Pick the object under each touch.
    bool autoSelect = true;
    /// Layers that picks hit.
    std::uint32_t pickMask = ~0u;
    /// Tell touches over the UI apart.
    bool uiDetection = true;

    void AddPickCamera(const Ref<Camera>& camera, bool isUiCamera = false);
    /// Removes every registration of `camera`.
    void RemovePickCamera(const Ref<Camera>& camera);
    void ClearPickCameras() { m_cameras.clear(); }
    std::span<const PickCamera> PickCameras() const { return m_cameras; }

    /// The object that a touch at `screenPoint` picks; empty for none.
    Ref<SceneObject> Pick(Vector2 screenPoint);
    /// Fingers on the screen now.
    int FingerCount() const { return static_cast<int>(m_fingers.size()); }

    /// One update over `touches` at unscaled time `now`, as the frame does it; for a recogniser driven by hand.
    void Process(std::span<const Touch> touches, float now);

private:
    enum class Phase { Pending, LongTap, Drag, Swipe, Done };

    struct Finger {
        int id = 0;
        Vector2 start;
        Vector2 position;
        Vector2 lastEventPosition;
        float startTime = 0;
        Phase phase = Phase::Pending;
        /// It joined a gesture of several fingers, so it can't tap any more.
        bool multi = false;
        bool overUi = false;
        Ref<SceneObject> picked;
        Ref<SceneObject> uiElement;
        bool seen = false;
    };

    struct TwoFingers {
        bool active = false;
        float lastDistance = 0;
        float lastAngle = 0;
        float startDistance = 0;
        float startAngle = 0;
        bool pinching = false;
        bool twisting = false;
    };

    void OnUpdate() override;

    Finger& Begin(const Touch& touch, float now);
    void FollowSingle(Finger& finger, float now);
    void End(Finger& finger, float now);
    /// Ends a drag, swipe or long tap that the finger was making.
    void EndSingle(Finger& finger, const Gesture& gesture);
    void FollowTwo(float now);
    void EndTwo(float now);
    Gesture Describe(const Finger& finger, float now) const;
    Gesture DescribeTwo(float now) const;
    /// Raises `event` for the finger, or the over-UI event for a finger over the UI.
    void Report(const Finger& finger, const GestureHandler& event, float now) const;
    /// Over the UI, every event is the over-UI one.
    static void RaiseFor(bool overUi, const GestureHandler& event, const Gesture& gesture);
    static void RaiseFor(const Finger& finger, const GestureHandler& event, const Gesture& gesture);
    static void Raise(const GestureHandler& event, const Gesture& gesture);
    /// The objects that the ray hits on `pickMask`, up to the array's length, nearest first.
    int CastPickRay(const Ray& ray, std::array<Ref<SceneObject>, MAX_PICK_HITS>& hits) const;

    std::vector<PickCamera> m_cameras;
    std::vector<Finger> m_fingers;
    TwoFingers m_two;
    float m_lastTapTime = -1000;
    Vector2 m_lastTapPosition;
    bool m_warnedNoCamera = false;
};

}  // namespace velk
