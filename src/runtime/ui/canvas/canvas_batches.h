#pragma once

#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/canvas/masks.h"

namespace velk {

/// Neighbouring graphics that one draw can show. Internal to the UI runtime, like `CanvasBatches`.
struct CanvasBatch {
    /// What a graphic inherits. Alpha, order and clipping are read from these as it is drawn, so changing them
    /// rebuilds nothing.
    struct Context {
        Ref<Canvas> sorter;
        std::vector<Ref<CanvasGroup>> groups;
        std::vector<Ref<RectMask>> clips;
        int maskDepth = 0;

        bool operator==(const Context&) const = default;
    };

    /// A mask's graphic is drawn twice: to set its stencil bit, and after its children to clear it.
    enum class Role { Plain, ShownMask, HiddenMask, MaskEnd };

    Context context;
    Role role;
    Ref<Material> material;
    Ref<Texture> texture;
    std::vector<Ref<Graphic>> graphics;
    /// In world space.
    Ref<Mesh> mesh;
    bool meshDirty = true;
    /// One of its graphics no longer belongs here.
    bool stale = false;
};

/// The graphics of one root canvas, in drawing order.
class CanvasBatches {
public:
    void MarkStale() { m_stale = true; }
    void ListIfStale(Canvas& root);
    void MarkAllVerticesDirty();
    void RebuildMeshes();
    void CollectDraws(const Canvas& root, const Camera* camera, std::vector<DrawItem>& items) const;

    const std::vector<std::shared_ptr<CanvasBatch>>& All() const { return m_batches; }

private:
    void List(SceneObject& object, CanvasBatch::Context context);
    void Add(Graphic& graphic, const CanvasBatch::Context& context, CanvasBatch::Role role);
    void Merge(CanvasBatch& batch);

    std::vector<std::shared_ptr<CanvasBatch>> m_batches;
    std::vector<Ref<Mesh>> m_spareMeshes;
    MeshData m_merged;
    bool m_stale = true;
};

}  // namespace velk
