/*
 * Maps a pointer's place on a track, or a step of the arrow keys, to a value, and the value back
 * to anchors. Input ends in `Set`, which limits the value, has the subclass show it and then tells
 * the listener. Places and spans are fractions of the track in the control's own direction; only
 * `Span` and `PlaceOnTrack` mirror them for the reversed directions.
 */
#include "runtime/ui/controls/slider.h"

#include "base/reflection/describe.h"
#include "runtime/ui/graphics/image.h"

namespace velk {
namespace {

constexpr float KEY_STEP = 0.1f;

}  // namespace

VELK_REGISTER_ENUM(TrackControl::Direction, "TrackControl.Direction",
                   {{"LeftToRight", TrackControl::Direction::LeftToRight},
                    {"RightToLeft", TrackControl::Direction::RightToLeft},
                    {"BottomToTop", TrackControl::Direction::BottomToTop},
                    {"TopToBottom", TrackControl::Direction::TopToBottom}});
VELK_REGISTER_TYPE(TrackControl, "TrackControl");
VELK_REGISTER_TYPE(Slider, "Slider").Base<TrackControl>().Field("fill", &Slider::fill);
VELK_REGISTER_TYPE(Scrollbar, "Scrollbar");

void TrackControl::Describe(TypeBuilder<TrackControl>& type) {
    type.Base<Selectable>()
        .Field("value", &TrackControl::m_value)
        .Field("direction", &TrackControl::direction)
        .Field("minValue", &TrackControl::minValue)
        .Field("maxValue", &TrackControl::maxValue)
        .Field("wholeNumbers", &TrackControl::wholeNumbers)
        .Field("handle", &TrackControl::handle)
        .Property("value", &TrackControl::GetValue, &TrackControl::SetValue);
}

void TrackControl::OnEnable() {
    Selectable::OnEnable();
    // A loaded value hasn't passed through `Set` yet: this rounds and limits it and places the
    // parts, without notifying.
    Set(m_value, false);
}

void TrackControl::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    const std::optional<float> place = PlaceOnTrack(data);
    if (!place)
        return;
    const bool onHandle = handle && handle->ContainsScreenPoint(data.position, data.pressRaycast.camera);
    // Grabbing the handle keeps its offset from the pointer, so it doesn't jump; a press elsewhere
    // centres it there. With a size of 0.2 and a fraction of 0.5 the handle starts at 0.4, so a
    // grab at 0.45 gives a grip of 0.05.
    m_grip = onHandle ? *place - Fraction() * (1 - HandleSize()) : HandleSize() / 2;
    if (!onHandle)
        OnDrag(data);
}

void TrackControl::OnDrag(PointerEventData& data) {
    // The handle's start travels only over what the handle leaves free, and one that fills the
    // track can't move. With that grip of 0.05, dragging to 0.65 gives 0.6 / 0.8 = 0.75 of the
    // range.
    if (const std::optional<float> place = PlaceOnTrack(data); place && HandleSize() < 1)
        SetValue(Math::Lerp(minValue, maxValue, (*place - m_grip) / (1 - HandleSize())));
}

void TrackControl::OnMove(MoveEventData& data) {
    const float steps = data.direction[Axis()] * (IsReversed() ? -1 : 1);
    // A step across the track stays unused and can still navigate. One along it is used up even
    // when the value is already at its limit.
    data.used = steps != 0 && IsInteractable();
    if (data.used)
        SetValue(m_value + steps * (wholeNumbers ? 1 : (maxValue - minValue) * KEY_STEP));
}

void TrackControl::Span(const Ref<UiRect>& part, float from, float to) const {
    if (!part)
        return;
    Vector2 min(0, 0), max(1, 1);
    // Reversed, a span from 0 to 0.3 is anchored from 0.7 to 1. The other axis is covered in full.
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    part->SetAnchors(min, max);
}

std::optional<float> TrackControl::PlaceOnTrack(const PointerEventData& data) const {
    const Ref<UiRect> track = Accepts(data) && MovingPart() ? MovingPart()->Parent().As<UiRect>() : nullptr;
    const std::optional<Vector2> point =
        track ? track->ScreenToLocalPoint(data.position, data.pressRaycast.camera) : std::nullopt;
    // A track without length would divide by zero below. The place isn't limited to 0 to 1, as
    // `Set` limits the value.
    if (!point || track->GetRect().Size()[Axis()] <= 0)
        return std::nullopt;
    const float place = (*point - track->GetRect().Min())[Axis()] / track->GetRect().Size()[Axis()];
    return IsReversed() ? 1 - place : place;
}

void TrackControl::Set(float value, bool notify) {
    // NaN is caught first, because comparisons with it are false and clamping can't be relied on
    // to remove it.
    value =
        std::isnan(value) ? minValue : Math::Clamp(wholeNumbers ? std::nearbyint(value) : value, minValue, maxValue);
    const bool changed = std::exchange(m_value, value) != value;
    // Runs even for an unchanged value, which `OnEnable` needs, and before the listener, which
    // thus finds the control up to date.
    ShowValue();
    if (changed && notify && onValueChanged)
        onValueChanged(value);
}

void Slider::ShowValue() {
    const Ref<Image> image = fill ? fill->GetSceneObject()->GetComponent<Image>() : nullptr;
    if (image && image->GetFill() != Image::Fill::None)
        image->SetFillAmount(Fraction());
    else
        Span(fill, 0, Fraction());
    Span(handle, Fraction(), Fraction());
}

void Scrollbar::Describe(TypeBuilder<Scrollbar>& type) {
    type.Base<TrackControl>().Field("size", &Scrollbar::m_size);
}

void Scrollbar::SetHandleSize(float size) {
    m_size = Math::Clamp01(size);
    ShowValue();
}

void Scrollbar::ShowValue() {
    // Must mirror the sums in `OnPointerDown` and `OnDrag`, or the handle would slip from the
    // pointer.
    const float start = Fraction() * (1 - m_size);
    Span(handle, start, start + m_size);
}

}  // namespace velk
