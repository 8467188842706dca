#pragma once

#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/ui/canvas/ui_rect.h"

namespace velk {

struct CanvasBatch;

/// Something that a canvas draws and pointers can hit; by itself, its rectangle in one colour.
///
/// A subclass overrides `BuildMesh` and `MainTexture`, calls the `Set...Dirty` that fits when one of its settings
/// changes, and passes on the life-cycle callbacks that it overrides.
class Graphic : public UiComponent {
public:
    static Ref<Material> DefaultMaterial();

    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    /// Multiplies the finished mesh; how a control shows its state.
    void SetTint(Color tint);

    /// The default one while none is set.
    Ref<Material> GetMaterial() const { return m_material ? m_material : DefaultMaterial(); }
    void SetMaterial(Ref<Material> material);
    /// Empty for plain white.
    virtual Ref<Texture> MainTexture() const { return GetMaterial()->MainTexture(); }

    void SetVerticesDirty();
    void SetMaterialDirty();
    void SetLayoutDirty();
    void SetAllDirty();

    /// Its mesh after the effects, in local space, built now if need be.
    const MeshData& GetMesh();
    /// Whether the point is on it, and every enabled filter at or above it agrees.
    bool Hits(Vector2 screenPoint, const Ref<Camera>& camera);

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnRectChanged() override;
    static void Describe(TypeBuilder<Graphic>& type);

    bool raycastTarget = true;

protected:
    /// `mesh` arrives empty.
    virtual void BuildMesh(MeshData& mesh);
    /// To change the built mesh until it is next built.
    MeshData& EditMesh();

private:
    friend class CanvasBatches;
    friend class UiRect;

    void RebuildMesh();
    void MarkBatchesDirty();
    void MarkBatchesStale();

    Color m_color = Color::White();
    Color m_tint = Color::White();
    Ref<Material> m_material;

    MeshData m_mesh;
    bool m_verticesDirty = true;
    /// The second is used by a mask's graphic only.
    std::weak_ptr<CanvasBatch> m_batches[2];
};

/// Changes the mesh of its object's graphic while it is enabled. Effects run in component order.
class MeshEffect : public UiComponent {
public:
    virtual void ModifyMesh(MeshData& mesh) = 0;

    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }

protected:
    void SetGraphicDirty();
};

/// Draws four shifted copies behind the graphic.
class Outline final : public MeshEffect {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color);

    void ModifyMesh(MeshData& mesh) override;
    static void Describe(TypeBuilder<Outline>& type);

private:
    Color m_color{0, 0, 0, 0.5f};
    Vector2 m_distance{1, 1};
};

}  // namespace velk
