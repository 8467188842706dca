#pragma once

#include "runtime/system/screen.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/graphics/image.h"
#include "tests/support/runtime_test.h"
#include "ui/root/standalone_input_module_ex.h"

namespace velk::test {

/// An overlay of 400 x 400, whose units are screen pixels, under the toolkit's input module.
class TouchTest : public RuntimeTest {
protected:
    TouchTest() {
        Screen::Width = Screen::Height = 400;
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        canvas->AddComponent<EventSystem>();
        module = canvas->AddComponent<StandaloneInputModuleEx>();
        frames.Step();
    }

    /// `area` is from the bottom left of the parent, or else of the screen.
    Ref<SceneObject> AddArea(std::string name, Rect area, const Ref<SceneObject>& parent = {}) {
        const Ref<UiRect> rect = UiRect::Create(std::move(name), (parent ? parent : canvas)->GetTransform());
        rect->SetAnchors({}, {});
        rect->SetOffsets(area.Min(), area.Max());
        return rect->GetSceneObject();
    }

    /// The same, for pointers to hit.
    Ref<SceneObject> AddTarget(std::string name, Rect area, const Ref<SceneObject>& parent = {}) {
        return AddArea(std::move(name), area, parent)->AddComponent<Image>()->GetSceneObject();
    }

    /// Takes one frame.
    void Finger(TouchPhase phase, Vector2 at, int id = 0) {
        Input::Push(Touch{id, phase, at});
        frames.Step();
    }

    /// Holds the finger down for `seconds` and one frame more.
    void Tap(Vector2 at, double seconds = 0) {
        Finger(TouchPhase::Began, at);
        frames.RunFor(seconds);
        Finger(TouchPhase::Ended, at);
    }

    /// Presses on the first point, waits, moves over the others and lets go on the last.
    void Swipe(const std::vector<Vector2>& path, double holdSeconds = 0) {
        Finger(TouchPhase::Began, path.front());
        frames.RunFor(holdSeconds);
        for (const Vector2& point : std::span(path).subspan(1))
            Finger(TouchPhase::Moved, point);
        Finger(TouchPhase::Ended, path.back());
    }

    /// A handler for any event, which appends `name` to what `TakeNotes` gives.
    auto Note(std::string name) {
        return [this, name](const auto&...) { notes.push_back(name); };
    }

    /// What was noted since the last call, with blanks between.
    std::string TakeNotes() {
        std::string joined;
        for (const std::string& note : std::exchange(notes, {}))
            joined += (joined.empty() ? "" : " ") + note;
        return joined;
    }

    Ref<SceneObject> canvas;
    Ref<StandaloneInputModuleEx> module;
    std::vector<std::string> notes;
};

}  // namespace velk::test
