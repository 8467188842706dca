#include "app/events/input.h"
#include "bench/support/comparison.h"
#include "input/input_manager.h"
#include "input/input_mod.h"
#include "runtime/gestures/gesture_recognizer.h"

namespace velk::bench {

VELK_BENCHMARK(TouchFrame) {
    // Ten fingers moving through the recogniser: once through the input module and its slots, once to bare handlers.
    Utils::InputManager::Inst().Initialize();
    ZoEGame::InputMod::Inst().InitInput();
    const Ref<GestureRecognizer> ours = Utils::InputManager::Inst().Recognizer();
    int raised = 0;
    ZoEGame::Events::Input::OnTouchMove += [&](const Gesture&) { ++raised; };
    ZoEGame::Events::Input::OnTouch += [&](const Gesture&) { ++raised; };

    std::vector<Touch> touches;
    for (int finger = 0; finger < 10; ++finger)
        touches.push_back({finger, TouchPhase::Began, {40.0f * finger, 100}});
    ours->Process(touches, 0);
    for (Touch& touch : touches)
        touch.phase = TouchPhase::Moved;
    float now = 0, step = 0;
    const auto move = [&] {
        step = step > 50 ? -50 : step + 1;
        for (Touch& touch : touches)
            touch.position.y = 100 + step;
        now += 0.016f;
    };
    // The recogniser's events are shared, so each side puts its own handlers in place first.
    const GestureHandler throughTheModule = GestureEvents::OnTouchDown;
    const GestureHandler bare =
        GestureHandler([&](const Gesture&) { ++raised; }) + GestureHandler([&](const Gesture&) { ++raised; });

    Compare(
        {.target = 2, .noAllocation = true},
        [&] {
            GestureEvents::OnTouchDown = throughTheModule;
            move();
            ours->Process(touches, now);
        },
        [&] {
            GestureEvents::OnTouchDown = bare;
            move();
            ours->Process(touches, now);
        });
    benchmark::DoNotOptimize(raised);
}

}  // namespace velk::bench
