/*
 * Finds what a camera sees and turns it into an ordered list of device commands. A cull asks the
 * draw sources for their draws, sorts them and, when asked, matches them with lights and probes;
 * `DrawRenderers` then filters that result and appends draws to the pending buffer, where recorded
 * command buffers also go, in the order of the calls. Nothing reaches the device until `Submit`,
 * which also frees the shared merged meshes for reuse. The command buffer pool at the end serves
 * passes that record their own.
 */
#include "runtime/graphics/pipeline/render_context.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <tuple>

#include "base/immortal.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/reflection_probe.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

// A state set on the draw itself wins over that of its material, for sorting and filtering alike.
int QueueOf(const DrawItem& item) {
    return item.draw.state.value_or(item.draw.material->state).queue;
}

// With the order of coming last, an unstable sort keeps equals in order, and needs no memory.
auto SortKey(const DrawItem& item) {
    const int queue = QueueOf(item);
    // The leading false places these before the transparent draws. They go by queue first, then
    // near to far; the zeros only fill the places that transparent draws use.
    if (queue < RenderState::TRANSPARENT_QUEUE)
        return std::tuple(false, 0, 0, 0, queue, item.depth, item.sequence);
    // Sorting layer and order come before the queue here. The depth is negated to draw far to
    // near: depths 2 and 5 become -2 and -5, so the one at 5 comes first.
    return std::tuple(true, item.sortingLayer, item.sortingOrder, item.orderInGroup, queue, -item.depth, item.sequence);
}

bool AnswersTo(const Material& material, const std::vector<std::string>& tags) {
    if (tags.empty())
        return true;
    const Ref<Shader>& shader = material.GetShader();
    return shader && std::ranges::any_of(tags, [&](const std::string& tag) { return shader->HasPass(tag); });
}

/// The first of the shader's passes that answers to one of `tags`.
int PassFor(const Material& material, const std::vector<std::string>& tags) {
    const Ref<Shader>& shader = material.GetShader();
    if (tags.empty() || !shader)
        return 0;
    // The shader's order decides, not that of the tags: with passes A and B and tags B and A, the
    // result is 0. When no pass matches, it is 0 as well.
    const std::vector<std::string>& passes = shader->Passes();
    for (std::size_t pass = 0; pass < passes.size(); ++pass)
        if (std::ranges::find(tags, passes[pass]) != tags.end())
            return static_cast<int>(pass);
    return 0;
}

bool Passes(const DrawItem& item, const DrawingSettings& drawing, const FilteringSettings& filtering) {
    const int queue = QueueOf(item);
    // Both ends of the queue range count as inside. The layer is a bit number, so layer 3 needs
    // the bit of value 8, and `& 31` keeps the shift within the 32 bits of the mask. The rendering
    // layers are a mask on both sides, where one shared bit is enough.
    return queue >= filtering.queueMin && queue <= filtering.queueMax &&
           (filtering.layerMask >> (item.layer & 31) & 1) && (filtering.renderingLayerMask & item.renderingLayerMask) &&
           AnswersTo(*item.draw.material, drawing.passTags);
}

// Takes from a draw's lighting whatever `kept` does not name. It must be given the draw's copy, as
// `DrawRenderers` does, because other calls may draw from the same cull results with other flags.
void StripLighting(ObjectLighting& lighting, PerObjectData kept) {
    if (kept == PerObjectData::All)
        return;
    // Either flag keeps the light slots, since both ways of lighting start from them. A slot of -1
    // holds no light.
    if (!HasFlag(kept, PerObjectData::LightData) && !HasFlag(kept, PerObjectData::LightIndices))
        lighting.lights.fill(-1);
    if (!HasFlag(kept, PerObjectData::LightProbe))
        lighting.probe.reset();
    if (!HasFlag(kept, PerObjectData::ReflectionProbes))
        lighting.reflections = {};
    if (!HasFlag(kept, PerObjectData::Lightmaps))
        lighting.lightMapIndex = -1;
}

