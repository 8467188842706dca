/*
 * Shared ground for tests of lists that fill and reuse their children while scrolling. A test
 * calls `MakeView`, adds its list or layout to the inactive view, passes `Filler` as the callback
 * and then calls `Open`. From then on `shown` records which data index each child was last given,
 * and the other helpers read it along with the content's position. Input helpers advance one frame
 * for each touch event.
 */
#pragma once

#include <numeric>
#include <unordered_map>

#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/controls/scroll_view.h"
#include "runtime/ui/events/input_module.h"
#include "runtime/ui/layout/layout_group.h"
#include "tests/support/runtime_test.h"

namespace velk::test {

// `Indices(3, 4)` gives 3, 4, 5, 6, ready to compare with `Shown`.
inline std::vector<int> Indices(int first, int count) {
    std::vector<int> indices(count);
    std::iota(indices.begin(), indices.end(), first);
    return indices;
}

/// An overlay canvas with an event system, and a scroll view of 500 x 500 in its middle.
class ListTest : public RuntimeTest {
protected:
    static constexpr Vector2 MIDDLE{640, 360};

    ListTest() {
        canvas->GetSceneObject()->AddComponent<Canvas>();
        canvas->GetSceneObject()->AddComponent<GraphicRaycaster>();
        const Ref<SceneObject> events = SceneObject::Create();
        events->AddComponent<EventSystem>();
        events->AddComponent<InputModule>();
    }

    static Ref<UiRect> MakeRect(const Ref<Transform>& parent, Vector2 size) {
        const Ref<UiRect> rect = UiRect::Create("Item", parent);
        rect->SetSizeDelta(size);
        return rect;
    }

    /// With one item of 100 x 100 in its content. It stays inactive until `Open`.
    template <class View = ScrollView>
    Ref<View> MakeView(bool vertical = true) {
        const Ref<UiRect> rect = MakeRect(canvas, {500, 500});
        // Switched off before the components are added, so that they don't start with a half-built
        // view.
        rect->GetSceneObject()->SetActive(false);
        rect->GetSceneObject()->AddComponent<Graphic>();
        view = rect->GetSceneObject()->AddComponent<View>();
        view->vertical = vertical;
        view->horizontal = !vertical;
        view->movementType = ScrollView::Movement::Clamped;
        view->inertia = false;
        view->viewport = MakeRect(rect, {500, 500});
        view->content = content = MakeRect(view->viewport, {500, 500});
        // Anchored and pivoted at the top left, so the content's position is its distance from the
        // unscrolled state.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        item = MakeRect(content, {100, 100})->GetSceneObject();
        // Forgets the children of an earlier view in the same test.
        shown.clear();
        return view.As<View>();
    }

    template <class Group>
    Ref<Group> LayOutWith() {
        // Relies on `MakeView` having been called. The content is fitted along the scrolling axis
        // only, so it grows with its items.
        const auto fitter = content->GetSceneObject()->AddComponent<ContentSizeFitter>();
        (view->vertical ? fitter->verticalFit : fitter->horizontalFit) = ContentSizeFitter::Fit::PreferredSize;
        return content->GetSceneObject()->AddComponent<Group>();
    }

    void Open() { view->GetSceneObject()->SetActive(true); }

    Action<int, const Ref<Transform>&> Filler() {
        // Captures the fixture, and overwrites the old index when a child is reused.
        return [this](int index, const Ref<Transform>& child) { shown[child] = index; };
    }

    /// What the content's active children were last filled with, in their order.
    std::vector<int> Shown() {
        std::vector<int> indices;
        for (const Ref<Transform>& child : content->Children())
            if (child->GetSceneObject()->ActiveSelf())
                indices.push_back(shown.at(child));
        // An active child that was never filled makes `at` throw, instead of passing as index 0.
        return indices;
    }

    /// How far below the view's top the data item begins.
    float DepthInView(int index) {
        // Inactive children keep their last index, so they must be skipped. The viewport's top is
        // at 250, half of 500; an item whose top edge is at 150 is thus 100 deep. With no match,
        // the NaN fails every comparison.
        for (const auto& [child, shownIndex] : shown)
            if (shownIndex == index && child->GetSceneObject()->ActiveSelf())
                return 250 - child.As<UiRect>()->RectIn(*view->viewport).Max().y;
        return NAN;
    }

    // The flag serves as the index: 1 picks y, 0 picks x.
    float Scrolled() const { return content->AnchoredPosition()[view->vertical]; }

    void Finger(TouchPhase phase, Vector2 position) {
        Input::Push(Touch{0, phase, position});
        frames.Step();
    }

    void Tap(Vector2 position) {
        Finger(TouchPhase::Began, position);
        Finger(TouchPhase::Ended, position);
    }

    /// The scroll view follows just `distance`: the finger first moves sideways, to pass the threshold.
    void Drag(Vector2 distance, int steps = 4) {
        // The sideways shift of 20 lies on the axis that doesn't scroll. For (0, 100) the finger
        // goes from (640, 360) to (660, 360) and then in four moves to (660, 460). `steps` is a
        // divisor and must be at least 1.
        const Vector2 start = MIDDLE + (distance.x == 0 ? Vector2(20, 0) : Vector2(0, 20));
        Finger(TouchPhase::Began, MIDDLE);
        for (int step = 0; step <= steps; ++step)
            Finger(TouchPhase::Moved, start + distance * static_cast<float>(step) / static_cast<float>(steps));
        Finger(TouchPhase::Ended, start + distance);
    }

    const Ref<UiRect> canvas = UiRect::Create("Canvas", {});
    Ref<ScrollView> view;
    Ref<UiRect> content;
    Ref<SceneObject> item;
    std::unordered_map<Ref<Transform>, int> shown;
};

}  // namespace velk::test
