#pragma once

#include "base/containers/ordered_set.h"
#include "runtime/ui/canvas/ui_rect.h"

namespace velk {

class Canvas;
class UIMaskableEffect;

/// Clips the `UIMaskableEffect`s below it to its rectangle and those of the masks above. Particles are no graphics, so
/// the canvas's own masks don't reach them. Rectangles are (xMin, yMin, xMax, yMax) in the world.
class UIEffectMask final : public UiComponent {
public:
    using Masks = std::vector<Ref<UIEffectMask>>;

    /// Fills `masks` with `clipper` and those above it that reach it, outermost first.
    static void GetRectMasksForClip(const Ref<UIEffectMask>& clipper, Masks& masks);
    /// What their padded rectangles share; all zeros, and not `valid`, when that is nothing.
    static Vector4 FindCullAndClipWorldRect(const Masks& masks, bool& valid);

    const Ref<UiRect>& rectTransform();
    /// Without the padding.
    Vector4 WorldClipRect();
    /// The outermost above it.
    const Ref<Canvas>& GetCanvas();
    /// False when a canvas that sorts for itself lies between it and `descendant`, or on the latter.
    bool Reaches(SceneObject& descendant) const;

    /// The effect gets the rectangle at the next canvas update.
    void AddClippable(const Ref<UIMaskableEffect>& effect);
    void RemoveClippable(const Ref<UIMaskableEffect>& effect) { m_ClipTargets.erase(effect); }
    /// Runs in each canvas update, from its creation to its destruction.
    void PerformClipping();

    /// The insets from the left, bottom, right and top, in world units.
    Vector4 padding;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnParentChanged() override { OnCanvasChanged(); }
    void OnRectChanged() override { m_ShouldRecalculateClipRects = true; }
    void OnCanvasChanged() override;

    bool m_ShouldRecalculateClipRects = false;
    bool m_ForceClip = false;
    Vector4 m_LastClipRectCanvasSpace;
    OrderedSet<Ref<UIMaskableEffect>> m_ClipTargets;
    Masks m_Clippers;
    Ref<UiRect> m_RectTransform;
    Vector4 m_WorldClipRect;
    Ref<Canvas> m_Canvas;
};

}  // namespace velk
