/*
 * Keeps a mesh for each graphic, built only when asked for, and tells the canvas batches when
 * their copy is out of date. Setters raise `m_verticesDirty` or mark a batch: `meshDirty` when its
 * contents changed, `stale` when the graphic may no longer fit it. `GetMesh` and `EditMesh` then
 * run `BuildMesh` and pass the result through the enabled effects, of which `Outline` is one.
 */
#include "runtime/ui/graphics/graphic.h"

#include "base/reflection/describe.h"
#include "runtime/system/log.h"
#include "runtime/ui/canvas/canvas_batches.h"
#include "runtime/ui/layout/layout.h"

namespace velk {

VELK_REGISTER_TYPE(Graphic, "Graphic");
VELK_REGISTER_TYPE(MeshEffect, "MeshEffect").Base<UiComponent>();
VELK_REGISTER_TYPE(Outline, "Outline");

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Base<UiComponent>()
        .Field("color", &Graphic::m_color)
        .Field("material", &Graphic::m_material)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Property("color", &Graphic::GetColor, &Graphic::SetColor);
}

Ref<Material> Graphic::DefaultMaterial() {
    static Ref<Material> material;
    // Made on the first call and shared by all graphics that have no material of their own.
    return material ? material : material = MakeRef<Material>(Shader::Find("UI/Default"));
}

void Graphic::SetColor(Color color) {
    if (std::exchange(m_color, color) != color)
        SetVerticesDirty();
}

// The tint is not part of the built vertices, so the mesh stays as it is and only the batches are
// told. `SetColor` needs a new mesh, because `BuildMesh` writes that colour into the vertices.
void Graphic::SetTint(Color tint) {
    if (std::exchange(m_tint, tint) != tint)
        MarkBatchesDirty();
}

void Graphic::SetMaterial(Ref<Material> material) {
    m_material = std::move(material);
    SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
    m_verticesDirty = true;
    MarkBatchesDirty();
}

void Graphic::SetMaterialDirty() {
    // A batch whose material and texture still match is left alone, so setting an equal material
    // doesn't break it up.
    if (const auto batch = m_batches[0].lock();
        batch && (batch->material != GetMaterial() || batch->texture != MainTexture()))
        batch->stale = true;
}

void Graphic::SetLayoutDirty() {
    if (IsActiveAndEnabled())
        Layout::MarkDirty(GetUiRect());
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
    SetLayoutDirty();
}

const MeshData& Graphic::GetMesh() {
    RebuildMesh();
    return m_mesh;
}

MeshData& Graphic::EditMesh() {
    // A pending build is done first; otherwise the next `GetMesh` would build over the caller's
    // changes.
    RebuildMesh();
    MarkBatchesDirty();
    return m_mesh;
}

bool Graphic::Hits(Vector2 screenPoint, const Ref<Camera>& camera) {
    if (!GetUiRect()->ContainsScreenPoint(screenPoint, camera))
        return false;
    // A canvas that sorts for itself is free of the masks above it, but not of the groups.
    bool freed = false;
    // The search stops at the first filter that refuses, hence the negation. `freed` is set only
    // after an object's own filters were asked, so a mask on the self-sorting canvas itself still
    // counts, and above it only canvas groups do.
    return !GetSceneObject()->SearchUp(Include::ActiveOnly, [&](SceneObject& object) {
        for (const Ref<IRaycastFilter>& filter : object.GetComponents<IRaycastFilter>())
            if (filter.As<Component>()->Enabled() && (!freed || filter.As<CanvasGroup>()) &&
                !filter->AcceptsHit(screenPoint, camera))
                return true;
        const Ref<Canvas> canvas = object.GetComponent<Canvas>();
        freed |= canvas && canvas->OverrideSorting();
        return false;
    });
}

void Graphic::OnEnable() {
    GetUiRect()->m_graphics.push_back(this);
    m_verticesDirty = true;
    OnParentChanged();
}

void Graphic::OnDisable() {
    // Undoes the entry made in `OnEnable`. An override that doesn't pass the call on would leave a
    // disabled graphic in the list.
    std::erase(GetUiRect()->m_graphics, this);
    MarkBatchesStale();
    // Calls `Layout` directly, because `SetLayoutDirty` ignores a graphic that is not enabled.
    Layout::MarkDirty(GetUiRect());
}

void Graphic::OnParentChanged() {
    MarkBatchesStale();
    Canvas::MarkStructureChanged(*GetSceneObject());
    SetLayoutDirty();
}

void Graphic::OnRectChanged() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::BuildMesh(MeshData& mesh) {
    mesh.AddRect(GetUiRect()->GetRect(), Color32::From(m_color));
}

void Graphic::RebuildMesh() {
    // The flag is cleared before the build, so a `SetVerticesDirty` made during it asks for
    // another one. A build that throws leaves an empty mesh and is not tried again until the next
    // change.
    if (!std::exchange(m_verticesDirty, false))
        return;
    m_mesh.Clear();
    try {
        BuildMesh(m_mesh);
        for (const Ref<MeshEffect>& effect : GetSceneObject()->GetComponents<MeshEffect>())
            if (effect && effect->IsActiveAndEnabled())
                effect->ModifyMesh(m_mesh);
    } catch (...) {
        m_mesh.Clear();
        Log::Exception(*CurrentException());
    }
}

void Graphic::MarkBatchesDirty() {
    for (const auto& weak : m_batches)
        if (const auto batch = weak.lock())
            batch->meshDirty = true;
}

void Graphic::MarkBatchesStale() {
    if (const auto batch = m_batches[0].lock())
        batch->stale = true;
}

void MeshEffect::SetGraphicDirty() {
    if (const Ref<Graphic> graphic = GetSceneObject()->GetComponent<Graphic>())
        graphic->SetVerticesDirty();
}

void Outline::Describe(TypeBuilder<Outline>& type) {
    type.Base<MeshEffect>().Field("color", &Outline::m_color).Field("distance", &Outline::m_distance);
}

void Outline::SetColor(Color color) {
    m_color = color;
    SetGraphicDirty();
}

void Outline::ModifyMesh(MeshData& mesh) {
    MeshData outlined;
    const auto append = [&](Vector2 shift, bool isCopy) {
        // Indices go in before their vertices, while the vertex count is still the offset of this
        // copy: with 4 vertices, index 2 becomes 6 in the second copy.
        for (const std::uint32_t index : mesh.indices)
            outlined.indices.push_back(index + static_cast<std::uint32_t>(outlined.vertices.size()));
        for (const Vertex& vertex : mesh.vertices) {
            // A copy takes the outline's colour but fades with the graphic: alpha 0.5 on a vertex
            // of alpha 0.5 gives 0.25.
            const Color32 color =
                isCopy ? Color32::From(m_color * Color{1, 1, 1, vertex.color.ToColor().a}) : vertex.color;
            outlined.vertices.push_back({vertex.position + Vector3(shift.x, shift.y, 0), color, vertex.uv});
        }
    };
    for (const Vector2 corner : {Vector2(1, 1), {1, -1}, {-1, 1}, {-1, -1}})
        append(Vector2::Scale(corner, m_distance), true);
    // The original goes last, so its triangles are drawn over the copies. A mesh of 4 vertices and
    // 6 indices ends with 20 and 30.
    append({}, false);
    mesh = std::move(outlined);
}

}  // namespace velk