/// The most vertices of a mesh that dynamic batching merges with others.
constexpr std::size_t MAX_BATCHED_VERTICES = 300;

/// Whether the pipeline merges small meshes of one material into one draw: dynamic batching, which its batcher
/// takes the place of while it is on.
bool BatchesDynamically() {
    const RenderPipelineAsset* pipeline = RenderPipelineAsset::current.Get();
    return pipeline && pipeline->m_SupportsDynamicBatching && !pipeline->m_UsePipelineBatcher;
}

/// A plain draw of a small mesh of triangles, which can be moved into the world on the processor.
bool Batchable(const DrawItem& item) {
    const CommandBuffer::Draw& draw = item.draw;
    const MeshData& data = draw.mesh->Data();
    // Bones, own properties, an own state, a probe or a light map belong to one object, while a
    // merged mesh is drawn with a single set of them. The vertex limit bounds the work of moving
    // vertices on each draw call.
    return !draw.bones && draw.properties.IsEmpty() && !draw.state && data.topology == MeshTopology::Triangles &&
           data.vertices.size() <= MAX_BATCHED_VERTICES && !draw.lighting.probe && draw.lighting.lightMapIndex < 0;
}

/// Whether two batchable draws look alike but for their meshes and places.
bool SameBatch(const CommandBuffer::Draw& a, const CommandBuffer::Draw& b) {
    // The merged draw takes its material and lighting from the first item, so whatever could
    // differ between two batchable draws must be equal here. A new field that affects the look
    // belongs either here or in `Batchable`.
    return a.material == b.material && a.lighting.lights == b.lighting.lights &&
           a.lighting.receiveShadows == b.lighting.receiveShadows && a.lighting.reflections == b.lighting.reflections &&
           a.lighting.reflectionBlend == b.lighting.reflectionBlend &&
           a.lighting.reflectionIntensity == b.lighting.reflectionIntensity;
}

/// The merged meshes of the batches that wait to be drawn, reused once the device has drawn them. A context's
/// draws wait only until it submits them, which every context does before another records.
struct Batches {
    std::vector<Ref<Mesh>> meshes;
    // How many of `meshes` are taken by pending draws. Those from this place on are free, and
    // `Submit` sets it back to 0.
    std::size_t used = 0;
    MeshData data;
};

Batches& TheBatches() {
    static Immortal<Batches> batches;
    return *batches;
}

/// A normal turned by the place whose inverse is `inverse`: by the inverse's transpose, so that it stays upright on
/// a surface scaled unevenly.
Vector3 TurnedNormal(const Matrix4& inverse, Vector3 normal) {
    // The dot products with the inverse's columns are the multiplication by its transpose. For a
    // place that doubles x, the normal (0.71, 0.71, 0) becomes (0.35, 0.71, 0) and, normalized,
    // (0.45, 0.89, 0): it leans away from the stretched axis, as the surface does.
    return Vector3(Vector3::Dot(inverse.columns[0].Xyz(), normal), Vector3::Dot(inverse.columns[1].Xyz(), normal),
                   Vector3::Dot(inverse.columns[2].Xyz(), normal))
        .Normalized();
}

