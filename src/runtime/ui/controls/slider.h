#pragma once

#include "runtime/ui/controls/selectable.h"

namespace velk {

/// What sliders and scrollbars share: a value that a pointer or the arrow keys move along a track. The track is the
/// parent of the part that moves.
class TrackControl : public Selectable, public IPotentialDragHandler, public IDragHandler, public IMoveHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float GetValue() const { return m_value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }

    void OnEnable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnDrag(PointerEventData& data) override;
    void OnMove(MoveEventData& data) override;
    static void Describe(TypeBuilder<TrackControl>& type);

    Action<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<UiRect> handle;

protected:
    /// From 0 at `minValue` to 1 at `maxValue`.
    float Fraction() const { return Math::InverseLerp(minValue, maxValue, m_value); }
    /// Anchors `part` over a stretch of its track, counted in the control's direction.
    void Span(const Ref<UiRect>& part, float from, float to) const;

    virtual void ShowValue() = 0;
    virtual Ref<UiRect> MovingPart() const { return handle; }
    /// The share of the track that the handle covers.
    virtual float HandleSize() const { return 0; }

private:
    int Axis() const { return direction >= Direction::BottomToTop; }
    bool IsReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    std::optional<float> PlaceOnTrack(const PointerEventData& data) const;
    void Set(float value, bool notify);

    float m_value = 0;
    /// From the handle's start to where it was grabbed.
    float m_grip = 0;
};

class Slider : public TrackControl {
public:
    /// Stretches from the track's start to the value. An image with a fill is filled instead.
    Ref<UiRect> fill;

private:
    void ShowValue() override;
    Ref<UiRect> MovingPart() const override { return handle ? handle : fill; }
};

class Scrollbar : public TrackControl {
public:
    float HandleSize() const override { return m_size; }
    void SetHandleSize(float size);

    static void Describe(TypeBuilder<Scrollbar>& type);

private:
    void ShowValue() override;

    float m_size = 0.2f;
};

}  // namespace velk
