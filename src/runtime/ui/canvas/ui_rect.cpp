/*
 * Places a rectangle in its parent from anchors, pivot, anchored position and size delta, and
 * converts between screen, world and local points. Changes to those values end in `Refresh`, which
 * sets the local position and, if the rectangle itself changed, passes the change to the children
 * and then to the listeners. A local position set from outside goes the other way and is turned
 * back into an anchored position. `m_placing` keeps the two directions apart.
 */
#include "runtime/ui/canvas/ui_rect.h"

#include <bit>

#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/system/log.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/graphics/graphic.h"
#include "runtime/ui/layout/layout.h"

namespace velk {
namespace {

/// Bit for bit: a small step must not be lost, and not-a-number must not count as a change for ever.
bool Same(Vector2 a, Vector2 b) {
    // One consequence is that 0 and -0 count as different.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

VELK_REGISTER_TYPE(UiRect, "UiRect");
VELK_REGISTER_TYPE(UiComponent, "UiComponent").Base<Component>();

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Base<Transform>()
        .Field("anchorMin", &UiRect::m_anchorMin)
        .Field("anchorMax", &UiRect::m_anchorMax)
        .Field("pivot", &UiRect::m_pivot)
        .Field("anchoredPosition", &UiRect::m_anchoredPosition)
        .Field("sizeDelta", &UiRect::m_sizeDelta)
        .Property("anchoredPosition", &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition)
        .Property("sizeDelta", &UiRect::SizeDelta, &UiRect::SetSizeDelta);
}

Ref<UiRect> UiRect::Create(std::string name, const Ref<Transform>& parent) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
    // The new object takes its parent's layer; without a parent it keeps the one it was created
    // with.
    if (parent)
        object->SetLayer(parent->GetSceneObject()->Layer());
    return Of(object);
}

void UiRect::Change(Vector2& field, Vector2 value) {
    if (!Same(std::exchange(field, value), value))
        Refresh();
}

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
    const bool changed = !Same(std::exchange(m_anchorMin, min), min);
    // The exchange stands before `changed` so that it runs in every case. Both anchors are stored
    // before the one refresh, so no listener sees half the change.
    if (!Same(std::exchange(m_anchorMax, max), max) || changed)
        Refresh();
}

void UiRect::SetAnchoredPosition3D(Vector3 position) {
    const Vector2 local = AnchorPoint() + position.Xy();
    SetLocalPosition({local.x, local.y, position.z});
    // Written last, so the value given is kept exactly and not as the difference of two rounded
    // positions.
    m_anchoredPosition = position.Xy();
}

// `min` and `max` are the distances of the lower left and upper right corners from their anchors.
// Insets of 10 all round are min 10 and max -10: the size delta is -20 and, with the pivot at 0.5,
// the position is 10 - 10 = 0.
void UiRect::SetOffsets(Vector2 min, Vector2 max) {
    m_sizeDelta = max - min;
    m_anchoredPosition = min + Vector2::Scale(m_sizeDelta, m_pivot);
    Refresh();
}

void UiRect::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({}, {});
}

void UiRect::SetSize(int axis, float size) {
    Vector2 delta = m_sizeDelta;
    // The size delta is what the anchors' span does not provide. In a parent 200 wide with anchors
    // at 0.25 and 0.75 the span gives 100, so a width of 150 needs a delta of 50.
    delta[axis] = size - ParentRect().Size()[axis] * (m_anchorMax - m_anchorMin)[axis];
    SetSizeDelta(delta);
}

// A parent that is not a `UiRect`, or none at all, counts as an empty rectangle at the origin.
Rect UiRect::ParentRect() const {
    const auto* parent = dynamic_cast<const UiRect*>(Parent().Get());
    return parent ? parent->GetRect() : Rect();
}

