#pragma once

#include <array>
#include <optional>

#include "base/math/shapes.h"
#include "runtime/scene/scene_object.h"

namespace velk {

class Camera;
class Graphic;

/// A transform with a rectangle, placed by anchors in its parent's.
///
/// Anchors and pivot are fractions from the bottom left. The size is the span between the anchors plus `SizeDelta`;
/// `AnchoredPosition` is the pivot's offset from the same fraction of that span.
class UiRect final : public Transform {
public:
    /// The object's rectangle. A plain transform becomes one, of 100 x 100.
    static Ref<UiRect> Of(const Ref<SceneObject>& object) { return object->GetOrAddComponent<UiRect>(); }
    /// A new child on its parent's layer.
    static Ref<UiRect> Create(std::string name, const Ref<Transform>& parent);

    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    Vector2 Pivot() const { return m_pivot; }
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vector2 anchor) { Change(m_anchorMin, anchor); }
    void SetAnchorMax(Vector2 anchor) { Change(m_anchorMax, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot) { Change(m_pivot, pivot); }
    void SetAnchoredPosition(Vector2 position) { Change(m_anchoredPosition, position); }
    void SetSizeDelta(Vector2 size) { Change(m_sizeDelta, size); }

    Vector3 AnchoredPosition3D() const { return {m_anchoredPosition.x, m_anchoredPosition.y, LocalPosition().z}; }
    void SetAnchoredPosition3D(Vector3 position);

    /// From each anchor to the corner on its side.
    Vector2 OffsetMin() const { return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot); }
    Vector2 OffsetMax() const { return OffsetMin() + m_sizeDelta; }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);
    /// Covers the parent.
    void Stretch();
    /// Keeps the anchors. Axis 0 is x, 1 is y.
    void SetSize(int axis, float size);

    /// In its own space, where the pivot is the origin.
    Rect GetRect() const;
    /// Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;
    /// The box round its corners in the space of another transform.
    Rect RectIn(const Transform& space) const;

    // `camera` is that of the canvas, and empty for an overlay. The point is missing when the plane lies behind it.
    std::optional<Vector3> ScreenToWorldPoint(Vector2 point, const Ref<Camera>& camera) const;
    std::optional<Vector2> ScreenToLocalPoint(Vector2 point, const Ref<Camera>& camera) const;
    bool ContainsScreenPoint(Vector2 point, const Ref<Camera>& camera) const;
    static Vector2 WorldToScreenPoint(Vector3 point, const Ref<Camera>& camera);

    static void Describe(TypeBuilder<UiRect>& type);

private:
    friend class Graphic;

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnChildrenChanged() override;
    void OnLocalPositionSet() override;
    void OnReparented(bool keptWorldPlacement) override;
    void OnWorldInvalidated() override;

    void Change(Vector2& field, Vector2 value);
    Rect ParentRect() const;
    Vector2 AnchorPoint() const;
    /// Moves it, and what hangs from it, to where the fields say.
    void Refresh();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100, 100};

    std::optional<Rect> m_announcedRect;
    bool m_placing = false;
    /// The enabled graphics of this object.
    std::vector<Graphic*> m_graphics;
};

/// A component that belongs on a `UiRect`, and makes its object's transform one.
class UiComponent : public Component {
public:
    Ref<UiRect> GetUiRect() const { return GetTransform().As<UiRect>(); }

    void OnAttached() override { UiRect::Of(GetSceneObject()); }
    /// The size or the pivot has changed. Only while active and enabled, like the next.
    virtual void OnRectChanged() {}
    /// A canvas above it was enabled or disabled, or has changed how it sorts.
    virtual void OnCanvasChanged() {}
};

}  // namespace velk
