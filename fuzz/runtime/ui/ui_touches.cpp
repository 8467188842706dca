/*
 * Feeds touches to a small window whose handlers may switch off or destroy its own objects while
 * an event is being handled. BuildWindow sets up a canvas with a scroll view and four controls,
 * which all call one shared handler. For each frame the target first stores what that handler is
 * to do, then pushes a touch and steps the frame driver, so a control that reacts uses the current
 * bytes.
 */
#include "fuzz/support/target.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/controls/input_field.h"
#include "runtime/ui/controls/scroll_view.h"
#include "runtime/ui/controls/toggle.h"
#include "runtime/ui/events/input_module.h"
#include "tests/support/frame_driver.h"

namespace velk {
namespace {

/// Controls side by side in a scroll view. Whichever is used runs `react`.
std::vector<Ref<SceneObject>> BuildWindow(const Action<>& react) {
    std::vector<Ref<SceneObject>> objects{SceneObject::Create()};
    objects[0]->AddComponent<Canvas>();
    objects[0]->AddComponent<GraphicRaycaster>();
    objects[0]->AddComponent<EventSystem>();
    objects[0]->AddComponent<InputModule>();
    // Nests scroll view and content under the root, then places four controls 64 wide in the
    // content: i = 3 spans 64 to 128 and becomes objects[4].
    for (int i = 0; i < 6; ++i) {
        const Ref<UiRect> rect = UiRect::Create("Part", objects[std::min(i, 2)]->GetTransform());
        rect->SetAnchors({}, {});
        rect->SetOffsets({i < 2 ? 0 : (i - 2) * 64.0f, 0}, {i < 2 ? 256 : (i - 1) * 64.0f, 256});
        objects.push_back(rect->GetSceneObject());
        objects.back()->AddComponent<Text>();
    }
    const auto scroll = objects[1]->AddComponent<ScrollView>();
    scroll->content = UiRect::Of(objects[2]);
    scroll->onValueChanged += [react](Vector2) { react(); };
    objects[3]->AddComponent<Button>()->onClick += react;
    objects[4]->AddComponent<Toggle>()->onValueChanged += [react](bool) { react(); };
    const auto slider = objects[5]->AddComponent<Slider>();
    slider->handle = UiRect::Create("Handle", slider->GetTransform());
    slider->onValueChanged += [react](float) { react(); };
    const auto field = objects[6]->AddComponent<InputField>();
    field->textComponent = objects[6]->GetComponent<Text>();
    field->onEndEdit += [react](const std::string&) { react(); };
    return objects;
}

}  // namespace

// Three bytes a frame: a finger and its phase, its place, and what a handler does to which object.
VELK_FUZZ_TARGET(input) {
    static test::FrameDriver frames;
    std::vector<Ref<SceneObject>> objects;
    int mischief = 0;
    objects = BuildWindow([&] {
        // With 7 objects, 20 picks objects[4] and, as 20 / 8 is 2, destroys it. Quotients 0 and 3
        // change nothing.
        const Ref<SceneObject> victim = objects[mischief % 8 % objects.size()];
        if (victim && mischief / 8 == 1)
            victim->SetActive(!victim->ActiveSelf());
        else if (mischief / 8 == 2)
            DestroyNow(victim);
    });

    // At most 40 frames; one or two bytes left over are dropped.
    for (input = input.first(std::min<std::size_t>(input.size(), 120)); input.size() >= 3; input = input.subspan(3)) {
        mischief = input[2] % 32;
        // The first byte also gives the height: 7 is finger 1, phase 3 and y = 7.
        Input::Push(Touch{input[0] & 1, static_cast<TouchPhase>(input[0] / 2 % 5), {1.0f * input[1], 1.0f * input[0]}});
        frames.Step();
    }
    DestroyNow(objects[0]);
    frames.Step();
}

}  // namespace velk
