#pragma once

#include "runtime/ui/controls/slider.h"

namespace velk {

/// Moves its content within a viewport by dragging, inertia, the wheel and scrollbars. It clips nothing: put a mask on
/// the viewport. Its drag handlers may be called from outside.
class ScrollView : public UiComponent,
                   public IPotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    /// What happens at the content's edges.
    enum class Movement { Unrestricted, Elastic, Clamped };

    /// `viewport`, or else its own rectangle.
    Ref<UiRect> View() const { return viewport ? viewport : GetUiRect(); }

    /// 0 at the left and the bottom, 1 at the right and the top; beyond them while it is stretched.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void SetNormalizedPosition(int axis, float position);

    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return m_dragging; }
    /// Moves the content without disturbing a drag or its inertia, as a list must when its items change size.
    void Shift(Vector2 distance);

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnPotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    /// With the normalised position, in the late update of a frame in which the content moved or changed size.
    Action<Vector2> onValueChanged;

    Ref<UiRect> content;
    Ref<UiRect> viewport;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    bool horizontal = true;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    /// Roughly the seconds that it takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of the speed that is left after a second.
    float decelerationRate = 0.135f;
    /// For each step of the wheel.
    float scrollSensitivity = 40;
    /// Of the content, each second.
    Vector2 velocity;

private:
    bool Moves(int axis) const { return axis == 0 ? horizontal : vertical; }
    /// In the view's space, and at least as large as the view.
    Rect ContentBounds() const;
    /// What would bring the content back within its edges, were it at `position`.
    Vector2 Overshoot(Vector2 position) const;
    void MoveTo(Vector2 position);
    void Coast(float seconds);
    void Announce();
    void OnHorizontalBar(float value) { SetNormalizedPosition(0, value); }
    void OnVerticalBar(float value) { SetNormalizedPosition(1, value); }

    bool m_dragging = false;
    Vector2 m_pointerAtStart;
    Vector2 m_contentAtStart;
    Vector2 m_lastPosition;
    /// The view and the content as last announced.
    std::optional<std::pair<Rect, Rect>> m_announced;
};

}  // namespace velk