// In its own space, where the pivot is the origin: a width of 100 with the pivot at 0.25 runs from
// -25 to 75. When the anchors coincide the parent is not asked, which also ends the climb up the
// hierarchy.
Rect UiRect::GetRect() const {
    const Vector2 span = m_anchorMax - m_anchorMin;
    const Vector2 size = span == Vector2() ? m_sizeDelta : m_sizeDelta + Vector2::Scale(ParentRect().Size(), span);
    return {-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
}

// The point in the parent's space that the anchored position is measured from: the pivot's share
// of the way between the anchors. For a parent running from -100 to 100, anchors 0 and 0.5 and a
// pivot of 0.5 give -100 + 200 * 0.25 = -50.
Vector2 UiRect::AnchorPoint() const {
    const Rect parent = ParentRect();
    return parent.Min() +
           Vector2::Scale(parent.Size(), m_anchorMin + Vector2::Scale(m_anchorMax - m_anchorMin, m_pivot));
}

std::array<Vector3, 4> UiRect::LocalCorners() const {
    const Rect rect = GetRect();
    const Vector2 min = rect.Min(), max = rect.Max();
    return {{{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}}};
}

std::array<Vector3, 4> UiRect::WorldCorners() const {
    std::array<Vector3, 4> corners = LocalCorners();
    for (Vector3& corner : corners)
        corner = TransformPoint(corner);
    return corners;
}

// The upright box around all four corners, so a rectangle turned against `space` gives a larger
// one.
Rect UiRect::RectIn(const Transform& space) const {
    const Matrix4 toSpace = space.WorldToLocal();
    Vector2 min(INFINITY, INFINITY), max = -min;
    for (const Vector3 corner : WorldCorners()) {
        min = Vector2::Min(min, toSpace.MultiplyPoint(corner).Xy());
        max = Vector2::Max(max, toSpace.MultiplyPoint(corner).Xy());
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// An overlay has one world unit to the pixel, so without a camera the point itself is the start of
// a ray along z. Empty when the ray misses the rectangle's plane.
std::optional<Vector3> UiRect::ScreenToWorldPoint(Vector2 point, const Ref<Camera>& camera) const {
    constexpr float IN_FRONT_OF_OVERLAYS = -10'000;
    const Ray ray =
        camera ? camera->ScreenPointToRay(point) : Ray({point.x, point.y, IN_FRONT_OF_OVERLAYS}, Vector3::Forward());
    const std::optional<float> distance = Plane(Forward(), Position()).Raycast(ray);
    return distance ? std::optional(ray.GetPoint(*distance)) : std::nullopt;
}

std::optional<Vector2> UiRect::ScreenToLocalPoint(Vector2 point, const Ref<Camera>& camera) const {
    const std::optional<Vector3> world = ScreenToWorldPoint(point, camera);
    // Its z scale must not matter, and is often left at 0.
    Matrix4 flat = LocalToWorld();
    // Puts a unit direction in place of the scaled z axis; with a z scale of 0 the matrix would
    // have no inverse.
    flat.columns[2] = {Forward(), 0};
    const Matrix4 toLocal = flat.Inverse();
    // An affine inverse has 1 in this place, so 0 marks a matrix that could not be inverted, as
    // with an x scale of 0.
    return world && toLocal.columns[3].w != 0 ? std::optional(toLocal.MultiplyPoint(*world).Xy()) : std::nullopt;
}

bool UiRect::ContainsScreenPoint(Vector2 point, const Ref<Camera>& camera) const {
    const std::optional<Vector2> local = ScreenToLocalPoint(point, camera);
    return local && GetRect().Contains(*local);
}

Vector2 UiRect::WorldToScreenPoint(Vector3 point, const Ref<Camera>& camera) {
    return (camera ? camera->WorldToScreenPoint(point) : point).Xy();
}

void UiRect::OnAttached() {
    // An object that already had a position keeps it: the anchored position is derived from it
    // before `Refresh` would move the object to its anchor.
    if (LocalPosition().Xy() != Vector2())
        OnLocalPositionSet();
    Refresh();
}

void UiRect::OnEnable() {
    Refresh();
    Layout::MarkDirty(this);
}

void UiRect::OnDisable() {
    // The parent lays out its children again without this one.
    Layout::MarkDirty(Parent().As<UiRect>());
}

void UiRect::OnChildrenChanged() {
    Canvas::MarkStructureChanged(*GetSceneObject());
    Layout::MarkDirty(this);
}

void UiRect::OnLocalPositionSet() {
    // While `Refresh` is placing the rectangle, the anchored position is the source. Deriving it
    // back would let rounding creep in with each refresh.
    if (!m_placing)
        m_anchoredPosition = LocalPosition().Xy() - AnchorPoint();
}

void UiRect::OnReparented(bool keptWorldPlacement) {
    // If the world placement was kept, the anchored position must change to suit the new parent.
    // Otherwise it stays, and `Refresh` moves the object to the same place relative to the new
    // anchors.
    if (keptWorldPlacement)
        OnLocalPositionSet();
    Refresh();
}

void UiRect::OnWorldInvalidated() {
    // Batch meshes hold world positions, so a move of any object above also makes them out of
    // date.
    for (Graphic* graphic : m_graphics)
        graphic->MarkBatchesDirty();
}

void UiRect::Refresh() {
    if (const Vector2 place = AnchorPoint() + m_anchoredPosition; !Same(place, LocalPosition().Xy())) {
        m_placing = true;
        SetLocalPosition({place.x, place.y, LocalPosition().z});
        m_placing = false;
    }

    const Rect rect = GetRect();
    // Children depend on this rectangle's extent in its own space, not on where it lies, so a mere
    // move stops here. The new value is stored before children and listeners run, so a refresh
    // they cause with the same rectangle ends at this test.
    if (const auto before = std::exchange(m_announcedRect, rect);
        before && Same(before->Min(), rect.Min()) && Same(before->Size(), rect.Size()))
        return;
    // By index, since listeners may rearrange the children.
    for (std::size_t i = 0; i < Children().size(); ++i)
        if (const Ref<UiRect> child = Children()[i].As<UiRect>())
            child->Refresh();
    // Children of an inactive object are still placed; only the announcement is left out.
    if (!GetSceneObject() || !GetSceneObject()->ActiveInHierarchy())
        return;
    for (const Ref<UiComponent>& listener : GetSceneObject()->GetComponents<UiComponent>())
        if (listener && listener->IsActiveAndEnabled())
            Log::Guard([&] { listener->OnRectChanged(); });
}

}  // namespace velk
