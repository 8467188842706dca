/*
 * Walks the objects below a root canvas in hierarchy order, groups neighbouring graphics into
 * batches, merges each batch into one world-space mesh and turns the batches into draw items. The
 * listing must be current before the meshes are rebuilt, and the draws show whatever meshes were
 * built last. Each graphic is told which batches hold it. Clipping, fading and sorting are read
 * from the batch's context at draw time, so they need no new mesh.
 */
#include "runtime/ui/canvas/canvas_batches.h"

#include "runtime/graphics/components/camera.h"
#include "runtime/ui/graphics/graphic.h"

namespace velk {
namespace {

using Role = CanvasBatch::Role;

/// One changed graphic costs its whole batch, so batches are kept short.
constexpr std::size_t MAX_GRAPHICS_A_BATCH = 64;

// Gives each mask level its own stencil bit. At depth 2 the test looks at bits 0b011. A mask drawn
// there has bit 0b100: its opening draw uses reference 0b111 and its end draw 0b011, and the write
// mask confines both to the new bit. Only a shown mask's opening draw also writes colour.
RenderState StateOf(const CanvasBatch& batch) {
    RenderState state = batch.material->state;
    state.queue = RenderState::TRANSPARENT_QUEUE;
    state.stencil = Mask::InsideOf(batch.context.maskDepth);
    if (batch.role == Role::Plain)
        return state;

    const auto bit = static_cast<std::uint8_t>(1 << batch.context.maskDepth);
    state.stencil.writeMask = bit;
    state.stencil.reference |= batch.role == Role::MaskEnd ? 0 : bit;
    state.colorWrite = batch.role == Role::ShownMask;
    return state;
}

// Intersects all the rectangles in the root's own space: x ranges 0..100 and 60..200 leave
// 60..100. Rectangles that do not overlap end with a minimum above the maximum, which holds no
// point. A destroyed clip is passed over.
void SetClipping(PropertyBlock& properties, const std::vector<Ref<RectMask>>& clips, const Transform& root) {
    static const PropertyId CLIPS = "_CanvasClips", SPACE = "_WorldToCanvas", RECT = "_CanvasClipRect";
    Vector2 max(INFINITY, INFINITY), min = -max;
    for (const Ref<RectMask>& clip : clips) {
        if (!clip)
            continue;
        const Rect rect = clip->GetUiRect()->RectIn(root);
        min = Vector2::Max(min, rect.Min());
        max = Vector2::Min(max, rect.Max());
    }
    properties.SetFloat(CLIPS, 1);
    properties.SetMatrix(SPACE, root.WorldToLocal());
    properties.SetVector(RECT, {min.x, min.y, max.x, max.y});
}

}  // namespace

void CanvasBatches::ListIfStale(Canvas& root) {
    // The flag is cleared before listing, so a mark made meanwhile still counts next time. A
    // single stale batch is enough to list everything again.
    if (!std::exchange(m_stale, false) && std::ranges::none_of(m_batches, &CanvasBatch::stale))
        return;
    // The meshes are kept aside for `Add` to hand out by position, so a new listing creates only
    // as many as it lacks. Those left over are dropped at the end.
    for (const auto& batch : std::exchange(m_batches, {}))
        m_spareMeshes.push_back(batch->mesh);
    List(*root.GetSceneObject(), {.sorter = &root});
    m_spareMeshes.clear();
}

// The context comes by value: what is added here reaches this object and those below it, never its
// siblings. Groups are added before the object's own graphics, since a group fades those too;
// rectangle masks and the mask depth go only into the children's copy.
void CanvasBatches::List(SceneObject& object, CanvasBatch::Context context) {
    if (const Ref<Canvas> canvas = object.GetComponent<Canvas>(); canvas && !canvas->Enabled())
        return;
    else if (canvas && canvas->OverrideSorting())
        context = {.sorter = canvas, .groups = std::move(context.groups)};
    if (const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
        context.groups.push_back(group);

    const Ref<Mask> mask = object.GetComponent<Mask>();
    Graphic* shape = nullptr;
    for (const Ref<Graphic>& graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsActiveAndEnabled())
            continue;
        // Only the first enabled graphic serves as the mask's shape; others on the object are
        // drawn plain. At the depth limit the shape is plain too, and the children go unclipped by
        // this mask.
        const bool masks = !shape && mask && mask->Enabled() && context.maskDepth < Mask::MAX_DEPTH;
        shape = masks ? graphic.Get() : shape;
        Add(*graphic, context, !masks ? Role::Plain : mask->showMaskGraphic ? Role::ShownMask : Role::HiddenMask);
    }

    CanvasBatch::Context inner = context;
    inner.maskDepth += shape != nullptr;
    if (const Ref<RectMask> clip = object.GetComponent<RectMask>(); clip && clip->Enabled())
        inner.clips.push_back(clip);
    for (const Ref<Transform>& child : object.GetTransform()->Children())
        if (child->GetSceneObject()->ActiveSelf())
            List(*child->GetSceneObject(), inner);
    // Drawn after the children and in the same context as the opening draw, so it clears the same
    // bit. If the bit stayed set, the children of a later mask at this level would show through
    // this one's area.
    if (shape)
        Add(*shape, context, Role::MaskEnd);
}

// Only the last batch may take the graphic, because joining an earlier one would change the
// drawing order. Mask draws fit nowhere and get a batch each. A run of 130 like graphics makes
// batches of 64, 64 and 2.
void CanvasBatches::Add(Graphic& graphic, const CanvasBatch::Context& context, Role role) {
    const Ref<Material> material = graphic.GetMaterial();
    const Ref<Texture> texture = graphic.MainTexture();
    const auto fits = [&](const CanvasBatch& batch) {
        return role == Role::Plain && batch.role == role && batch.material == material && batch.texture == texture &&
               batch.context == context && batch.graphics.size() < MAX_GRAPHICS_A_BATCH;
    };
    if (m_batches.empty() || !fits(*m_batches.back())) {
        const std::size_t index = m_batches.size();
        const Ref<Mesh> mesh = index < m_spareMeshes.size() ? m_spareMeshes[index] : MakeRef<Mesh>();
        m_batches.push_back(std::make_shared<CanvasBatch>(CanvasBatch{context, role, material, texture, {}, mesh}));
    }
    m_batches.back()->graphics.emplace_back(&graphic);
    // Slot 0 is the normal or opening draw, slot 1 the mask's end draw, so a mask's graphic can
    // reach both batches that contain it.
    graphic.m_batches[role == Role::MaskEnd] = m_batches.back();
}

void CanvasBatches::MarkAllVerticesDirty() {
    for (const auto& batch : m_batches)
        for (const Ref<Graphic>& graphic : batch->graphics)
            if (graphic)
                graphic->SetVerticesDirty();
}

void CanvasBatches::RebuildMeshes() {
    // Building a mesh runs other people's code, which may even list the batches anew.
    for (std::size_t i = 0; i < m_batches.size(); ++i) {
        if (!m_batches[i]->meshDirty)
            continue;
        // The shared pointer keeps the batch alive if a graphic's rebuild replaces `m_batches`.
        const std::shared_ptr<CanvasBatch> batch = m_batches[i];
        // Cleared before the graphics rebuild, so a change they make to the batch meanwhile is
        // kept for a later pass.
        batch->meshDirty = false;
        for (const Ref<Graphic>& graphic : batch->graphics)
            if (graphic)
                graphic->RebuildMesh();
        Merge(*batch);
    }
}

// Positions are baked in world space, which is why a graphic that moves must have its batch merged
// again. `m_merged` is scratch space shared by all batches.
void CanvasBatches::Merge(CanvasBatch& batch) {
    m_merged.Clear();
    for (const Ref<Graphic>& graphic : batch.graphics) {
        if (!graphic)
            continue;
        const auto first = static_cast<std::uint32_t>(m_merged.vertices.size());
        const Matrix4& toWorld = graphic->GetTransform()->LocalToWorld();
        for (const Vertex& vertex : graphic->m_mesh.vertices) {
            const Color32 color = graphic->m_tint == Color::White()
                                      ? vertex.color
                                      : Color32::From(vertex.color.ToColor() * graphic->m_tint);
            m_merged.vertices.push_back({toWorld.MultiplyPoint(vertex.position), color, vertex.uv});
        }
        // Each graphic counts its indices from 0. After a first quad of four vertices, indices 0,
        // 1, 2 of the second become 4, 5, 6.
        for (const std::uint32_t index : graphic->m_mesh.indices)
            m_merged.indices.push_back(first + index);
    }
    batch.mesh->SetData(m_merged);
}

void CanvasBatches::CollectDraws(const Canvas& root, const Camera* camera, std::vector<DrawItem>& items) const {
    static const PropertyId FADE = "_CanvasFade", CUTOFF = "_Cutoff";
    // The whole canvas has one depth, its root's distance along the view. Its batches therefore
    // cannot be put out of order by it.
    const float depth = camera ? camera->WorldToView().MultiplyPoint(root.GetTransform()->Position()).z : 0;

    for (const auto& batch : m_batches) {
        const auto& [sorter, groups, clips, maskDepth] = batch->context;
        // Nested groups multiply: two at 0.5 give 0.25, passed on as a fade of 0.75. A destroyed
        // group counts as 1.
        float alpha = 1;
        for (const Ref<CanvasGroup>& group : groups)
            alpha *= group ? Math::Clamp01(group->alpha) : 1;
        // The layer tested is that of the sorting canvas, not of each graphic. A mask's two draws
        // share their groups, so an alpha of 0 skips both and leaves no bit set.
        if (!sorter || !batch->material || alpha == 0 || batch->mesh->Data().indices.empty() ||
            (camera && !camera->SeesLayer(sorter->GetSceneObject()->Layer())))
            continue;

        DrawItem item{{batch->mesh, batch->material, {}, {}, StateOf(*batch)},
                      sorter->sortingLayer,
                      sorter->sortingOrder,
                      0,
                      depth};
        PropertyBlock& properties = item.draw.properties;
        properties.SetTexture(Material::MainTextureId(), batch->texture);
        properties.SetFloat(FADE, 1 - alpha);
        // Keeps the clear parts of the shape out of the stencil. The end draw uses the same
        // cutoff, so it covers the same pixels.
        if (batch->role != Role::Plain)
            properties.SetFloat(CUTOFF, 0.001f);
        if (!clips.empty())
            SetClipping(properties, clips, *root.GetTransform());
        items.push_back(std::move(item));
    }
}

}  // namespace velk
