#pragma once

#include <memory>

#include "runtime/graphics/rendering.h"
#include "runtime/ui/canvas/ui_rect.h"

namespace velk {

class CanvasBatches;

enum class CanvasMode {
    /// Over everything, with one world unit to the pixel.
    Overlay,
    /// Fills its camera's view. Without a camera it is an overlay.
    Camera,
    /// Stays where it is put.
    World,
};

/// Draws the graphics below it in hierarchy order, in as few batches as it can.
///
/// A canvas inside another takes mode, camera and scale from the outermost, and its place in the order too unless it
/// overrides sorting, which also frees it from the masks above. A disabled canvas hides all that is below it.
class Canvas final : public DrawSource {
public:
    Canvas();
    ~Canvas() override;

    /// The nearest canvas at or above the object, enabled or not.
    static Ref<Canvas> Of(const Ref<SceneObject>& object);
    /// Lays out, clips and rebuilds what has changed. It runs by itself after the late updates.
    static void UpdateAll();
    /// Has the graphics of the object's root canvas listed again at the next update.
    static void MarkStructureChanged(SceneObject& object);
    /// Raised in each update, between layout and meshes.
    static inline Action<> Clipping;

    bool IsRootCanvas() const;
    Ref<Canvas> RootCanvas();
    /// What screen points must be converted with; empty for an overlay.
    Ref<Camera> EventCamera();

    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool overrides);

    void CollectDraws(const Camera* camera, std::vector<DrawItem>& items) override;
    static void Describe(TypeBuilder<Canvas>& type);

    /// The enabled canvases that have no other above them.
    static std::vector<Ref<Canvas>> Roots();
    /// Up to date; of a root canvas only.
    CanvasBatches& Batches();

    CanvasMode renderMode = CanvasMode::Overlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    /// Pixels for each of its units.
    float scaleFactor = 1;
    int sortingLayer = 0;
    int sortingOrder = 0;

private:
    void OnAttached() override { UiRect::Of(GetSceneObject()); }
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { AnnounceChange(); }

    bool IsOverlay() const;
    void AnnounceChange();
    void FitToScreen();

    bool m_overrideSorting = false;
    bool m_isRoot = false;
    float m_builtScale = 1;
    std::unique_ptr<CanvasBatches> m_batches;
};

/// Sets the scale of its root canvas from the screen's size, or leaves it alone.
class CanvasScaler final : public UiComponent {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };

    Mode mode = Mode::ConstantPixelSize;
    Vector2 referenceResolution{1920, 1080};
    /// 0 fits the width, 1 the height.
    float matchWidthOrHeight = 0;

    /// Does nothing until the result differs from its last, so that the scale can be animated in between.
    void Apply(Canvas& canvas);

private:
    void OnEnable() override;

    float m_applied = 0;
};

/// Lets pointers hit the graphics of its canvas and of the canvases inside it.
class GraphicRaycaster final : public UiComponent {
public:
    /// The layers whose colliders would block the pointer. There are no 3D colliders yet.
    std::uint32_t blockingMask = ~0u;
};

}  // namespace velk
