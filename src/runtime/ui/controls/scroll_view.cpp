/*
 * Moves a content rectangle behind a viewport by dragging, wheel, scrollbars and leftover speed.
 * Input handlers set the anchored position at once; `OnLateUpdate` then rebuilds the layout,
 * coasts or measures the drag's speed, and announces what changed. Limits come from
 * `ContentBounds`, which is never smaller than the view, and from `Overshoot`, the move that would
 * bring a position back within them. `m_contentAtStart` and `m_lastPosition` are positions of the
 * content, so code that moves it during a drag must use `Shift` to keep them in step.
 */
#include "runtime/ui/controls/scroll_view.h"

#include "base/reflection/describe.h"
#include "runtime/scene/time.h"
#include "runtime/ui/layout/layout.h"

namespace velk {
namespace {

/// Less than this is rounding, not distance.
constexpr float TINY = 0.01f;
// Slower than this, in units a second, counts as standing still.
constexpr float MIN_SPEED = 1;
// The share of the newly measured speed taken up per second: a frame of 0.02 s takes 0.2 of it.
constexpr float VELOCITY_RESPONSE = 10;

/// How far a pull of `distance` beyond the edge really goes: ever less, and never a whole view.
float Stretched(float distance, float viewSize) {
    constexpr float GIVE = 0.55f;
    // The absolute value keeps the sign of the pull. In a view of 200 a pull of 100 goes 11000 /
    // 255, about 43.
    return viewSize <= 0 ? 0 : distance * GIVE * viewSize / (std::abs(distance) * GIVE + viewSize);
}

}  // namespace

VELK_REGISTER_ENUM(ScrollView::Movement, "ScrollView.Movement",
                   {{"Unrestricted", ScrollView::Movement::Unrestricted},
                    {"Elastic", ScrollView::Movement::Elastic},
                    {"Clamped", ScrollView::Movement::Clamped}});
VELK_REGISTER_TYPE(ScrollView, "ScrollView")
    .Base<UiComponent>()
    .Field("content", &ScrollView::content)
    .Field("viewport", &ScrollView::viewport)
    .Field("horizontalScrollbar", &ScrollView::horizontalScrollbar)
    .Field("verticalScrollbar", &ScrollView::verticalScrollbar)
    .Field("horizontal", &ScrollView::horizontal)
    .Field("vertical", &ScrollView::vertical)
    .Field("movementType", &ScrollView::movementType)
    .Field("elasticity", &ScrollView::elasticity)
    .Field("inertia", &ScrollView::inertia)
    .Field("decelerationRate", &ScrollView::decelerationRate)
    .Field("scrollSensitivity", &ScrollView::scrollSensitivity);

Rect ScrollView::ContentBounds() const {
    // Parent by parent and not through the world, which would cost a long list its precision.
    const Ref<UiRect> view = View();
    Rect bounds = content->RectIn(*view);
    if (content->Parent() == view && content->LocalRotation() == Quaternion()) {
        const Vector2 scale = content->LocalScale().Xy(),
                      min = content->LocalPosition().Xy() + Vector2::Scale(content->GetRect().Min(), scale);
        bounds = {min.x, min.y, content->GetRect().width * scale.x, content->GetRect().height * scale.y};
    }
    // Content smaller than the view is treated as if it filled it, with the missing room shared
    // out by its pivot. Content 100 high in a view of 300 with a pivot y of 1 gets all 200 below
    // it, so it rests at the top.
    const Vector2 lack = Vector2::Max(view->GetRect().Size() - bounds.Size(), {});
    return {bounds.x - lack.x * content->Pivot().x, bounds.y - lack.y * content->Pivot().y, bounds.width + lack.x,
            bounds.height + lack.y};
}

Vector2 ScrollView::NormalizedPosition() const {
    if (!content)
        return {};
    const Rect view = View()->GetRect(), bounds = ContentBounds();
    Vector2 position;
    for (const int axis : {0, 1}) {
        const float hidden = (bounds.Size() - view.Size())[axis], before = (view.Min() - bounds.Min())[axis];
        // 0 is the left or bottom end, 1 the right or top. With 500 hidden and 250 of it before
        // the view the result is 0.5. When nothing is hidden the division is avoided and the
        // answer is 0 or 1.
        position[axis] = hidden > TINY ? before / hidden : before > TINY;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(0, position.x);
    SetNormalizedPosition(1, position.y);
}

void ScrollView::SetNormalizedPosition(int axis, float position) {
    if (!content)
        return;
    // The bounds must reflect pending layout changes, but a rebuild must not be started from
    // within one.
    if (!Layout::IsRebuilding())
        Layout::RebuildDirty();
    const Rect view = View()->GetRect(), bounds = ContentBounds();
    // With 500 hidden, 250 of it below the view, position 1 gives 250 - 500 = -250: the content
    // moves down and shows its top.
    const float distance = (view.Min() - bounds.Min())[axis] - position * (bounds.Size() - view.Size())[axis];
    // Written as a negation so that NaN is turned away too.
    if (!(std::abs(distance) > TINY))
        return;
    Vector2 moved = content->AnchoredPosition();
    moved[axis] += distance;
    content->SetAnchoredPosition(moved);
    velocity[axis] = 0;
}

// Moves the drag's reference points along with the content, so a drag under way does not jump and
// the shift is not taken for speed.
void ScrollView::Shift(Vector2 distance) {
    content->SetAnchoredPosition(content->AnchoredPosition() + distance);
    m_contentAtStart += distance;
    m_lastPosition += distance;
}

Vector2 ScrollView::Overshoot(Vector2 position) const {
    const Rect view = View()->GetRect(), bounds = ContentBounds();
    const Vector2 move = position - content->AnchoredPosition();
    // As the bounds are at least as large as the view, only one of the two terms acts on an axis.
    // With a view from 0 to 300, bounds from -500 to 300 and a move of -40, the top falls to 260
    // and the result is 40.
    Vector2 back =
        Vector2::Min(view.Min() - bounds.Min() - move, {}) + Vector2::Max(view.Max() - bounds.Max() - move, {});
    for (const int axis : {0, 1})
        if (movementType == Movement::Unrestricted || !Moves(axis) || std::abs(back[axis]) < TINY)
            back[axis] = 0;
    return back;
}

void ScrollView::MoveTo(Vector2 position) {
    const Vector2 now = content->AnchoredPosition();
    content->SetAnchoredPosition({horizontal ? position.x : now.x, vertical ? position.y : now.y});
}

void ScrollView::OnEnable() {
    if (horizontalScrollbar)
        horizontalScrollbar->onValueChanged += {this, &ScrollView::OnHorizontalBar};
    if (verticalScrollbar)
        verticalScrollbar->onValueChanged += {this, &ScrollView::OnVerticalBar};
}

void ScrollView::OnDisable() {
    if (horizontalScrollbar)
        horizontalScrollbar->onValueChanged -= {this, &ScrollView::OnHorizontalBar};
    if (verticalScrollbar)
        verticalScrollbar->onValueChanged -= {this, &ScrollView::OnVerticalBar};
    // Otherwise the view would still count as dragged when enabled again, and would not coast.
    m_dragging = false;
    StopMovement();
}

void ScrollView::OnLateUpdate() {
    if (!content)
        return;
    // Its edges must be those of this frame's items.
    Layout::RebuildDirty();
    // Unscaled time keeps scrolling independent of the game's time scale, and the test for zero
    // protects the division below. `content` is tested again because the rebuild may have run code
    // that cleared it.
    if (const float seconds = Time::UnscaledDeltaTime(); seconds > 0 && content) {
        if (!m_dragging)
            Coast(seconds);
        else if (inertia)
            velocity = Math::Lerp(velocity, (content->AnchoredPosition() - m_lastPosition) / seconds,
                                  seconds * VELOCITY_RESPONSE);
        m_lastPosition = content->AnchoredPosition();
    }
    if (content)
        Announce();
}

void ScrollView::Coast(float seconds) {
    Vector2 position = content->AnchoredPosition();
    const Vector2 back = Overshoot(position);
    // At rest within the limits nothing is written.
    if (back == Vector2() && velocity == Vector2())
        return;

    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        if (movementType == Movement::Elastic && back[axis] != 0) {
            const float edge = position[axis] + back[axis];
            // Pulls towards the edge and updates `speed` through the reference; the next lines
            // settle it there once it is slow and less than 1 away.
            position[axis] = Math::SmoothDamp(position[axis], edge, speed, elasticity, seconds);
            if (std::abs(speed) < MIN_SPEED && std::abs(edge - position[axis]) < 1)
                position[axis] = edge;
        } else {
            // The power makes the slowing independent of the frame rate: a rate of 0.25 leaves a
            // quarter of the speed after one second and half after half a second.
            speed *= inertia && Moves(axis) ? std::pow(decelerationRate, seconds) : 0;
            position[axis] += speed * seconds;
        }
        speed = std::abs(speed) < MIN_SPEED ? 0 : speed;
    }
    // Clamped movement is corrected after the step, so a fast frame ends at the edge.
    MoveTo(movementType == Movement::Clamped ? position + Overshoot(position) : position);
}

void ScrollView::Announce() {
    const std::pair now(View()->GetRect(), ContentBounds());
    // Stores the new state before calling out, and stays silent while neither the view nor the
    // bounds have changed.
    if (std::exchange(m_announced, now) == now)
        return;
    const Vector2 position = NormalizedPosition();
    for (const int axis : {0, 1}) {
        if (const Ref<Scrollbar>& bar = axis == 0 ? horizontalScrollbar : verticalScrollbar;
            bar && now.second.Size()[axis] > 0) {
            // The visible share: a view of 300 over bounds of 1200 gives 0.25.
            bar->SetHandleSize(now.first.Size()[axis] / now.second.Size()[axis]);
            // Without notice, as the bar's event would come back here as a request to scroll.
            bar->SetValueWithoutNotify(position[axis]);
        }
    }
    if (onValueChanged)
        onValueChanged(position);
}

void ScrollView::OnPotentialDrag(PointerEventData& data) {
    if (data.button == MouseButton::Left)
        StopMovement();
}

void ScrollView::OnBeginDrag(PointerEventData& data) {
    if (data.button != MouseButton::Left || !IsActiveAndEnabled() || !content)
        return;
    // Measured in the view's space, which does not move with the content.
    m_pointerAtStart = View()->ScreenToLocalPoint(data.position, data.pressRaycast.camera).value_or(Vector2());
    m_contentAtStart = m_lastPosition = content->AnchoredPosition();
    m_dragging = true;
}

void ScrollView::OnDrag(PointerEventData& data) {
    const std::optional<Vector2> pointer = View()->ScreenToLocalPoint(data.position, data.pressRaycast.camera);
    if (!m_dragging || data.button != MouseButton::Left || !content || !pointer)
        return;
    // Counts from the start of the drag and not from the last event, so the resistance at the edge
    // does not build up.
    const Vector2 pulled = m_contentAtStart + *pointer - m_pointerAtStart;
    const Vector2 back = Overshoot(pulled), size = View()->GetRect().Size();
    const Vector2 give =
        movementType == Movement::Elastic ? Vector2(Stretched(back.x, size.x), Stretched(back.y, size.y)) : Vector2();
    // `pulled + back` is the edge, and `give` has the sign of `back`, so subtracting it leaves the
    // content a little beyond. Pulled 100 too far in a view of 200, it stands about 43 past the
    // edge. Clamped movement has no give and stops at the edge.
    MoveTo(pulled + back - give);
}

void ScrollView::OnEndDrag(PointerEventData& data) {
    // Releasing another button does not end the drag.
    m_dragging &= data.button != MouseButton::Left;
}

void ScrollView::OnScroll(PointerEventData& data) {
    if (!content)
        return;
    // A view that does not scroll vertically uses the ordinary wheel for its horizontal axis as
    // well.
    const Vector2 steps = vertical ? -data.scrollDelta : Vector2(data.scrollDelta.y - data.scrollDelta.x, 0);
    const Vector2 position = content->AnchoredPosition() + steps * scrollSensitivity;
    // Corrected in full, so the wheel does not stretch elastic content past its edge.
    MoveTo(position + Overshoot(position));
}

}  // namespace velk