/// One mesh, in the world, of the draws of `items`.
Ref<Mesh> Merged(std::span<const DrawItem> items) {
    Batches& batches = TheBatches();
    if (batches.used == batches.meshes.size())
        batches.meshes.push_back(MakeRef<Mesh>());
    const Ref<Mesh>& mesh = batches.meshes[batches.used++];
    MeshData& data = batches.data;
    data.vertices.clear();
    data.indices.clear();
    for (const DrawItem& item : items) {
        const Matrix4& place = item.draw.localToWorld;
        const Matrix4 inverse = place.Inverse();
        const MeshData& own = item.draw.mesh->Data();
        // Indices count from the start of each mesh, so they are shifted by the vertices already
        // merged: after a first mesh of 4 vertices, index 2 of the second becomes 6.
        const auto base = static_cast<std::uint32_t>(data.vertices.size());
        // A place that mirrors the mesh would leave its triangles facing in once in the world, where no draw's
        // matrix turns the culling round for them: they are turned back, and their bitangents with them.
        const bool mirrors = place.Determinant3() < 0;
        // Each vertex is taken by value, so the source mesh, which other draws may share, is not
        // changed.
        for (Vertex vertex : own.vertices) {
            vertex.position = place.MultiplyPoint(vertex.position);
            vertex.normal = TurnedNormal(inverse, vertex.normal);
            // A tangent of zero length has no direction to normalize and stays as it is.
            if (vertex.tangent.Xyz().SqrMagnitude() > 0)
                vertex.tangent = {place.MultiplyVector(vertex.tangent.Xyz()).Normalized(),
                                  mirrors ? -vertex.tangent.w : vertex.tangent.w};
            data.vertices.push_back(vertex);
        }
        const std::size_t first = data.indices.size();
        for (const std::uint32_t index : own.indices)
            data.indices.push_back(base + index);
        if (mirrors)
            for (std::size_t i = first; i + 2 < data.indices.size(); i += 3)
                std::swap(data.indices[i + 1], data.indices[i + 2]);
    }
    mesh->SetData(data);
    return mesh;
}

/// Rewritten into what the pipeline knows when it records: the camera's own target.
RenderTargetId Resolved(const RenderTargetId& id, const RenderTargetId& cameraTarget) {
    return id.GetKind() == RenderTargetId::Kind::CameraTarget ? cameraTarget : id;
}

}  // namespace

// The level of detail bias and `perObjectData` keep their defaults, so a caller who wants lights
// or probes must ask for them afterwards. The camera is kept by pointer and must outlive the use
// of the parameters, also of the copy in the cull results.
CullingParameters CullingParameters::FromCamera(const Camera& camera) {
    CullingParameters parameters;
    parameters.camera = &camera;
    parameters.cullingMask = camera.cullingMask;
    parameters.viewProjection = camera.ViewProjection();
    parameters.lodOrigin = camera.GetTransform()->Position();
    parameters.lodFieldOfView = camera.fieldOfView;
    parameters.lodOrthographicSize = camera.orthographicSize;
    parameters.lodOrthographic = camera.orthographic;
    return parameters;
}

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    for (const CommandBuffer::Command& command : buffer.commands)
        Take(m_pending.commands.emplace_back(command));
}

void RenderContext::ExecuteCommandBuffer(CommandBuffer&& buffer) {
    for (CommandBuffer::Command& command : buffer.commands)
        Take(m_pending.commands.emplace_back(std::move(command)));
    // The moved commands are still there as emptied entries, so they are removed before the buffer
    // records again.
    buffer.commands.clear();
}

// Replaces the camera target's id when a command is taken, not when it runs, so a later
// `SetCameraTarget` does not redirect commands already given. Only the three kinds tested here are
// rewritten; a new kind of command that holds a target needs its own branch.
void RenderContext::Take(CommandBuffer::Command& copy) const {
    {
        if (auto* target = std::get_if<CommandBuffer::SetTarget>(&copy))
            target->target = Resolved(target->target, m_cameraTarget);
        else if (auto* blit = std::get_if<CommandBuffer::BlitTarget>(&copy))
            blit->source = Resolved(blit->source, m_cameraTarget),
            blit->destination = Resolved(blit->destination, m_cameraTarget);
        else if (auto* global = std::get_if<CommandBuffer::GlobalTarget>(&copy))
            global->target = Resolved(global->target, m_cameraTarget);
    }
}

CullResults RenderContext::Cull(const CullingParameters& parameters) {
    CullResults results;
    Cull(parameters, results);
    return results;
}

