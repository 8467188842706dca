/*
 * Times a frame of ten moving touches going through a GestureRecognizer against a plain loop that
 * matches fingers by id and calls a handler. Both sides share the touch list and the step that
 * moves it. The touches are processed once as Began before timing, so the measured frames carry
 * only Moved.
 */
#include "bench/support/comparison.h"
#include "runtime/gestures/gesture_recognizer.h"
#include "runtime/scene/scene_object.h"

namespace velk::bench {

VELK_BENCHMARK(GestureFrame) {
    const Ref<GestureRecognizer> recognizer = SceneObject::Create("Touches")->AddComponent<GestureRecognizer>();
    int raised = 0;
    GestureEvents::OnTouchDown = [&](const Gesture&) { ++raised; };
    std::vector<Touch> touches;
    for (int finger = 0; finger < 10; ++finger)
        touches.push_back({finger, TouchPhase::Began, {40.0f * finger, 100}});
    recognizer->Process(touches, 0);
    for (Touch& touch : touches)
        touch.phase = TouchPhase::Moved;

    // The bare walk: each finger found by id among those down, moved, and handed to a handler.
    struct Finger {
        int id;
        Vector2 position, delta;
    };
    std::vector<Finger> fingers;
    for (const Touch& touch : touches)
        fingers.push_back({touch.fingerId, touch.position, {}});
    Action<const Finger&> onFinger = [&](const Finger&) { ++raised; };

    float now = 0, step = 0;
    Compare(
        {.target = 3, .noAllocation = true},
        [&] {
            // The step climbs to 51 and then drops to -50, so y sweeps from 50 to 151 and each
            // call gives the touches a new position.
            step = step > 50 ? -50 : step + 1;
            for (Touch& touch : touches)
                touch.position.y = 100 + step;
            recognizer->Process(touches, now += 0.016f);
        },
        [&] {
            step = step > 50 ? -50 : step + 1;
            for (Touch& touch : touches)
                touch.position.y = 100 + step;
            for (const Touch& touch : touches)
                for (Finger& finger : fingers)
                    if (finger.id == touch.fingerId) {
                        finger.delta = touch.position - finger.position;
                        finger.position = touch.position;
                        onFinger(finger);
                        break;
                    }
        });
    // Keeps the counter observable, so the compiler can't drop the handlers' increments as unused
    // work.
    benchmark::DoNotOptimize(raised);
}

}  // namespace velk::bench
