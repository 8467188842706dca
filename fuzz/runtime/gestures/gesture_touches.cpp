#include "fuzz/support/target.h"
#include "runtime/gestures/gesture_recognizer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"

namespace velk {

// Frames of touches: a byte whose low bits give the number of touches (0 to 7), then three bytes a touch: finger id
// and phase, x, y. Ids may repeat within a frame, phases come in any order, and handlers change the recogniser.
VELK_FUZZ_TARGET(input) {
    const Ref<SceneObject> root = SceneObject::Create("Touches");
    const Ref<GestureRecognizer> recognizer = root->AddComponent<GestureRecognizer>();
    const Ref<Camera> camera = SceneObject::Create("Camera", root->GetTransform())->AddComponent<Camera>();
    SceneObject::Create("Box", root->GetTransform())
        ->AddComponent<BoxCollider>()
        ->GetTransform()
        ->SetPosition({0, 0, 5});
    recognizer->AddPickCamera(camera);
    int raised = 0;
    const GestureHandler meddle = [&](const Gesture& gesture) {
        ++raised;
        if (gesture.fingerCount > 2)
            recognizer->ClearPickCameras();
        else if (raised % 7 == 0)
            recognizer->AddPickCamera(camera, raised % 2 == 0);
        recognizer->settings.moveThreshold = static_cast<float>(raised % 20);
    };
    for (GestureHandler* event : {&GestureEvents::OnTouchStart, &GestureEvents::OnSimpleTap, &GestureEvents::OnDrag,
                                  &GestureEvents::OnPinchIn, &GestureEvents::OnTwist, &GestureEvents::OnTouchUp})
        *event = meddle;

    std::vector<Touch> touches;
    float now = 0;
    while (!input.empty()) {
        const int count = input[0] % 8;
        input = input.subspan(1);
        touches.clear();
        for (int i = 0; i < count && input.size() >= 3; ++i, input = input.subspan(3))
            touches.push_back({input[0] % 12,
                               static_cast<TouchPhase>(input[0] / 12 % 5),
                               {input[1] * 2.0f - 8, input[2] * 2.0f - 8}});
        now += 0.05f;
        recognizer->Process(touches, now);
    }
    recognizer->Process({}, now + 1);
    for (GestureHandler* event : {&GestureEvents::OnTouchStart, &GestureEvents::OnSimpleTap, &GestureEvents::OnDrag,
                                  &GestureEvents::OnPinchIn, &GestureEvents::OnTwist, &GestureEvents::OnTouchUp})
        *event = {};
    DestroyNow(root);
    // Destroyed objects are freed when a frame ends.
    FrameLoop::RunFrame();
}

}  // namespace velk