void RenderContext::Cull(const CullingParameters& parameters, CullResults& results) {
    results.parameters = parameters;
    results.items.clear();
    results.visibleLights.clear();
    results.visibleReflectionProbes.clear();
    // With light indices the inner lists are emptied one by one, which keeps their storage for
    // this cull, and `GatherLighting` appends to them. Otherwise the whole map goes, so that no
    // old indices remain.
    if (HasFlag(parameters.perObjectData, PerObjectData::LightIndices))
        for (std::vector<int>& indices : results.lightIndexMap)
            indices.clear();
    else
        results.lightIndexMap.clear();
    // Holds the culling view on the camera while the sources are asked, and is ended by the
    // `reset` below, before the results are filtered.
    std::optional<Camera::CullScope> fixed;
    if (parameters.camera)
        fixed.emplace(*parameters.camera, parameters.viewProjection);
    for (DrawSource* source : DrawSource::All()) {
        // Sources append to one shared list, and `first` marks where this one's draws begin, so
        // that its layer and mask are written to those alone.
        const std::size_t first = results.items.size();
        Log::Guard([&] { source->CollectDraws(parameters.camera, results.items); });
        const int layer = source->GetSceneObject()->Layer();
        for (std::size_t index = first; index < results.items.size(); ++index) {
            results.items[index].layer = layer;
            results.items[index].renderingLayerMask = source->renderingLayerMask;
            // Counted across all sources: after a source with 3 draws the next starts at 3. No two
            // draws share a number, which settles ties in the sort.
            results.items[index].sequence = static_cast<std::uint32_t>(index);
        }
    }
    fixed.reset();
    // Later steps read the mesh and material without testing them, so draws lacking either must go
    // now. A depth that is not a number compares false with everything and would break the order
    // that sorting relies on.
    std::erase_if(results.items, [&](const DrawItem& item) {
        return !item.draw.mesh || !item.draw.material || std::isnan(item.depth) ||
               !(parameters.cullingMask >> (item.layer & 31) & 1);
    });
    // Sorting comes first because the light index map is matched to `items` by position.
    SortItems(results.items);
    GatherLighting(parameters, results);
}

// Draws are large: their keys are sorted, and each draw is then moved once into its place.
void RenderContext::SortItems(std::vector<DrawItem>& items) {
    m_keys.clear();
    for (std::uint32_t index = 0; index < items.size(); ++index)
        m_keys.emplace_back(SortKey(items[index]), index);
    // Compares the keys alone; the index beside each tells where its draw still lies. If the
    // indices come out as 2, 0, 1, the draws are moved in that order.
    std::ranges::sort(m_keys, {}, &decltype(m_keys)::value_type::first);
    m_scratch.clear();
    for (const auto& [key, index] : m_keys)
        m_scratch.push_back(std::move(items[index]));
    // The old storage, now full of moved-from draws, becomes the scratch space of the next cull.
    std::swap(items, m_scratch);
}

void RenderContext::GatherLighting(const CullingParameters& parameters, CullResults& results) {
    const PerObjectData wanted = parameters.perObjectData;
    const bool lights = HasFlag(wanted, PerObjectData::LightData) || HasFlag(wanted, PerObjectData::LightIndices);
    if (!lights && !HasFlag(wanted, PerObjectData::ReflectionProbes))
        return;
    const Frustum view = Frustum::FromMatrix(parameters.viewProjection);
    if (lights)
        for (Light* light : Lighting::LightTable())
            if (light && (light->type == LightType::Directional ||
                          view.Intersects({light->GetTransform()->Position(), Vector3::One() * light->range})))
                results.visibleLights.push_back(light);
    if (HasFlag(wanted, PerObjectData::ReflectionProbes))
        for (ReflectionProbe* probe : ReflectionProbe::Active())
            if (view.Intersects(probe->GetBounds()))
                results.visibleReflectionProbes.push_back(probe);
    if (!HasFlag(wanted, PerObjectData::LightIndices))
        return;
    results.lightIndexMap.resize(results.items.size());
    for (std::size_t index = 0; index < results.items.size(); ++index) {
        std::vector<int>& indices = results.lightIndexMap[index];
        for (int slot = 0; slot < results.items[index].draw.lighting.LightCount(); ++slot) {
            // Turns a place in the frame's light table into a place in `visibleLights`: if that
            // holds the lights of slots 0 and 4, slot 4 becomes index 1. A light outside the view
            // is left out, so a draw's list may be shorter than its light count, or empty.
            Light* const light = At(Lighting::LightTable(), results.items[index].draw.lighting.lights[slot]);
            const auto found = std::ranges::find(results.visibleLights, light);
            if (found != results.visibleLights.end())
                indices.push_back(static_cast<int>(found - results.visibleLights.begin()));
        }
    }
}

