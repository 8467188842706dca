#pragma once

#include "runtime/graphics/resources/material.h"
#include "runtime/ui/canvas/ui_rect.h"

namespace velk {

/// A component that can refuse a pointer's hit on the graphics at and below its object.
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;

    virtual bool AcceptsHit(Vector2 screenPoint, const Ref<Camera>& camera) = 0;
};

/// A component that changes how everything below it is drawn.
class CanvasModifier : public UiComponent, public IRaycastFilter {
public:
    /// Only inside its rectangle, unless overridden.
    bool AcceptsHit(Vector2 screenPoint, const Ref<Camera>& camera) override;

    void OnEnable() override;
    void OnDisable() override;
};

/// Fades, locks or lets pointers through everything at and below its object.
class CanvasGroup final : public CanvasModifier {
public:
    /// Whether no enabled group at or above the object locks it.
    static bool AllowsInteraction(SceneObject& object);

    bool AcceptsHit(Vector2, const Ref<Camera>&) override { return blocksRaycasts; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Clips its children to its rectangle.
class RectMask final : public CanvasModifier {};

/// Clips its children to where its own graphic is not clear.
class Mask final : public CanvasModifier {
public:
    /// The stencil has one bit for each level; deeper masks clip nothing.
    static constexpr int MAX_DEPTH = 7;

    /// How many masks above the object apply to it.
    static int DepthOf(SceneObject& object);
    /// What passes inside `depth` masks.
    static StencilState InsideOf(int depth);

    /// Read when the mask is enabled.
    bool showMaskGraphic = true;
};

/// Copies of materials with another stencil state, shared by all who ask for the same.
struct StencilMaterials {
    static Ref<Material> Acquire(const Ref<Material>& base, StencilState stencil);
    /// The last release destroys it. A material that did not come from `Acquire` is ignored.
    static void Release(const Ref<Material>& material);
};

}  // namespace velk