void RenderContext::DrawRenderers(const CullResults& results, const DrawingSettings& drawing,
                                  const FilteringSettings& filtering, const std::optional<RenderStateBlock>& state) {
    const bool batches = BatchesDynamically();
    const std::vector<DrawItem>& items = results.items;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DrawItem& item = items[index];
        // The filter looks at the draw's own material and queue, even when an override material
        // replaces them below.
        if (!Passes(item, drawing, filtering))
            continue;
        // Draws that follow one another alike, and are small, go as one mesh in the world.
        std::size_t end = index + 1;
        // Only neighbours in the sorted list are joined, so merging never changes the drawing
        // order. The first item that is filtered out or differs ends the run.
        if (batches && Batchable(item))
            while (end < items.size() && Passes(items[end], drawing, filtering) && Batchable(items[end]) &&
                   SameBatch(item.draw, items[end].draw))
                ++end;
        CommandBuffer::Draw& draw = std::get<CommandBuffer::Draw>(m_pending.commands.emplace_back(item.draw));
        if (end > index + 1) {
            draw.mesh = Merged(std::span(items).subspan(index, end - index));
            // The merged vertices are already in the world, so the first item's matrix must not
            // move them again.
            draw.localToWorld = Matrix4();
            // Skips the merged items: for a run of 4, 5 and 6, `end` is 7, the index becomes 6,
            // and the loop goes on at 7.
            index = end - 1;
        }
        StripLighting(draw.lighting, drawing.perObjectData);
        draw.pass = PassFor(*draw.material, drawing.passTags);
        if (drawing.overrideMaterial) {
            draw.material = drawing.overrideMaterial;
            draw.pass = drawing.overrideMaterialPass;
            // A state set on the draw would win over the material's, so it is dropped to let the
            // override's own state count.
            draw.state.reset();
        }
        if (state) {
            // Starts from the state that would apply after any override, and replaces only the
            // parts that the block holds: a block with just `depthWrite` leaves stencil and
            // blending alone.
            RenderState changed = draw.state.value_or(draw.material->state);
            if (state->stencil)
                changed.stencil = *state->stencil;
            if (state->depthWrite)
                changed.depthWrite = *state->depthWrite;
            if (state->blend)
                changed.blend = *state->blend;
            draw.state = changed;
        }
    }
}

void RenderContext::Submit() {
    if (m_pending.commands.empty())
        return;
    // Must come before the two resets, since the pending draws refer to the merged meshes that a
    // new batch would overwrite.
    GraphicsDevice::Current().Execute(m_pending);
    m_pending.Reset();
    TheBatches().used = 0;
}

namespace {

std::vector<std::unique_ptr<CommandBuffer>>& FreeBuffers() {
    static Immortal<std::vector<std::unique_ptr<CommandBuffer>>> buffers;
    return *buffers;
}

}  // namespace

std::unique_ptr<CommandBuffer> CommandBufferPool::Get(std::string name) {
    auto& free = FreeBuffers();
    std::unique_ptr<CommandBuffer> buffer = free.empty() ? std::make_unique<CommandBuffer>() : std::move(free.back());
    // The buffer moved out above left a null pointer at the back of the list, which is removed
    // here. Moving it did not change the list's size, so both tests agree.
    if (!free.empty())
        free.pop_back();
    // Set on every call, so a reused buffer does not keep the name of its last user.
    buffer->name = std::move(name);
    return buffer;
}

void CommandBufferPool::Release(std::unique_ptr<CommandBuffer> buffer) {
    if (!buffer)
        return;
    // Emptied on the way in, so `Get` can hand it out without a look at its contents.
    buffer->Reset();
    FreeBuffers().push_back(std::move(buffer));
}

}  // namespace velk
